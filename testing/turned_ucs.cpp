#include "testing/turned_ucs.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/commands/tests/turned_drawing.h"
#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/editor/coord_trans.h"

namespace qvtest {

namespace {

using host::turned_drawing::kTurnedUcs;

enum class Run { kWorld, kTurned, kOrtho };

// The live model-space entities' data lists as they stand.
std::vector<host::db::TypedValues> snapshot(host::db::Database& db) {
  std::vector<host::db::TypedValues> out;
  for (host::db::ObjectId id : db.modelSpaceEntities()) {
    host::db::TypedValues list;
    if (!id.isErased() && host::db::entget(id, list) == host::ErrorStatus::eOk) out.push_back(list);
  }
  return out;
}

bool sameDrawing(const std::vector<host::db::TypedValues>& a,
                 const std::vector<host::db::TypedValues>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].size() != b[i].size()) return false;
    for (std::size_t g = 0; g < a[i].size(); ++g)
      if (!host::turned_drawing::difference(a[i][g], b[i][g]).empty()) return false;
  }
  return true;
}

std::vector<host::db::TypedValues> drawOnce(HeadlessHost& host,
                                            const std::function<void()>& prepare,
                                            const std::string& script, Run run,
                                            std::string& output) {
  host.session().newDocument();
  std::string error;
  const bool turned = run == Run::kTurned;
  if (run == Run::kOrtho) {
    EXPECT_TRUE(host.runScript("orthomode\n1\n", &error)) << error;
  }
  if (turned) {
    std::string ucs;
    for (const char* answer : kTurnedUcs)
      ucs += std::string(answer) + "\n";
    EXPECT_TRUE(host.runScript(ucs, &error)) << error;
  }
  if (prepare) prepare();
  host::db::Database& db = host.db();
  if (turned) {
    const host::geom::Matrix3d forward = host::editor::databaseUcs(&db).toWorldMatrix();
    for (host::db::ObjectId id : db.modelSpaceEntities()) {
      host::db::Entity* e = nullptr;
      if (db.open(e, id, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk) continue;
      e->transformBy(forward);
      e->close();
    }
  }
  const std::vector<host::db::TypedValues> fixture = snapshot(db);
  EXPECT_TRUE(host.runScript(script, &error)) << error;
  output = host.takeOutput();
  // The command drew or changed something (a fixture alone compares equal whatever the command
  // did).
  EXPECT_FALSE(sameDrawing(fixture, snapshot(db))) << "the drawing is as it was\n" << output;
  return host::turned_drawing::modelSpaceTurnedBack(db);
}

// The drawing each row leaves under `run` is the one it leaves in the world.
void expectSameAs(HeadlessHost& host, const std::vector<DraftingRow>& rows, Run run) {
  for (const DraftingRow& row : rows) {
    SCOPED_TRACE(row.name);
    std::string plain, other;
    // A first run leaves what a command keeps from its first use (a layer asked once, the last
    // values) as the two runs compared will find it.
    drawOnce(host, row.prepare, row.script, Run::kWorld, plain);
    std::vector<host::db::TypedValues> world =
        drawOnce(host, row.prepare, row.script, Run::kWorld, plain);
    std::vector<host::db::TypedValues> second = drawOnce(host, row.prepare, row.script, run, other);
    EXPECT_FALSE(world.empty()) << plain;
    if (world.size() != second.size()) {
      ADD_FAILURE() << world.size() << " entities, then " << second.size() << ":\n"
                    << plain << "\n-- then:\n"
                    << other;
      continue;
    }
    host::turned_drawing::expectSameEntities(world, second);
  }
}

}  // namespace

void expectSameInTurnedUcs(HeadlessHost& host, const std::vector<DraftingRow>& rows) {
  expectSameAs(host, rows, Run::kTurned);
}

void expectSameWithOrtho(HeadlessHost& host, const std::vector<DraftingRow>& rows) {
  expectSameAs(host, rows, Run::kOrtho);
}

}  // namespace qvtest
