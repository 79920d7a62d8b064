// Walls of two to six faces cut at a window placed by one point: finishes returned into the
// wall to the frame band of the type's group (centred or at the frame offset, with the frame
// box unticked, or broken by the gap when the band leaves no depth), inner faces closed by the
// end-cap type, sill lines only on the wall's own faces.
#include <cmath>

#include "openings/tests/window_fixture.h"

namespace openingtest {
namespace {

class WindowWallCut : public WindowTest {
 protected:
  // The finish and space-wall lines, and the window-layer lines along a face (the sills).
  std::vector<Seg> cut(const std::vector<double>& faceYs) {
    std::vector<Seg> out;
    for (const Seg& s : lines()) {
      bool sill = false;
      for (double y : faceYs)
        sill = sill || (std::abs(s.a.y - y) < 1e-6 && std::abs(s.b.y - y) < 1e-6);
      if (s.layer == "FINISH" || s.layer == "WALL-SPACE" || (s.layer == "DOOR" && sill))
        out.push_back(s);
    }
    return out;
  }
};

struct Face {
  const char* layer;
  double y;
};

struct MakeUp {
  const char* name;
  std::vector<Face> faces;
  double pickY;
  int type;
  std::string extra;
  std::vector<Seg> expected;
};

Seg F(double x1, double y1, double x2, double y2) {
  return {"FINISH", {x1, y1, 0}, {x2, y2, 0}};
}
Seg S(double x1, double y1, double x2, double y2) {
  return {"WALL-SPACE", {x1, y1, 0}, {x2, y2, 0}};
}
Seg D(double x1, double y1, double x2, double y2) {
  return {"DOOR", {x1, y1, 0}, {x2, y2, 0}};
}

// A finish face cut with returns of `depth` into the wall (toward `into`: +1 or -1), 25 inside
// the opening from 2400 to 3600; or broken at the opening without returns.
std::vector<Seg> returned(double y, double depth, int into) {
  return {F(0, y, 2425, y), F(3575, y, 8000, y), F(2425, y, 2425, y + into * depth),
          F(3575, y, 3575, y + into * depth)};
}
std::vector<Seg> broken(double y) {
  return {F(0, y, 2400, y), F(3600, y, 8000, y)};
}
std::vector<Seg> innerPair(double yi, double yj, double backI, double backJ) {
  return {S(0, yi, 2400 - backI, yi),    S(3600 + backI, yi, 8000, yi), S(0, yj, 2400 - backJ, yj),
          S(3600 + backJ, yj, 8000, yj), S(2300, yi, 2300, yj),         S(3700, yi, 3700, yj)};
}
std::vector<Seg> operator+(std::vector<Seg> a, const std::vector<Seg>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(WindowWallCut, MakeUpsOfTwoToSixFaces) {
  const std::vector<Face> bothFinished = {
      {"FINISH", -20}, {"WAL", 0}, {"WAL", 200}, {"FINISH", 220}};
  const std::vector<Face> cavity = {
      {"WAL", 0}, {"WALL-SPACE", 80}, {"WALL-SPACE", 120}, {"WAL", 200}};
  const std::string positioned = "#select 248 1\n#set 250 30\n";
  const std::string setup = "#click 242\n#dialog 206\n";
  const MakeUp cases[] = {
      // Steel frame (80) centred in 240: the finish returns 80 on both sides; no sill on them.
      {"finish on both sides", bothFinished, -20, 9, "",
       returned(-20, 80, 1) + returned(220, 80, -1)},
      // Picked on the wall's face: the finish is the last face, returned 70 toward the pick.
      {"finish last",
       {{"FINISH", -20}, {"WAL", 0}, {"WAL", 200}},
       200,
       9,
       "",
       returned(-20, 70, 1) + std::vector<Seg>{D(2400, 200, 3600, 200)}},
      {"frame at an offset of 30", bothFinished, -20, 9, positioned,
       returned(-20, 30, 1) + returned(220, 130, -1)},
      // The steel box unticked: the returns run by the offset on its side only.
      {"unticked, offset 30", bothFinished, -20, 9, positioned + "#click 266\n",
       returned(-20, 30, 1) + broken(220)},
      {"unticked, offset -30", bothFinished, -20, 9, "#select 248 1\n#set 250 -30\n#click 266\n",
       broken(-20) + returned(220, 30, -1)},
      // A wood frame wider than the wall leaves no depth: broken by the gap, no return.
      {"wood wider than the wall", bothFinished, -20, 2, "#set 265 300\n",
       broken(-20) + broken(220)},
      {"wood and steel", bothFinished, -20, 3, "", returned(-20, 30, 1) + returned(220, 30, -1)},
      {"cavity, end cap 1", cavity, 0, 9, "",
       innerPair(80, 120, 100, 100) +
           std::vector<Seg>{D(2400, 0, 3600, 0), D(2400, 200, 3600, 200)}},
      {"cavity, end cap 2", cavity, 0, 9, setup + "#click 271\n#close 1\n",
       innerPair(80, 120, 0, 100) + std::vector<Seg>{D(2400, 0, 3600, 0), D(2400, 200, 3600, 200)}},
      {"cavity, end cap 4", cavity, 0, 9, setup + "#click 273\n#close 1\n",
       std::vector<Seg>{S(0, 80, 2400, 80), S(3600, 80, 8000, 80), S(0, 120, 2400, 120),
                        S(3600, 120, 8000, 120), S(2400, 80, 2400, 120), S(3600, 80, 3600, 120),
                        D(2400, 0, 3600, 0), D(2400, 200, 3600, 200)}},
      {"five faces, finish first",
       {{"FINISH", -20}, {"WAL", 0}, {"WALL-SPACE", 80}, {"WALL-SPACE", 120}, {"WAL", 200}},
       -20,
       9,
       "",
       returned(-20, 70, 1) + innerPair(80, 120, 100, 100) +
           std::vector<Seg>{D(2400, 200, 3600, 200)}},
      {"six faces",
       {{"FINISH", -20},
        {"WAL", 0},
        {"WALL-SPACE", 80},
        {"WALL-SPACE", 120},
        {"WAL", 200},
        {"FINISH", 220}},
       -20,
       9,
       "",
       returned(-20, 80, 1) + returned(220, 80, -1) + innerPair(80, 120, 100, 100)},
  };
  for (const MakeUp& c : cases) {
    SCOPED_TRACE(c.name);
    // Each make-up starts from the first run's settings.
    host.modules().unload("QvWindow");
    ASSERT_EQ(host.load("QvWindow"), "");
    windowSimple = false;
    host.session().newDocument();
    std::vector<double> ys;
    for (const Face& f : c.faces) {
      wall(f.layer, 0, f.y, 8000, f.y);
      ys.push_back(f.y);
    }
    run(WindowDialog(1, c.type, true, c.extra) + "windowPlanDraw\n" + at(3000, c.pickY) + "\n\n");
    EXPECT_TRUE(SameLines(cut(ys), c.expected));
  }
}

// A window flush with either end of the wall opens the faces to that end and leaves no line of
// no length behind, on a wall at any angle and at site coordinates.
TEST_F(WindowWallCut, AWindowFlushWithAWallEndLeavesNoEmptyLines) {
  struct Case {
    double turn, offset, pick, cut1, cut2;  // the faces keep 0..cut1 and cut2..3000
  } cases[] = {
      {0, 0, 300, 0, 1200},       {0, 0, 2700, 1800, 3000},     {30, 0, 300, 0, 1200},
      {135, 0, 2700, 1800, 3000}, {0, 1e6, 300, 0, 1200},       {0, 1e8, 2700, 1800, 3000},
      {30, 1e8, 300, 0, 1200},    {210, 5e7, 2700, 1800, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.turn << " degrees at " << c.offset << ", pick " << c.pick);
    turn = c.turn;
    offset = c.offset;
    freshDrawing();
    wall("WAL", 0, 0, 3000, 0);
    wall("WAL", 0, 200, 3000, 200);
    run(WindowDialog(1, 0, true, "#set 234 1\n#set 251 0\n") + "windowPlanDraw\n" + at(c.pick, 0) +
        "\n\n");
    auto line = [&](double x1, double y1, double x2, double y2) {
      return Seg{"WAL", pt(x1, y1), pt(x2, y2)};
    };
    std::vector<Seg> expected{line(c.cut1, 0, c.cut1, 200), line(c.cut2, 0, c.cut2, 200)};
    for (double y : {0.0, 200.0})
      expected.push_back(c.cut1 == 0 ? line(c.cut2, y, 3000, y) : line(0, y, c.cut1, y));
    const double tol = 1e-6 * std::max(1.0, c.offset / 1e6);
    EXPECT_TRUE(SameLines(linesOn("WAL"), expected, tol));
  }
}

}  // namespace
}  // namespace openingtest
