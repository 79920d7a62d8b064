// EXPLODE of 10,000 door inserts (target: under 200 ms) in a drawing that holds 90,000 other
// lines beside them: the window finds the inserts through the spatial index. Called as a module
// calls it, EXPLODE takes the one window answer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "host/commands/host_commands.h"
#include "host/db/arc.h"
#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/undo_journal.h"
#include "host/editor/command_calls.h"
#include "host/editor/session.h"
#include "host/geom/angle.h"

namespace {

using host::geom::Point3d;

// A door: leaf, swing arc, frame polyline and threshold line.
host::db::ObjectId addDoorBlock(host::db::Database& db) {
  auto rec = std::make_unique<host::db::BlockTableRecord>();
  rec->setName("DOOR");
  host::db::ObjectId block = host::db::addRecordTo(db, db.blockTableId(), std::move(rec));
  host::db::ObjectId id;
  db.appendEntity(std::make_unique<host::db::Line>(Point3d(0, 0), Point3d(0, 900)), id, block);
  db.appendEntity(std::make_unique<host::db::Arc>(Point3d(0, 0), 900, 0, host::geom::kHalfPi), id,
                  block);
  auto frame = std::make_unique<host::db::LwPolyline>();
  for (auto p : {host::geom::Point2d{-50, 0}, {0, 0}, {0, -100}, {-50, -100}})
    frame->addVertex(p);
  frame->setClosed(true);
  db.appendEntity(std::move(frame), id, block);
  db.appendEntity(std::make_unique<host::db::Line>(Point3d(0, -100), Point3d(900, -100)), id,
                  block);
  return block;
}

void fill(host::db::Database& db) {
  // Built as a reader builds: no undo steps for the set-up.
  db.undo().setRecording(false);
  host::db::ObjectId door = addDoorBlock(db);
  host::db::ObjectId id;
  for (int i = 0; i < 10000; ++i) {
    auto insert = std::make_unique<host::db::BlockReference>(
        door, Point3d(1e6 + i % 100 * 2000.0, 2e6 + i / 100 * 2000.0));
    insert->setRotation(host::geom::kHalfPi * (i % 4));
    db.appendEntity(std::move(insert), id);
  }
  for (int i = 0; i < 90000; ++i)
    db.appendEntity(
        std::make_unique<host::db::Line>(Point3d(-1e6 + i % 300 * 1000.0, i / 300 * 1000.0),
                                         Point3d(-1e6 + i % 300 * 1000.0 + 800, i / 300 * 1000.0)),
        id);
  db.undo().setRecording(true);
}

void BM_ExplodeInserts(benchmark::State& state) {
  using host::editor::InputToken;
  for (auto _ : state) {
    state.PauseTiming();
    // Made and dropped outside the timing: only EXPLODE is measured.
    auto owned = std::make_unique<host::editor::Session>();
    host::editor::Session& session = *owned;
    host::commands::registerHostCommands(session);
    host::editor::Document& doc = session.newDocument();
    fill(doc.database());
    host::db::Database& db = doc.database();
    std::size_t before = db.modelSpaceEntities().size();
    state.ResumeTiming();
    int rc = session.command({InputToken::typed("explode"), InputToken::typed("w"),
                              InputToken::of(Point3d(1e6 - 1000, 2e6 - 1000)),
                              InputToken::of(Point3d(1e6 + 200000, 2e6 + 200000))});
    state.PauseTiming();
    if (rc != host::RTNORM) state.SkipWithError("EXPLODE failed");
    if (db.modelSpaceEntities().size() != before - 10000 + 40000)
      state.SkipWithError("wrong number of pieces");
    owned.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ExplodeInserts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
