// One rectangular column with the wall cut and the finish cut placed on a wall of the
// generated 1,000,000-entity plan, the command and its dialog included (target: under 50 ms a
// column); the column's selections use the spatial index.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/module_bench_host.h"
#include "bench/plan_generator.h"
#include "host/db/database.h"

namespace {

constexpr double kWallY = bench::kSiteSize / 2;

// The plan module in a plan of `count` entities crossed by a wall along X: two faces and a
// finish line on each side.
std::unique_ptr<bench::ModuleBenchHost> makeColumnPlan(std::size_t count) {
  auto plan = std::make_unique<bench::ModuleBenchHost>("Qv90Draw1", count);
  for (double dy : {-100.0, 100.0})
    plan->addLine("WAL", {0, kWallY + dy, 0}, {bench::kSiteSize, kWallY + dy, 0});
  for (double dy : {-125.0, 125.0})
    plan->addLine("FINISH", {0, kWallY + dy, 0}, {bench::kSiteSize, kWallY + dy, 0});
  return plan;
}

// Each iteration runs the command for one column 2,000 further along the wall.
void BM_PlaceColumn(benchmark::State& state) {
  bench::ModuleBenchHost* plan = &bench::keptHost("column", [] { return makeColumnPlan(1000000); });
  double x = 1000;
  host::db::Database& db = plan->db();
  const std::size_t before = db.modelSpaceEntities().size();
  for (auto _ : state) {
    if (!plan->run("#dialog 129\n#close 1\nQvColumnDraw\n" + bench::at(x, kWallY) + "\n\n"))
      state.SkipWithError("the column script failed");
    x += 2000;
  }
  // Each column leaves its outline, finish outline and hatch, and the cut walls' pieces.
  if (db.modelSpaceEntities().size() < before + 11 * std::size_t(state.iterations()))
    state.SkipWithError("the columns were not drawn");
}
BENCHMARK(BM_PlaceColumn)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

QV_MODULE_BENCHMARK_MAIN()
