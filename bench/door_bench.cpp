// One door placed by each method of DOORPLANDRAW (one point, hinge and direction, two points
// across the wall) into a wall of the generated 1,000,000-entity plan, the command and its
// dialog included (target: under 50 ms a door); the picks' selections use the spatial index.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/opening_placement.h"

namespace {

// range(0): the method. Each iteration runs the command for one door 1,500 further along; each
// door leaves its leaf, the jambs and the wall's pieces.
void BM_PlaceDoor(benchmark::State& state) {
  bench::ModuleBenchHost* plan =
      &bench::keptHost("door", [] { return bench::makeWalledPlan("QvDoor", 1000000); });
  const int method = static_cast<int>(state.range(0));
  bench::placeOpenings(
      *plan, state,
      "#dialog 164\n#select 1081 " + std::to_string(method) + "\n#close 1\ndoorPlanDraw\n", method,
      4, "door");
}
BENCHMARK(BM_PlaceDoor)->Arg(0)->Arg(1)->Arg(2)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

QV_MODULE_BENCHMARK_MAIN()
