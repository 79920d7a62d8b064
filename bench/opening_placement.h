// What the door and window placement benchmarks share: a wall along X across the generated
// plan, and one opening placed an iteration by one method of the placing command.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>

#include "bench/module_bench_host.h"
#include "bench/plan_generator.h"
#include "host/db/database.h"

namespace bench {

constexpr double kOpeningWallY = kSiteSize / 2;

// `module` loaded in a plan of `count` entities crossed by a wall along X, faces 200 apart.
inline std::unique_ptr<ModuleBenchHost> makeWalledPlan(const std::string& module,
                                                       std::size_t count) {
  auto plan = std::make_unique<ModuleBenchHost>(module, count);
  for (double y : {kOpeningWallY, kOpeningWallY + 200})
    plan->addLine("WAL", {0, y, 0}, {kSiteSize, y, 0});
  return plan;
}

// One opening an iteration, each 1,500 further along the wall: `command` (its dialog
// directives first), then the picks of `method` (0 one point, 1 two points along the wall, 2 two
// points across it and the side). Skips when a script stops or when fewer than `pieces`
// entities an opening were drawn; `what` names the opening in those errors.
inline void placeOpenings(ModuleBenchHost& plan, benchmark::State& state,
                          const std::string& command, int method, std::size_t pieces,
                          const std::string& what) {
  const double y = kOpeningWallY;
  double x = 1000 + method * 60000;
  host::db::Database& db = plan.db();
  const std::size_t before = db.modelSpaceEntities().size();
  for (auto _ : state) {
    std::string script = command;
    if (method == 0) script += at(x, y) + "\n";
    if (method == 1) script += at(x, y) + "\n" + at(x + 500, y) + "\n\n";
    if (method == 2) script += at(x, y - 100) + "\n" + at(x, y + 300) + "\n2\n";
    script += "\n";
    if (!plan.run(script)) state.SkipWithError(("the " + what + " script failed").c_str());
    x += 1500;
  }
  if (db.modelSpaceEntities().size() < before + pieces * std::size_t(state.iterations()))
    state.SkipWithError(("the " + what + "s were not drawn").c_str());
}

}  // namespace bench
