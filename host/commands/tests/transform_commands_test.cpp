// MOVE, COPY, ROTATE, SCALE and MIRROR: the answer sequences modules send, typed and as
// scripted calls, with the geometry they leave, hand-computed; refusals and Escape leave the
// drawing as it was.
#include <gtest/gtest.h>

#include "host/commands/tests/edit_test_harness.h"
#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/lwpolyline.h"

namespace host::commands {
namespace {

using geom::Point3d;
using testing::EditCase;
using testing::EditHarness;
using testing::entity;
using testing::kCircle;
using testing::kLine;
using testing::line;
using testing::runEditTable;
using testing::Seed;

// A quarter circle about (0,20) from 0 to 90 degrees, so a turn or a mirror shows in the centre
// and in both angles.
const Seed kArc =
    entity([] { return std::make_unique<db::Arc>(Point3d(0, 20), 5, 0, geom::kHalfPi); });
// At 1e8 a double still resolves about 1.5e-8, while a float steps by 8. A command that passed
// coordinates through single precision would miss the results expected from this seed.
const Seed kSiteLine = line({1e8, 2e7}, {1e8 + 1000, 2e7});

TEST(MoveCommand, AnswerSequences) {
  // A row gives its name, the entities drawn first, the answers, and the entities expected
  // afterwards. An empty answer after the selection closes it; an empty second point makes the
  // first one the displacement, so (3,4) carries 0..10 to 3..13. "@2,-1" counts from the base
  // (1,1), so the shift is (2,-1) itself and not (1,-2). The window's corners enclose both the
  // line and the circle, whose extent is x 15..25 and y -5..5.
  runEditTable({
      {"two points",
       {kLine},
       {"move", "l", "", Point3d(0, 0), Point3d(5, 5)},
       {"LINE (5,5,0) (15,5,0)"}},
      {"first point as displacement",
       {kLine},
       {"move", "l", "", Point3d(3, 4), ""},
       {"LINE (3,4,0) (13,4,0)"}},
      {"second point relative",
       {kLine},
       {"move", "L", "", Point3d(1, 1), "@2,-1"},
       {"LINE (2,-1,0) (12,-1,0)"}},
      {"window of two",
       {kLine, kCircle},
       {"move", "w", Point3d(-1, -6), Point3d(26, 6), "", Point3d(0, 0), Point3d(0, 10)},
       {"LINE (0,10,0) (10,10,0)", "CIRCLE (20,10,0) 5"}},
      {"site coordinates",
       {kSiteLine},
       {"_move", "l", "", Point3d(1e8, 2e7), Point3d(1e8 + 250.5, 2e7 - 0.25)},
       {"LINE (100000250.5,19999999.75,0) (100001250.5,19999999.75,0)"}},
  });
}

TEST(CopyCommand, AnswerSequences) {
  // The source comes first in the results and the copies follow in the order they were placed.
  // With "m" the points are measured from the one base point: (0,5) and (0,10) give copies at 5
  // and 10, where adding up the shifts would put the second at 15. The empty answer then ends the
  // repetition.
  runEditTable({
      {"two points",
       {kLine},
       {"COPY", "L", "", Point3d(0, 0), Point3d(0, 5)},
       {"LINE (0,0,0) (10,0,0)", "LINE (0,5,0) (10,5,0)"}},
      {"displacement",
       {kLine},
       {"copy", "l", "", Point3d(0, 7), ""},
       {"LINE (0,0,0) (10,0,0)", "LINE (0,7,0) (10,7,0)"}},
      {"multiple",
       {kLine},
       {"copy", "l", "", "m", Point3d(0, 0), Point3d(0, 5), Point3d(0, 10), ""},
       {"LINE (0,0,0) (10,0,0)", "LINE (0,5,0) (10,5,0)", "LINE (0,10,0) (10,10,0)"}},
      {"site coordinates",
       {kSiteLine},
       {"copy", "l", "", Point3d(1e8, 2e7), Point3d(1e8, 2e7 + 3000)},
       {"LINE (100000000,20000000,0) (100001000,20000000,0)",
        "LINE (100000000,20003000,0) (100001000,20003000,0)"}},
  });
}

TEST(RotateCommand, AnswerSequences) {
  // Angles are in degrees and counterclockwise, also when sent as a real. A reference turns by the
  // new angle less the reference: 120 - 30 = 90. By points, (0,0) to (10,0) gives 0 and the new
  // angle is read from the base to (0,-5), 270, which takes (10,0) to (0,-10). Turning by -90
  // about (10,0) carries the start from 10 left of the base to 10 above it, (10,10).
  runEditTable({
      {"angle as a real",
       {kLine},
       {"rotate", "l", "", Point3d(0, 0), 90.0},
       {"LINE (0,0,0) (0,10,0)"}},
      {"reference by numbers",
       {kLine},
       {"rotate", "l", "", Point3d(0, 0), "r", "30", "120"},
       {"LINE (0,0,0) (0,10,0)"}},
      {"reference by points",
       {kLine},
       {"rotate", "l", "", Point3d(0, 0), "r", Point3d(0, 0), Point3d(10, 0), Point3d(0, -5)},
       {"LINE (0,0,0) (0,-10,0)"}},
      {"angle by a point",
       {kLine},
       {"_rotate", "last", "", Point3d(0, 0), Point3d(0, 10)},
       {"LINE (0,0,0) (0,10,0)"}},
      {"an arc half round",
       {kArc},
       {"rotate", "l", "", Point3d(0, 0), "180"},
       {"ARC (0,-20,0) 5 180 270"}},
      {"negative angle",
       {kLine},
       {"rotate", "l", "", Point3d(10, 0), "-90"},
       {"LINE (10,10,0) (10,0,0)"}},
      {"site coordinates",
       {kSiteLine},
       {"rotate", "l", "", Point3d(1e8, 2e7), "90"},
       {"LINE (100000000,20000000,0) (100000000,20001000,0)"}},
  });
}

TEST(ScaleCommand, AnswerSequences) {
  // A reference scales by new length over old: 10 / 4 = 2.5, so the end at 10 goes to 25. The
  // circle's centre lies 10 from the base and ends 30 from it, at x = 40, while its radius grows
  // from 5 to 15. In the fence row the first empty answer ends the fence and the second ends the
  // selection; leaving one out would make the base point a selection answer.
  runEditTable({
      {"factor", {kLine}, {"scale", "l", "", Point3d(0, 0), "2"}, {"LINE (0,0,0) (20,0,0)"}},
      {"factor as 25-digit text",
       {kLine},
       {"scale", "l", "", Point3d(0, 0), "0.5000000000000000000000000"},
       {"LINE (0,0,0) (5,0,0)"}},
      {"reference",
       {kLine},
       {"scale", "l", "", Point3d(0, 0), "r", "4", "10"},
       {"LINE (0,0,0) (25,0,0)"}},
      {"a circle about a point",
       {kCircle},
       {"SCALE", "l", "", Point3d(10, 0), 3.0},
       {"CIRCLE (40,0,0) 15"}},
      {"fence inside the command",
       {kLine},
       {"SCALE", "F", Point3d(5, -1), Point3d(5, 1), "", "", Point3d(0, 0), "0.5"},
       {"LINE (0,0,0) (5,0,0)"}},
      {"site coordinates",
       {kSiteLine},
       {"scale", "l", "", Point3d(1e8, 2e7), "0.001"},
       {"LINE (100000000,20000000,0) (100000001,20000000,0)"}},
  });
}

TEST(MirrorCommand, AnswerSequences) {
  // A bulge is the tangent of a quarter of the arc's included angle, so 1 is a half circle running
  // counterclockwise. Mirroring reverses that sense while the vertices keep their order, hence the
  // -1 expected below.
  const Seed bulged = entity([] {
    auto pl = std::make_unique<db::LwPolyline>();
    pl->addVertex({0, 0}, 1);
    pl->addVertex({10, 0});
    return pl;
  });
  const Seed text = entity([] { return std::make_unique<db::Text>(Point3d(10, 0), "AB", 2.5); });
  // An empty answer to the last question takes the default No and keeps the source. A mirrored arc
  // must still run counterclockwise, so its angles are negated and swapped: 0..90 becomes 270..0.
  // In the site row the mirror line is given by two points one unit apart, some 2e7 below the
  // object; the line's start, 1000 left of the axis, lands 1000 right of it.
  runEditTable({
      {"source kept",
       {kLine},
       {"mirror", "l", "", Point3d(0, 0), Point3d(0, 10), ""},
       {"LINE (0,0,0) (10,0,0)", "LINE (0,0,0) (-10,0,0)"}},
      {"source deleted",
       {kLine},
       {"mirror", "l", "", Point3d(0, 0), Point3d(0, 10), "y"},
       {"LINE (0,0,0) (-10,0,0)"}},
      {"an arc about the X axis",
       {kArc},
       {"mirror", "l", "", Point3d(0, 0), Point3d(10, 0), "Y"},
       {"ARC (0,-20,0) 5 270 0"}},
      {"a bulge turns its sign",
       {bulged},
       {"mirror", "l", "", Point3d(0, 0), Point3d(0, 10), "y"},
       {"LWPOLYLINE (0,0) b=-1 (-10,0)"}},
      {"text reads forwards (MIRRTEXT 0)",
       {text},
       {"mirror", "l", "", Point3d(0, 0), Point3d(0, 10), "y"},
       {"TEXT (-10,0,0) 2.5 0 \"AB\""}},
      {"text across a level line",
       {text},
       {"mirror", "l", "", Point3d(0, 5), Point3d(10, 5), "y"},
       {"TEXT (10,10,0) 2.5 0 \"AB\""}},
      {"site coordinates",
       {kSiteLine},
       {"mirror", "l", "", Point3d(1e8 + 1000, 0), Point3d(1e8 + 1000, 1), "y"},
       {"LINE (100002000,20000000,0) (100001000,20000000,0)"}},
  });
}

TEST(MirrorCommand, MirroredCopyIsTheLastEntityAndMirrtextOneMirrorsText) {
  EditHarness h({kLine, kCircle});
  // "y" deletes both sources, so two copies are left when ERASE takes the last one. Copies made in
  // the opposite order would leave the circle here instead of the line.
  ASSERT_TRUE(h.runTyped({"mirror", "all", "", "0,0", "0,10", "y", "erase", "l", ""}));
  // The copies are made in selection order: the last is the circle's, which "l" erased.
  EXPECT_EQ(h.left(), std::vector<std::string>{"LINE (0,0,0) (-10,0,0)"});

  EditHarness t({entity([] { return std::make_unique<db::Text>(Point3d(10, 0), "AB", 2.5); })});
  // The same text and axis as in the MIRRTEXT 0 row: the insertion point comes out the same, and
  // the difference shows in the backward mark alone.
  ASSERT_TRUE(t.runTyped({"mirrtext", "1", "mirror", "l", "", "0,0", "0,10", "y"}));
  EXPECT_EQ(t.left(), std::vector<std::string>{"TEXT (-10,0,0) 2.5 0 \"AB\" backward"});
}

// A bad answer in a scripted call fails it with RTERROR; Escape cancels; either way the drawing
// is as it was.
TEST(TransformCommands, RefusalsAndEscapeLeaveTheDrawingAsItWas) {
  using editor::InputToken;
  auto T = [](const char* s) { return InputToken::typed(s); };
  auto P = [](double x, double y) { return InputToken::of(Point3d(x, y)); };
  // The code a row expects separates a refused answer, RTERROR, from a cancel, RTCAN. In the
  // multiple copy two copies have been placed before Escape, so the command has to take back work
  // already done and not merely stop.
  const struct {
    const char* name;
    std::vector<InputToken> tokens;
    int rc;
  } cases[] = {
      {"move, bad base", {T("move"), T("l"), T(""), T("abc")}, RTERROR},
      {"move, escape", {T("move"), T("l"), T(""), P(0, 0), InputToken::cancel()}, RTCAN},
      {"copy multiple, escape after two",
       {T("copy"), T("l"), T(""), T("m"), P(0, 0), P(0, 5), P(0, 9), InputToken::cancel()},
       RTCAN},
      {"rotate, bad angle", {T("rotate"), T("l"), T(""), P(0, 0), T("x")}, RTERROR},
      {"scale, zero factor", {T("scale"), T("l"), T(""), P(0, 0), T("0")}, RTERROR},
      {"scale, negative reference", {T("scale"), T("l"), T(""), P(0, 0), T("r"), T("-2")}, RTERROR},
      {"mirror, bad answer to delete",
       {T("mirror"), T("l"), T(""), P(0, 0), P(0, 10), T("maybe")},
       RTERROR},
      {"mirror, one point twice", {T("mirror"), T("l"), T(""), P(0, 0), P(0, 0)}, RTERROR},
      {"select, bad keyword", {T("move"), T("zz")}, RTERROR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new drawing for each row, so that what one failed command might leave behind cannot upset
    // the next.
    EditHarness h({kLine});
    std::vector<std::string> before = h.left();
    EXPECT_EQ(h.runTokens(c.tokens), c.rc);
    EXPECT_EQ(h.left(), before);
  }
}

TEST(TransformCommands, PromptsFollowTheHost) {
  EditHarness h({kLine});
  // One typed run through five commands. The empty answers do different work: they close
  // selections, end the multiple copy, accept the defaults <0> and <1> of the two references, and
  // at the end accept No for deleting the source.
  ASSERT_TRUE(
      h.runTyped({"move", "l",      "",  "0,0", "1,0",    "copy", "l", "",    "m",     "0,0", "0,1",
                  "",     "rotate", "l", "",    "0,0",    "r",    "",  "90",  "scale", "l",   "",
                  "0,0",  "r",      "",  "2",   "mirror", "l",    "",  "0,0", "1,0",   ""}));
  // The wording matters because it is matched as text. The selection prompt is listed once
  // although each of the commands asks it, so the list is a sequence to be found in the transcript
  // and not the whole of it.
  EXPECT_TRUE(testing::inOrder(
      h.transcript(),
      {"Select objects: ", "1 found", "Specify base point or displacement: ",
       "Specify second point of displacement or <use first point as displacement>: ",
       "Specify base point or displacement, or [Multiple]: ", "Specify base point: ",
       "Specify second point of displacement or <use first point as displacement>: ",
       "Current positive angle in UCS:  ANGDIR=counterclockwise  ANGBASE=0",
       "Specify base point: ", "Specify rotation angle or [Reference]: ",
       "Specify the reference angle <0>: ", "Specify the new angle: ", "Specify base point: ",
       "Specify scale factor or [Reference]: ", "Specify reference length <1>: ",
       "Specify new length: ", "Specify first point of mirror line: ",
       "Specify second point of mirror line: ", "Delete source objects? [Yes/No] <N>: "}))
      << h.transcript();
}

}  // namespace
}  // namespace host::commands
