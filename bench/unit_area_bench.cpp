// The unit plan's measurements in generated plans: a room's area by an inside point in a plan of
// 100,000 entities, the dialog, the boundary and its erasure included (target: under 50 ms),
// and the collection of a table's entities drawn at the end of the 1,000,000-entity plan, which
// walks only the new entities (target: under 5 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "bench/module_bench_host.h"
#include "bench/plan_generator.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/db/spatial_index.h"
#include "host/db/text.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "runtime/drawing_helpers.h"

namespace {

// A room of 4,800 x 3,600 wall lines in the middle of the site, among the plan's entities.
constexpr double kRoomX = bench::kSiteSize / 2, kRoomY = bench::kSiteSize / 2;

void BM_RoomAreaByInsidePoint(benchmark::State& state) {
  auto plan = std::make_unique<bench::ModuleBenchHost>("Qv90Draw3", 100000);
  plan->addRoom(4800, 3600);
  const std::size_t before = plan->db().modelSpaceEntities().size();
  host::editor::Session& session = plan->program().session();
  const std::string script =
      "#dialog unit\n#click k_un_area1\n#dialog unit\n#click cancel\n"
      "UnitPlanDraw\n\n" +
      bench::at(kRoomX + 2400, kRoomY + 1800) + "\n";
  for (auto _ : state) {
    if (!plan->run(script)) state.SkipWithError("the measuring script failed");
  }
  if (plan->db().modelSpaceEntities().size() != before)
    state.SkipWithError("the boundary was not erased");
  if (!(session.sysvars().getReal(session.currentDocument(), "AREA") > 0))
    state.SkipWithError("nothing was measured");
}
BENCHMARK(BM_RoomAreaByInsidePoint)->Unit(benchmark::kMillisecond);

// A table of 20 rows (lines and texts, about 90 entities) appended after a marker at the end of
// the plan, then collected.
void BM_CollectEntitiesAfterATableOfThePlan(benchmark::State& state) {
  auto plan = std::make_unique<bench::ModuleBenchHost>("Qv90Draw3", 1000000);
  host::db::Database& db = plan->db();
  db.spatialIndex().size();
  double y = -10000;
  for (auto _ : state) {
    state.PauseTiming();
    const host::db::ObjectId marker = plan->addLine("0", {0, y, 0}, {1, y, 0});
    for (int row = 0; row < 20; ++row) {
      const double ry = y - 400 * row;
      plan->addLine("0", {0, ry, 0}, {3000, ry, 0});
      for (int column = 0; column < 3; ++column) {
        auto text = std::make_unique<host::db::Text>();
        text->setPosition({column * 1000.0 + 100, ry - 300, 0});
        text->setHeight(150);
        text->setTextString("12.34");
        host::db::ObjectId id;
        db.appendEntity(std::move(text), id);
      }
    }
    state.ResumeTiming();
    if (CollectEntitiesAfter(marker) != host::RTNORM) state.SkipWithError("nothing was collected");
    state.PauseTiming();
    if (host::editor::selectionMembers(qv::collectedSelection()).size() != 80)
      state.SkipWithError("the collection is not the table");
    y -= 10000;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CollectEntitiesAfterATableOfThePlan)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
