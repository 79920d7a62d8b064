// GLASSWALLDRAW in the generated 1,000,000-entity plan: each iteration draws a path of two
// segments joined at a right angle, each crossing two finish lines (the fence selection along
// each, the first band erased and redrawn at the corner, faces and frames), the command and its
// dialog included. Target: under 50 ms a segment, so under 100 ms an iteration.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/module_bench_host.h"
#include "bench/plan_generator.h"
#include "host/db/database.h"
#include "host/db/spatial_index.h"

namespace {

void BM_GlassWallTwoSegments(benchmark::State& state) {
  auto plan = std::make_unique<bench::ModuleBenchHost>("Qv90Draw2", 1000000);
  const double y = bench::kSiteSize / 2;
  constexpr int kRuns = 30;
  for (int i = 0; i < kRuns; ++i) {
    const double x = 2000 + i * 5000;
    plan->addLine("FINISH", {x + 500, y - 500, 0}, {x + 500, y + 500, 0});
    plan->addLine("FINISH", {x + 2500, y - 500, 0}, {x + 2500, y + 500, 0});
    plan->addLine("FINISH", {x + 2500, y + 1000, 0}, {x + 3500, y + 1000, 0});
    plan->addLine("FINISH", {x + 2500, y + 2500, 0}, {x + 3500, y + 2500, 0});
  }
  plan->db().spatialIndex().size();  // built before the clock runs
  const std::size_t before = plan->db().modelSpaceEntities().size();
  double x = 2000;
  for (auto _ : state) {
    const std::string script = "#dialog gwall_data\n#click accept\nGlassWallDraw\n" +
                               bench::at(x, y) + "\n" + bench::at(x + 3000, y) + "\n" +
                               bench::at(x + 3000, y + 3000) + "\n\n";
    if (!plan->run(script)) state.SkipWithError("the glass wall script failed");
    x += 5000;
  }
  if (plan->db().modelSpaceEntities().size() <= before)
    state.SkipWithError("the glass walls were not drawn");
}
BENCHMARK(BM_GlassWallTwoSegments)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
