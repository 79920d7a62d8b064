// The opening cut by two picks across a wall: the side question and its markers, the wall-end
// opening, the refusals, exploded polylines, nested face pairs, finish lines, edge lines, and
// the same cut on an oblique wall and at site coordinates.
#include "openings/opening_cut.h"

#include <cmath>
#include <numbers>

#include "host/db/database.h"
#include "openings/tests/opening_fixture.h"
#include "rxEntityMakers.h"
#include "rxSymbolTables.h"

namespace openingtest {

using namespace qv::openings;
namespace {

using host::editor::InputToken;
using host::geom::Point3d;

class OpeningCut : public OpeningTest {
 protected:
  // Faces of a straight wall along X from -2000 to 4000, by layer and Y.
  void faces(std::initializer_list<std::pair<const char*, double>> list) {
    for (const auto& [layer, y] : list)
      wall(layer, -2000, y, 4000, y);
  }
  OpeningResult find(double x1, double y1, double x2, double y2,
                     std::initializer_list<InputToken> answers, bool fromEnd = false,
                     double start = 0, double width = 900) {
    OpeningResult result = OpeningResult::kNoWall;
    prompts = answering(answers, [&] {
      result = FindOpeningInWall(pt(x1, y1), pt(x2, y2), fromEnd, start, width, set, points);
    });
    return result;
  }
  bool asked() const {
    for (const std::string& p : prompts)
      if (p == "\n선택(1)/선택(2)/<방향>: ") return true;
    return false;
  }
  WallLineIdList set;
  OpeningPoints points;
  std::deque<std::string> prompts;
};

TEST_F(OpeningCut, SideQuestionTwoPutsTheOpeningAwayFromTheFirstFacesStart) {
  faces({{"WAL", 0}, {"WAL", 200}});
  ASSERT_EQ(find(1000, -100, 1000, 300, {InputToken::typed("2")}), OpeningResult::kFound);
  EXPECT_TRUE(asked());
  EXPECT_EQ(count("SOLID"), 0);
  EXPECT_EQ(count("TEXT"), 0);
  EXPECT_TRUE(points.p2.distanceTo(pt(1900, 0)) < 1e-9);
  WallLineIdList finish = CutOpeningInWall(set, points, false);
  EXPECT_TRUE(finish.IsEmpty());
  EXPECT_TRUE(
      SameLines(lines(), {seg("WAL", -2000, 0, 1000, 0), seg("WAL", 1900, 0, 4000, 0),
                          seg("WAL", -2000, 200, 1000, 200), seg("WAL", 1900, 200, 4000, 200),
                          seg("WAL", 1000, 0, 1000, 200), seg("WAL", 1900, 0, 1900, 200)}));
}

TEST_F(OpeningCut, APickChoosesTheNearerMarkerAndOtherAnswersAskAgain) {
  faces({{"WAL", 0}, {"WAL", 200}});
  // Enter and an unknown word ask again; a pick left of the pick takes side 1 (toward start).
  ASSERT_EQ(find(1000, -100, 1000, 300,
                 {InputToken::enter(), InputToken::typed("x"), InputToken::typed(at(300, 100))}),
            OpeningResult::kFound);
  EXPECT_TRUE(points.p2.distanceTo(pt(100, 0)) < 1e-9);
  EXPECT_TRUE(points.p3.distanceTo(pt(100, 200)) < 1e-9);
}

TEST_F(OpeningCut, EscapeAtTheSideQuestionLeavesTheDrawingUnchanged) {
  faces({{"WAL", 0}, {"WAL", 200}});
  const auto before = lines();
  EXPECT_EQ(find(1000, -100, 1000, 300, {InputToken::cancel()}), OpeningResult::kCancelled);
  EXPECT_TRUE(SameLines(lines(), before));
  EXPECT_EQ(count("SOLID") + count("TEXT"), 0);
}

TEST_F(OpeningCut, AWallContinuingOnOneSideOpensAlongItWithoutAQuestion) {
  wall("WAL", 0, 0, 4000, 0);
  wall("WAL", 0, 200, 4000, 200);
  ASSERT_EQ(find(500, -100, 500, 300, {}), OpeningResult::kFound);
  EXPECT_FALSE(asked());
  CutOpeningInWall(set, points, false);
  EXPECT_TRUE(SameLines(lines(), {seg("WAL", 0, 0, 500, 0), seg("WAL", 1400, 0, 4000, 0),
                                  seg("WAL", 0, 200, 500, 200), seg("WAL", 1400, 200, 4000, 200),
                                  seg("WAL", 500, 0, 500, 200), seg("WAL", 1400, 0, 1400, 200)}));
}

TEST_F(OpeningCut, FromTheWallEndTheOpeningStartsAtTheDistance) {
  wall("WAL", 0, 0, 4000, 0);
  wall("WAL", 0, 200, 4000, 200);
  ASSERT_EQ(find(500, -100, 500, 300, {}, true, 100), OpeningResult::kFound);
  EXPECT_TRUE(points.p0.distanceTo(pt(100, 0)) < 1e-9);
  EXPECT_TRUE(points.p3.distanceTo(pt(1000, 200)) < 1e-9);
  // A face shorter than the distance and the width is no place for it.
  EXPECT_EQ(find(500, -100, 500, 300, {}, true, 3500), OpeningResult::kUnsuitable);
}

TEST_F(OpeningCut, RefusalsLeaveTheDrawingAlone) {
  // Faces whose wall-end directions differ by more than ten degrees.
  wall("WAL", 0, 0, 4000, 0);
  wall("WAL", 0, 200, -4000, 200);
  const auto before = lines();
  EXPECT_EQ(find(500, -100, 500, 300, {}), OpeningResult::kUnsuitable);
  // Faces too short for the width.
  wall("WAL", 6000, 0, 6500, 0);
  wall("WAL", 6000, 200, 6500, 200);
  EXPECT_EQ(find(6200, -100, 6200, 300, {}), OpeningResult::kUnsuitable);
  // Empty space.
  EXPECT_EQ(find(9000, -100, 9000, 300, {}), OpeningResult::kNoWall);
  // Lines on other layers are no wall.
  wall("DOOR", -2000, 5000, 4000, 5000);
  EXPECT_EQ(find(1000, 4900, 1000, 5100, {}), OpeningResult::kNoWall);
  EXPECT_EQ(lines().size(), before.size() + 3);
}

TEST_F(OpeningCut, APolylineOnAWallLayerIsExplodedThenCut) {
  RxPoint2dArray outline{{-2000, 0}, {4000, 0}, {4000, 200}, {-2000, 200}};
  rxMakeLayer("WAL", 2, "CONTINUOUS");
  ASSERT_EQ(rxMakePolyline(outline, true, 0, 0, 0, "WAL", 256), host::ErrorStatus::eOk);
  ASSERT_EQ(find(1000, -100, 1000, 300, {InputToken::typed("2")}), OpeningResult::kFound);
  CutOpeningInWall(set, points, false);
  EXPECT_EQ(count("LWPOLYLINE"), 0);
  EXPECT_TRUE(
      SameLines(lines(), {seg("WAL", -2000, 0, 1000, 0), seg("WAL", 1900, 0, 4000, 0),
                          seg("WAL", -2000, 200, 1000, 200), seg("WAL", 1900, 200, 4000, 200),
                          seg("WAL", 1000, 0, 1000, 200), seg("WAL", 1900, 0, 1900, 200),
                          seg("WAL", 4000, 0, 4000, 200), seg("WAL", -2000, 0, -2000, 200)}));
}

TEST_F(OpeningCut, ANestedPairStopsShortOfTheOuterPairAndAFollowingPairEndsOnIt) {
  faces({{"WAL", 0}, {"WAL-B", 50}, {"WAL-B", 150}, {"WAL", 200}});
  ASSERT_EQ(find(1000, -100, 1000, 300, {InputToken::typed("2")}), OpeningResult::kFound);
  CutOpeningInWall(set, points, false);
  EXPECT_TRUE(
      SameLines(lines(), {seg("WAL", -2000, 0, 1000, 0), seg("WAL", 1900, 0, 4000, 0),
                          seg("WAL", -2000, 200, 1000, 200), seg("WAL", 1900, 200, 4000, 200),
                          seg("WAL", 1000, 0, 1000, 200), seg("WAL", 1900, 0, 1900, 200),
                          seg("WAL-B", -2000, 50, 900, 50), seg("WAL-B", 2000, 50, 4000, 50),
                          seg("WAL-B", -2000, 150, 900, 150), seg("WAL-B", 2000, 150, 4000, 150),
                          seg("WAL-B", 900, 50, 900, 150), seg("WAL-B", 2000, 50, 2000, 150)}));
}

TEST_F(OpeningCut, PairsSideBySideEndOnTheSameEdge) {
  faces({{"WAL", 0}, {"WAL", 50}, {"WAL-B", 150}, {"WAL-B", 200}});
  ASSERT_EQ(find(1000, -100, 1000, 300, {InputToken::typed("2")}), OpeningResult::kFound);
  CutOpeningInWall(set, points, false);
  EXPECT_TRUE(SameLines(
      lines(),
      {seg("WAL", -2000, 0, 1000, 0), seg("WAL", 1900, 0, 4000, 0), seg("WAL", -2000, 50, 1000, 50),
       seg("WAL", 1900, 50, 4000, 50), seg("WAL", 1000, 0, 1000, 50), seg("WAL", 1900, 0, 1900, 50),
       seg("WAL-B", -2000, 150, 1000, 150), seg("WAL-B", 1900, 150, 4000, 150),
       seg("WAL-B", -2000, 200, 1000, 200), seg("WAL-B", 1900, 200, 4000, 200),
       seg("WAL-B", 1000, 150, 1000, 200), seg("WAL-B", 1900, 150, 1900, 200)}));
}

TEST_F(OpeningCut, FinishLinesAreCutNotClosedAndHandedBack) {
  faces({{"FIN", -20}, {"WAL", 0}, {"WAL", 200}});
  ASSERT_EQ(find(1000, -100, 1000, 300, {InputToken::typed("2")}), OpeningResult::kFound);
  WallLineIdList finish = CutOpeningInWall(set, points, false);
  EXPECT_EQ(finish.Count(), 2u);
  EXPECT_TRUE(
      SameLines(lines(), {seg("FIN", -2000, -20, 1000, -20), seg("FIN", 1900, -20, 4000, -20),
                          seg("WAL", -2000, 0, 1000, 0), seg("WAL", 1900, 0, 4000, 0),
                          seg("WAL", -2000, 200, 1000, 200), seg("WAL", 1900, 200, 4000, 200),
                          seg("WAL", 1000, 0, 1000, 200), seg("WAL", 1900, 0, 1900, 200)}));
}

TEST_F(OpeningCut, EdgeLinesGoOnTheFirstWidLayerElseLayerZero) {
  for (bool withWid : {false, true}) {
    SCOPED_TRACE(withWid);
    host.session().newDocument();
    if (withWid) wall("WIDTH", 0, 9000, 1, 9000);
    faces({{"WAL", 0}, {"WAL", 200}});
    ASSERT_EQ(find(1000, -100, 1000, 300, {InputToken::typed("2")}), OpeningResult::kFound);
    CutOpeningInWall(set, points, true);
    const char* layer = withWid ? "WIDTH" : "0";
    int edges = 0;
    for (const Seg& s : lines())
      if (s.layer == layer && (SameLines({s}, {seg(layer, 1000, 0, 1900, 0)}) ||
                               SameLines({s}, {seg(layer, 1000, 200, 1900, 200)})))
        ++edges;
    EXPECT_EQ(edges, 2);
  }
}

// An oblique wall is cut as the wall along X, turned: line ends outside the opening's own
// rectangle no longer count as inside it.
TEST_F(OpeningCut, AnObliqueWallIsCutAsTheWallAlongXTurned) {
  const double a = std::numbers::pi / 6;
  auto turn = [&](double x, double y) {
    return std::pair{x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)};
  };
  auto tseg = [&](const char* layer, double x1, double y1, double x2, double y2) {
    auto [ax, ay] = turn(x1, y1);
    auto [bx, by] = turn(x2, y2);
    return seg(layer, ax, ay, bx, by);
  };
  for (double y : {0.0, 200.0}) {
    auto [ax, ay] = turn(-2000, y);
    auto [bx, by] = turn(4000, y);
    wall("WAL", ax, ay, bx, by);
  }
  // A short face that ends just past the opening's edge, outside its rectangle but inside the
  // axis-aligned box of p0 and p3.
  {
    auto [ax, ay] = turn(1950, 100);
    auto [bx, by] = turn(2500, 100);
    wall("WAL-X", ax, ay, bx, by);
  }
  auto [x1, y1] = turn(1000, -100);
  auto [x2, y2] = turn(1000, 300);
  ASSERT_EQ(find(x1, y1, x2, y2, {InputToken::typed("2")}), OpeningResult::kFound);
  CutOpeningInWall(set, points, false);
  EXPECT_TRUE(SameLines(lines(),
                        {tseg("WAL", -2000, 0, 1000, 0), tseg("WAL", 1900, 0, 4000, 0),
                         tseg("WAL", -2000, 200, 1000, 200), tseg("WAL", 1900, 200, 4000, 200),
                         tseg("WAL", 1000, 0, 1000, 200), tseg("WAL", 1900, 0, 1900, 200),
                         tseg("WAL-X", 1950, 100, 2500, 100)},
                        1e-6));
}

TEST_F(OpeningCut, SiteCoordinatesCutAsAtTheOrigin) {
  offset = 5e7;
  faces({{"WAL", 0}, {"WAL-B", 50}, {"WAL-B", 150}, {"WAL", 200}});
  ASSERT_EQ(find(1000, -100, 1000, 300, {InputToken::typed("2")}), OpeningResult::kFound);
  CutOpeningInWall(set, points, false);
  EXPECT_EQ(lines().size(), 12u);
  EXPECT_TRUE(SameLines(lines(),
                        {seg("WAL", -2000, 0, 1000, 0), seg("WAL", 1900, 0, 4000, 0),
                         seg("WAL", -2000, 200, 1000, 200), seg("WAL", 1900, 200, 4000, 200),
                         seg("WAL", 1000, 0, 1000, 200), seg("WAL", 1900, 0, 1900, 200),
                         seg("WAL-B", -2000, 50, 900, 50), seg("WAL-B", 2000, 50, 4000, 50),
                         seg("WAL-B", -2000, 150, 900, 150), seg("WAL-B", 2000, 150, 4000, 150),
                         seg("WAL-B", 900, 50, 900, 150), seg("WAL-B", 2000, 50, 2000, 150)},
                        1e-6));
}

}  // namespace
}  // namespace openingtest
