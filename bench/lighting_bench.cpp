// The legend's count of lighting symbols on the generated plan of 1,000,000 entities holding
// 10,000 symbol inserts, a tenth of them tagged legend samples (target: under 50 ms): every
// INSERT selected, the samples skipped by their tag, the rest counted by block name.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/module_bench_host.h"
#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/editor/selection.h"
#include "lighting/legend_table.h"
#include "lighting/lumark.h"
#include "lighting/qlm_settings.h"

namespace {

constexpr int kInserts = 10000;

bench::ModuleBenchHost& symbolPlan() {
  return bench::keptHost("lighting", [] {
    auto plan = std::make_unique<bench::ModuleBenchHost>("Z_Lumark", 1000000 - kInserts);
    const std::string folder = qv::lumark::defaultWorkFolder();
    const std::vector<std::string> symbols = qv::lumark::listSymbolDrawings(folder);
    for (int i = 0; i < kInserts; ++i) {
      const host::geom::Point3d at{double(i % 100) * 3000, double(i / 100) * 3000, 0};
      const host::db::ObjectId id = qv::lumark::InsertSymbolReference(
          symbols[std::size_t(i) % symbols.size()], at, "0", 256, {1, 1, 1});
      if (i % 10 == 0) qv::lumark::AppendXDataString(id, "XDATA", "LIGHT");
    }
    return plan;
  });
}

void BM_CountSymbols(benchmark::State& state) {
  bench::ModuleBenchHost& plan = symbolPlan();
  (void)plan;
  const std::string folder = qv::lumark::defaultWorkFolder();
  std::vector<std::string> files;
  qv::lumark::ListSymbolFiles(folder, files);
  const host::db::TypedValues filter = {{0, "INSERT"}};
  for (auto _ : state) {
    std::string set;
    if (host::editor::ssGet("X", nullptr, nullptr, &filter, set) != host::RTNORM) {
      state.SkipWithError("nothing selected");
      break;
    }
    int unreadable = 0;
    const auto records = qv::lumark::countSymbolInserts(host::editor::selectionMembers(set), files,
                                                        folder, unreadable);
    host::editor::ssFree(set);
    benchmark::DoNotOptimize(records.data());
  }
}
BENCHMARK(BM_CountSymbols)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

QV_MODULE_BENCHMARK_MAIN();
