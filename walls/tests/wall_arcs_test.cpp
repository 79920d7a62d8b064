// Arc walls by points ("A", three-point arcs) on their own and in paths with lines and other
// arcs, compared with hand-computed lines and arcs, at site offsets too.
#include <cmath>
#include <cstdio>

#include "walls/tests/wall_fixture.h"

namespace walltest {
namespace {

class WallArcs : public WallDrawTest, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    WallDrawTest::SetUp();
    offset = GetParam();
  }
  double tol() const { return std::max(1e-6, offset * 1e-10); }
  // Runs the dialog and the wall command with points ("x y") and keywords in local coordinates.
  void draw(const std::string& dialog, const std::vector<std::string>& answers) {
    std::string script = dialog + "wallDraw\n";
    for (const std::string& p : answers) {
      double x = 0, y = 0;
      script += std::sscanf(p.c_str(), "%lf %lf", &x, &y) == 2 ? at(x, y) : p;
      script += "\n";
    }
    lastOutput = run(script);
  }
  std::string lastOutput;
};

struct ArcShape {
  const char* what;
  std::vector<std::string> answers;
  std::vector<Seg> lines;
  std::vector<ArcSeg> arcs;
};

// Where the line y = -150 meets the circle of radius 850 about (3000, 0): 3000 -+ s.
const double s850 = std::sqrt(850.0 * 850.0 - 150.0 * 150.0);

TEST_P(WallArcs, PathsWithArcs) {
  const ArcShape shapes[] = {
      {"one arc, clockwise: face 2 inside",
       {"-1000 0", "A", "0 1000", "1000 0", ""},
       {},
       {{"WAL", {0, 0}, 1000, {-1000, 0}, {1000, 0}}, {"WAL", {0, 0}, 850, {-850, 0}, {850, 0}}}},
      {"one arc tidied: a cap at each end",
       {"-1000 0", "A", "0 1000", "1000 0", "CA"},
       {{"WAL", {-1000, 0}, {-850, 0}}, {"WAL", {1000, 0}, {850, 0}}},
       {{"WAL", {0, 0}, 1000, {-1000, 0}, {1000, 0}}, {"WAL", {0, 0}, 850, {-850, 0}, {850, 0}}}},
      {"line into a tangent arc, counter-clockwise: face 2 outside",
       {"0 0", "2000 0", "A", "2600 200", "3000 1000", ""},
       {{"WAL", {0, 0}, {2000, 0}}, {"WAL", {0, -150}, {2000, -150}}},
       {{"WAL", {2000, 1000}, 1000, {2000, 0}, {3000, 1000}},
        {"WAL", {2000, 1000}, 1150, {2000, -150}, {3150, 1000}}}},
      {"line into an arc, tidied: a cap at the straight end and at the arc's end",
       {"0 0", "2000 0", "A", "2600 200", "3000 1000", "CA"},
       {{"WAL", {0, 0}, {2000, 0}},
        {"WAL", {0, -150}, {2000, -150}},
        {"WAL", {0, 0}, {0, -150}},
        {"WAL", {3000, 1000}, {3150, 1000}}},
       {{"WAL", {2000, 1000}, 1000, {2000, 0}, {3000, 1000}},
        {"WAL", {2000, 1000}, 1150, {2000, -150}, {3150, 1000}}}},
      {"line, arc, line: the faces meet the arcs' circles",
       {"0 0", "2000 0", "A", "3000 1000", "4000 0", "6000 0", ""},
       {{"WAL", {0, 0}, {2000, 0}},
        {"WAL", {4000, 0}, {6000, 0}},
        {"WAL", {0, -150}, {3000 - s850, -150}},
        {"WAL", {3000 + s850, -150}, {6000, -150}}},
       {{"WAL", {3000, 0}, 1000, {2000, 0}, {4000, 0}},
        {"WAL", {3000, 0}, 850, {3000 - s850, -150}, {3000 + s850, -150}}}},
      {"line, arc, line tidied at both straight ends",
       {"0 0", "2000 0", "A", "3000 1000", "4000 0", "6000 0", "CA"},
       {{"WAL", {0, 0}, {2000, 0}},
        {"WAL", {4000, 0}, {6000, 0}},
        {"WAL", {0, -150}, {3000 - s850, -150}},
        {"WAL", {3000 + s850, -150}, {6000, -150}},
        {"WAL", {0, 0}, {0, -150}},
        {"WAL", {6000, 0}, {6000, -150}}},
       {{"WAL", {3000, 0}, 1000, {2000, 0}, {4000, 0}},
        {"WAL", {3000, 0}, 850, {3000 - s850, -150}, {3000 + s850, -150}}}},
      {"two arcs in an S",
       {"0 0", "A", "1000 1000", "2000 0", "A", "3000 -1000", "4000 0", ""},
       {},
       {{"WAL", {1000, 0}, 1000, {0, 0}, {2000, 0}},
        {"WAL", {3000, 0}, 1000, {2000, 0}, {4000, 0}},
        {"WAL", {1000, 0}, 850, {150, 0}, {1850, 0}},
        {"WAL", {3000, 0}, 1150, {1850, 0}, {4150, 0}}}},
      {"an arc taken back with U",
       {"0 0", "2000 0", "A", "2600 200", "3000 1000", "U", ""},
       {{"WAL", {0, 0}, {2000, 0}}, {"WAL", {0, -150}, {2000, -150}}},
       {}},
      {"three points on a line make no arc",
       {"0 0", "2000 0", "A", "3000 0", "4000 0", ""},
       {{"WAL", {0, 0}, {2000, 0}}, {"WAL", {0, -150}, {2000, -150}}},
       {}},
  };
  for (const ArcShape& s : shapes) {
    SCOPED_TRACE(s.what);
    freshDrawing();
    draw(WallDialog(kSolid150, kUpper), s.answers);
    std::vector<Seg> lines;
    for (const Seg& e : s.lines)
      lines.push_back(seg(e.layer, e.a.x, e.a.y, e.b.x, e.b.y));
    std::vector<ArcSeg> arcs;
    for (const ArcSeg& e : s.arcs)
      arcs.push_back(arc(e.layer, e.center.x, e.center.y, e.radius, e.a.x, e.a.y, e.b.x, e.b.y));
    EXPECT_TRUE(SameLines(this->lines(), lines, tol()));
    EXPECT_TRUE(SameArcs(this->arcs(), arcs, tol()));
  }
}

TEST_P(WallArcs, CollinearArcPointsAreRefusedWithAMessage) {
  draw(WallDialog(kSolid150, kUpper), {"0 0", "2000 0", "A", "3000 0", "4000 0", ""});
  EXPECT_NE(lastOutput.find("원호를 그릴 수 없습니다"), std::string::npos) << lastOutput;
}

// The centre of the circle through three points (plan).
host::geom::Point3d circumcentre(host::geom::Point3d a, host::geom::Point3d b,
                                 host::geom::Point3d c) {
  const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
  return {(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
          (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
}

// A single arc wall, 200 thick with an outer finish of 20, tidied: the finish runs 20 past each
// end, crosses it 220 long and returns along face 2's circle to face 2's end.
TEST_P(WallArcs, OneArcWithAnOuterFinishTidied) {
  draw(WallDialog(kSolid200, kUpper, "#set 648 20\n"), {"-1000 0", "A", "0 1000", "1000 0", "CA"});
  const double x20 = std::sqrt(1020.0 * 1020.0 - 20.0 * 20.0);
  const double x10 = std::sqrt(1020.0 * 1020.0 - 10.0 * 10.0);
  std::vector<Seg> lines = {seg("WAL", -1000, 0, -800, 0), seg("WAL", 1000, 0, 800, 0),
                            seg("FINISH", -x20, -20, -x20 + 220, -20),
                            seg("FINISH", x20, -20, x20 - 220, -20)};
  std::vector<ArcSeg> arcs = {arc("WAL", 0, 0, 1000, -1000, 0, 1000, 0),
                              arc("WAL", 0, 0, 800, -800, 0, 800, 0),
                              arc("FINISH", 0, 0, 1020, -x20, -20, x20, -20)};
  for (int side : {-1, 1}) {
    const host::geom::Point3d z(side * (x20 - 220), -20), y(side * (x10 - 220), -10),
        end(side * 800, 0);
    const host::geom::Point3d c = circumcentre(z, y, end);
    arcs.push_back(arc("FINISH", c.x, c.y, c.distanceTo(end), z.x, z.y, end.x, end.y));
  }
  EXPECT_TRUE(SameLines(this->lines(), lines, tol()));
  EXPECT_TRUE(SameArcs(this->arcs(), arcs, std::max(1e-6, offset * 1e-9)));
}

// A stadium of two straight walls and a half circle, closed with "CL": whichever piece the path
// starts with, the pieces meet at the same corners.
TEST_P(WallArcs, ClosedPathsWithArcs) {
  const std::vector<std::string> paths[] = {
      {"0 0", "4000 0", "A", "5000 1000", "4000 2000", "0 2000", "CL"},
      {"4000 0", "A", "5000 1000", "4000 2000", "0 2000", "0 0", "CL"},
      {"4000 2000", "0 2000", "0 0", "4000 0", "A", "5000 1000", "4000 2000", "CL"},
  };
  for (const auto& path : paths) {
    SCOPED_TRACE(path.front());
    freshDrawing();
    draw(WallDialog(kSolid150, kUpper), path);
    EXPECT_TRUE(SameLines(this->lines(),
                          {seg("WAL", 0, 0, 4000, 0), seg("WAL", 4000, 2000, 0, 2000),
                           seg("WAL", 0, 2000, 0, 0), seg("WAL", -150, -150, 4000, -150),
                           seg("WAL", 4000, 2150, -150, 2150), seg("WAL", -150, 2150, -150, -150)},
                          std::max(1e-6, offset * 1e-9)));
    EXPECT_TRUE(SameArcs(this->arcs(),
                         {arc("WAL", 4000, 1000, 1000, 4000, 0, 4000, 2000),
                          arc("WAL", 4000, 1000, 1150, 4000, -150, 4000, 2150)},
                         std::max(1e-6, offset * 1e-9)));
  }
}

// A closing wall that runs back through the joint where an arc meets the path: its faces cross
// the arc's circles twice, and the corners are those at the path's own start or end, so the
// arcs keep their half circles instead of turning round to nearly full ones.
TEST_P(WallArcs, AClosingWallBackThroughAnArcsJointMeetsTheArcAtThePathsEnd) {
  const double s = std::sqrt(850.0 * 850.0 - 150.0 * 150.0);
  const ArcShape shapes[] = {
      {"the first piece an arc",
       {"0 0", "A", "1000 1000", "2000 0", "2000 -1000", "4000 -1000", "4000 0", "CL"},
       {{"WAL", {2000, 0}, {2000, -1000}},
        {"WAL", {1850, 0}, {1850, -1150}},
        {"WAL", {2000, -1000}, {4000, -1000}},
        {"WAL", {1850, -1150}, {4150, -1150}},
        {"WAL", {4000, -1000}, {4000, 0}},
        {"WAL", {4150, -1150}, {4150, 150}},
        {"WAL", {4000, 0}, {0, 0}},
        {"WAL", {4150, 150}, {1000 - s, 150}}},
       {{"WAL", {1000, 0}, 1000, {0, 0}, {2000, 0}},
        {"WAL", {1000, 0}, 850, {1000 - s, 150}, {1850, 0}}}},
      {"the last piece an arc",
       {"0 0", "0 -1000", "2000 -1000", "2000 0", "A", "3000 1000", "4000 0", "CL"},
       {{"WAL", {0, 0}, {0, -1000}},
        {"WAL", {-150, 150}, {-150, -1150}},
        {"WAL", {0, -1000}, {2000, -1000}},
        {"WAL", {-150, -1150}, {2150, -1150}},
        {"WAL", {2000, -1000}, {2000, 0}},
        {"WAL", {2150, -1150}, {2150, 0}},
        {"WAL", {4000, 0}, {0, 0}},
        {"WAL", {3000 + s, 150}, {-150, 150}}},
       {{"WAL", {3000, 0}, 1000, {2000, 0}, {4000, 0}},
        {"WAL", {3000, 0}, 850, {2150, 0}, {3000 + s, 150}}}},
  };
  for (const ArcShape& shape : shapes) {
    SCOPED_TRACE(shape.what);
    freshDrawing();
    draw(WallDialog(kSolid150, kUpper), shape.answers);
    std::vector<Seg> lines;
    for (const Seg& e : shape.lines)
      lines.push_back(seg(e.layer, e.a.x, e.a.y, e.b.x, e.b.y));
    std::vector<ArcSeg> arcs;
    for (const ArcSeg& e : shape.arcs)
      arcs.push_back(arc(e.layer, e.center.x, e.center.y, e.radius, e.a.x, e.a.y, e.b.x, e.b.y));
    EXPECT_TRUE(SameLines(this->lines(), lines, std::max(1e-6, offset * 1e-9)));
    EXPECT_TRUE(SameArcs(this->arcs(), arcs, std::max(1e-6, offset * 1e-9)));
    // Every arc is the upper half it was drawn as: its middle lies above its centre.
    for (const ArcSeg& a : this->arcs()) {
      const double from = std::atan2(a.a.y - a.center.y, a.a.x - a.center.x);
      const double to = std::atan2(a.b.y - a.center.y, a.b.x - a.center.x);
      const double sweep = std::fmod(to - from + 4 * M_PI, 2 * M_PI);
      EXPECT_GT(std::sin(from + sweep / 2), 0.5) << a.radius;
    }
  }
}

// A finish on the inside of a tight arc: the line across the end misses the finish's circle,
// so that end keeps its finish as drawn; the caps are still drawn.
TEST_P(WallArcs, TidyingATightArcKeepsAFinishItCannotWrap) {
  draw(WallDialog(kSolid150, kUpper, "#set 648 20\n"), {"30 0", "A", "0 30", "-30 0", "CA"});
  EXPECT_TRUE(
      SameLines(this->lines(), {seg("WAL", 30, 0, 180, 0), seg("WAL", -30, 0, -180, 0)}, tol()));
  EXPECT_TRUE(SameArcs(this->arcs(),
                       {arc("FINISH", 0, 0, 10, 10, 0, -10, 0), arc("WAL", 0, 0, 30, 30, 0, -30, 0),
                        arc("WAL", 0, 0, 180, 180, 0, -180, 0)},
                       tol()));
}

// A path of three segments from wall to wall whose last segment is an arc: the message, and
// nothing reshaped or broken.
TEST_P(WallArcs, LongerPathEndingWithAnArcOnAWallIsNotBroken) {
  wall("WAL", -2000, 0, 4000, 0);
  wall("WAL", -2000, -3000, 4000, -3000);
  draw(WallDialog(kSolid150, kCentre, "#set 620 1\n#set 645 0\n"),
       {"0 0", "0 -1000", "1000 -1000", "A", "2000 -2000", "1000 -3000",
        "#msgbox ok 벽체를 자동 절단할 수 없습니다"});
  EXPECT_TRUE(SameLines(this->lines(),
                        {seg("WAL", -2000, 0, 4000, 0), seg("WAL", -2000, -3000, 4000, -3000),
                         seg("WAL", -75, 0, -75, -1075), seg("WAL", 75, 0, 75, -925),
                         seg("WAL", -75, -1075, 1000, -1075), seg("WAL", 75, -925, 1000, -925)},
                        tol()));
  EXPECT_EQ(this->arcs().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(SiteOffsets, WallArcs, ::testing::Values(0.0, 1e6, 1e8),
                         [](const auto& info) {
                           return info.param == 0
                                      ? std::string("origin")
                                      : "at" + std::to_string(int(std::log10(info.param)));
                         });

}  // namespace
}  // namespace walltest
