// AREA, LIST, ID and DIST: what they print and the system variables they leave.
#include <gtest/gtest.h>

#include <numbers>

#include "host/commands/draw_helpers.h"
#include "host/commands/host_commands.h"
#include "host/commands/query_commands.h"
#include "host/db/circle.h"
#include "host/editor/session.h"

namespace host::commands {
namespace {

// A session with a new drawing, the drawing and query commands, and a queue of typed answers.
struct QueryHost {
  // The queue is attached while still empty. Answers pushed later reach the session through the
  // same object, so a test can call run several times on one drawing.
  QueryHost() {
    registerHostCommands(session_);
    registerQueryCommands(session_);
    session_.newDocument();
    session_.pushInput(input_);
  }

  bool run(std::initializer_list<const char*> answers) {
    for (const char* a : answers)
      input_.push(a);
    std::string error;
    return session_.run(&error);
  }
  double real(const char* name) {
    return session_.sysvars().getReal(session_.currentDocument(), name, -1);
  }
  // Searches the whole transcript since the session began, so text printed by an earlier command
  // matches too. A test with several commands needs expected texts that differ from one command to
  // the next.
  bool printed(const std::string& text) {
    return session_.transcript().text().find(text) != std::string::npos;
  }

  editor::Session session_;
  editor::QueueInput input_;
};

// The fixture adds nothing to QueryHost. The host is a separate struct so that the table test can
// make a new one for each case.
class QueryCommandsTest : public ::testing::Test, public QueryHost {};

TEST(QueryCommands, AreaOfCornersObjectsAndRunningTotals) {
  struct Case {
    const char* name;
    std::vector<const char*> answers;
    double area, perimeter;
    const char* shown;
  };
  // The drawing holds a closed 4 x 3 polyline, then a circle of radius 2 as the last object.
  const double circle = 4 * std::numbers::pi;
  // For radius 2 the area and the circumference are both 4 pi, about 12.5664. In the running
  // total, the square of 100 less the circle leaves 87.4336, while PERIMETER holds the value of
  // the last object measured, the circle, and not a sum. The picked point (4,1.5) lies on the
  // right edge of the 4 x 3 polyline.
  const Case cases[] = {
      {"corners",
       {"area", "0,0", "10,0", "10,5", "0,5", ""},
       50,
       30,
       "\nArea = 50.0000, Perimeter = 30.0000"},
      {"object last",
       {"area", "o", "l"},
       circle,
       4 * std::numbers::pi,
       "\nArea = 12.5664, Circumference = 12.5664"},
      {"object picked", {"area", "_o", "4,1.5"}, 12, 14, "\nArea = 12.0000, Perimeter = 14.0000"},
      {"entity, the older name", {"area", "e", "l"}, circle, 4 * std::numbers::pi, "Circumference"},
      {"add then subtract",
       {"area", "a", "0,0", "10,0", "10,10", "0,10", "", "s", "o", "l", ""},
       100 - circle,
       4 * std::numbers::pi,
       "\nTotal area = 87.4336"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QueryHost t;
    ASSERT_TRUE(t.run({"pline", "0,0", "4,0", "4,3", "0,3", "c"}));
    // The circle has to be added after the polyline, because the answer "l" takes the last object.
    addToCurrentSpace(std::make_unique<db::Circle>(geom::Point3d(20, 20), 2));
    std::vector<std::string> answers(c.answers.begin(), c.answers.end());
    for (const std::string& a : answers)
      t.input_.push(a);
    std::string error;
    ASSERT_TRUE(t.session_.run(&error)) << error;
    EXPECT_NEAR(t.real("AREA"), c.area, 1e-9);
    EXPECT_NEAR(t.real("PERIMETER"), c.perimeter, 1e-9);
    EXPECT_TRUE(t.printed(c.shown)) << t.session_.transcript().text();
  }
}

TEST_F(QueryCommandsTest, AreaPromptsAndAnObjectWithoutArea) {
  ASSERT_TRUE(run({"line", "0,0", "10,0", ""}));
  // A script goes on past it; nothing is measured.
  EXPECT_TRUE(run({"area", "o", "l"}));
  // The refused object leaves AREA at 0, while the command itself still counts as having run.
  EXPECT_EQ(real("AREA"), 0);
  EXPECT_TRUE(printed("\nSpecify first corner point or [Object/Add/Subtract]: "));
  EXPECT_TRUE(printed("\nSelected object does not have an area."));
  // Three corners are enough, as the outline is closed back to the first: this right triangle with
  // legs of 1 has area 0.5.
  EXPECT_TRUE(run({"area", "0,0", "1,0", "1,1", ""}));
  EXPECT_TRUE(printed("\nSpecify next corner point or press ENTER for total: "));
  EXPECT_NEAR(real("AREA"), 0.5, 1e-12);
}

TEST_F(QueryCommandsTest, IdAndDistPrintAndSetTheirVariables) {
  ASSERT_TRUE(run({"id", "3,4,5"}));
  EXPECT_TRUE(printed("\nX = 3.0000     Y = 4.0000     Z = 5.0000"));
  EXPECT_EQ(session_.sysvars().getPoint(session_.currentDocument(), "LASTPOINT"),
            geom::Point3d(3, 4, 5));
  // The differences 3 and 4 give a distance of 5 and an angle of 53.13 degrees, printed as 53
  // without decimals. LASTPOINT ends up at the second point.
  ASSERT_TRUE(run({"dist", "1,1", "4,5"}));
  EXPECT_TRUE(
      printed("\nDistance = 5.0000,  Angle in XY Plane = 53,  Angle from XY Plane = 0\n"
              "Delta X = 3.0000,  Delta Y = 4.0000,  Delta Z = 0.0000"));
  EXPECT_EQ(real("DISTANCE"), 5);
  EXPECT_EQ(session_.sysvars().getPoint(session_.currentDocument(), "LASTPOINT"),
            geom::Point3d(4, 5));
  // Transparent at another command's prompt, which is asked again.
  ASSERT_TRUE(run({"line", "0,0", "'dist", "0,0", "0,2", "7,0", ""}));
  // The two points after 'dist go to DIST, and 7,0 goes to the waiting LINE. The distance is
  // therefore 2, and the drawing holds a single line.
  EXPECT_EQ(real("DISTANCE"), 2);
  EXPECT_EQ(session_.currentDocument()->database().modelSpaceEntities().size(), 1u);
}

TEST_F(QueryCommandsTest, ListPrintsEachEntity) {
  // The closed triangle has legs of 2, so its area is 2 and its perimeter 4 + 2.8284 = 6.8284.
  // Closing ends PLINE, so no Enter follows the "c".
  ASSERT_TRUE(run({"line", "0,0", "3,4", "", "pline", "0,0", "2,0", "2,2", "c"}));
  ASSERT_TRUE(run({"text", "10,20", "250", "90", "침실 1", "arc", "c", "0,0", "100,0", "0,100"}));
  ASSERT_TRUE(run({"list", "all", ""}));
  // Each text is looked for on its own, so the order of the entities in the listing is not
  // checked.
  for (const char* text :
       {"\nLINE  Layer: \"0\"", "\n  Space: Model space", "\n  Length = 5.0000",
        "\n  to point, X=3.0000  Y=4.0000  Z=0.0000", "\nLWPOLYLINE  Layer: \"0\"", "\n  Closed",
        "\n  area 2.0000", "\n  perimeter 6.8284", "\nTEXT  Layer: \"0\"",
        "\n  Style = \"STANDARD\"", "\n  start point, X=10.0000  Y=20.0000  Z=0.0000",
        "\n  height 250.0000\n  text 침실 1\n  rotation angle 90", "\n  generation normal",
        "\nARC  Layer: \"0\"", "\n  radius 100.0000\n  start angle 0\n  end angle 90"})
    EXPECT_TRUE(printed(text)) << text;
}

TEST_F(QueryCommandsTest, AreaOfABoundaryAHatchAndAnEllipse) {
  // The modules' room measurement: -BOUNDARY at a point, then AREA of the last object.
  ASSERT_TRUE(run({"line", "0,0", "5000,0", "5000,4000", "0,4000", "c"}));
  // The column stands inside the room, away from the point 500,500 used below. The boundary's area
  // is still the full 20,000,000 and its perimeter 2 * (5000 + 4000) = 18000, so the last object
  // is the outer outline and the column is not taken off.
  ASSERT_TRUE(run({"pline", "1000,1000", "2000,1000", "2000,2000", "1000,2000", "c"}));
  ASSERT_TRUE(run({"-boundary", "500,500", "", "area", "o", "l"}));
  EXPECT_NEAR(real("AREA"), 5000.0 * 4000, 1e-6);
  EXPECT_NEAR(real("PERIMETER"), 18000, 1e-6);
  // A hatch of the room with the column as its island: the hatched area.
  ASSERT_TRUE(run({"bhatch", "p", "u", "45", "100", "n", "500,500", "", "area", "o", "l"}));
  // Here the column does count: 20,000,000 less 1,000,000 leaves 19,000,000.
  EXPECT_NEAR(real("AREA"), 5000.0 * 4000 - 1000.0 * 1000, 1e-6);
  // The answers give half axes of 300 and 100, so the area is pi * 300 * 100.
  ASSERT_TRUE(run({"ellipse", "c", "0,0", "300,0", "100", "area", "o", "l"}));
  EXPECT_NEAR(real("AREA"), std::numbers::pi * 300 * 100, 1e-6);
}

}  // namespace
}  // namespace host::commands
