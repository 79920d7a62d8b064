// Points given to the host's commands must land where they were given: a command that stored
// UCS numbers as world coordinates, took a pick in the wrong system or measured an angle from
// the world X axis draws elsewhere in a turned UCS, and ortho or the snap grid bending a point
// that was typed or handed over by a program moves it off its place.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "host/commands/tests/draw_test_harness.h"
#include "host/commands/tests/turned_drawing.h"
#include "host/db/database.h"
#include "host/db/dimension.h"
#include "host/db/entity_data.h"
#include "host/db/text.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "host/dxf/tests/ezdxf_runner.h"
#include "host/editor/coord_trans.h"
#include "host/editor/document.h"

namespace host::commands {
namespace {

using editor::InputToken;
using testing::Answer;
using testing::DrawHarness;

// One row: commands typed before the UCS is set (block definitions), the setting up done in the
// run's UCS, and the command under test. Every answer is typed as a drafter types it.
struct UcsCase {
  const char* name;
  // Typed in both runs before any UCS is set, so a block defined here has the same world geometry
  // in the plain run and in the turned one.
  std::vector<Answer> world;
  // Typed after the UCS is set, so the objects it draws lie in the same system as the points that
  // the command under test picks them by.
  std::vector<Answer> setup;
  std::vector<Answer> command;
};

// Wraps the shared UCS answers as Answer values, so that they can be typed on their own or placed
// in front of other answers with join.
std::vector<Answer> turnedUcs() {
  std::vector<Answer> out;
  for (const char* a : turned_drawing::kTurnedUcs)
    out.push_back(a);
  return out;
}

// The entity data lists of model space after the row ran, turned back under the turned UCS.
std::vector<db::TypedValues> drawingAfter(const UcsCase& c, bool turned, std::string& transcript) {
  // Each run gets its own harness, so the last object and the entity order depend on this row
  // alone.
  DrawHarness h;
  EXPECT_TRUE(h.runTyped(c.world)) << h.transcript();
  // The order matters: world answers come before the UCS, setup and command after it. A typed
  // 1000,0 then means world (1000,0) in the plain run and about (1000866.03,1000500) in the turned
  // one.
  if (turned) {
    EXPECT_TRUE(h.runTyped(turnedUcs())) << h.transcript();
  }
  EXPECT_TRUE(h.runTyped(c.setup)) << h.transcript();
  EXPECT_TRUE(h.runTyped(c.command)) << h.transcript();
  // Copied out because the harness goes when this function returns, while the caller still wants
  // the text for its failure message.
  transcript = h.transcript();
  // The UCS is read from the drawing itself. The plain run is in the world and is listed
  // untouched; in the turned run every entity is transformed in place first, which does no harm as
  // the drawing is dropped right after.
  return turned_drawing::modelSpaceTurnedBack(h.session().currentDocument()->database());
}

// Runs one row in the world and once more in the turned UCS, and expects equal entity lists. No
// expected geometry is written down: the world run is the reference, so a command that is wrong in
// the same way in both runs passes here.
void expectSameDrawing(const UcsCase& c) {
  SCOPED_TRACE(c.name);
  std::string inWorld, inUcs;
  std::vector<db::TypedValues> world = drawingAfter(c, false, inWorld);
  std::vector<db::TypedValues> turned = drawingAfter(c, true, inUcs);
  // Two empty drawings would compare equal, so a row whose command drew nothing has to be caught
  // here. A failed assertion leaves this function only, and the rows after it still run.
  ASSERT_FALSE(world.empty()) << inWorld;
  turned_drawing::expectSameEntities(world, turned);
}

// The rectangle the boundary and hatch rows work in, and a block drawn in the world.
const std::vector<Answer> kRoom = {"pline", "0,0", "2000,0", "2000,1000", "0,1000", "c"};
// The first empty answer ends LINE and the last one ends the selection that "all" filled. Base
// point 0,0 is the world origin, because the rows type this before the UCS is set.
const std::vector<Answer> kBlock = {"line", "0,0",   "100,0", "",    "circle", "50,50",
                                    "20",   "block", "B",     "0,0", "all",    ""};

// Concatenates the answer lists in the order given, which is the order in which they will be
// typed.
std::vector<Answer> join(std::vector<std::vector<Answer>> parts) {
  std::vector<Answer> out;
  for (auto& p : parts)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Rows for commands that make new objects. Coordinates are plain numbers read in the UCS of the
// run; distances, angles and counts are typed the same way. The rows are also used with ortho and
// snap on, so a new row has to hold in that test too.
std::vector<UcsCase> drawingCases() {
  // An example of what a row pins down: the circle through 0,0, 100,0 and 0,100 has its centre at
  // 50,50 and a radius of about 70.71. Under the turned UCS it must have the same values once the
  // drawing is turned back.
  return {
      {"line", {}, {}, {"line", "1000,0", "2000,0", "2000,500", ""}},
      {"pline with an arc and widths",
       {},
       {},
       {"pline", "0,0", "w", "10", "20", "1000,0", "a", "1000,1000", "l", "0,1000", "c"}},
      {"circle by centre", {}, {}, {"circle", "300,400", "250"}},
      {"circle by three points", {}, {}, {"circle", "3p", "0,0", "100,0", "0,100"}},
      {"circle tangent to two lines",
       {},
       {"line", "0,0", "1000,0", "", "line", "0,0", "0,1000", ""},
       {"circle", "ttr", "500,0", "0,500", "100"}},
      {"arc through three points", {}, {}, {"arc", "0,0", "500,300", "1000,0"}},
      {"arc from its centre", {}, {}, {"arc", "c", "0,0", "500,0", "0,500"}},
      {"donut", {}, {}, {"donut", "10", "50", "200,200", ""}},
      {"point", {}, {}, {"point", "123,456"}},
      {"solid", {}, {}, {"solid", "0,0", "100,0", "0,100", "100,100", ""}},
      {"ellipse", {}, {}, {"ellipse", "0,0", "400,0", "100"}},
      {"polygon", {}, {}, {"polygon", "6", "0,0", "i", "300"}},
      {"text", {}, {}, {"text", "0,0", "250", "0", "A"}},
      {"text turned", {}, {}, {"text", "100,100", "100", "45", "AB"}},
      {"insert", kBlock, {}, {"insert", "B", "500,500", "2", "", "45"}},
      {"minsert", kBlock, {}, {"minsert", "B", "0,0", "1", "", "30", "2", "3", "400", "500"}},
      {"-boundary", {}, kRoom, {"-boundary", "500,500", ""}},
      {"bhatch", {}, kRoom, {"bhatch", "p", "ansi31", "20", "0", "500,500", ""}},
      {"hatch of a picked object", {}, kRoom, {"hatch", "u", "30", "100", "n", "2000,500", ""}},
      {"dimlinear", {}, {}, {"dimlinear", "0,0", "1000,0", "500,300"}},
      {"dimaligned", {}, {}, {"dimaligned", "0,0", "1000,500", "300,700"}},
      {"dimlinear of a picked line",
       {},
       {"line", "0,0", "800,600", ""},
       {"dimlinear", "", "400,300", "400,900"}},
      {"dimradius", {}, {"circle", "0,0", "500"}, {"dimradius", "500,0", "800,300"}},
      {"dimangular of three points",
       {},
       {},
       {"dimangular", "", "0,0", "1000,0", "0,1000", "600,600"}},
      {"dimcontinue",
       {},
       {},
       {"dimlinear", "0,0", "1000,0", "500,-300", "dimcontinue", "2500,0", "", ""}},
      {"dimordinate of X and of Y",
       {},
       {},
       {"dimordinate", "1500,700", "1500,1500", "dimordinate", "1500,700", "2500,900"}},
  };
}

// Rows for commands that change existing objects. The answer "l" takes the last object made, so a
// setup has to end with the object its command is to work on.
std::vector<UcsCase> editingCases() {
  const std::vector<Answer> circle = {"circle", "300,200", "100"};
  // A horizontal line at y 500 and a vertical one at x 500, crossing at 500,500. Trim cuts the
  // horizontal one at the crossing and drops the side picked at 800,500; fillet and chamfer pick
  // the right and upper arms.
  const std::vector<Answer> cross = {"line", "0,500", "1000,500", "",
                                     "line", "500,0", "500,1000", ""};
  // The window rows depend on the window being square to the UCS, not to the world. The window
  // 100,0 to 500,400 holds the whole circle, which spans 200 to 400 by 100 to 300, but not the
  // whole room, so only the circle may move.
  return {
      {"move", {}, circle, {"move", "l", "", "0,0", "100,50"}},
      {"copy", {}, circle, {"copy", "l", "", "0,0", "100,50"}},
      {"rotate", {}, kRoom, {"rotate", "l", "", "0,0", "30"}},
      {"scale", {}, circle, {"scale", "l", "", "100,0", "2"}},
      {"mirror", {}, kRoom, {"mirror", "l", "", "0,0", "300,100", "n"}},
      {"array, rectangular", {}, circle, {"array", "l", "", "r", "2", "3", "400", "500"}},
      {"array, polar", {}, circle, {"array", "l", "", "p", "0,0", "4", "", ""}},
      {"stretch by a crossing window",
       {},
       kRoom,
       {"stretch", "c", "1900,-100", "2100,1100", "", "0,0", "300,0"}},
      {"move by a window",
       {},
       join({circle, kRoom}),
       {"move", "w", "100,0", "500,400", "", "0,0", "0,-100"}},
      {"offset through a side point", {}, kRoom, {"offset", "50", "2000,500", "1000,500", ""}},
      {"trim", {}, cross, {"trim", "500,100", "", "800,500", ""}},
      {"extend",
       {},
       {"line", "0,0", "400,0", "", "line", "1000,-500", "1000,500", ""},
       {"extend", "1000,0", "", "300,0", ""}},
      {"break", {}, {"line", "0,0", "1000,0", ""}, {"break", "200,0", "700,0"}},
      {"fillet", {}, cross, {"fillet", "r", "100", "fillet", "700,500", "500,700"}},
      {"chamfer", {}, cross, {"chamfer", "d", "100", "100", "chamfer", "700,500", "500,700"}},
      {"change point of a line",
       {},
       {"line", "0,0", "1000,0", ""},
       {"change", "l", "", "1200,300"}},
      {"change of a text",
       {},
       {"text", "0,0", "100", "0", "T"},
       {"change", "l", "", "", "500,500", "", "", "60", ""}},
  };
}

TEST(UcsCommands, DrawingCommandsDrawWhereTheyWereDrawn) {
  for (const UcsCase& c : drawingCases())
    expectSameDrawing(c);
}

TEST(UcsCommands, EditingCommandsWorkWhereTheObjectsAre) {
  for (const UcsCase& c : editingCases())
    expectSameDrawing(c);
}

TEST(UcsCommands, PointsAndTextInATurnedUcs) {
  DrawHarness h;
  // The UCS is turned here without moving its origin, so the expected world coordinates can be
  // worked out by hand and the result does not lean on turning the drawing back.
  ASSERT_TRUE(h.runTyped(
      {"ucs", "n", "z", "30", "pline", "1000,0", "2000,0", "", "text", "0,0", "250", "0", "A"}));
  db::Database& db = h.session().currentDocument()->database();
  std::vector<db::ObjectId> ids = db.modelSpaceEntities();
  ASSERT_EQ(ids.size(), 2u);
  // A point 1000 along the UCS X axis lies at 1000 cos 30 = 866.025404 and 1000 sin 30 = 500 in
  // the world; the one at 2000 is twice that.
  EXPECT_EQ(testing::describe(db.peek(ids[0])), "LWPOLYLINE (866.025404,500) (1732.050808,1000)");
  auto* text = db::objectCast<db::Text>(db.peek(ids[1]));
  ASSERT_NE(text, nullptr);
  // The typed rotation of 0 is measured from the UCS X axis, so the stored angle is the 30 degrees
  // of the UCS. A turn about Z leaves the normal on world Z.
  EXPECT_NEAR(text->rotation(), std::numbers::pi / 6, 1e-12);
  EXPECT_EQ(text->normal(), geom::Vector3d(0, 0, 1));
}

TEST(UcsCommands, OrdinatesAreMeasuredFromTheUcsOriginAlongItsAxes) {
  std::vector<Answer> answers = turnedUcs();
  for (const char* a :
       {"dimordinate", "1500,700", "1500,1500", "dimordinate", "1500,700", "2500,900"})
    answers.push_back(a);
  DrawHarness h;
  ASSERT_TRUE(h.runTyped(answers)) << h.transcript();
  db::Database& db = h.session().currentDocument()->database();
  std::vector<db::ObjectId> ids = db.modelSpaceEntities();
  ASSERT_EQ(ids.size(), 2u);
  // Both dimensions measure the point 1500,700. The first leader runs straight up to 1500,1500 and
  // gives the X ordinate, 1500; the second goes 1000 across and 200 up and gives the Y ordinate,
  // 700.
  const double expected[] = {1500, 700};
  for (std::size_t i = 0; i < 2; ++i) {
    auto* d = db::objectCast<db::Dimension>(db.peek(ids[i]));
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(d->measurement(), expected[i], 1e-6);
    // Point 10 is the datum the ordinate is measured from: the UCS origin, held in world
    // coordinates.
    EXPECT_LT(d->point(10).distanceTo(geom::Point3d(1e6, 1e6, 0)), 1e-6);
    // The horizontal direction holds the turn of the UCS with its sign reversed, hence minus 30
    // degrees.
    EXPECT_NEAR(d->horizontalDirection(), -std::numbers::pi / 6, 1e-12);
  }
  EXPECT_NE(h.transcript().find("Dimension text = 1500"), std::string::npos) << h.transcript();
  EXPECT_NE(h.transcript().find("Dimension text = 700"), std::string::npos) << h.transcript();
}

TEST(UcsCommands, ADrawingKeepsItsUcsAndOthersReadItsEntitiesWhereTheyAre) {
  DrawHarness h;
  ASSERT_TRUE(h.runTyped(join(
      {turnedUcs(),
       {"pline", "0,0", "1000,0", "", "circle", "0,0", "100", "text", "0,0", "250", "0", "A"}})));
  db::Database& db = h.session().currentDocument()->database();
  std::string text;
  ASSERT_EQ(dxf::writeDxf(db, text), ErrorStatus::eOk);
  dxf::ReadResult read = dxf::readDxf(text);
  // The error is dereferenced only when the assertion fails, since gtest evaluates the streamed
  // message in that case alone.
  ASSERT_TRUE(read.db) << read.error->message;
  const geom::CoordSystem kept = editor::databaseUcs(read.db.get());
  EXPECT_LT(kept.origin.distanceTo(geom::Point3d(1e6, 1e6, 0)), 1e-9);
  // The axes of a 30 degree turn: X is (cos 30, sin 30) and Y is (-sin 30, cos 30).
  EXPECT_LT((kept.xAxis - geom::Vector3d(std::sqrt(3) / 2, 0.5, 0)).length(), 1e-12);
  EXPECT_LT((kept.yAxis - geom::Vector3d(-0.5, std::sqrt(3) / 2, 0)).length(), 1e-12);

  // The round trip through the host's own reader is done by now, so a machine without ezdxf skips
  // only the comparison with a second, independent reader.
  if (!dxf::testing_ezdxf::ezdxfAvailable()) GTEST_SKIP() << "python3-ezdxf is not installed";
  // The process id keeps test processes that run at the same time from writing over each other's
  // files.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("ucs_" + std::to_string(getpid()) + ".dxf");
  ASSERT_EQ(dxf::writeDxfFile(db, file), ErrorStatus::eOk);
  // ezdxf's world coordinates of the polyline's vertices, the circle's centre and the text's
  // insertion point and rotation.
  const std::string script =
      "import ezdxf, sys\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "for e in doc.modelspace():\n"
      "    if e.dxftype() == 'LWPOLYLINE':\n"
      "        for p in e.vertices_in_wcs(): print('%.6f %.6f' % (p.x, p.y))\n"
      "    elif e.dxftype() == 'CIRCLE':\n"
      "        c = e.ocs().to_wcs(e.dxf.center); print('%.6f %.6f' % (c.x, c.y))\n"
      "    elif e.dxftype() == 'TEXT':\n"
      "        c = e.ocs().to_wcs(e.dxf.insert)\n"
      "        print('%.6f %.6f %.6f' % (c.x, c.y, e.dxf.rotation))\n"
      "print('ucs %.6f %.6f' % tuple(doc.header['$UCSORG'])[:2])\n";
  const std::filesystem::path py = file.string() + ".py";
  {
    // The script must be closed before Python starts: until then its text may still sit in the
    // stream's buffer and the interpreter could read an empty file.
    FILE* f = std::fopen(py.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(script.c_str(), f);
    std::fclose(f);
  }
  const std::string out = dxf::testing_ezdxf::commandOutput(
      std::string(dxf::testing_ezdxf::kPython) + " " + py.string() + " " + file.string());
  std::filesystem::remove(py);
  std::filesystem::remove(file);
  // The polyline starts at the UCS origin and ends 1000 along its X axis, so its second vertex is
  // 1000000 + 866.025404 by 1000000 + 500. Circle and text sit on the origin, and the text carries
  // the UCS turn as 30 degrees.
  EXPECT_EQ(out,
            "1000000.000000 1000000.000000\n"
            "1000866.025404 1000500.000000\n"
            "1000000.000000 1000000.000000\n"
            "1000000.000000 1000000.000000 30.000000\n"
            "ucs 1000000.000000 1000000.000000\n");
}

// The answers of a row as a module hands them over: coordinates become point tokens.
std::vector<Answer> handedOver(const std::vector<Answer>& answers) {
  std::vector<Answer> out;
  for (const Answer& a : answers) {
    geom::Point3d p;
    double x = 0, y = 0;
    int used = 0;
    const std::string text = a.typed();
    // The %n stores how many characters were read and does not add to the count sscanf returns.
    // Asking for the full length keeps text that merely starts like a point as text; a lone number
    // such as "100" fills one value and stays typed too.
    if (a.token.kind == editor::InputToken::Kind::kText &&
        std::sscanf(text.c_str(), "%lf,%lf%n", &x, &y, &used) == 2 && used == int(text.size()))
      out.push_back(Answer(geom::Point3d(x, y)));
    else
      out.push_back(a);
  }
  return out;
}

// Runs a row in the world with its command sent as a program would send it, and returns
// descriptions of what was made. Only the command is scripted; world and setup are typed.
std::vector<std::string> madeByCall(const UcsCase& c, bool aids) {
  DrawHarness h;
  EXPECT_TRUE(h.runTyped(c.world));
  if (aids) {
    // A grid of 300 misses many of the coordinates in the rows: 500 would go to 600 and 1000 to
    // 900, so a point that was snapped shows up in the result.
    EXPECT_TRUE(h.runTyped({"orthomode", "1", "snapunit", "300,300", "snapmode", "1"}));
  }
  EXPECT_TRUE(h.runTyped(c.setup));
  EXPECT_EQ(h.runScripted(handedOver(c.command)), RTNORM) << h.transcript();
  return h.made();
}

TEST(OrthoMode, PointsHandedOverByACommandCallAreNeverBent) {
  std::vector<UcsCase> cases = drawingCases();
  // The temporary list lives until the loop ends, so its rows can be moved out of it.
  for (UcsCase& c : editingCases())
    cases.push_back(std::move(c));
  for (const UcsCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both runs get the same answers and differ only in ortho and snap, so any difference in what
    // was made comes from those aids.
    EXPECT_EQ(madeByCall(c, true), madeByCall(c, false));
  }
}

TEST(OrthoMode, BendsPointerPicksOnly) {
  DrawHarness h;
  ASSERT_TRUE(h.runTyped({"orthomode", "1"}));
  // Typed and handed over: drawn as given.
  ASSERT_TRUE(h.runTyped({"line", "0,0", "500,1000", ""}));
  ASSERT_EQ(h.runScripted({"line", geom::Point3d(0, 0), geom::Point3d(500, 1000), ""}), RTNORM);
  // Picked with the pointer: kept on the vertical through the first point, and on the snap
  // grid when it is on.
  ASSERT_TRUE(h.runPicked({InputToken::typed("line"), InputToken::of(geom::Point3d(0, 0)),
                           InputToken::of(geom::Point3d(500, 1000)), InputToken::enter()}));
  // Ortho goes off again so that the last line shows the snap grid alone.
  ASSERT_TRUE(h.runTyped({"snapunit", "300,300", "snapmode", "1", "orthomode", "0"}));
  ASSERT_TRUE(h.runPicked({InputToken::typed("line"), InputToken::of(geom::Point3d(20, -10)),
                           InputToken::of(geom::Point3d(500, 1000)), InputToken::enter()}));
  // In the third line the pick is 500 across and 1000 up, so ortho keeps the longer way and gives
  // 0,1000. In the fourth, a grid of 300 takes 20,-10 to 0,0 and 500,1000 to 600,900.
  EXPECT_EQ(h.made(),
            (std::vector<std::string>{"LINE (0,0,0) (500,1000,0)", "LINE (0,0,0) (500,1000,0)",
                                      "LINE (0,0,0) (0,1000,0)", "LINE (0,0,0) (600,900,0)"}));
}

}  // namespace
}  // namespace host::commands
