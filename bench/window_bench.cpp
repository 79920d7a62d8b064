// One window placed by each method of WINDOWPLANDRAW (one point, reference and direction, two
// points across the wall) into a wall of the generated 1,000,000-entity plan, a Detail window
// of two aluminium sashes with its command and dialog included (target: under 50 ms a window);
// the picks' selections use the spatial index.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/module_bench_host.h"
#include "bench/plan_generator.h"
#include "host/db/database.h"

namespace {

constexpr double kWindowWallY = bench::kSiteSize / 2;

// The window module in a plan of `count` entities crossed by a wall along X.
std::unique_ptr<bench::ModuleBenchHost> makeWindowPlan(std::size_t count) {
  auto plan = std::make_unique<bench::ModuleBenchHost>("QvWindow", count);
  for (double y : {kWindowWallY, kWindowWallY + 200})
    plan->addLine("WAL", {0, y, 0}, {bench::kSiteSize, y, 0});
  return plan;
}

// range(0): the method (1 to 3). Each iteration runs the command for one window 1,500 further
// along.
void BM_PlaceWindow(benchmark::State& state) {
  bench::ModuleBenchHost* plan = &bench::keptHost("window", [] { return makeWindowPlan(1000000); });
  const int method = static_cast<int>(state.range(0));
  const double y = kWindowWallY;
  double x = 1000 + (method - 1) * 60000;
  host::db::Database& db = plan->db();
  const std::size_t before = db.modelSpaceEntities().size();
  for (auto _ : state) {
    std::string script =
        "#dialog 204\n#select 249 " + std::to_string(method - 1) + "\n#close 1\nwindowPlanDraw\n";
    if (method == 1) script += bench::at(x, y) + "\n";
    if (method == 2) script += bench::at(x, y) + "\n" + bench::at(x + 500, y) + "\n\n";
    if (method == 3) script += bench::at(x, y - 100) + "\n" + bench::at(x, y + 300) + "\n2\n";
    script += "\n";
    if (!plan->run(script)) state.SkipWithError("the window script failed");
    x += 1500;
  }
  // Each window leaves its sections, sashes and rails, the jambs and the wall's pieces.
  if (db.modelSpaceEntities().size() < before + 10 * std::size_t(state.iterations()))
    state.SkipWithError("the windows were not drawn");
}
BENCHMARK(BM_PlaceWindow)->Arg(1)->Arg(2)->Arg(3)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

QV_MODULE_BENCHMARK_MAIN()
