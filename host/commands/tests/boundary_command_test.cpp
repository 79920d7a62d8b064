// BOUNDARY and -BOUNDARY as the modules send them: the polyline left as the last entity, the
// advanced options with a boundary set, islands, and points no boundary holds.
#include <gtest/gtest.h>

#include "host/commands/draw_helpers.h"
#include "host/commands/tests/draw_test_harness.h"
#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/editor/selection.h"
#include "host/editor/tests/person_input.h"
#include "host/geom/polygon.h"

namespace host::commands::testing {
namespace {

using Tokens = std::vector<InputToken>;

using host::editor::PersonInput;

InputToken T(const char* text) {
  return InputToken::typed(text);
}

// Rooms of wall lines: A (0,0)-(4000,3000) and B (4000,0)-(6000,3000) side by side, a column
// (closed square) inside A, and a circle far away.
struct BoundaryHost : DrawHarness {
  BoundaryHost() {
    for (auto [a, b] : std::vector<std::pair<Point3d, Point3d>>{{{0, 0}, {6000, 0}},
                                                                {{6000, 0}, {6000, 3000}},
                                                                {{6000, 3000}, {0, 3000}},
                                                                {{0, 3000}, {0, 0}},
                                                                {{4000, 0}, {4000, 3000}}})
      walls.push_back(addToCurrentSpace(std::make_unique<db::Line>(a, b)));
    EXPECT_TRUE(runTyped({"pline", "1000,1000", "1400,1000", "1400,1400", "1000,1400", "c"}));
    addToCurrentSpace(std::make_unique<db::Circle>(Point3d(20000, 0), 500));
  }
  db::Database& db() { return session().currentDocument()->database(); }
  db::ObjectId last() { return db().lastEntity(); }
  std::size_t count() { return db().modelSpaceEntities().size(); }
  std::string lastMade() { return made().back(); }

  std::vector<db::ObjectId> walls;
};

TEST(BoundaryCommand, ModuleSequencesLeaveThePolylineLast) {
  struct Case {
    const char* name;
    std::vector<Answer> answers;
    std::vector<std::string> made;  // the polylines made, last one last
  };
  const std::vector<Case> cases{
      {"-boundary pt \"\" in room B",
       {"-boundary", Point3d(5000, 1500), ""},
       {"LWPOLYLINE closed (4000,0) (6000,0) (6000,3000) (4000,3000)"}},
      {"islands made before the boundary",
       {"-BOUNDARY", Point3d(500, 500), ""},
       {"LWPOLYLINE closed (1000,1000) (1400,1000) (1400,1400) (1000,1400)",
        "LWPOLYLINE closed (0,0) (4000,0) (4000,3000) (0,3000)"}},
      {"island detection off",
       {"_-boundary", "a", "i", "n", "n", "x", Point3d(500, 500), ""},
       {"LWPOLYLINE closed (0,0) (4000,0) (4000,3000) (0,3000)"}},
      {"two points, each boundary once",
       {"boundary", Point3d(5000, 1500), Point3d(5500, 500), Point3d(1200, 1200), ""},
       {"LWPOLYLINE closed (4000,0) (6000,0) (6000,3000) (4000,3000)",
        "LWPOLYLINE closed (1000,1000) (1400,1000) (1400,1400) (1000,1400)"}},
      {"circle",
       {"-boundary", Point3d(20000, 100), ""},
       {"LWPOLYLINE closed (19500,0) b=1 (20500,0) b=1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool scripted : {false, true}) {
      SCOPED_TRACE(scripted ? "scripted" : "typed");
      BoundaryHost h;
      std::size_t before = h.count();
      if (scripted)
        EXPECT_EQ(h.runScripted(c.answers), RTNORM);
      else
        h.runTyped(c.answers);
      std::vector<std::string> all = h.made();
      std::vector<std::string> made(all.begin() + std::ptrdiff_t(before), all.end());
      EXPECT_EQ(made, c.made);
    }
  }
}

TEST(BoundaryCommand, AdvancedOptionsWithANewBoundarySet) {
  // The area module's sequence: island detection off, ray casting nearest, polyline, boundary
  // set new from the wall layer's lines; the column inside room A is then no part of the set.
  BoundaryHost h;
  std::string set;
  geom::Point3d lo(-1, -1), hi(6001, 3001);
  ASSERT_EQ(editor::ssGet("C", &lo, &hi, nullptr, set), RTNORM);
  db::ObjectId before = h.last();
  Tokens call{T("-boundary"),
              T("A"),
              T("I"),
              T("N"),
              T("N"),
              T("O"),
              T("P"),
              T("B"),
              T("N"),
              InputToken::selection(set),
              T(""),
              T("X"),
              InputToken::of(Point3d(1200, 1200)),
              T("")};
  // The set holds the column too (it lies in the window); a point inside it finds it.
  EXPECT_EQ(h.session().command(call), RTNORM);
  EXPECT_NE(h.last(), before);
  EXPECT_EQ(h.lastMade(), "LWPOLYLINE closed (1000,1000) (1400,1000) (1400,1400) (1000,1400)");

  // Only the walls: the point inside the column finds room A, without islands.
  std::string walls;
  for (db::ObjectId id : h.walls)
    ASSERT_EQ(editor::ssAdd(id, walls, walls), RTNORM);
  call[9] = InputToken::selection(walls);
  call[12] = InputToken::of(Point3d(1200, 1200));
  EXPECT_EQ(h.session().command(call), RTNORM);
  EXPECT_EQ(h.lastMade(), "LWPOLYLINE closed (0,0) (4000,0) (4000,3000) (0,3000)");
}

TEST(BoundaryCommand, NoBoundaryMakesNothing) {
  struct Case {
    const char* name;
    Point3d pick;
    const char* message;
  };
  const Case cases[] = {
      {"outside everything", {9000, 9000}, "Valid hatch boundary not found."},
      {"on a wall line", {5000, 0}, "Point is directly on an object."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // A person is asked again; Enter then ends with nothing made.
      BoundaryHost h;
      db::ObjectId before = h.last();
      PersonInput person;
      for (Answer a : std::vector<Answer>{"-boundary", c.pick, ""})
        person.push(a.typed());
      h.session().pushInput(person);
      h.session().run();
      h.session().popInput();
      EXPECT_EQ(h.last(), before);
      EXPECT_TRUE(inOrder(h.transcript(), {c.message, "BOUNDARY created 0 polylines"}))
          << h.transcript();
    }
    {
      // A module's call prints the message and ends normally; the module tells by the last
      // entity that nothing was made.
      BoundaryHost h;
      db::ObjectId before = h.last();
      EXPECT_EQ(h.runScripted({"-boundary", c.pick, ""}), RTNORM);
      EXPECT_EQ(h.last(), before);
      EXPECT_TRUE(inOrder(h.transcript(), {c.message, "BOUNDARY created 0 polylines"}))
          << h.transcript();
      EXPECT_EQ(h.session().commandCalls().lastRefusal(), c.message);
    }
    {
      // With CMDECHO 0 the failure is the call's result, not a line of the host's: the module
      // says it in its own words.
      BoundaryHost h;
      h.session().sysvars().set(h.session().currentDocument(), "CMDECHO",
                                db::TypedValue(editor::RTSHORT, 0));
      db::ObjectId before = h.last();
      EXPECT_EQ(h.runScripted({"-boundary", c.pick, ""}), RTNORM);
      EXPECT_EQ(h.last(), before);
      EXPECT_EQ(h.transcript().find(c.message), std::string::npos) << h.transcript();
      EXPECT_EQ(h.session().commandCalls().lastRefusal(), c.message);
      // A boundary found makes the next call's result empty again.
      EXPECT_EQ(h.runScripted({"-boundary", Point3d(2000, 2000), ""}), RTNORM);
      EXPECT_NE(h.last(), before);
      EXPECT_EQ(h.session().commandCalls().lastRefusal(), "");
    }
  }
}

TEST(BoundaryCommand, HiddenLayersAreNoBoundary) {
  BoundaryHost h;
  // The dividing wall goes onto a layer that is turned off: room A and B become one room.
  ASSERT_TRUE(h.runTyped({"-layer", "n", "HID", ""}));
  {
    db::Entity* e = nullptr;
    ASSERT_EQ(h.db().open(e, h.walls[4], db::OpenMode::kForWrite), ErrorStatus::eOk);
    e->setLayer("HID");
    e->close();
  }
  ASSERT_TRUE(h.runTyped({"-layer", "off", "HID", ""}));
  ASSERT_TRUE(h.runTyped({"-boundary", Point3d(5000, 1500), ""}));
  EXPECT_EQ(h.lastMade(), "LWPOLYLINE closed (0,0) (6000,0) (6000,3000) (0,3000)");
}

}  // namespace
}  // namespace host::commands::testing
