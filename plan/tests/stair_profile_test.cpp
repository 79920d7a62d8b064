// The stair from the side (views 3 and 4): the step polyline from the foot (0,0) and the top
// (2700,1800) with N 10 (t 300, h 180), its section copy and soffits, mirrored picks, one
// tread, the tread forms, the railing and the landings.
#include <cmath>

#include "host/db/database.h"
#include "host/db/entity.h"
#include "plan/tests/stair_fixture.h"

namespace plantest {
namespace {

using host::geom::Point3d;

class StairProfile : public StairTest {
 protected:
  // Dialog 143 with the view and type picked, then dialog 140's actions.
  std::string profile(int viewRadio, int type, const std::string& answers,
                      const std::string& settingsActions = "",
                      const std::string& mainActions = "") {
    std::string actions = typeActions(viewRadio, type) + mainActions;
    if (!settingsActions.empty())
      actions += "#click 604\n#dialog 140\n" + settingsActions + "#close 1\n";
    return stair(actions, answers);
  }
  std::vector<StairPline> plinesOn(const std::string& layer) {
    std::vector<StairPline> out;
    for (const StairPline& p : stairPlines())
      if (p.layer == layer) out.push_back(p);
    return out;
  }
  std::vector<StairPline> closedOn(const std::string& layer, bool closed = true) {
    std::vector<StairPline> out;
    for (const StairPline& p : plinesOn(layer))
      if (p.closed == closed) out.push_back(p);
    return out;
  }
  std::vector<StairPline> openOn(const std::string& layer) { return closedOn(layer, false); }
  // The pitch of the flight (0,0)-(2700,1800) with N 10 runs from the foot to (3000,1800): the
  // point `depth` below it from the foot (or from x along it), and where the line `depth` below
  // it reaches the height y.
  Point3d below(double depth, double x = 0) const {
    const double len = std::hypot(3000.0, 1800.0);
    return {x + depth * 1800 / len, x * 0.6 - depth * 3000 / len, 0};
  }
  static double underAt(double depth, double y) {
    return (y + depth * std::hypot(3000.0, 1800.0) / 3000) / 0.6;
  }
  // The railing's vertical lines for a flight climbing to +X (t 300, h 180, N 10) from the
  // first newel at (b1x, y0), the rail running from 800 above it to q: two newels, N - 1
  // baluster pairs up to the rail (the first pair's second line 800 high) and the pair hanging
  // 800 from q.
  std::vector<Seg> railPosts(double b1x, double y0, const Point3d& q) const {
    const Point3d p{b1x, y0 + 800, 0};
    auto rail = [&](double x) { return p.y + (x - p.x) * (q.y - p.y) / (q.x - p.x); };
    std::vector<Seg> out = {seg(stairLayer, b1x, y0, b1x, y0 + 800),
                            seg(stairLayer, b1x - 30, y0, b1x - 30, y0 + 800)};
    for (int i = 1; i < 10; ++i) {
      const double cx = b1x - 30 + 300 * i, bx = cx + 30, y = y0 + 180 * i;
      out.push_back(seg(stairLayer, cx, y, cx, rail(cx)));
      out.push_back(seg(stairLayer, bx, y, bx, i == 1 ? y + 800 : rail(bx)));
    }
    out.push_back(seg(stairLayer, q.x, q.y, q.x, q.y - 800));
    out.push_back(seg(stairLayer, q.x + 30, q.y, q.x + 30, q.y - 800));
    return out;
  }
  static std::vector<Point3d> steps(double x0, double y0, double t, double h, int n, double dx,
                                    double nosing = 0) {
    std::vector<Point3d> points = {{x0, y0, 0}};
    double x = x0, y = y0;
    for (int i = 0; i < n; ++i) {
      y += h;
      x -= dx * nosing;
      points.push_back({x, y, 0});
      x += dx * (t + nosing);
      points.push_back({x, y, 0});
    }
    return points;
  }
};

constexpr int kElevation = 564, kSection = 582;

TEST_F(StairProfile, ElevationOfAFlightIsOneStepPolylineAndItsSoffit) {
  std::string out = profile(kElevation, 1, "0,0\n2700,1800\n");
  EXPECT_NE(out.find("\n다음점: "), std::string::npos) << out;
  auto p = plinesOn(stairLayer);
  ASSERT_EQ(p.size(), 1u);
  ASSERT_EQ(p[0].points.size(), 21u);
  EXPECT_TRUE(SamePoints(p[0].points, steps(0, 0, 300, 180, 10, 1)));
  // 170 below the pitch (0,0)-(3000,1800): (87.46, -145.77) to (3087.46, 1654.23).
  const Point3d s = below(170);
  EXPECT_NEAR(s.x, 87.46, 5e-3);
  EXPECT_NEAR(s.y, -145.77, 5e-3);
  EXPECT_TRUE(SameLines(linesOn(stairLayer), {seg(stairLayer, s.x, s.y, 3000 + s.x, 1800 + s.y)}));
  EXPECT_TRUE(linesOn(workLayer).empty());
}

TEST_F(StairProfile, SectionPutsTheStructureOnTheWorkLayerAndTheFinishOnTheStairLayer) {
  profile(kSection, 1, "0,0\n2700,1800\n");
  auto work = plinesOn(workLayer);
  ASSERT_EQ(work.size(), 1u);
  EXPECT_TRUE(SamePoints(work[0].points, steps(0, 0, 300, 180, 10, 1)));
  auto finish = plinesOn(stairLayer);
  ASSERT_EQ(finish.size(), 1u);
  EXPECT_TRUE(SamePoints(finish[0].points, steps(-30, 30, 300, 180, 10, 1)));
  // Soffits 150 (structure) and 170 (finish) below the pitch.
  const double len = std::hypot(3000.0, 1800.0), sx = 1800 / len, sy = -3000 / len;
  EXPECT_TRUE(SameLines(linesOn(workLayer),
                        {seg(workLayer, 150 * sx, 150 * sy, 3000 + 150 * sx, 1800 + 150 * sy)}));
  EXPECT_TRUE(SameLines(linesOn(stairLayer),
                        {seg(stairLayer, 170 * sx, 170 * sy, 3000 + 170 * sx, 1800 + 170 * sy)}));
}

TEST_F(StairProfile, ATopLeftOfTheFootMirrorsEveryOffset) {
  profile(kSection, 1, "0,0\n-2700,1800\n");
  auto work = plinesOn(workLayer);
  ASSERT_EQ(work.size(), 1u);
  EXPECT_TRUE(SamePoints(work[0].points, steps(0, 0, 300, 180, 10, -1)));
  auto finish = plinesOn(stairLayer);
  ASSERT_EQ(finish.size(), 1u);
  EXPECT_TRUE(SamePoints(finish[0].points, steps(30, 30, 300, 180, 10, -1)));
  const double len = std::hypot(3000.0, 1800.0), sx = -1800 / len, sy = -3000 / len;
  EXPECT_TRUE(SameLines(linesOn(workLayer),
                        {seg(workLayer, 150 * sx, 150 * sy, -3000 + 150 * sx, 1800 + 150 * sy)}));
}

TEST_F(StairProfile, OneTreadTakesTheWholeHorizontalDistance) {
  profile(kElevation, 1, "0,0\n900,200\n", "", "#set 590 1\n");
  auto p = plinesOn(stairLayer);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_TRUE(SamePoints(p[0].points, {{0, 0, 0}, {0, 200, 0}, {900, 200, 0}}));
}

TEST_F(StairProfile, NosedTreadsAreSetBackAndLonger) {
  // Form 2: every riser top set back by n 30, every tread t + n long.
  profile(kElevation, 1, "0,0\n2700,1800\n", "#click 574\n");
  auto p = plinesOn(stairLayer);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_TRUE(SamePoints(p[0].points, steps(0, 0, 300, 180, 10, 1, 30)));
}

TEST_F(StairProfile, SeparateTreadPiecesInElevation) {
  // Form 3: a riser line and a J, K, L, M piece for each step.
  profile(kElevation, 1, "0,0\n2700,1800\n", "#click 575\n");
  auto pieces = plinesOn(stairLayer);
  ASSERT_EQ(pieces.size(), 10u);
  // First step: I (-50, 60), J (-50, 210), K (-60, 210), L (-60, 240), M (250, 240).
  EXPECT_TRUE(
      SamePoints(pieces[0].points, {{-50, 210, 0}, {-60, 210, 0}, {-60, 240, 0}, {250, 240, 0}}));
  EXPECT_TRUE(
      SamePoints(pieces[1].points, {{250, 390, 0}, {240, 390, 0}, {240, 420, 0}, {550, 420, 0}}));
  // Ten risers and the soffit from the first tread end carried up the flight.
  auto l = linesOn(stairLayer);
  ASSERT_EQ(l.size(), 11u);
}

TEST_F(StairProfile, NosingReturnsInElevationAreOnePolyline) {
  profile(kElevation, 1, "0,0\n2700,1800\n", "#click 576\n");
  auto p = plinesOn(stairLayer);
  ASSERT_EQ(p.size(), 1u);
  ASSERT_EQ(p[0].points.size(), 1u + 4u * 10u);
  // r, then J, K, L, M of the first step: the return 7 and the tread t + n + 7.
  EXPECT_TRUE(
      SamePoints({p[0].points[0], p[0].points[1], p[0].points[2], p[0].points[3], p[0].points[4]},
                 {{-30, 30, 0}, {-60, 210, 0}, {-67, 210, 0}, {-67, 240, 0}, {270, 240, 0}}));
  EXPECT_TRUE(SamePoints({p[0].points[5], p[0].points[8]}, {{240, 390, 0}, {563, 420, 0}}));
}

TEST_F(StairProfile, SeparateTreadPiecesInSection) {
  // Form 3 in a section: J moves 20 on after the riser, treads t + f1 long, the next riser 20
  // back from M; the finish copy 30 back and 30 up, soffits from the last tread end.
  profile(kSection, 1, "0,0\n2700,1800\n", "#click 575\n");
  auto pieces = plinesOn(stairLayer);
  ASSERT_EQ(pieces.size(), 11u);
  EXPECT_TRUE(
      SamePoints(pieces[0].points, {{-30, 210, 0}, {-60, 210, 0}, {-60, 240, 0}, {270, 240, 0}}));
  EXPECT_TRUE(
      SamePoints(pieces[1].points, {{270, 390, 0}, {240, 390, 0}, {240, 420, 0}, {570, 420, 0}}));
  EXPECT_TRUE(SamePoints(pieces[10].points, steps(-30, 30, 300, 180, 10, 1)));
  auto risers = linesOn(stairLayer);
  ASSERT_EQ(risers.size(), 11u);
  EXPECT_TRUE(SameLines({risers[0], risers[1]},
                        {seg(stairLayer, -50, 60, -50, 210), seg(stairLayer, 250, 240, 250, 390)}));
  EXPECT_TRUE(plinesOn(workLayer).empty());
  const double len = std::hypot(3000.0, 1800.0), sx = 1800 / len, sy = -3000 / len;
  EXPECT_TRUE(SameLines(linesOn(workLayer),
                        {seg(workLayer, 150 * sx, 150 * sy, 3000 + 150 * sx, 1800 + 150 * sy)}));
}

TEST_F(StairProfile, RailingOfTypeTwoIsARailBandOnNewelsAndBalusters) {
  profile(kElevation, 2, "0,0\n2700,1800\n");
  // Newels t/2 - 15 and t/2 + 15 behind the foot, the rail from p (-135, 800) to q (2835, 2600).
  std::vector<Seg> expected = railPosts(-135, 0, {2835, 2600, 0});
  const double len = std::hypot(3000.0, 1800.0), sx = 170 * 1800 / len, sy = -170 * 3000 / len;
  expected.push_back(seg(stairLayer, sx, sy, 3000 + sx, 1800 + sy));
  EXPECT_TRUE(SameLines(linesOn(stairLayer), expected));
  // The band D, p, q, J, L, the upper rail line (75 above p-q) at L's and at G's height, G.
  const double slope = 1800.0 / 2970, lift = 75 * std::hypot(2970.0, 1800.0) / 2970;
  auto upperAt = [&](double y) { return -135 + (y - 800 - lift) / slope; };
  auto band = closedOn(stairLayer);
  ASSERT_EQ(band.size(), 1u);
  EXPECT_TRUE(SamePoints(band[0].points, {{-285, 800, 0},
                                          {-135, 800, 0},
                                          {2835, 2600, 0},
                                          {2985, 2600, 0},
                                          {2985, 2675, 0},
                                          {upperAt(2675), 2675, 0},
                                          {upperAt(875), 875, 0},
                                          {-285, 875, 0}}));
  auto open = openOn(stairLayer);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_TRUE(SamePoints(open[0].points, steps(0, 0, 300, 180, 10, 1)));
}

TEST_F(StairProfile, UpperLandingRunsTheLastTreadToTheThirdPointUnderASlab) {
  std::string out = profile(kSection, 3, "0,0\n2700,1800\n4000,1800\n");
  EXPECT_NE(out.find("\n두번째 점: "), std::string::npos) << out;
  EXPECT_NE(out.find("\n세번째 점: "), std::string::npos) << out;
  auto work = plinesOn(workLayer);
  ASSERT_EQ(work.size(), 2u);
  std::vector<Point3d> profileTo = steps(0, 0, 300, 180, 10, 1);
  profileTo.back() = {4000, 1800, 0};
  EXPECT_TRUE(SamePoints(work[0].points, profileTo));
  // The flight's underside 150 below the pitch meets the landing's 150 below R.
  EXPECT_TRUE(
      SamePoints(work[1].points, {below(150), {underAt(150, 1650), 1650, 0}, {4000, 1650, 0}}));
  EXPECT_TRUE(linesOn(workLayer).empty());  // no soffit beside a landing
  auto finish = openOn(stairLayer);
  ASSERT_EQ(finish.size(), 2u);
  std::vector<Point3d> finishTo = steps(-30, 30, 300, 180, 10, 1);
  finishTo.back() = {4000, 1830, 0};
  EXPECT_TRUE(SamePoints(finish[0].points, finishTo));
  EXPECT_TRUE(
      SamePoints(finish[1].points, {below(170), {underAt(170, 1630), 1630, 0}, {4000, 1630, 0}}));
}

TEST_F(StairProfile, LowerLandingLeadsInFromTheFirstPointWithItsRailing) {
  profile(kSection, 4, "-1500,0\n0,0\n2700,1800\n");
  auto work = plinesOn(workLayer);
  ASSERT_EQ(work.size(), 2u);
  std::vector<Point3d> profileFrom = steps(0, 0, 300, 180, 10, 1);
  profileFrom.insert(profileFrom.begin(), {-1500, 0, 0});
  EXPECT_TRUE(SamePoints(work[0].points, profileFrom));
  // The landing's underside from P meets the flight's, anchored one going past R.
  EXPECT_TRUE(SamePoints(work[1].points,
                         {{-1500, -150, 0}, {underAt(150, -150), -150, 0}, below(150, 3000)}));
  auto finish = openOn(stairLayer);
  ASSERT_EQ(finish.size(), 2u);
  std::vector<Point3d> finishFrom = steps(-30, 30, 300, 180, 10, 1);
  finishFrom.insert(finishFrom.begin(), {-1500, 30, 0});
  EXPECT_TRUE(SamePoints(finish[0].points, finishFrom));
  EXPECT_TRUE(SamePoints(finish[1].points,
                         {{-1500, -170, 0}, {underAt(170, -170), -170, 0}, below(170, 3000)}));
  // The railing stands 30 back and up; D reaches back over the landing (|A X| - 2t/3 - 60);
  // two landing pairs while more than 2t of it remains, and a pair hanging from D + 75.
  std::vector<Seg> expected = railPosts(-165, 30, {2805, 2630, 0});
  for (double x : {-495.0, -465.0, -795.0, -765.0})
    expected.push_back(seg(stairLayer, x, 30, x, 830));
  for (double x : {-1480.0, -1450.0})
    expected.push_back(seg(stairLayer, x, 830, x, 30));
  EXPECT_TRUE(SameLines(linesOn(stairLayer), expected));
  auto band = closedOn(stairLayer);
  ASSERT_EQ(band.size(), 1u);
  EXPECT_TRUE(SamePoints({band[0].points[0]}, {{-1555, 830, 0}}));
}

TEST_F(StairProfile, LowerLandingOfNosingReturnsInElevationMeetsTheFirstRiser) {
  // Form 4: the lead-in 60 up from P runs to the riser line r (-30, 30) - J (-60, 210).
  profile(kElevation, 4, "-1500,0\n0,0\n2700,1800\n", "#click 576\n");
  bool lead = false;
  for (const Seg& s : linesOn(stairLayer))
    lead = lead || SameLines({s}, {seg(stairLayer, -1500, 60, -35, 60)});
  EXPECT_TRUE(lead);
  auto open = openOn(stairLayer);
  ASSERT_EQ(open.size(), 2u);  // the steps, then the slab's finish line
  ASSERT_EQ(open[0].points.size(), 1u + 4u * 10u);
  EXPECT_TRUE(SamePoints({open[0].points[0], open[0].points[1]}, {{-35, 60, 0}, {-60, 210, 0}}));
}

TEST_F(StairProfile, AnythingButAPointEndsTheDrawingWithNothingDrawn) {
  const struct {
    int type;
    const char* answers;
  } cases[] = {{1, "\n"},          {1, "0,0\n\n"},
               {2, "0,0\n\n"},     {3, "0,0\n2700,1800\n\n"},
               {4, "-1500,0\n\n"}, {4, "-1500,0\n0,0\n\n"}};
  for (const auto& c : cases) {
    profile(kSection, c.type, c.answers);
    EXPECT_TRUE(host.db().modelSpaceEntities().empty()) << c.type << " " << c.answers;
    EXPECT_EQ(sysInt("OSMODE"), 0) << c.type << " " << c.answers;
  }
}

TEST_F(StairProfile, SiteCoordinatesKeepTheGeometry) {
  offset = 3e7;
  profile(kSection, 1, at(0, 0) + "\n" + at(2700, 1800) + "\n");
  auto work = plinesOn(workLayer);
  ASSERT_EQ(work.size(), 1u);
  EXPECT_TRUE(SamePoints(work[0].points, steps(offset, offset, 300, 180, 10, 1), 1e-6));
  auto finish = plinesOn(stairLayer);
  ASSERT_EQ(finish.size(), 1u);
  EXPECT_TRUE(SamePoints(finish[0].points, steps(offset - 30, offset + 30, 300, 180, 10, 1), 1e-6));
  const Point3d s = below(170);
  EXPECT_TRUE(
      SameLines(linesOn(stairLayer), {seg(stairLayer, s.x, s.y, 3000 + s.x, 1800 + s.y)}, 1e-6));
}

TEST_F(StairProfile, SectionStructureTakesItsLayersColourAndTheRestTheStairColour) {
  // The stair colour red: the finish, railing and its soffit red; the step profile and the
  // slab undersides on the work layer by layer, whichever is drawn first.
  for (int type : {1, 2}) {
    profile(kSection, type, "0,0\n2700,1800\n", "",
            "#click 577\n#dialog 141\n#click 559\n#color 1\n#close 1\n");
    int work = 0, stair = 0;
    for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
      const auto* e = dynamic_cast<const host::db::Entity*>(host.db().peek(id));
      if (!e || id.isErased()) continue;
      if (e->layer() == workLayer) {
        ++work;
        EXPECT_EQ(e->colorIndex(), 256) << type << " " << e->dxfName();
      } else {
        ++stair;
        EXPECT_EQ(e->layer(), stairLayer) << type;
        EXPECT_EQ(e->colorIndex(), 1) << type << " " << e->dxfName();
      }
    }
    EXPECT_EQ(work, 2) << type;
    EXPECT_GE(stair, 2) << type;
    run("erase\nall\n\n");
  }
}

TEST_F(StairProfile, AFlightPickedStraightUpSpacesNoPostsAlongItsLanding) {
  // No going (t 0): posts spaced every t along the landing would never run out. The drawing
  // ends with two newels, nine baluster pairs and the two hanging pairs.
  for (const auto& [type, answers] :
       {std::pair{4, "-1500,0\n0,0\n0,1800\n"}, std::pair{3, "0,0\n0,1800\n1500,1800\n"}}) {
    profile(kSection, type, answers);
    EXPECT_EQ(linesOn(stairLayer).size(), 2u + 2u * 9u + 2u + 2u) << type;
    run("erase\nall\n\n");
  }
}

}  // namespace
}  // namespace plantest
