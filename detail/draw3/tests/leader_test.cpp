// The leader command: its settings dialog and type dialog, the nine end marks, the fixed angle
// and length, the seven shapes with their text lines, the library phrase and refusals.
#include <cmath>
#include <filesystem>

#include "detail/draw3/tests/draw3_fixture.h"
#include "host/db/database.h"
#include "host/db/lwpolyline.h"
#include "host/db/polyline.h"
#include "host/os/text_columns.h"

namespace draw3test {
namespace {

using host::ui::DclDialog;

class Leader : public Draw3Test {
 protected:
  void SetUp() override {
    Draw3Test::SetUp();
    makeStyle("HGTXT");
  }
  // Draws with the dialog worked by `settings` (then OK) and the command line's answers.
  std::string draw(PlayingPresenter::Step settings, const std::string& answers) {
    // The step must be queued before the script starts, because the command opens its dialog while
    // play is still running. `settings` is copied into it and may be empty.
    user.then("leader", [settings](DclDialog& d) {
      if (settings) settings(d);
      d.click("accept");
    });
    return play("LeaderDraw\n" + answers);
  }
  static PlayingPresenter::Step type(int t, PlayingPresenter* user,
                                     PlayingPresenter::Step more = {}) {
    // `more` comes first, so a mark is chosen before the type can disable its tile. The type
    // dialog's step is queued from inside the leader's step, just ahead of the click that opens
    // it: that dialog runs to its end within the click.
    return [t, user, more](DclDialog& d) {
      if (more) more(d);
      user->then("led_select", [t](DclDialog& s) { s.doubleClick(std::to_string(t), 0); });
      d.click("leader_type");
    };
  }
  static PlayingPresenter::Step mark(int k) {
    return [k](DclDialog& d) { d.click(std::to_string(k)); };
  }
  const host::db::LwPolyline* polyline(const Shape& s) {
    return dynamic_cast<const host::db::LwPolyline*>(host.db().peek(s.id));
  }
};

TEST_F(Leader, FirstRunShowsTheDefaults) {
  user.then("leader", [](DclDialog& d) {
    const std::pair<const char*, const char*> values[] = {
        {"lea_tex_size", "300"},  {"lea_mak_size", "50"},     {"led_angle", "0"},
        {"lea_line_angle", "60"}, {"lea_line_length", "225"}, {"free_angle", "1"},
        {"lfree_length", "1"},    {"s_name2", "LEADER"},      {"t_name2", "TEX"},
        {"sl_text", "BYLAYER"},   {"tl_text", "BYLAYER"}};
    for (const auto& [key, value] : values)
      EXPECT_EQ(Tile(d, key).value, value) << key;
    EXPECT_FALSE(Tile(d, "lea_line_angle").enabled);
    EXPECT_FALSE(Tile(d, "lea_line_length").enabled);
    // The swatches show the layers' colours: 3 for LEADER, 7 for TEX.
    const auto fills = [&](const char* key) {
      std::vector<int> colors;
      for (const auto& op : *d.imageOps(key))
        if (op.kind == host::ui::DclImageOp::Kind::kFill) colors.push_back(op.color);
      return colors;
    };
    EXPECT_EQ(fills("sl_image").back(), 3);
    EXPECT_EQ(fills("tl_image").back(), 7);
    d.click("cancel");
  });
  // Values the command could change, set to something known: after the cancel both must read the
  // same again.
  setString("CLAYER", "0");
  run("osmode\n33\n");
  std::string out = play("LeaderDraw\n");
  EXPECT_NE(out.find("\n>> Leader Draw"), std::string::npos);
  EXPECT_TRUE(shapes().empty());
  EXPECT_EQ(sysString("CLAYER"), "0");
  EXPECT_EQ(sysInt("OSMODE"), 33);
}

TEST_F(Leader, TypeDialogKeepsTheLastTypeClickedAndGuardsTheMarks) {
  // One step works the whole sequence in a single leader dialog, queuing a type dialog before each
  // click on leader_type. Mark 2 and both fixed settings are chosen first because type 6 has to
  // undo them.
  user.then("leader", [this](DclDialog& d) {
    d.click("2");
    d.click("fix_angle");
    d.click("lfix_length");
    EXPECT_TRUE(Tile(d, "lea_line_angle").enabled);
    // Type 6 clicked, then the type dialog cancelled: type 6 stays.
    user.then("led_select", [](DclDialog& s) {
      s.click("3");
      s.click("6");
      s.click("cancel");
    });
    d.click("leader_type");
    for (const char* key : {"1", "2", "3"})
      EXPECT_FALSE(Tile(d, key).enabled) << key;
    EXPECT_EQ(Tile(d, "free_angle").value, "1");
    EXPECT_EQ(Tile(d, "lfree_length").value, "1");
    EXPECT_FALSE(Tile(d, "fix_angle").enabled);
    EXPECT_FALSE(Tile(d, "lea_line_length").enabled);
    user.then("led_select", [](DclDialog& s) { s.doubleClick("1", 0); });
    d.click("leader_type");
    for (const char* key : {"1", "2", "3"})
      EXPECT_TRUE(Tile(d, key).enabled) << key;
    EXPECT_TRUE(Tile(d, "fix_angle").enabled);
    user.then("led_select", [](DclDialog& s) {
      s.click("6");
      s.click("cancel");
    });
    d.click("leader_type");
    d.click("accept");
  });
  // Type 6 with the mark raised from 2 to 4: a donut at each mark point.
  std::string out = play("LeaderDraw\n0,0\n1000,0\n\n0,1000\n2000,1000\n\n");
  EXPECT_NE(out.find("\n다음 화살표 삽입점 지정/<삽입종료(Enter)>: "), std::string::npos) << out;
  auto donuts = shapes("LWPOLYLINE");
  // Marks at (0,0) and (1000,0), Enter to end them, then the bend and the shoulder's end. The
  // leader itself adds no LWPOLYLINE here, so both found are donuts.
  ASSERT_EQ(donuts.size(), 2u);
  EXPECT_TRUE(donuts[0].closed);
}

TEST_F(Leader, EndMarks) {
  // First segment from (0,0) to (600,800): 53.13 degrees.
  const double a = std::atan2(800, 600);
  const Point3d p1(0, 0, 0), p2(600, 800, 0);
  // The point d from P1 on the first segment: along(150) is (90, 120).
  const auto along = [&](double d) { return Point3d(d * std::cos(a), d * std::sin(a), 0); };
  for (int kind = 1; kind <= 9; ++kind) {
    SCOPED_TRACE(kind);
    freshDrawing();
    makeStyle("HGTXT");
    // Each kind starts with a new drawing and a reloaded module, so neither entities nor settings
    // of the last kind are counted.
    reloadDraw3();
    draw(mark(kind), "0,0\n600,800\n2000,800\n\n");
    const auto lines = onLayer("LINE", "LEADER");
    const auto circles = onLayer("CIRCLE", "LEADER");
    const auto plines = onLayer("LWPOLYLINE", "LEADER");
    const auto inserts = onLayer("INSERT", "LEADER");
    // Kinds 1 and 2 are no separate mark but a tapered first span of the segment's own polyline,
    // zero wide at P1. With the size of 50, kind 1 is 3 x 50 = 150 long and 50 wide, kind 2 is
    // 0.75 x 50 = 37.5 long and 150 wide.
    if (kind <= 2) {
      ASSERT_EQ(plines.size(), 2u);  // the arrow with its segment, and the shoulder
      const double length = kind == 1 ? 150 : 37.5, width = kind == 1 ? 50 : 150;
      EXPECT_TRUE(SamePoints(plines[0].points, {p1, along(length), p2}));
      const auto* pl = polyline(plines[0]);
      EXPECT_DOUBLE_EQ(pl->vertex(0).startWidth, 0);
      EXPECT_DOUBLE_EQ(pl->vertex(0).endWidth, width);
      EXPECT_DOUBLE_EQ(pl->vertex(1).startWidth, 0);
      EXPECT_DOUBLE_EQ(pl->vertex(1).endWidth, 0);
      continue;
    }
    // The segment from P1 to P2 and the shoulder, then the mark.
    ASSERT_GE(plines.size(), 2u);
    EXPECT_TRUE(SamePoints(plines[0].points, {p1, p2}));
    if (kind == 3) {
      ASSERT_EQ(inserts.size(), 1u);
      // The block is scaled to twice the mark size, 2 x 50, and turned along the segment.
      EXPECT_EQ(inserts[0].name, "arrow1");
      EXPECT_DOUBLE_EQ(inserts[0].scale, 100);
      EXPECT_NEAR(inserts[0].angle, a * 180 / M_PI, 1e-9);
      EXPECT_TRUE(SamePoints(inserts[0].points, {p1}));
    } else if (kind == 4) {
      ASSERT_EQ(plines.size(), 3u);  // the segment, the dot, the shoulder
      EXPECT_TRUE(plines[1].closed);
      EXPECT_DOUBLE_EQ(*polyline(plines[1])->constantWidth(), 50);  // 100 across
    } else {
      std::vector<double> radii;
      for (const Shape& c : circles)
        radii.push_back(c.radius);
      // Indexed by kind - 5. A ring has the radius 0.75 x 50 = 37.5; kind 6 adds one of half that,
      // and kinds 8 and 9 have no circle.
      const std::vector<double> expectRadii[] = {{37.5}, {18.75, 37.5}, {37.5}, {}, {}};
      EXPECT_EQ(radii, expectRadii[kind - 5]);
      // The strokes reach 52.5 from P1, 1.4 times the ring's radius, at 45 degrees whatever the
      // segment's angle: c is about 37.12.
      const double c = 52.5 / std::sqrt(2.0);
      const bool both = kind == 5 || kind == 8, one = kind == 9;
      EXPECT_EQ(lines.size(), both ? 2u : one ? 1u : 0u);
      if (both || one) {
        EXPECT_TRUE(draw2test::HasLine(lines, {-c, c, 0}, {c, -c, 0}));
      }
      if (both) {
        EXPECT_TRUE(draw2test::HasLine(lines, {c, c, 0}, {-c, -c, 0}));
      }
    }
  }
}

TEST_F(Leader, FixedAngleAndLength) {
  draw(
      [](DclDialog& d) {
        d.click("fix_angle");
        d.click("lfix_length");
      },
      "0,0\n-500,100\n0,5000\n\n");
  const auto plines = onLayer("LWPOLYLINE", "LEADER");
  ASSERT_EQ(plines.size(), 2u);
  // Only the distance of the picked point counts: the root of 500 x 500 + 100 x 100 is 509.9, and
  // laid off at the default 60 degrees it puts the bend near (254.95, 441.59), though the pick was
  // up to the left.
  const double length = std::hypot(500, 100);
  const Point3d p2(length * std::cos(M_PI / 3), length * std::sin(M_PI / 3), 0);
  EXPECT_TRUE(SamePoints({plines[0].points.back()}, {p2}));
  // The shoulder 225 long towards the picked end.
  const double a = std::atan2(5000 - p2.y, -p2.x);
  EXPECT_TRUE(
      SamePoints(plines[1].points, {p2, {p2.x + 225 * std::cos(a), p2.y + 225 * std::sin(a), 0}}));
}

TEST_F(Leader, TypeOneStacksItsLinesBesideTheShoulder) {
  // The anchor lies 90, 0.3 times the height of 300, past the shoulder's end in its direction:
  // 1500 + 90 = 1590. Text on a shoulder going left is right-justified; a vertical shoulder takes
  // its side from the first segment, and with that vertical too the text is left-justified.
  struct Case {
    const char* name;
    std::string points;
    int horizontal;  // 0 left (ML), 2 right (MR)
    Point3d anchor;
  } cases[] = {
      {"shoulder to the right", "0,0\n500,500\n1500,500\n", 0, {1590, 500, 0}},
      {"shoulder to the left", "0,0\n500,500\n-500,500\n", 2, {-590, 500, 0}},
      {"segment to the left, shoulder straight up",
       "0,0\n-500,500\n-500,1500\n",
       2,
       {-500, 1590, 0}},
      {"straight up throughout", "0,0\n0,500\n0,1500\n", 0, {0, 1590, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    makeStyle("HGTXT");
    draw({}, c.points + "첫째 줄\n둘째 줄\n\n");
    auto t = texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, "첫째 줄");
    EXPECT_EQ(t[0].layer, "TEX");
    EXPECT_EQ(t[0].horizontal, c.horizontal);
    EXPECT_EQ(t[0].vertical, 2);
    EXPECT_DOUBLE_EQ(t[0].height, 300);
    // Lines are 1.5 x 300 = 450 apart, downwards even when the shoulder runs up.
    EXPECT_TRUE(SamePoints({t[0].alignment, t[1].alignment},
                           {c.anchor, {c.anchor.x, c.anchor.y - 450, 0}}));
  }
}

TEST_F(Leader, FortiethLineEndsTypeOne) {
  std::string lines;
  for (int i = 1; i <= 40; ++i)
    lines += "L" + std::to_string(i) + "\n";
  // No empty line follows the fortieth text, so the command must end by itself; otherwise the LISP
  // expression would be taken as one more answer and no LINE would be drawn.
  std::string out =
      draw({}, "0,0\n500,500\n1500,500\n" + lines + "(command \"line\" \"0,0\" \"1,1\" \"\")\n");
  EXPECT_EQ(texts().size(), 40u);
  EXPECT_EQ(draw2test::Occurrences(out, "\n라이브러리 대화상자(D)/<문자 입력> : "), 40u);
  // The next answer went to the Command: prompt.
  EXPECT_EQ(shapes("LINE").size(), 1u);
}

TEST_F(Leader, EmptyFirstLineAsksAgainOnlyForShoulderTypes) {
  // The points differ because the types ask differently: 4 takes three points, 5 takes two, and 6
  // and 7 need an Enter after the last mark.
  struct Case {
    int type;
    std::string points;
    bool asksAgain;
  } cases[] = {
      {1, "0,0\n500,500\n1500,500\n", false},  {2, "0,0\n500,500\n1500,500\n", true},
      {3, "0,0\n500,500\n1500,500\n", true},   {4, "0,0\n500,500\n1000,0\n", false},
      {5, "0,0\n1000,500\n", false},           {6, "0,0\n\n500,500\n1500,500\n", false},
      {7, "0,0\n\n500,500\n1500,500\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    freshDrawing();
    makeStyle("HGTXT");
    reloadDraw3();
    std::string out = draw(type(c.type, &user), c.points + "\n" + (c.asksAgain ? "A\n\n" : ""));
    EXPECT_EQ(texts().size(), c.asksAgain ? 1u : 0u) << out;
    // Asked again, the prompt shows three times: for the empty line, for A and for the Enter that
    // ends the text. Otherwise the first empty line ends the command.
    EXPECT_EQ(draw2test::Occurrences(out, "\n라이브러리 대화상자(D)/<문자 입력> : "),
              c.asksAgain ? 3u : 1u);
  }
}

TEST_F(Leader, ShoulderPerLine) {
  // Type 2: each further shoulder hangs from the last by a drop of 1.5h.
  draw(type(2, &user), "0,0\n500,500\n1500,500\nA\nB\n\n");
  auto plines = onLayer("LWPOLYLINE", "LEADER");
  ASSERT_EQ(plines.size(), 3u);
  // 500 - 1.5 x 300 = 50: the drop runs down from the bend, and the new shoulder ends under the
  // first.
  EXPECT_TRUE(SamePoints(plines[2].points, {{500, 500, 0}, {500, 50, 0}, {1500, 50, 0}}));
  auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_TRUE(SamePoints({t[0].alignment, t[1].alignment}, {{1590, 500, 0}, {1590, 50, 0}}));

  // Type 3: each shoulder starts on the first segment's line (y = x), 1.5h below the last.
  freshDrawing();
  makeStyle("HGTXT");
  reloadDraw3();
  draw(type(3, &user), "0,0\n500,500\n1500,500\nA\nB\nC\n\n");
  plines = onLayer("LWPOLYLINE", "LEADER");
  ASSERT_EQ(plines.size(), 4u);
  EXPECT_TRUE(SamePoints(plines[2].points, {{50, 50, 0}, {1500, 50, 0}}));
  // The third shoulder is 2 x 450 = 900 below the first, at y = -400, and y = x gives it the start
  // (-400, -400).
  EXPECT_TRUE(SamePoints(plines[3].points, {{-400, -400, 0}, {1500, -400, 0}}));

  // Parallel lines (a horizontal first segment): the shoulder starts at its own start.
  freshDrawing();
  makeStyle("HGTXT");
  reloadDraw3();
  draw(type(3, &user), "0,0\n500,0\n1500,0\nA\nB\n\n");
  plines = onLayer("LWPOLYLINE", "LEADER");
  ASSERT_EQ(plines.size(), 3u);
  EXPECT_TRUE(SamePoints(plines[2].points, {{500, -450, 0}, {1500, -450, 0}}));
}

TEST_F(Leader, ArcAndCurve) {
  draw(type(4, &user), "0,0\n500,300\n1000,0\nA\nB\n\n");
  auto plines = onLayer("LWPOLYLINE", "LEADER");
  ASSERT_EQ(plines.size(), 2u);  // the arrowhead and the arc from its base
  EXPECT_NE(polyline(plines[1])->vertex(0).bulge, 0);
  auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].horizontal, 0);
  // The text stands at the picked end without the gap of 90, and the second line is 500 lower
  // where the shoulder types step 450.
  EXPECT_TRUE(SamePoints({t[0].alignment, t[1].alignment}, {{1000, 0, 0}, {1000, -500, 0}}));

  freshDrawing();
  makeStyle("HGTXT");
  reloadDraw3();
  draw(type(5, &user), "0,0\n1000,500\nA\n\n");
  std::size_t splines = 0;
  for (const Shape& s : shapes("POLYLINE")) {
    const auto* p = dynamic_cast<const host::db::Polyline*>(host.db().peek(s.id));
    if (p && (p->flags() & host::db::Polyline::kSplineFit)) ++splines;
  }
  EXPECT_EQ(splines, 1u);
  t = texts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_TRUE(SamePoints({t[0].alignment}, {{1000, 500, 0}}));
}

TEST_F(Leader, SeveralMarksWithOneLeader) {
  draw(type(6, &user, mark(5)), "0,0\n300,0\n600,0\n\n300,800\n1300,800\nA\n\n");
  EXPECT_EQ(onLayer("CIRCLE", "LEADER").size(), 3u);
  // Two crossing lines per mark, and two more for the leader the three marks share.
  EXPECT_EQ(onLayer("LINE", "LEADER").size(), 3u * 2u + 2u);
  auto t = texts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_TRUE(SamePoints({t[0].alignment}, {{1390, 800, 0}}));

  // Type 7: shoulders joined to the line from the last mark through the bend.
  freshDrawing();
  makeStyle("HGTXT");
  reloadDraw3();
  draw(type(7, &user, mark(9)), "0,0\n\n0,900\n1000,900\nA\nB\n\n");
  auto plines = onLayer("LWPOLYLINE", "LEADER");
  ASSERT_EQ(plines.size(), 2u);
  EXPECT_TRUE(SamePoints(plines[1].points, {{0, 450, 0}, {1000, 450, 0}}));
}

TEST_F(Leader, LibraryPhraseAsATextLine) {
  install.writeFile("Info/LTLIB.DAT",
                    host::os::padField("THK24 복층유리", 51) + "L  3  HGTXT     \n");
  // Both steps can be queued at once: the leader dialog has closed before the answer d opens the
  // library from the text prompt.
  user.then("leader", [](DclDialog& d) { d.click("accept"); });
  user.then("ltlib", [](DclDialog& d) { d.click("run_data"); });
  std::string out = play("LeaderDraw\n0,0\n500,500\n1500,500\nd\n\n");
  auto t = texts();
  ASSERT_EQ(t.size(), 1u) << out;
  EXPECT_EQ(t[0].text, "THK24 복층유리");
  // 51 + 3 + 3 + 10 columns and the line end make 68 bytes: taking a phrase writes the library
  // back at its old length.
  EXPECT_EQ(install.readFile("Info/LTLIB.DAT").size(), 68u);
}

TEST_F(Leader, MissingDialogFileDrawsNothing) {
  std::filesystem::remove(install.lisp() / "LEADER.DCL");
  setString("CLAYER", "0");
  run("osmode\n33\n");
  // No step is queued: the command has to name the file and stop, with the layer and the snap
  // modes as they were.
  std::string out = play("LeaderDraw\n");
  EXPECT_NE(out.find("'LEADER.DCL'"), std::string::npos) << out;
  EXPECT_TRUE(user.shown.empty());
  EXPECT_TRUE(shapes().empty());
  EXPECT_EQ(sysString("CLAYER"), "0");
  EXPECT_EQ(sysInt("OSMODE"), 33);
}

}  // namespace
}  // namespace draw3test
