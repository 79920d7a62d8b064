// One stair of 100 treads drawn by the stair command in the generated 1,000,000-entity plan,
// the dialogs included: in detail plan (tread lines, walking line and non-slip marks) and in
// section with its railing (target: under 100 ms a stair). Each host command the stair issues
// runs on a thread of its own, so the CPU time is the process's.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/module_bench_host.h"
#include "bench/plan_generator.h"
#include "host/db/database.h"

namespace {

constexpr int kTreads = 100;
constexpr double kGoing = 300, kRise = 180;

bench::ModuleBenchHost& stairPlan() {
  return bench::keptHost(
      "stair", [] { return std::make_unique<bench::ModuleBenchHost>("Qv90Draw1", 1000000); });
}

// Dialog 143 with the view radio of dialog 142, type `type` and 100 treads.
std::string stairDialog(int viewRadio, int type) {
  return "#dialog 143\n#click 595\n#dialog 142\n#click " + std::to_string(viewRadio) + "\n#click " +
         std::to_string(595 + type) + "\n#set 590 " + std::to_string(kTreads) +
         "\n#close 1\nQvStairPlanDraw\n";
}

// Each iteration draws a straight stair 2,000 further along X.
void BM_StairPlan(benchmark::State& state) {
  bench::ModuleBenchHost& plan = stairPlan();
  host::db::Database& db = plan.db();
  const std::size_t before = db.modelSpaceEntities().size();
  double x = 1000;
  const double y = bench::kSiteSize / 2;
  for (auto _ : state) {
    const std::string script = stairDialog(562, 1) + bench::at(x, y) + "\n" +
                               bench::at(x + 1200, y) + "\n" + bench::at(x + 1200, y + 40000) +
                               "\n";
    if (!plan.run(script)) state.SkipWithError("the stair script failed");
    x += 2000;
  }
  // Each stair leaves its tread lines and non-slip marks.
  if (db.modelSpaceEntities().size() < before + 2 * kTreads * std::size_t(state.iterations()))
    state.SkipWithError("the stairs were not drawn");
}
BENCHMARK(BM_StairPlan)->Iterations(20)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Each iteration draws a flight with its railing in section, in rows of six across the plan.
void BM_StairSection(benchmark::State& state) {
  bench::ModuleBenchHost& plan = stairPlan();
  host::db::Database& db = plan.db();
  const std::size_t before = db.modelSpaceEntities().size();
  int drawn = 0;
  for (auto _ : state) {
    const double x = 1000 + (drawn % 6) * 32000, y = 10000 + (drawn / 6) * 20000;
    const std::string script = stairDialog(582, 2) + bench::at(x, y) + "\n" +
                               bench::at(x + (kTreads - 1) * kGoing, y + kTreads * kRise) + "\n";
    if (!plan.run(script)) state.SkipWithError("the stair script failed");
    ++drawn;
  }
  // Each flight leaves its two balusters a tread.
  if (db.modelSpaceEntities().size() < before + 2 * kTreads * std::size_t(state.iterations()))
    state.SkipWithError("the stairs were not drawn");
}
BENCHMARK(BM_StairSection)->Iterations(20)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

QV_MODULE_BENCHMARK_MAIN()
