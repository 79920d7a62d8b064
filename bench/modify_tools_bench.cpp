// The modify tools in generated plans: erase by colour and by linetype over an "all" selection
// of 1,000,000 entities (target: under 2 s each; the layer table is read once), multi joint of
// 5,000 collinear pieces (under 1 s) and of 10,000 and 100,000 lines of a plan, half of them
// pieces of level and upright lines in a mixed order (the time grows with the count, not its
// square), and a box cut across 100 wall lines (under 200 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bench/module_bench_host.h"
#include "bench/plan_generator.h"
#include "host/db/database.h"

namespace {

// Dialog 129 answered: erase, the category radio, the list's item, OK and Yes.
std::string eraseDialog(int categoryRadio, int item) {
  return "#dialog 129\n#click 406\n#click " + std::to_string(categoryRadio) + "\n#select 413 " +
         std::to_string(item) + "\n#click 1\n#msgbox yes\n";
}

// Each iteration erases the BYLAYER entities of the next colour (the layers' colours are 1 to
// 7): about a seventh of the plan.
void BM_EraseByColour(benchmark::State& state) {
  bench::ModuleBenchHost plan("Qv90Modify2", 1000000);
  int color = 0;
  for (auto _ : state)
    if (!plan.run(eraseDialog(409, color++) + "ErasePurgeTools\nall\n\n"))
      state.SkipWithError("the erase script failed");
}
BENCHMARK(BM_EraseByColour)->Iterations(3)->Unit(benchmark::kMillisecond);

// Every entity is tested against the linetype of its layer; the name matches none of them.
void BM_EraseByLinetype(benchmark::State& state) {
  bench::ModuleBenchHost plan("Qv90Modify2", 1000000);
  for (auto _ : state)
    if (!plan.run(eraseDialog(412, 0) + "ErasePurgeTools\nall\n\n"))
      state.SkipWithError("the erase script failed");
}
BENCHMARK(BM_EraseByLinetype)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_MultiJoint(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    bench::ModuleBenchHost plan("Qv90Modify2", 0);
    for (int i = 0; i < 5000; ++i)
      plan.addLine("CEN", {i * 10.0, 0, 0}, {i * 10.0 + 10, 0, 0});
    state.ResumeTiming();
    const bool ran = plan.run("MultiJoint\nw\n-1,-1\n50001,1\n\n");
    state.PauseTiming();
    const std::size_t left = plan.db().modelSpaceEntities().size();
    state.ResumeTiming();
    if (!ran || left != 1) {
      state.SkipWithError(("not joined: " + std::to_string(left) + " lines").c_str());
      break;
    }
  }
}
BENCHMARK(BM_MultiJoint)->Iterations(3)->Unit(benchmark::kMillisecond);

// `count` lines: half are 50 pieces each of level and upright lines 300 apart (one line each
// when joined), the other half short lines at all angles that join nothing; all in a mixed
// order.
void addJoinPlan(bench::ModuleBenchHost& plan, int count) {
  std::uint64_t seed = 88172645463325252ull;
  auto next = [&] {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return double(seed % 1000003) / 1000003.0;
  };
  std::vector<std::pair<host::geom::Point3d, host::geom::Point3d>> lines;
  const int rows = count / 100;
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k < 50; ++k) {
      const double along = k * 400 + next() * 100, at = r * 300.0, length = 150 + next() * 300;
      if (r % 2)
        lines.push_back({{at, along, 0}, {at, along + length, 0}});
      else
        lines.push_back({{along + length, at, 0}, {along, at, 0}});
    }
  while (static_cast<int>(lines.size()) < count) {
    const double x = next() * 20000, y = next() * rows * 300, angle = next() * 6.28;
    lines.push_back({{x, y, 0}, {x + 100 * std::cos(angle), y + 100 * std::sin(angle), 0}});
  }
  for (std::size_t i = lines.size(); i > 1; --i)
    std::swap(lines[i - 1], lines[static_cast<std::size_t>(next() * double(i))]);
  for (const auto& [a, b] : lines)
    plan.addLine("CEN", a, b);
}

void BM_MultiJointPlan(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    bench::ModuleBenchHost plan("Qv90Modify2", 0);
    addJoinPlan(plan, count);
    state.ResumeTiming();
    const bool ran = plan.run("MultiJoint\nall\n\n");
    state.PauseTiming();
    const std::size_t left = plan.db().modelSpaceEntities().size();
    state.ResumeTiming();
    // The rows become one line each; the short lines stay.
    if (!ran || left > static_cast<std::size_t>(count / 2 + count / 100)) {
      state.SkipWithError(("not joined: " + std::to_string(left) + " lines").c_str());
      break;
    }
  }
}
BENCHMARK(BM_MultiJointPlan)->Arg(10000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

// 100 wall lines across a box in the 1,000,000-entity plan, cut and the inside erased.
void BM_BoxCut(benchmark::State& state) {
  bench::ModuleBenchHost plan("Qv90Modify3", 1000000);
  const double y = bench::kSiteSize / 2;
  double x = 1000;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 100; ++i)
      plan.addLine("WAL", {x - 1000, y + i * 10, 0}, {x + 1000, y + i * 10, 0});
    state.ResumeTiming();
    if (!plan.run("#dialog bem\n#click bc_e\n#click accept\nbb\n" + bench::at(x - 100, y - 10) +
                  "\n" + bench::at(x + 100, y + 1000) + "\n\n"))
      state.SkipWithError("the box cut failed");
    x += 3000;
  }
}
BENCHMARK(BM_BoxCut)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
