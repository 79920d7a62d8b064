// ERASE: typed with the selection keywords, and as a module sends it with a selection set or
// one entity name; entities on locked layers stay.
#include <gtest/gtest.h>

#include "host/commands/host_commands.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"

namespace host::commands {
namespace {

using editor::InputToken;
using geom::Point3d;

struct EraseHost {
  EraseHost() {
    registerHostCommands(session);
    session.newDocument();
    session.pushInput(input);
  }
  db::Database& db() { return *session.workingDatabase(); }
  db::ObjectId line(double y, const char* layer = "0") {
    db::ObjectId id;
    db().appendEntity(std::make_unique<db::Line>(Point3d(0, y), Point3d(10, y)), id);
    db::Entity* e = nullptr;
    if (db().open(e, id, db::OpenMode::kForWrite) == ErrorStatus::eOk) {
      e->setLayer(layer);
      e->close();
    }
    return id;
  }
  bool erased(db::ObjectId id) { return db().peek(id)->isErased(); }

  editor::Session session;
  editor::QueueInput input;
};

TEST(EraseCommand, TypedLastAndAll) {
  EraseHost h;
  db::ObjectId a = h.line(0), b = h.line(5);
  for (const char* answer : {"erase", "l", ""})
    h.input.push(answer);
  ASSERT_TRUE(h.session.run());
  EXPECT_FALSE(h.erased(a));
  EXPECT_TRUE(h.erased(b));
  for (const char* answer : {"_.ERASE", "all", ""})
    h.input.push(answer);
  ASSERT_TRUE(h.session.run());
  EXPECT_TRUE(h.erased(a));
}

TEST(EraseCommand, ModuleSendsASelectionSetOrOneEntity) {
  EraseHost h;
  db::ObjectId a = h.line(0), b = h.line(5), c = h.line(10);
  std::string set;
  Point3d from(-1, -1), to(11, 6);
  ASSERT_EQ(editor::ssGet("W", &from, &to, nullptr, set), RTNORM);
  EXPECT_EQ(h.session.command(
                {InputToken::typed("erase"), InputToken::selection(set), InputToken::typed("")}),
            RTNORM);
  EXPECT_TRUE(h.erased(a));
  EXPECT_TRUE(h.erased(b));
  EXPECT_FALSE(h.erased(c));
  EXPECT_EQ(
      h.session.command({InputToken::typed("Erase"), InputToken::of(c), InputToken::typed("")}),
      RTNORM);
  EXPECT_TRUE(h.erased(c));
}

TEST(EraseCommand, LockedLayerEntitiesStayAndAreCounted) {
  EraseHost h;
  for (const char* answer : {"-layer", "n", "KEEP", ""})
    h.input.push(answer);
  ASSERT_TRUE(h.session.run());
  db::ObjectId kept = h.line(0, "KEEP"), gone = h.line(5);
  for (const char* answer : {"-layer", "lo", "KEEP", ""})
    h.input.push(answer);
  ASSERT_TRUE(h.session.run());
  for (const char* answer : {"erase", "all", ""})
    h.input.push(answer);
  ASSERT_TRUE(h.session.run());
  EXPECT_FALSE(h.erased(kept));
  EXPECT_TRUE(h.erased(gone));
  EXPECT_NE(h.session.transcript().text().find("1 was on a locked layer."), std::string::npos);
}

}  // namespace
}  // namespace host::commands
