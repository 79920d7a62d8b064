// The site area table of a room in the generated 1,000,000-entity plan found by an inside
// point: the dialog, the boundary, the triangles with their labels and the table placed
// (target: under 100 ms). What an iteration drew is erased before the next.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/module_bench_host.h"
#include "bench/plan_generator.h"
#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/db/spatial_index.h"

namespace {

constexpr double kSiteX = bench::kSiteSize / 2, kSiteY = bench::kSiteSize / 2;

void BM_SiteAreaTableOfARoom(benchmark::State& state) {
  auto plan = std::make_unique<bench::ModuleBenchHost>("Qv90Draw1", 1000000);
  plan->addRoom({{kSiteX, kSiteY},
                 {kSiteX + 6000, kSiteY},
                 {kSiteX + 6000, kSiteY + 2500},
                 {kSiteX + 3000, kSiteY + 4000},
                 {kSiteX, kSiteY + 4000}});
  host::db::Database& db = plan->db();
  const std::size_t before = db.modelSpaceEntities().size();
  const std::string script = "#dialog 138\n#click 1\nQvSiteDraw\n" +
                             bench::at(kSiteX + 1000, kSiteY + 1000) + "\n" +
                             bench::at(kSiteX, kSiteY - 2000) + "\n\n";
  db.spatialIndex().size();  // the index is built before the timing
  for (auto _ : state) {
    if (!plan->run(script)) state.SkipWithError("the site script failed");
    state.PauseTiming();
    const std::vector<host::db::ObjectId> all = db.modelSpaceEntities();
    std::size_t drawn = 0;
    for (std::size_t i = before; i < all.size(); ++i) {
      if (all[i].isErased()) continue;
      host::db::entdel(all[i]);
      ++drawn;
    }
    // The boundary, three triangles' labels and a table of four rows.
    if (drawn < 40) state.SkipWithError("the table was not drawn");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SiteAreaTableOfARoom)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
