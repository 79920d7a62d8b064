// Writes the generated plan as a DXF file, for comparisons with other readers.
#include <cstdio>
#include <cstdlib>

#include "bench/plan_generator.h"
#include "host/db/database.h"
#include "host/dxf/dxf_writer.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_plan_dxf OUT.dxf [ENTITIES]\n");
    return 2;
  }
  std::size_t count = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1000000;
  host::db::Database db;
  bench::generatePlan(db, count);
  if (host::dxf::writeDxfFile(db, argv[1]) != host::ErrorStatus::eOk) {
    std::fprintf(stderr, "%s: cannot write\n", argv[1]);
    return 1;
  }
  return 0;
}
