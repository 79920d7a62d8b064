// One rectangular column with the wall cut and the finish cut placed on a wall of the
// generated 1,000,000-entity plan, the command and its dialog included (target: under 50 ms a
// column); the column's selections use the spatial index. And columns at the crossings of a
// grid of centre lines in plans of 10,000 and 100,000 entities: the time and the heap a column
// takes must not grow with the plan.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/module_bench_host.h"
#include "bench/plan_generator.h"
#include "host/db/database.h"
#include "host/db/object_pool.h"
#include "host/db/spatial_index.h"

namespace {

constexpr double kWallY = bench::kSiteSize / 2;

// The plan module in a plan of `count` entities crossed by a wall along X: two faces and a
// finish line on each side.
std::unique_ptr<bench::ModuleBenchHost> makeColumnPlan(std::size_t count) {
  auto plan = std::make_unique<bench::ModuleBenchHost>("Qv90Draw1", count);
  for (double dy : {-100.0, 100.0})
    plan->addLine("WAL", {0, kWallY + dy, 0}, {bench::kSiteSize, kWallY + dy, 0});
  for (double dy : {-125.0, 125.0})
    plan->addLine("FINISH", {0, kWallY + dy, 0}, {bench::kSiteSize, kWallY + dy, 0});
  return plan;
}

// Each iteration runs the command for one column 2,000 further along the wall.
void BM_PlaceColumn(benchmark::State& state) {
  bench::ModuleBenchHost* plan = &bench::keptHost("column", [] { return makeColumnPlan(1000000); });
  double x = 1000;
  host::db::Database& db = plan->db();
  const std::size_t before = db.modelSpaceEntities().size();
  for (auto _ : state) {
    if (!plan->run("#dialog 129\n#close 1\nQvColumnDraw\n" + bench::at(x, kWallY) + "\n\n"))
      state.SkipWithError("the column script failed");
    x += 2000;
  }
  // Each column leaves its outline, finish outline and hatch, and the cut walls' pieces.
  if (db.modelSpaceEntities().size() < before + 11 * std::size_t(state.iterations()))
    state.SkipWithError("the columns were not drawn");
}
BENCHMARK(BM_PlaceColumn)->Iterations(30)->Unit(benchmark::kMillisecond);

// Bytes the heap and the object pool hold now.
double heapBytes() {
  struct mallinfo2 m = mallinfo2();
  return double(m.uordblks + m.hblkhd + host::db::objectPoolUsage().inUse);
}

// A grid of 21 x 21 centre lines 4,000 apart in a room of a plan of range(0) entities, all
// selected by a window: 441 columns in one run of the command. Per column: the time and the heap it
// leaves (the drawing's new entities and the undo journal included).
void BM_ColumnsAtGridCrossings(benchmark::State& state) {
  constexpr int kLines = 21;
  constexpr double kPitch = 4000, kStart = 20000;
  double seconds = 0, grown = 0, columns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto plan = std::make_unique<bench::ModuleBenchHost>("Qv90Draw1", std::size_t(state.range(0)));
    const double end = kStart + kPitch * (kLines - 1);
    // The grid stands in a room cleared of the plan, so that both plans give each column the
    // same neighbours: what differs is the drawing's size alone.
    const double lo = kStart - 3000, hi = end + 3000;
    plan->addRoom({{lo, lo, 0}, {hi, lo, 0}, {hi, hi, 0}, {lo, hi, 0}});
    for (int k = 0; k < kLines; ++k) {
      const double at = kStart + kPitch * k;
      plan->addLine("CEN", {kStart - 1000, at, 0}, {end + 1000, at, 0});
      plan->addLine("CEN", {at, kStart - 1000, 0}, {at, end + 1000, 0});
    }
    plan->db().spatialIndex().size();
    const std::size_t before = plan->db().modelSpaceEntities().size();
    const std::string script = "#dialog 129\n#click 346\n#close 1\nQvColumnDraw\nw\n" +
                               bench::at(kStart - 1500, kStart - 1500) + "\n" +
                               bench::at(end + 1500, end + 1500) + "\n\n\n";
    state.ResumeTiming();
    const double heap = heapBytes();
    const auto start = std::chrono::steady_clock::now();
    plan->run(script);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    grown += heapBytes() - heap;
    columns += kLines * kLines;
    if (plan->db().modelSpaceEntities().size() < before + kLines * kLines)
      state.SkipWithError("the columns were not drawn");
    state.PauseTiming();
    plan.reset();
    state.ResumeTiming();
  }
  state.counters["ms_per_column"] = seconds * 1000 / columns;
  state.counters["heap_bytes_per_column"] = grown / columns;
}
BENCHMARK(BM_ColumnsAtGridCrossings)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace

QV_MODULE_BENCHMARK_MAIN()
