// ERASE: typed with the selection keywords, and as a module sends it with a selection set or
// one entity name; entities on locked layers stay.
#include <gtest/gtest.h>

#include <functional>

#include "host/commands/host_commands.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/editor/command_calls.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"

namespace host::commands {
namespace {

using editor::InputToken;
using geom::Point3d;

// Gives each test a session with the host commands registered, one new drawing and an empty queue
// as its input. Tests draw lines straight into the database, then either push answers and run the
// session or call session.command with tokens, and finally ask erased() what became of each line.
// The queue stays attached between runs, so a test can push more answers and run again.
struct EraseHost {
  EraseHost() {
    registerHostCommands(session);
    session.newDocument();
    session.pushInput(input);
  }
  db::Database& db() { return *session.workingDatabase(); }
  // Draws a horizontal line from x 0 to 10 at height y. The layer is set in a second step, through
  // a write open that has to be closed again before commands work on the line.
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
  // Erasing only marks an entity, so peek still finds it by id afterwards and the mark can be
  // read. The id must come from line(), as the result is dereferenced unchecked.
  bool erased(db::ObjectId id) { return db().peek(id)->isErased(); }

  editor::Session session;
  editor::QueueInput input;
};

TEST(EraseCommand, TypedLastAndAll) {
  EraseHost h;
  db::ObjectId a = h.line(0), b = h.line(5);
  // "l" takes the entity drawn last, here b, and the empty answer ends the selection.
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
  // The window spans y -1 to 6 and x -1 to 11, so it holds the lines at y 0 and 5 whole and leaves
  // out the one at y 10.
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

InputToken T(const char* s) {
  return InputToken::typed(s);
}

// Every spelling and answer form the modules send, on three lines a (y 0), b (y 5), c (y 10);
// `set` holds a and b. A call without the closing Enter leaves the command selecting until the
// outer input ends it.
TEST(EraseCommand, ModuleSequences) {
  using Tokens = std::vector<InputToken>;
  // The answers are a function because the ids and the set name exist only once the row's own
  // drawing has been made.
  struct Case {
    const char* row;
    std::function<Tokens(db::ObjectId a, db::ObjectId c, const std::string& set)> answers;
    bool aGone, bGone, cGone;
    // True for the rows whose tokens lack the final empty answer; the outer queue then has to
    // supply it.
    bool leftSelecting = false;
  };
  const Case cases[] = {
      {"erase ss \"\"",
       [](auto, auto, auto& set) {
         return Tokens{T("erase"), InputToken::selection(set), T("")};
       },
       true, true, false},
      {"_ERASE ss \"\"",
       [](auto, auto, auto& set) {
         return Tokens{T("_ERASE"), InputToken::selection(set), T("")};
       },
       true, true, false},
      {"_erase ss \"\"",
       [](auto, auto, auto& set) {
         return Tokens{T("_erase"), InputToken::selection(set), T("")};
       },
       true, true, false},
      {"_.ERASE l \"\"",
       [](auto, auto, auto&) {
         return Tokens{T("_.ERASE"), T("l"), T("")};
       },
       false, false, true},
      {"erase l \"\"",
       [](auto, auto, auto&) {
         return Tokens{T("erase"), T("l"), T("")};
       },
       false, false, true},
      {"erase by two point picks",
       [](auto, auto, auto&) {
         // The picks fall on the middle of a and of c, so b between them must survive.
         return Tokens{T("erase"), InputToken::of(Point3d(5, 0)), InputToken::of(Point3d(5, 10)),
                       T("")};
       },
       true, false, true},
      {"erase ename \"\"",
       [](auto a, auto, auto&) {
         return Tokens{T("erase"), InputToken::of(a), T("")};
       },
       true, false, false},
      {"erase (ename point) \"\"",
       [](auto, auto c, auto&) {
         return Tokens{T("erase"), InputToken::pick(c, Point3d(3, 10)), T("")};
       },
       false, false, true},
      {"erase ss, Enter left to the user",
       [](auto, auto, auto& set) {
         return Tokens{T("erase"), InputToken::selection(set)};
       },
       true, true, false, true},
      {"ERASE ss, Enter left to the user",
       [](auto, auto, auto& set) {
         return Tokens{T("ERASE"), InputToken::selection(set)};
       },
       true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // A fresh host for each row, since the lines erased by one row would be missing in the next.
    EraseHost h;
    db::ObjectId a = h.line(0), b = h.line(5), last = h.line(10);
    std::string set;
    Point3d from(-1, -1), to(11, 6);
    ASSERT_EQ(editor::ssGet("W", &from, &to, nullptr, set), RTNORM);
    int rc = 0;
    bool pending = false;
    // The call is made from inside a running command, as a module makes it. That lets ERASE stay
    // open after the call returns and take its remaining answer from the queue that started CALL.
    h.session.commands().addCommand("QV_TEST", "QvCall", "CALL", editor::kCmdModal, [&] {
      rc = h.session.command(c.answers(a, last, set));
      // Read straight after the call, because the outer Enter ends the selection later in the same
      // run and the state would be gone.
      pending = h.session.commandCalls().pending();
      if (pending) {
        // Nothing goes before the selection ends.
        EXPECT_FALSE(h.erased(a) || h.erased(last));
      }
    });
    // A view of the lines, so that a pick box holds one of them.
    for (const char* a : {"zoom", "e", "CALL"})
      h.input.push(a);
    // Queued behind CALL, so it is read only after the call's own tokens are used up.
    if (c.leftSelecting) h.input.push("");
    ASSERT_TRUE(h.session.run());
    EXPECT_EQ(rc, RTNORM);
    EXPECT_EQ(pending, c.leftSelecting);
    // Checked after the run, when the rows left selecting have had their Enter and erased their
    // set too.
    EXPECT_EQ(h.erased(a), c.aGone);
    EXPECT_EQ(h.erased(b), c.bGone);
    EXPECT_EQ(h.erased(last), c.cGone);
  }
}

TEST(EraseCommand, LockedLayerEntitiesStayAndAreCounted) {
  EraseHost h;
  // The layer is made first, the line is put on it while it is unlocked, and only then is it
  // locked.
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
  // "all" covers both lines, so the command has to report the one it left as well as erase the
  // other.
  EXPECT_NE(h.session.transcript().text().find("1 was on a locked layer."), std::string::npos);
}

}  // namespace
}  // namespace host::commands
