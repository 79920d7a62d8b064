// FOOTINGDRAW in the generated 1,000,000-entity plan: one footing with its column cleared and
// the crossing lines trimmed, the command and its dialog included (target: under 50 ms), and
// the selection mode's pairing of 2,000 selected lines (target: under 100 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "bench/module_bench_host.h"
#include "bench/plan_generator.h"
#include "detail/footing.h"
#include "host/db/database.h"
#include "host/db/spatial_index.h"

namespace {

// Each iteration places one footing (no repeat) 3,000 further along the plan's middle. The
// plan goes with the run (its iterations are fixed), before the host's stores go at exit.
void BM_FootingWithTrim(benchmark::State& state) {
  auto plan = std::make_unique<bench::ModuleBenchHost>("Qv90Draw2", 1000000);
  double x = 2000;
  const double y = bench::kSiteSize / 2;
  const std::size_t before = plan->db().modelSpaceEntities().size();
  plan->db().spatialIndex().size();  // built before the clock runs
  for (auto _ : state) {
    const std::string script =
        "#dialog fot\n#set fot_repeat 0\n#set fot_b_cut 1\n#click accept\n"
        "FootingDraw\n" +
        bench::at(x, y) + "\n";
    if (!plan->run(script)) state.SkipWithError("the footing script failed");
    x += 3000;
  }
  if (plan->db().modelSpaceEntities().size() < before + 6 * std::size_t(state.iterations()))
    state.SkipWithError("the footings were not drawn");
}
BENCHMARK(BM_FootingWithTrim)->Iterations(30)->Unit(benchmark::kMillisecond);

// 2,000 lines of 3,000 scattered over the site: about two million pairs.
void BM_SelectionModePairing(benchmark::State& state) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> at(0, bench::kSiteSize), turn(0, 6.283185307179586);
  std::vector<qv::detail::LineEnds> lines;
  for (int i = 0; i < 2000; ++i) {
    const host::geom::Point3d a(at(random), at(random), 0);
    const double t = turn(random);
    lines.push_back(
        {a, host::geom::Point3d(a.x + 3000 * std::cos(t), a.y + 3000 * std::sin(t), 0)});
  }
  std::size_t found = 0;
  for (auto _ : state) {
    auto points = qv::detail::SegmentCrossings(lines);
    found = points.size();
    benchmark::DoNotOptimize(points.data());
  }
  state.counters["crossings"] = static_cast<double>(found);
}
BENCHMARK(BM_SelectionModePairing)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
