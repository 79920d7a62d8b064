// The hatch command in generated plans: a room hatched by an internal point in a plan of
// 100,000 entities, dialog, boundary and its erasure included (target: under 50 ms), and a
// crossed user-defined hatch of spacing 10 over a room of 10 m x 10 m (2,000 lines), exploded
// (target: under 200 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/module_bench_host.h"
#include "bench/plan_generator.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/entity_data.h"

namespace {

// The picks below treat this point as the room's lower-left corner: adding half the sizes given to
// addRoom, such as 2400 and 1800 for 4800 x 3600, lands in its middle.
constexpr double kRoomX = bench::kSiteSize / 2, kRoomY = bench::kSiteSize / 2;

// Walks the whole model space, so its cost grows with the plan; it is called only before and after
// a timed loop.
std::size_t countOf(host::db::Database& db, const char* kind) {
  std::size_t n = 0;
  for (host::db::ObjectId id : db.modelSpaceEntities()) {
    const auto* e = dynamic_cast<const host::db::Entity*>(db.peek(id));
    n += e && !id.isErased() && std::string(e->dxfName()) == kind;
  }
  return n;
}

void BM_HatchByInternalPoint(benchmark::State& state) {
  auto plan = std::make_unique<bench::ModuleBenchHost>("Qv90Hatch", 100000);
  plan->addRoom(4800, 3600);
  plan->run("ltscale 50\n");
  // Both counts follow addRoom, so whatever the room itself adds is already in them.
  const std::size_t hatchesBefore = countOf(plan->db(), "HATCH");
  const std::size_t polylinesBefore = countOf(plan->db(), "LWPOLYLINE");
  const std::string script =
      "#dialog phatch\n#click hat_pat\n#dialog acad_hatch_name\n#click 3\n#dialog phatch\n"
      "#click 0\n#click accept\nHatchDraw\n" +
      bench::at(kRoomX + 2400, kRoomY + 1800) + "\n";
  // The hatches pile up on the same room, one for each iteration, so the final count must have
  // grown by exactly this number.
  std::size_t runs = 0;
  for (auto _ : state) {
    if (!plan->run(script)) state.SkipWithError("the hatch script failed");
    ++runs;
  }
  if (countOf(plan->db(), "HATCH") != hatchesBefore + runs)
    state.SkipWithError("a hatch is missing");
  if (countOf(plan->db(), "LWPOLYLINE") != polylinesBefore)
    state.SkipWithError("a boundary was left");
}
BENCHMARK(BM_HatchByInternalPoint)->Unit(benchmark::kMillisecond);

void BM_ExplodedCrossedHatch(benchmark::State& state) {
  auto plan = std::make_unique<bench::ModuleBenchHost>("Qv90Hatch", 1000);
  plan->addRoom(10000, 10000);
  const std::string script =
      "#dialog phatch\n#click hat_pat\n#dialog acad_hatch_name\n#click 2\n#dialog phatch\n"
      "#set phat_hatspacing1 10\n#set phat_exploded 1\n#click 0\n#click accept\nHatchDraw\n" +
      bench::at(kRoomX + 5000, kRoomY + 5000) + "\n\n";
  host::db::Database& db = plan->db();
  bool failed = false, wrongCount = false;
  for (auto _ : state) {
    state.PauseTiming();
    // Marks the end of the drawing before the run: entnext from here visits only what the run
    // appended.
    const host::db::ObjectId last = db.lastEntity();
    state.ResumeTiming();
    // After one failure the short circuit runs no further script, and the later iterations find
    // nothing to erase.
    failed = failed || !plan->run(script);
    state.PauseTiming();
    // The lines go again, so that the next boundary is the room's.
    std::size_t made = 0;
    // The step starts from an id the body has just erased, so entnext has to accept erased
    // entities.
    for (host::db::ObjectId id = host::db::entnext(db, last); !id.isNull();
         id = host::db::entnext(db, id)) {
      host::db::DbObject* o = nullptr;
      if (db.openObject(o, id, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk) continue;
      const auto* e = dynamic_cast<const host::db::Entity*>(o);
      made += e && std::string(e->dxfName()) == "LINE";
      o->erase();
      o->close();
    }
    // 10,000 / 10 gives 1,000 lines in each of two directions, 2,000 in all; 10 either way is
    // allowed.
    wrongCount = wrongCount || made < 1990 || made > 2010;
    state.ResumeTiming();
  }
  if (failed) state.SkipWithError("the hatch script failed");
  if (wrongCount) state.SkipWithError("not the 2,000 lines");
}
BENCHMARK(BM_ExplodedCrossedHatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
