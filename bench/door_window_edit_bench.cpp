// A door opening closed and one moved in the generated 1,000,000-entity plan, the commands and
// their selections included (target: under 50 ms each); the edge, window and crossing
// selections use the spatial index.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/module_bench_host.h"
#include "bench/plan_generator.h"
#include "host/db/database.h"

namespace {

constexpr double kWallY = bench::kSiteSize / 2;
constexpr int kOpenings = 30;
constexpr double kPitch = 3000;

// A wall along X with faces 200 apart and an opening 900 wide every 3,000, closed by jambs;
// the first jamb's id.
host::db::ObjectId addOpenings(bench::ModuleBenchHost& plan) {
  for (int i = 0; i <= kOpenings; ++i) {
    const double from = i == 0 ? 0 : 1900 + (i - 1) * kPitch;
    const double to = i == kOpenings ? bench::kSiteSize : 1000 + i * kPitch;
    for (double y : {kWallY, kWallY + 200})
      plan.addLine("WAL", {from, y, 0}, {to, y, 0});
  }
  host::db::ObjectId first;
  for (int i = 0; i < kOpenings; ++i)
    for (double x : {1000 + i * kPitch, 1900 + i * kPitch}) {
      host::db::ObjectId id = plan.addLine("WAL", {x, kWallY, 0}, {x, kWallY + 200, 0});
      if (first.isNull()) first = id;
    }
  return first;
}

// Runs the command on the next opening each iteration: picked by a window `margin` beyond it
// (900 wide, across the wall's 200), then the rest of the answers.
void runOnEachOpening(bench::ModuleBenchHost& plan, benchmark::State& state,
                      const std::string& command, double margin, const std::string& rest,
                      const char* failure) {
  double x = 1000;
  for (auto _ : state) {
    const std::string box = bench::at(x - margin, kWallY - margin) + "\n" +
                            bench::at(x + 900 + margin, kWallY + 200 + margin);
    if (!plan.run(command + "\n" + box + "\n" + rest)) state.SkipWithError(failure);
    x += kPitch;
  }
}

void BM_DoorWindowDelete(benchmark::State& state) {
  bench::ModuleBenchHost plan("Qv90Open", 1000000);
  const host::db::ObjectId firstJamb = addOpenings(plan);
  runOnEachOpening(plan, state, "doorwindowdelete", 100, "\n", "the delete script failed");
  if (!firstJamb.isErased()) state.SkipWithError("the openings were not closed");
}
BENCHMARK(BM_DoorWindowDelete)->Iterations(kOpenings)->Unit(benchmark::kMillisecond);

void BM_DoorWindowMove(benchmark::State& state) {
  bench::ModuleBenchHost plan("Qv90Open", 1000000);
  addOpenings(plan);
  runOnEachOpening(plan, state, "doorwindowmove", 50, "0,0\n100,0\n\n", "the move script failed");
}
BENCHMARK(BM_DoorWindowMove)->Iterations(kOpenings)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
