// The structure mark: the worked mark, the group and count numbers carried and advanced,
// numbering off, and the outlines' shapes.
#include <sstream>

#include "host/ui/terminal_presenter.h"
#include "symbols/tests/symbol_fixture.h"

namespace symtest {
namespace {

class StructureMark : public SymbolTest {
 protected:
  std::string dialog(const std::string& extra = "") {
    return "#dialog 738\n#set 554 100\n" + extra + "#close 1\n";
  }
  void SetUp() override {
    SymbolTest::SetUp();
    setLtscale(1);
  }
};

TEST_F(StructureMark, TheWorkedMark) {
  const std::string out = run(dialog() + "structureMarkDraw\n0,0\n\n\n1000,0\n\n\n\n");
  auto p = plines();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_TRUE(SamePoints(
      p[0].points,
      {{-100, -100, 0}, {100, -100, 0}, {100, 100, 0}, {-100, 100, 0}, {-100, -100, 0}}));
  EXPECT_NEAR(p[0].bulges[1], 1, 1e-9);
  EXPECT_NEAR(p[0].bulges[3], 1, 1e-9);
  EXPECT_NEAR(p[0].bulges[0], 0, 1e-9);
  EXPECT_EQ(p[0].layer, "SYMBOL");
  auto t = texts();
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[0].text, "B");
  EXPECT_TRUE(Near(t[0].at, {0, 0, 0}));
  EXPECT_NEAR(t[0].height, 100, 1e-9);
  EXPECT_EQ(t[1].text, "1");
  EXPECT_TRUE(Near(t[1].at, {-200.0 / 3, -50, 0}));
  EXPECT_EQ(t[2].text, "1");
  EXPECT_TRUE(Near(t[2].at, {200.0 / 3, -50, 0}));
  EXPECT_NEAR(t[2].height, 50, 1e-9);
  EXPECT_EQ(t[5].text, "2");
  EXPECT_NE(out.find("\nBeam group number <1>: "), std::string::npos) << out;
  EXPECT_NE(out.find("\nBeam count number <2>: "), std::string::npos) << out;
}

TEST_F(StructureMark, NumbersCarriedOrLeftOut) {
  // Column, 7 and 3 typed: the next mark offers 7 and 4.
  std::string out = run(dialog("#click 549\n") + "structureMarkDraw\n0,0\n7\n3\n1000,0\n\n\n\n");
  EXPECT_NE(out.find("\nColumn group number <7>: "), std::string::npos) << out;
  EXPECT_NE(out.find("\nColumn count number <4>: "), std::string::npos) << out;
  TextNamed(texts(), "4");

  // Numbering off: no prompts, the letters alone.
  host.session().newDocument();
  setLtscale(1);
  out = run(dialog("#set 538 0\n") + "structureMarkDraw\n0,0\n1000,0\n\n");
  EXPECT_EQ(out.find("number"), std::string::npos) << out;
  EXPECT_EQ(count("TEXT"), 2);
}

TEST_F(StructureMark, Outlines) {
  // Pentagon with a vertex straight above, hexagon with one to the right, radius 1.5H.
  struct Case {
    int shape;
    std::size_t vertices;
    Point3d vertex;
  } cases[] = {{2, 5, {0, 150, 0}}, {3, 6, {150, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    host.session().newDocument();
    setLtscale(1);
    run(dialog("#click " + std::to_string(539 + c.shape) + "\n#set 538 0\n") +
        "structureMarkDraw\n0,0\n\n");
    auto p = plines();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].points.size(), c.vertices);
    bool found = false;
    for (const Point3d& v : p[0].points)
      found = found || v.distanceTo(c.vertex) < 1e-6;
    EXPECT_TRUE(found);
    EXPECT_EQ(p[0].layer, "SYMBOL");
  }
  // Ellipse of half axes 2H and H; the diamond closed, 4H by 2H.
  host.session().newDocument();
  setLtscale(1);
  run(dialog("#click 540\n#set 538 0\n") + "structureMarkDraw\n0,0\n\n");
  auto e = ellipses();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_NEAR(e[0].major, 200, 1e-9);
  EXPECT_NEAR(e[0].minor, 100, 1e-9);
  EXPECT_EQ(e[0].layer, "SYMBOL");
  host.session().newDocument();
  setLtscale(1);
  run(dialog("#click 543\n#set 538 0\n") + "structureMarkDraw\n0,0\n\n");
  auto p = plines();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_TRUE(p[0].closed);
  EXPECT_TRUE(SamePoints(p[0].points, {{-200, 0, 0}, {0, -100, 0}, {200, 0, 0}, {0, 100, 0}}));
}

// At the terminal the kind and outline pictures are named by what they show, also after another
// outline is pressed, not as "bitmap 207".
TEST_F(StructureMark, APersonReadsTheKindsAndOutlinesByName) {
  std::istringstream in("click 541\ncancel\n");
  std::ostringstream shown;
  host::ui::TerminalPresenter person(in, shown);
  host::ui::setPresenter(&person);
  run("structureMarkDraw\n");
  host::ui::setPresenter(&host.presenter());
  const std::string out = shown.str();
  for (const char* said : {"showing \"오각형 테두리\"", "548 showing \"보 (B), 오각형 테두리\"",
                           "553 showing \"벽 (W), 오각형 테두리\""})
    EXPECT_NE(out.find(said), std::string::npos) << said << "\n" << out;
  EXPECT_EQ(out.find("bitmap 2"), std::string::npos) << out;
}

}  // namespace
}  // namespace symtest
