// One wall cross trim in the generated 1,000,000-entity plan, the command and its selections
// included (target: under 50 ms a trim); the trim's box selections use the spatial index.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/module_bench_host.h"
#include "bench/plan_generator.h"
#include "host/db/database.h"

namespace {

constexpr double kWallY = bench::kSiteSize / 2;
constexpr int kTrims = 30;
constexpr double kPitch = 3000;

// Each iteration trims the next crossing of a wall along X with one along Y, 3,000 further on.
void BM_CrossTrim(benchmark::State& state) {
  // The host lives in the benchmark: a static one would outlive the host's resources at exit.
  bench::ModuleBenchHost plan("Qv90Wall", 1000000);
  for (double dy : {-100.0, 100.0})
    plan.addLine("WAL", {0, kWallY + dy, 0}, {bench::kSiteSize, kWallY + dy, 0});
  for (int i = 0; i < kTrims; ++i)
    for (double dx : {0.0, 200.0}) {
      double x = 1000 + i * kPitch + dx;
      plan.addLine("WAL", {x, kWallY - 2000, 0}, {x, kWallY + 2000, 0});
    }
  host::db::Database& db = plan.db();
  const std::size_t before = db.modelSpaceEntities().size();
  double x = 1000;
  for (auto _ : state) {
    std::string box = bench::at(x - 300, kWallY - 400) + "\n" + bench::at(x + 500, kWallY + 400);
    if (!plan.run("wallcrosstrim\n" + box + "\n\n")) state.SkipWithError("the trim script failed");
    x += kPitch;
  }
  // Each trim opens the four faces: four lines more.
  if (db.modelSpaceEntities().size() < before + 4 * std::size_t(state.iterations()))
    state.SkipWithError("the walls were not trimmed");
}
BENCHMARK(BM_CrossTrim)->Iterations(kTrims)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
