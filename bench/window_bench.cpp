// One window placed by each method of WINDOWPLANDRAW (one point, reference and direction, two
// points across the wall) into a wall of the generated 1,000,000-entity plan, a Detail window
// of two aluminium sashes with its command and dialog included (target: under 50 ms a window);
// the picks' selections use the spatial index.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/opening_placement.h"

namespace {

// range(0): the method (1 to 3). Each iteration runs the command for one window 1,500 further
// along; each window leaves its sections, sashes and rails, the jambs and the wall's pieces.
void BM_PlaceWindow(benchmark::State& state) {
  bench::ModuleBenchHost* plan =
      &bench::keptHost("window", [] { return bench::makeWalledPlan("QvWindow", 1000000); });
  const int method = static_cast<int>(state.range(0)) - 1;
  bench::placeOpenings(
      *plan, state,
      "#dialog 204\n#select 249 " + std::to_string(method) + "\n#close 1\nwindowPlanDraw\n", method,
      10, "window");
}
BENCHMARK(BM_PlaceWindow)->Arg(1)->Arg(2)->Arg(3)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

QV_MODULE_BENCHMARK_MAIN()
