// Inside-measure dimensions: the rounding must give each room whole hundreds and as many walls
// as possible whole tens, the command must register rooms once and refuse picks outside them,
// draw the auxiliary lines and the chain with the right ends, leave nothing when no room was
// set, and take no length from the settings file that is no number within 0 to 1e13.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "dimensions/dimension_helpers.h"
#include "dimensions/dimension_settings.h"
#include "dimensions/end_blocks.h"
#include "dimensions/inside_rounding.h"
#include "dimensions/tests/dimension_fixture.h"
#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "runtime/host_calls.h"

namespace qv::dim {
namespace {

using dimtest::has;
using host::db::ObjectId;
using host::geom::Point3d;

// Tests reach the command in two ways: rounded() hands faces and rooms straight to the rounding
// functions, while the other tests draw the faces as lines and play a whole QvInsideMeasureDim
// session as text. In those scripts the lines beginning with # drive the dialogs, where #click 1
// is OK and #click 2 is Cancel, and an empty line is Enter.
class InsideMeasure : public dimtest::DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    setSysReal("DIMSCALE", 50);
    run(dimtest::kDimensionCommand);
  }
  // The chain's points from faces at `faces` (x, the faces running up the Y axis) and the rooms
  // between the faces at the given positions.
  std::vector<double> rounded(const std::vector<double>& faces,
                              const std::vector<std::pair<double, double>>& rooms) {
    // The point list and the rooms are shared objects handed out by reference, so both are emptied
    // first. Otherwise the faces of an earlier case would still be among the points read back.
    DimPointList& list = dimPointList();
    list.Clear();
    for (double x : faces)
      list.Add({{x, 0, 0}, x});
    std::vector<InsideSpace>& spaces = insideSpaces();
    spaces.clear();
    // Each room starts with its side points on its own faces a and b. The fifth point is the
    // middle of the room, 1890 for a room from 150 to 3630.
    for (auto [a, b] : rooms)
      spaces.push_back({{a, 0, 0}, {b, 0, 0}, {a, 0, 0}, {b, 0, 0}, {(a + b) / 2, 0, 0}});
    // The faces run up the Y axis, hence 90 degrees. Both calls get only this angle and work on
    // the shared list and rooms, so the gaps must be built before the points are placed.
    const double up = kPi / 2;
    BuildInsideGaps(up);
    PlaceInsideDimensionPoints(up);
    // The list is read back by its own count, which can differ from the number of faces: the case
    // with a finish line puts in seven faces and expects six points.
    std::vector<double> out;
    for (int i = 0; i < list.Count(); ++i)
      out.push_back(list.GetPointAt(i)->point.x);
    return out;
  }
  // The lines are upright and 3000 long from y 0, so the typed picks between y 1000 and 2500 lie
  // beside them. Their lower ends at y 0 are where the expected offsets of 1000 and 700 start.
  void faces(const std::vector<double>& xs) {
    for (double x : xs)
      fixtureLine("0", x, 0, x, 3000);
  }
  // The names of the picture's inserts of each dimension, "TICK" or "DOT" when both ends agree.
  std::vector<std::string> ends() {
    // A space follows each name, so a dimension with two ticks gives "Z_TICK Z_TICK " and the
    // expected strings must keep the space at their end.
    std::vector<std::string> out;
    for (const dimtest::Drawn& d : dimensions()) {
      const auto* dim = static_cast<const host::db::Dimension*>(host.db().peek(d.id));
      std::string both;
      for (ObjectId id : pictureInserts(host.db(), *dim))
        both += static_cast<const host::db::BlockReference*>(host.db().peek(id))->blockName() + " ";
      out.push_back(both);
    }
    return out;
  }
};

// In the first case the rooms of 3480 and 2450 become 3400 and 2400. Losing half the difference at
// each side gives 190 to 3590 and 3855 to 6255, with 265 between them. Moving the first room by -5
// makes that wall 270. The outer faces follow: -5 keeps the first wall at 190, and 6435 turns the
// last one from 175 into 180.
TEST_F(InsideMeasure, RoomsAreCutToHundredsAndTheirOddMillimetresGoToTheWalls) {
  struct Case {
    const char* name;
    std::vector<double> faces;
    std::vector<std::pair<double, double>> rooms;
    std::vector<double> points;
  } cases[] = {
      {"two rooms",
       {0, 150, 3630, 3830, 6280, 6430},
       {{150, 3630}, {3830, 6280}},
       {-5, 185, 3585, 3855, 6255, 6435}},
      {"one room", {0, 2850}, {{0, 2850}}, {25, 2825}},
      {"narrower than a hundred", {0, 80}, {{0, 80}}, {0, 80}},
      {"a remainder below the fourth decimal", {0, 2800.00001}, {{0, 2800.00001}}, {0, 2800.00001}},
      {"rooms sharing a face", {0, 3000, 5000}, {{0, 3000}, {3000, 5000}}, {0, 3000, 5000}},
      {"a finish line inside a wall",
       {0, 150, 3630, 3700, 3830, 6280, 6430},
       {{150, 3630}, {3830, 6280}},
       {-5, 185, 3585, 3855, 6255, 6435}},
      {"a wall nothing can mend",
       {0, 150, 3250, 3457, 5557, 5707},
       {{150, 3250}, {3457, 5557}},
       {0, 150, 3250, 3457, 5557, 5707}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> got = rounded(c.faces, c.rooms);
    // The loop below indexes both vectors with one counter, so a wrong count must end the test
    // here.
    ASSERT_EQ(got.size(), c.points.size());
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], c.points[i], 1e-9) << i;
  }
}

TEST_F(InsideMeasure, TwoRoomsGetAuxiliaryLinesAndAChainOfWholeValues) {
  faces({0, 150, 3630, 3830, 6280, 6430});
  // After H come two points spanning all six faces, one pick in each room, Enter to end the picks,
  // and the place of the chain at y -1800. Cancel in dialog 174 leaves the module marks out.
  const std::string out =
      run("#dialog 173\n#click 1\n#dialog 174\n#click 2\n"
          "QvInsideMeasureDim\nH\n-500,1000\n7000,1500\n2000,1500\n5000,1500\n\n3000,-1800\n");
  EXPECT_NE(out.find("--- 설정된 안목치수 공간 1"), std::string::npos) << out;
  EXPECT_NE(out.find("--- 설정된 안목치수 공간 2"), std::string::npos) << out;
  const double xs[] = {-5, 185, 3585, 3855, 6255, 6435};
  // Six lines are expected although only the rooms were picked, because the outer faces get one
  // too. Each reaches 1000 to either side of the faces' lower ends at y 0.
  const auto aux = linesOn(dimensionLayerName());
  ASSERT_EQ(aux.size(), 6u) << out;
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(aux[i].a.x, xs[i], 1e-6);
    EXPECT_NEAR(aux[i].a.y, -1000, 1e-6);
    EXPECT_NEAR(aux[i].b.x, xs[i], 1e-6);
    EXPECT_NEAR(aux[i].b.y, 1000, 1e-6);
  }
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 5u) << out;
  // These are the differences of neighbouring xs, for example 3585 - 185 = 3400 and 3855 - 3585 =
  // 270.
  const double values[] = {190, 3400, 270, 2400, 180};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_TRUE(has({drawn[i]}, {xs[i], -1000, 0}, {xs[i + 1], -1000, 0}, {0, -1800, 0}, 0));
    EXPECT_NEAR(drawn[i].measurement, values[i], 1e-6);
  }
  EXPECT_EQ(ends(), std::vector<std::string>(5, "Z_TICK Z_TICK "));
}

TEST_F(InsideMeasure, TwoFacesMakeOneRoomAtOnceAndANarrowOneGetsDots) {
  faces({0, 2850});
  // No room pick is typed: the place of the chain follows the two spanning points directly, so a
  // prompt for rooms would swallow it. The click on 1138 goes with the expectation that no
  // auxiliary lines are drawn.
  std::string out =
      run("#dialog 173\n#click 1138\n#click 1\n#dialog 174\n#click 2\n"
          "QvInsideMeasureDim\nH\n-500,1000\n3000,1500\n1000,-1800\n");
  EXPECT_EQ(out.find("안목치수 공간 선택"), std::string::npos) << out;
  EXPECT_TRUE(linesOn(dimensionLayerName()).empty());
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 1u) << out;
  EXPECT_TRUE(has(drawn, {25, -1000, 0}, {2825, -1000, 0}, {0, -1800, 0}, 0));
  EXPECT_EQ(ends(), std::vector<std::string>{"Z_TICK Z_TICK "});

  // The first faces and their dimension must go, or the next run would find the old face at x 0
  // and the count of one dimension would not hold.
  run("erase all \n");
  // A room of 85 is below one hundred, so it keeps its width.
  faces({0, 85});
  out =
      run("#dialog 173\n#click 1\n#dialog 174\n#click 2\n"
          "QvInsideMeasureDim\nH\n-500,1000\n300,1500\n1000,-1800\n");
  ASSERT_EQ(dimensions().size(), 1u) << out;
  EXPECT_EQ(ends(), std::vector<std::string>{"Z_DOT Z_DOT "});
}

TEST_F(InsideMeasure, RoomPicksAreRegisteredOnceAndOnlyBetweenFaces) {
  faces({0, 150, 3630, 3830});
  // 2000 and 2500 both lie in the room from 150 to 3630, so the second is a repeat, while 9000 is
  // past the last face at 3830. Cancel in dialog 173 then ends the command with nothing drawn.
  std::string out =
      run("#dialog 173\n#click 2\n"
          "QvInsideMeasureDim\nH\n-500,1000\n4000,1500\n2000,1500\n2500,1000\n9000,1500\n\n");
  EXPECT_NE(out.find("\n<*WARNING*> 이미 등록된 공간입니다."), std::string::npos) << out;
  EXPECT_NE(out.find("\n<*WARNING*> 선택 개체 사이의 공간이 아닙니다."), std::string::npos) << out;
  EXPECT_EQ(dimensions().size(), 0u);
  // Enter comes before any room pick. The script has no dialog lines here, since the command is
  // expected to warn and stop before it opens one.
  out = run("QvInsideMeasureDim\nH\n-500,1000\n4000,1500\n\n");
  EXPECT_NE(out.find("\n<*WARNING*> 안목치수 공간이 설정되지 않았습니다."), std::string::npos)
      << out;
  EXPECT_EQ(dimensions().size(), 0u);
  EXPECT_TRUE(linesOn(dimensionLayerName()).empty());
}

TEST_F(InsideMeasure, AClickBeyondEitherOuterFaceIsNoRoomAtAnyAngleOrPlace) {
  // Faces at x 0, 150, 3630, 3830 running up 3000, turned and moved; clicks beyond the first
  // face, beyond the last and in the room, then Enter and Cancel in dialog 173.
  const struct {
    const char* kind;
    double x, y, degrees;
  } placements[] = {{"H", 0, 0, 0},      {"A", 0, 0, 0},       {"A", 0, 0, 37},
                    {"A", 1e6, 2e6, 90}, {"A", 3e7, 5e7, 200}, {"A", -4e7, 6e7, 315}};
  for (const auto& at : placements) {
    SCOPED_TRACE(std::string(at.kind) + " " + std::to_string(at.x) + " " +
                 std::to_string(at.degrees));
    run("erase all \n");
    const double c = std::cos(at.degrees * kPi / 180), s = std::sin(at.degrees * kPi / 180);
    // Turns a point about the origin and then moves it, so faces and clicks keep their positions
    // relative to each other in every placement.
    auto place = [&](double x, double y) {
      return Point3d(at.x + x * c - y * s, at.y + x * s + y * c, 0);
    };
    for (const double x : {0.0, 150.0, 3630.0, 3830.0}) {
      const Point3d a = place(x, 0), b = place(x, 3000);
      fixtureLine("0", a.x, a.y, b.x, b.y);
    }
    // Six decimals keep the typed clicks close to the computed places even at coordinates of tens
    // of millions.
    auto typed = [&](double x, double y) {
      char text[80];
      const Point3d p = place(x, y);
      std::snprintf(text, sizeof text, "%.6f,%.6f\n", p.x, p.y);
      return std::string(text);
    };
    // In the unturned frame the first two points span the faces. The next two clicks lie at x
    // -1000 and 4500, outside 0 to 3830, which accounts for two warnings, and the last one at 2000
    // is the one room registered.
    const std::string out = run(std::string("#dialog 173\n#click 2\nQvInsideMeasureDim\n") +
                                at.kind + "\n" + typed(-500, 1000) + typed(4000, 1500) +
                                typed(-1000, 500) + typed(4500, 2500) + typed(2000, 1500) + "\n");
    EXPECT_EQ(qvtest::Occurrences(out, "\n<*WARNING*> 선택 개체 사이의 공간이 아닙니다."), 2u)
        << out;
    EXPECT_EQ(qvtest::Occurrences(out, "--- 설정된 안목치수 공간"), 1u) << out;
    EXPECT_EQ(dimensions().size(), 0u);
  }
}

TEST_F(InsideMeasure, ReferenceDimensionAndHorizontalLinesLeftOut) {
  faces({0, 150, 3630, 3830, 6280, 6430});
  // This level line crosses the spanned area at y 2000. If it were taken as a face, the chain
  // would have more than its five dimensions.
  fixtureLine("0", -500, 2000, 7000, 2000);
  // Draws the reference dimension with its line at y -2500. R and the pick at 1500,-2500 later put
  // the chain on that same line.
  run("QvDimPointDrawH\n0,-3000\n3000,-3000\n0,-2500\n\n");
  ASSERT_EQ(dimensions().size(), 1u);
  // OK in dialog 174 lets the module step run, and the last point, 3000,-2800, is the position for
  // its marks rather than for the chain.
  const std::string out =
      run("#dialog 173\n#click 1\n#dialog 174\n#click 1\n"
          "QvInsideMeasureDim\nH\n-500,1000\n7000,2500\n2000,1500\n5000,1500\n\nR\n1500,-2500\n"
          "3000,-2800\n");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 6u) << out;
  EXPECT_TRUE(has(drawn, {185, -1000, 0}, {3585, -1000, 0}, {0, -2500, 0}, 0)) << out;
  // The module step marks the 3400 and 2400 dimensions only: four ends, two of them apart.
  int inserts = 0;
  // Only inserts standing in model space are counted. The ticks belong to the dimensions' own
  // pictures and do not appear here.
  for (ObjectId id : host.db().modelSpaceEntities()) {
    auto* insert = dynamic_cast<const host::db::BlockReference*>(host.db().peek(id));
    if (insert && !insert->isErased()) ++inserts;
  }
  EXPECT_EQ(inserts, 4) << out;
}

TEST_F(InsideMeasure, EnterInALengthKeepsTheDialogAndOkWritesTheKeys) {
  faces({0, 2850});
  // Enter is pressed while the length field has the focus, and the wait and the OK click after it
  // need the dialog to be still open. The 700 then shows up both in key A and in the chain's
  // points at y -700.
  const std::string out =
      run("#dialog 173\n#focus 1134\n#set 1134 700\n#key Enter\n#wait 1134 700\n#click 1\n"
          "#dialog 174\n#click 2\nQvInsideMeasureDim\nH\n-500,1000\n3000,1500\n1000,-1800\n");
  EXPECT_EQ(section("Inside Measurement Dimension"),
            (std::vector<std::string>{"A=700.000000", "B=1000.000000", "COLOR=1", "CHECK=1"}))
      << out;
  EXPECT_TRUE(has(dimensions(), {25, -700, 0}, {2825, -700, 0}, {0, -1800, 0}, 0));
}

TEST_F(InsideMeasure, LengthsTheFileCannotGiveKeepTheirDefaultsAndAreNamed) {
  faces({0, 2850});
  // 1e14 is above the limit of 1e13 and 12mm has text after its number, so both lengths fall back
  // to 1000. COLOR=2 is readable and must survive beside them.
  writeSettings("[Inside Measurement Dimension]\nA=1e14\nB=12mm\nCOLOR=2\nCHECK=1\n");
  const std::string out =
      run("#dialog 173\n#click 1\n#dialog 174\n#click 2\n"
          "QvInsideMeasureDim\nH\n-500,1000\n3000,1500\n1000,-1800\n");
  EXPECT_NE(out.find("[Inside Measurement Dimension] A=1e14: "), std::string::npos) << out;
  EXPECT_NE(out.find("[Inside Measurement Dimension] B=12mm: "), std::string::npos) << out;
  EXPECT_EQ(section("Inside Measurement Dimension"),
            (std::vector<std::string>{"A=1000.000000", "B=1000.000000", "COLOR=2", "CHECK=1"}))
      << out;
  EXPECT_TRUE(has(dimensions(), {25, -1000, 0}, {2825, -1000, 0}, {0, -1800, 0}, 0));
}

}  // namespace
}  // namespace qv::dim
