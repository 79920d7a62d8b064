// The tag symbols in generated plans (targets: under 50 ms each): a room area box by an inside
// point in a room of the 100,000-entity plan, the dialog, the boundary, its measuring and
// erasure and the box included; and a double break line in the 1,000,000-entity plan, whose
// copy and move of the last polyline and crossing window search the whole plan.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/module_bench_host.h"
#include "bench/plan_generator.h"
#include "host/db/database.h"
#include "host/db/spatial_index.h"
#include "host/editor/session.h"

namespace {

constexpr double kTagRoomX = bench::kSiteSize / 2, kTagRoomY = bench::kSiteSize / 2;

void BM_RoomAreaBoxByInsidePoint(benchmark::State& state) {
  auto plan = std::make_unique<bench::ModuleBenchHost>("Qv90SymDraw1", 100000);
  // A room of 4,800 x 3,600 cleared of the plan's entities.
  plan->addRoom(4800, 3600);
  plan->run("ltscale 50\n");
  plan->db().spatialIndex().size();
  const std::string inside = bench::at(kTagRoomX + 2400, kTagRoomY + 1800);
  const std::string script = "#dialog tsd\n#click radio_key2\n#click 5\nTagSymbolDraw\n\n" +
                             inside + "\n" + inside + "\n\n\nROOM\n";
  const std::size_t before = plan->db().modelSpaceEntities().size();
  std::size_t runs = 0;
  for (auto _ : state) {
    if (!plan->run(script)) state.SkipWithError("the area box script failed");
    ++runs;
  }
  // Each box: a name, four area texts, the outline of four lines and the band.
  if (plan->db().modelSpaceEntities().size() != before + runs * 10)
    state.SkipWithError("the boundary was left or the box not drawn");
}
BENCHMARK(BM_RoomAreaBoxByInsidePoint)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_DoubleBreakLineInALargePlan(benchmark::State& state) {
  auto plan = std::make_unique<bench::ModuleBenchHost>("Qv90SymDraw1", 1000000);
  plan->db().spatialIndex().size();
  plan->runEach(
      state,
      [](int run) {
        const double y = 1000 + 1000 * run;
        return "#dialog tsd\n#click radio_key1\n#click 4\nTagSymbolDraw\n" + bench::at(20000, y) +
               "\n" + bench::at(26000, y) + "\n";
      },
      "the break line script failed");
}
BENCHMARK(BM_DoubleBreakLineInALargePlan)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
