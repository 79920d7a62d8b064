// The pipe tools (pieces, marks, the plain rest and the length) and the rib tool (the row
// centred in its zone, the array along the run, refusals, settings kept, a picked line's
// layer and colour and the line broken under the ribs).
#include <cmath>

#include "host/editor/session.h"
#include "rxEntityMakers.h"
#include "rxSymbolTables.h"
#include "symbols/symdraw1/tests/symdraw1_fixture.h"

namespace symdraw1test {
namespace {

using symtest::SameLines;
using symtest::SamePoints;

class PipeRib : public SymDraw1Test {
 protected:
  std::string tool(int n, const std::string& answers) {
    return run(toolDialog(n) + "WaterRibLineDraw\n" + answers);
  }
};

TEST_F(PipeRib, PipeKindsDrawPiecesMarksAndThePlainRest) {
  setLtscale(1);
  std::string out = tool(5, "0,0\n50,0\n\n");
  EXPECT_TRUE(SameLines(lines(), {{{0, 0, 0}, {17, 0, 0}},
                                  {{17, -1.5, 0}, {18.5, 0, 0}},
                                  {{18.5, 0, 0}, {17, 1.5, 0}},
                                  {{20, 0, 0}, {37, 0, 0}},
                                  {{37, -1.5, 0}, {38.5, 0, 0}},
                                  {{38.5, 0, 0}, {37, 1.5, 0}},
                                  {{40, 0, 0}, {50, 0, 0}}}))
      << out;
  EXPECT_NE(out.find("\nRain water pipe length(m): 0.05"), std::string::npos) << out;

  host.session().newDocument();
  setLtscale(1);
  out = tool(4, "0,0\n50,0\n\n");
  auto arcs = this->arcs();
  ASSERT_EQ(arcs.size(), 2u) << out;
  EXPECT_TRUE(symtest::Near(arcs[0].center, {17, 0, 0}));
  EXPECT_NEAR(arcs[0].radius, 1.5, 1e-9);
  EXPECT_EQ(lines().size(), 3u);
  EXPECT_NE(out.find("\nWaste pipe length(m): 0.05"), std::string::npos) << out;

  host.session().newDocument();
  setLtscale(1);
  tool(7, "0,0\n50,0\n\n");
  EXPECT_TRUE(SameLines(lines(), {{{0, 0, 0}, {17, 0, 0}},
                                  {{17, -1.5, 0}, {20, 1.5, 0}},
                                  {{17, 1.5, 0}, {20, -1.5, 0}},
                                  {{20, 0, 0}, {37, 0, 0}},
                                  {{37, -1.5, 0}, {40, 1.5, 0}},
                                  {{37, 1.5, 0}, {40, -1.5, 0}},
                                  {{40, 0, 0}, {50, 0, 0}}}));
}

// A run of whole pitches ended with a line of length zero after its last mark.
TEST_F(PipeRib, ARunOfWholePitchesEndsOnItsLastMarkWithNoEmptyLine) {
  for (const char* end : {"40,0", "24,32", "-32,-24"}) {
    SCOPED_TRACE(end);
    host.session().newDocument();
    setLtscale(1);
    const std::string out = tool(5, std::string("0,0\n") + end + "\n\n");
    const auto all = lines();
    EXPECT_EQ(all.size(), 2u * 3) << out;  // two pieces and their chevrons
    for (const auto& l : all)
      EXPECT_GT(l.a.distanceTo(l.b), 1) << out;
    EXPECT_NE(out.find("\nRain water pipe length(m): 0.04"), std::string::npos) << out;
  }
}

TEST_F(PipeRib, AShortRunIsOnePlainLineAndRunsChain) {
  setLtscale(50);
  std::string out = tool(5, "0,0\n900,0\n900,2000\n\n");
  auto all = lines();
  ASSERT_FALSE(all.empty());
  EXPECT_TRUE(SameLines({all[0]}, {{{0, 0, 0}, {900, 0, 0}}}));
  EXPECT_NE(out.find("\nRain water pipe length(m): 0.90"), std::string::npos) << out;
  EXPECT_NE(out.find("\nRain water pipe length(m): 2.00"), std::string::npos) << out;
  EXPECT_EQ(all.size(), 1u + 2 * 3);  // the second run: two whole pitches, their marks
}

TEST_F(PipeRib, RibRowWithTheDefaults) {
  host.lisp("(setvar \"SNAPANG\" 0.3)");
  std::string out = tool(6, "P\n0,0\n3000,0\n\n\n\n\n\n\nX\n");
  EXPECT_TRUE(SameLines(lines(), {{{0, 0, 0}, {1050, 0, 0}}, {{3000, 0, 0}, {1945, 0, 0}}})) << out;
  auto plines = this->plines();
  ASSERT_EQ(plines.size(), 6u) << out;
  for (int i = 0; i < 5; ++i) {
    const double x = 1050 + 160 * i;
    bool found = false;
    for (const auto& p : plines)
      found = found ||
              SamePoints(
                  p.points,
                  {{x, 0, 0}, {x + 10, 20, 0}, {x + 90, 20, 0}, {x + 100, 0, 0}, {x + 160, 0, 0}});
    EXPECT_TRUE(found) << x;
  }
  EXPECT_TRUE(
      SamePoints(plines.back().points, {{1850, 0, 0}, {1860, 20, 0}, {1940, 20, 0}, {1945, 0, 0}}));
  EXPECT_NEAR(sysReal("SNAPANG"), 0.3, 1e-12);
}

// Drawn right to left or downward, the row lies in the rib zone of that run, as the row drawn
// left to right lies in its own: the array of the first rib followed the run whatever its way
// (it went east and north only, over the plain ends).
TEST_F(PipeRib, RibRowFollowsTheRunWhateverItsWay) {
  using P = host::geom::Point3d;
  // Where a point of the row drawn from 0,0 to 3000,0 lies on the run.
  const struct {
    const char* name;
    const char* run;
    P (*place)(const P&);
  } cases[] = {
      {"right to left", "3000,0\n0,0", [](const P& p) { return P(3000 - p.x, -p.y, 0); }},
      {"downward", "0,3000\n0,0", [](const P& p) { return P(p.y, 3000 - p.x, 0); }},
      {"upward", "0,0\n0,3000", [](const P& p) { return P(-p.y, p.x, 0); }},
      {"south-west, 3000 long", "3000,3000\n878.679656440357,878.679656440357",
       [](const P& p) {
         const double h = std::sqrt(0.5);
         return P(3000 - h * p.x + h * p.y, 3000 - h * p.x - h * p.y, 0);
       }},
  };
  host.lisp("(setvar \"SNAPANG\" 0.3)");
  std::string out = tool(6, "P\n0,0\n3000,0\n\n\n\n\n\n\nX\n");
  const auto row = plines();
  ASSERT_EQ(row.size(), 6u) << out;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.session().newDocument();
    host.lisp("(setvar \"SNAPANG\" 0.3)");
    out = tool(6, std::string("P\n") + c.run + "\n\n\n\n\n\n\nX\n");
    const auto drawn = plines();
    ASSERT_EQ(drawn.size(), row.size()) << out;
    for (const auto& rib : row) {
      std::vector<P> want;
      for (const P& p : rib.points)
        want.push_back(c.place(p));
      bool found = false;
      for (const auto& d : drawn)
        found = found || SamePoints(d.points, want);
      EXPECT_TRUE(found) << "rib from " << want.front().x << "," << want.front().y << "\n" << out;
    }
    EXPECT_NEAR(sysReal("SNAPANG"), 0.3, 1e-12);
  }
}

TEST_F(PipeRib, RibZoneTooShortIsRefusedAndALowerDistanceIsKept) {
  std::string out = tool(6, "\n0,0\n2400,0\n\n\n\n\n\n\n");
  EXPECT_NE(out.find("\n<*ERROR*> 입력값이 잘못되었습니다."), std::string::npos) << out;
  EXPECT_EQ(count("LWPOLYLINE"), 0);
  EXPECT_EQ(out.find("두점 지정(P)", out.find("입력값이")), std::string::npos) << out;

  out = tool(6, "\n0,-1000\n3000,-1000\n\n\n\n\n\n100\nP\n0,-2000\n3000,-2000\n\n\n\n\n\n\nX\n");
  EXPECT_NE(out.find("\n하부 Rib 거리 <100"), std::string::npos) << out;
  EXPECT_NE(out.find("\n오른쪽 Rib 거리 <1000"), std::string::npos) << out;
  EXPECT_EQ(count("LWPOLYLINE"), 2 * (1000 / 200));  // pitch 200: five ribs a row
}

TEST_F(PipeRib, RibOnAPickedLineTakesItsPenAndBreaksIt) {
  rxMakeLayer("PIPE", 4, "CONTINUOUS");
  host::db::ObjectId line;
  ASSERT_EQ(rxMakeLineId(line, {0, 0, 0}, {3000, 0, 0}, "PIPE", 3), host::ErrorStatus::eOk);
  userCircle({0, 5000, 0}, 100);
  const std::string layer = sysString("CLAYER");
  std::string out = tool(6, "E\n8000,8000\n100,5000\n100,0\n\n\n\n\n\n\nX\n");
  EXPECT_NE(out.find("\n<*ERROR*> 선택한 점에 선이 없습니다. 다시 선택하십시오."),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\n<*ERROR*> 선택한 엔티티가 선이 아닙니다. 선을 선택하십시오."),
            std::string::npos)
      << out;
  std::vector<symtest::LineE> pipe;
  for (const auto& l : lines())
    if (l.layer == "PIPE") pipe.push_back(l);
  EXPECT_TRUE(SameLines(pipe, {{{0, 0, 0}, {1050, 0, 0}}, {{1945, 0, 0}, {3000, 0, 0}}})) << out;
  auto plines = this->plines();
  ASSERT_EQ(plines.size(), 6u);
  for (const auto& p : plines) {
    EXPECT_EQ(p.layer, "PIPE");
    EXPECT_EQ(p.color, 3);
  }
  EXPECT_EQ(sysString("CLAYER"), layer);
  EXPECT_EQ(sysString("CECOLOR"), "BYLAYER");
}

}  // namespace
}  // namespace symdraw1test
