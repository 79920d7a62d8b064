// One door placed by each method of DOORPLANDRAW (one point, hinge and direction, two points
// across the wall) into a wall of the generated 1,000,000-entity plan, the command and its
// dialog included (target: under 50 ms a door); the picks' selections use the spatial index.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/module_bench_host.h"
#include "bench/plan_generator.h"
#include "host/db/database.h"

namespace {

constexpr double kWallY = bench::kSiteSize / 2;

// The door module in a plan of `count` entities crossed by a wall along X.
std::unique_ptr<bench::ModuleBenchHost> makeDoorPlan(std::size_t count) {
  auto plan = std::make_unique<bench::ModuleBenchHost>("QvDoor", count);
  for (double y : {kWallY, kWallY + 200})
    plan->addLine("WAL", {0, y, 0}, {bench::kSiteSize, y, 0});
  return plan;
}

using bench::at;

// range(0): the method. Each iteration runs the command for one door 1,500 further along.
void BM_PlaceDoor(benchmark::State& state) {
  bench::ModuleBenchHost* plan = &bench::keptHost("door", [] { return makeDoorPlan(1000000); });
  const int method = static_cast<int>(state.range(0));
  const double y = kWallY;
  double x = 1000 + method * 60000;
  host::db::Database& db = plan->db();
  const std::size_t before = db.modelSpaceEntities().size();
  for (auto _ : state) {
    std::string script = "#dialog 164\n#select 1081 " + std::to_string(method) + "\n#close 1\n";
    script += "doorPlanDraw\n";
    if (method == 0) script += at(x, y) + "\n";
    if (method == 1) script += at(x, y) + "\n" + at(x + 500, y) + "\n\n";
    if (method == 2) script += at(x, y - 100) + "\n" + at(x, y + 300) + "\n2\n";
    script += "\n";
    if (!plan->run(script)) state.SkipWithError("the door script failed");
    x += 1500;
  }
  // Each door leaves its leaf, the jambs and the wall's pieces.
  if (db.modelSpaceEntities().size() < before + 4 * std::size_t(state.iterations()))
    state.SkipWithError("the doors were not drawn");
}
BENCHMARK(BM_PlaceDoor)->Arg(0)->Arg(1)->Arg(2)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

QV_MODULE_BENCHMARK_MAIN()
