// The water and rib line tools in the generated 1,000,000-entity plan (targets: under 50 ms
// each): a rib row on a picked line, whose crossing selection at the zone's middle and line
// breaks search the whole plan, and a double line of ten corners, whose ends move and whose
// undone segments are erased by name.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/module_bench_host.h"
#include "bench/plan_generator.h"
#include "host/db/database.h"
#include "host/db/spatial_index.h"

namespace {

void BM_RibLineOnAPickedLine(benchmark::State& state) {
  auto plan = std::make_unique<bench::ModuleBenchHost>("Qv90SymDraw1", 1000000);
  plan->db().spatialIndex().size();  // built before the clock runs
  double y = 1000;
  for (auto _ : state) {
    state.PauseTiming();
    plan->addLine("PIPE", {5000, y, 0}, {8000, y, 0});
    const std::size_t before = plan->db().modelSpaceEntities().size();
    state.ResumeTiming();
    const std::string script = "#dialog dtool\n#click 6\n#click accept\nWaterRibLineDraw\nE\n" +
                               bench::at(5100, y) + "\n\n\n\n\n\n\nX\n";
    if (!plan->run(script)) state.SkipWithError("the rib script failed");
    if (plan->db().modelSpaceEntities().size() < before + 6)
      state.SkipWithError("the ribs were not drawn");
    y += 500;
  }
}
BENCHMARK(BM_RibLineOnAPickedLine)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_DoubleLineCornersAndUndo(benchmark::State& state) {
  auto plan = std::make_unique<bench::ModuleBenchHost>("Qv90SymDraw1", 1000000);
  plan->db().spatialIndex().size();
  plan->runEach(
      state,
      [](int run) {
        const double y = 1000 + 800 * run;
        std::string script = "#dialog dtool\n#click 1\n#click accept\nWaterRibLineDraw\n100\n" +
                             bench::at(20000, y) + "\n" + bench::at(21000, y) + "\n";
        for (int i = 2; i <= 11; ++i)
          script += bench::at(20000 + 1000 * i, y + (i % 2) * 300) + "\nU\n\n";
        return script + "\n";
      },
      "the double line script failed");
}
BENCHMARK(BM_DoubleLineCornersAndUndo)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
