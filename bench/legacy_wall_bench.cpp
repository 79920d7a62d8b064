// The old wall tool of the single module in the generated 1,000,000-entity plan: one point-method
// segment that breaks the wall it runs into, and one column-wall span between two columns, each
// a whole LISP call (target: under 50 ms each); their fence selections use the spatial index.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "bench/module_bench_host.h"
#include "bench/plan_generator.h"
#include "host/db/database.h"

namespace {

constexpr double kWallY = bench::kSiteSize / 2;
constexpr double kColumnY = kWallY + 20000;
constexpr int kRuns = 30;
constexpr double kPitch = 2000;
constexpr double kColumnPitch = 8000;

// The plan with a W150 wall along X to break into and, further up, a row of column pairs; the
// tool's wall type list and automatic breaks chosen once.
std::unique_ptr<bench::ModuleBenchHost> makeWallPlan() {
  auto plan = std::make_unique<bench::ModuleBenchHost>("legacy/QUARVENT", 1000000);
  // The install folder is the registry's parent: the tool reads its wall types there.
  const std::filesystem::path root =
      std::filesystem::path(std::getenv("QV_REGISTRY")).parent_path();
  std::ofstream(root / "wall.dfs")
      << "W150,75,0,150,1,1,150, ,0,1,1,0, ,0,0, ,0, ,0,0, ,0, ,0,0, ,0, ,0,0, ,\n";
  for (double dy : {0.0, 150.0})
    plan->addLine("WAL", {0, kWallY + dy, 0}, {bench::kSiteSize, kWallY + dy, 0});
  for (int i = 0; i < kRuns + 1; ++i)
    for (double x0 : {1000 + i * kColumnPitch, 4000 + i * kColumnPitch}) {
      const double x1 = x0 + 500, y0 = kColumnY, y1 = kColumnY + 500;
      plan->addLine("WAL", {x0, y0, 0}, {x1, y0, 0});
      plan->addLine("WAL", {x1, y0, 0}, {x1, y1, 0});
      plan->addLine("WAL", {x1, y1, 0}, {x0, y1, 0});
      plan->addLine("WAL", {x0, y1, 0}, {x0, y0, 0});
    }
  // A first segment far off the walls, with the type chosen and the breaks turned on; a set-up
  // that failed shows in the benchmarks' counts.
  plan->run(
      "#dialog fwall_data\n#set list1 0\n#click accept\n#dialog wset\n#set ab 1\n"
      "#click accept\n(c:wpd)\nD\n1000,1000\n1000,3000\n\n");
  return plan;
}

bench::ModuleBenchHost* wallPlan() {
  return &bench::keptHost("legacy walls", makeWallPlan);
}

// Runs the script `scriptAt(x)` makes an iteration, x from `x` on by `pitch`. Skips when a
// script stops, and when fewer than `pieces` entities an iteration were drawn.
void runAlong(benchmark::State& state, double x, double pitch,
              const std::function<std::string(double)>& scriptAt, std::size_t pieces,
              const char* failed, const char* missing) {
  bench::ModuleBenchHost* plan = wallPlan();
  host::db::Database& db = plan->db();
  const std::size_t before = db.modelSpaceEntities().size();
  for (auto _ : state) {
    if (!plan->run(scriptAt(x))) state.SkipWithError(failed);
    x += pitch;
  }
  if (db.modelSpaceEntities().size() < before + pieces * std::size_t(state.iterations()))
    state.SkipWithError(missing);
}

// Each iteration draws one segment from below into the wall's middle, 2,000 further along; each
// segment leaves its two faces and the crossed face in two pieces: three lines more.
void BM_PointSegmentWithBreak(benchmark::State& state) {
  runAlong(
      state, 1000, kPitch,
      [](double x) {
        return "(c:wpd)\n" + bench::at(x, kWallY - 1000) + "\n" + bench::at(x, kWallY + 75) +
               "\n\n";
      },
      3, "the point method's script failed", "the wall was not broken");
}
BENCHMARK(BM_PointSegmentWithBreak)->Iterations(kRuns)->Unit(benchmark::kMillisecond);

// Each iteration runs one span from inside one column to inside the next of its pair; each span
// leaves the wall's two faces between the columns.
void BM_ColumnWallSpan(benchmark::State& state) {
  runAlong(
      state, 1250, kColumnPitch,
      [](double x) {
        return "(c:wcd)\n" + bench::at(x, kColumnY + 250) + "\n" +
               bench::at(x + 3000, kColumnY + 250) + "\n\n\n";
      },
      2, "the column script failed", "the walls were not drawn");
}
BENCHMARK(BM_ColumnWallSpan)->Iterations(kRuns)->Unit(benchmark::kMillisecond);

}  // namespace

QV_MODULE_BENCHMARK_MAIN()
