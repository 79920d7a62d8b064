// The modify tools in generated plans: erase by colour and by linetype over an "all" selection
// of 1,000,000 entities (target: under 2 s each; the layer table is read once), multi joint of
// 5,000 collinear pieces (under 1 s), and a box cut across 100 wall lines (under 200 ms).
#include <benchmark/benchmark.h>

#include <string>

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
