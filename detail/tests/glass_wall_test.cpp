// The glass wall command: frames by spacing and by number in the three alignments, spans
// between finish lines, corners, placements and offsets, taking back and closing the path,
// the hidden layers, and the dialog's refusals.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "detail/tests/draw2_fixture.h"
#include "host/db/layer_table_record.h"
#include "host/editor/input_source.h"
#include "host/editor/session.h"
#include "rxSymbolTables.h"

namespace draw2test {
namespace {

using host::editor::InputToken;

constexpr const char* kBand = "WALL-SPACE";
constexpr const char* kFinish = "FINISH";

class GlassWall : public Draw2Test {
 protected:
  // The dialog with the given clicks, then OK.
  static std::string dialog(const std::string& clicks = "") {
    return "#dialog gwall_data\n" + clicks + "#click accept\n";
  }
  std::string draw(const std::string& clicks, const std::string& answers) {
    return run(dialog(clicks) + "GlassWallDraw\n" + answers);
  }
  // Every frame's base point, the columns of multiple inserts expanded, sorted by X then Y.
  std::vector<Point3d> frames() {
    std::vector<Point3d> out;
    for (const Shape& s : shapes("INSERT")) {
      EXPECT_EQ(s.name, "gwd_frm");
      EXPECT_EQ(s.layer, kBand);
      const double a = s.angle * M_PI / 180;
      for (int c = 0; c < s.columns; ++c)
        out.emplace_back(s.points[0].x + c * s.columnSpacing * std::cos(a),
                         s.points[0].y + c * s.columnSpacing * std::sin(a), 0);
    }
    std::sort(out.begin(), out.end(), [](const Point3d& a, const Point3d& b) {
      if (std::abs(a.x - b.x) > 1e-6) return a.x < b.x;
      return a.y < b.y - 1e-6;
    });
    return out;
  }
  std::vector<Shape> faces() { return onLayer("LINE", kBand); }
};

TEST_F(GlassWall, FramesBySpacingAndNumberInEachAlignment) {
  struct Case {
    const char* name;
    std::string clicks;
    double length;
    std::vector<Point3d> frames;
    int columns;  // of the multiple insert, 0 for none
    double spacing;
  } cases[] = {
      {"spacing, from the start",
       "#click l\n",
       3000,
       {{45, 0, 0}, {1545, 0, 0}, {2955, 0, 0}},
       2,
       1500},
      {"spacing, about the middle", "", 3000, {{45, 0, 0}, {1500, 0, 0}, {2955, 0, 0}}, 0, 0},
      {"spacing, from the end",
       "#click r\n",
       3000,
       {{45, 0, 0}, {1455, 0, 0}, {2955, 0, 0}},
       2,
       1500},
      {"number, from the start",
       "#click n1\n#click l\n",
       3000,
       {{45, 0, 0}, {772, 0, 0}, {1499, 0, 0}, {2226, 0, 0}, {2955, 0, 0}},
       4,
       727},
      {"number, about the middle",
       "#click n1\n",
       3000,
       {{45, 0, 0}, {772.5, 0, 0}, {1500, 0, 0}, {2227.5, 0, 0}, {2955, 0, 0}},
       0,
       0},
      {"exact multiple: the last column on the end frame",
       "#click l1\n#click l\n",
       3090,
       {{45, 0, 0}, {1545, 0, 0}, {3045, 0, 0}, {3045, 0, 0}},
       3,
       1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    reloadModule();
    draw(c.clicks, "0,0\n" + std::to_string(static_cast<int>(c.length)) + ",0\n\n");
    auto lines = faces();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(HasLine(lines, {0, 30, 0}, {c.length, 30, 0}));
    EXPECT_TRUE(HasLine(lines, {0, -30, 0}, {c.length, -30, 0}));
    EXPECT_TRUE(SamePoints(frames(), c.frames));
    for (const Shape& s : shapes("INSERT")) {
      EXPECT_DOUBLE_EQ(s.scale, 90);
      EXPECT_DOUBLE_EQ(s.yscale, 60);
      if (s.columns > 1) {
        EXPECT_EQ(s.columns, c.columns);
        EXPECT_DOUBLE_EQ(s.columnSpacing, c.spacing);
      }
    }
  }
}

TEST_F(GlassWall, SpansBetweenFinishLines) {
  line(kFinish, {500, -1000, 0}, {500, 1000, 0});
  line(kFinish, {2500, -1000, 0}, {2500, 1000, 0});
  line("OTHER", {1500, -1000, 0}, {1500, 1000, 0});
  circle(kFinish, {1500, 0, 0}, 100);  // no ends to cut with: passed over
  draw("#click l\n", "0,0\n3000,0\n\n");
  auto lines = faces();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(HasLine(lines, {500, 30, 0}, {2500, 30, 0}));
  EXPECT_TRUE(HasLine(lines, {500, -30, 0}, {2500, -30, 0}));
  EXPECT_TRUE(SamePoints(frames(), {{545, 0, 0}, {2045, 0, 0}, {2455, 0, 0}}));

  freshDrawing();
  for (double x : {2500.0, 500.0, 1000.0, 2000.0})
    line(kFinish, {x, -1000, 0}, {x, 1000, 0});
  draw("#click l\n", "0,0\n3000,0\n\n");
  lines = faces();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(HasLine(lines, {500, 30, 0}, {1000, 30, 0}));
  EXPECT_TRUE(HasLine(lines, {2000, -30, 0}, {2500, -30, 0}));
  for (const Shape& l : lines)
    for (const Point3d& p : l.points)
      EXPECT_TRUE(p.x >= 500 - 1e-6 && p.x <= 2500 + 1e-6) << p.x;
}

// A slanted band follows its segment: faces parallel to it, frames turned by the real angle.
TEST_F(GlassWall, SlantedSegmentKeepsTheRealAngle) {
  draw("#click l\n", "0,0\n3000,1000\n\n");
  const double a = std::atan2(1000, 3000);
  for (const Shape& s : shapes("INSERT"))
    EXPECT_NEAR(s.angle, a * 180 / M_PI, 1e-9);
  const Point3d first(45 * std::cos(a), 45 * std::sin(a), 0);
  EXPECT_TRUE(SamePoints({frames().front()}, {first}));
}

TEST_F(GlassWall, RightAngleCorners) {
  struct Case {
    const char* name;
    const char* turn;
    Point3d secondStart, secondEnd;
  } cases[] = {
      {"left turn", "3000,2000", {3000, -30, 0}, {3000, 2000, 0}},
      {"right turn", "3000,-2000", {3000, 30, 0}, {3000, -2000, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    draw("", std::string("0,0\n3000,0\n") + c.turn + "\n\n");
    auto lines = faces();
    ASSERT_EQ(lines.size(), 4u);
    // The first band redrawn to stop hgt/2 before the corner point.
    EXPECT_TRUE(HasLine(lines, {0, 30, 0}, {2970, 30, 0}));
    EXPECT_TRUE(HasLine(lines, {0, -30, 0}, {2970, -30, 0}));
    // The second covers the corner square.
    EXPECT_TRUE(HasLine(lines, {2970, c.secondStart.y, 0}, {2970, c.secondEnd.y, 0}));
    EXPECT_TRUE(HasLine(lines, {3030, c.secondStart.y, 0}, {3030, c.secondEnd.y, 0}));
  }
}

// Frames as rectangles (wid along the band, hgt across, centred on their base points): whether
// two of them overlap by more than a rounding (separating axes).
bool FramesOverlap(const Point3d& c1, double deg1, const Point3d& c2, double deg2, double wid,
                   double hgt) {
  const double a1 = deg1 * M_PI / 180, a2 = deg2 * M_PI / 180;
  const double axes[4][2] = {{std::cos(a1), std::sin(a1)},
                             {-std::sin(a1), std::cos(a1)},
                             {std::cos(a2), std::sin(a2)},
                             {-std::sin(a2), std::cos(a2)}};
  auto reach = [&](double a, const double* axis) {
    return wid / 2 * std::abs(std::cos(a) * axis[0] + std::sin(a) * axis[1]) +
           hgt / 2 * std::abs(-std::sin(a) * axis[0] + std::cos(a) * axis[1]);
  };
  for (const auto& axis : axes) {
    const double gap = std::abs((c2.x - c1.x) * axis[0] + (c2.y - c1.y) * axis[1]);
    if (gap >= reach(a1, axis) + reach(a2, axis) - 1e-6) return false;
  }
  return true;
}

// Distance of p from the infinite line through a and b.
double OffLine(const Point3d& p, const Point3d& a, const Point3d& b) {
  return std::abs((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / a.distanceTo(b);
}

// At any turn the first band's faces end on the second band's inner face line, the second band
// starts square at the first band's outer face end (the outer corner closed), and no frames
// overlap; at a right angle this is the corner square.
TEST_F(GlassWall, CornersJoinAtAnyAngle) {
  for (double turn : {90.0, -90.0, 45.0, -45.0, 135.0, -135.0, 30.0, -150.0}) {
    SCOPED_TRACE(turn);
    freshDrawing();
    const double t = turn * M_PI / 180;
    const Point3d end(3000 + 2000 * std::cos(t), 2000 * std::sin(t), 0);
    char second[96];
    std::snprintf(second, sizeof second, "%.17g,%.17g\n", end.x, end.y);
    draw("", std::string("0,0\n3000,0\n") + second + "\n");
    auto lines = faces();
    ASSERT_EQ(lines.size(), 4u);
    // The first band's faces start at x 0; the second band's run to its end.
    std::vector<Shape> first, next;
    for (const Shape& l : lines)
      (std::abs(l.points[0].x) < 1e-6 || std::abs(l.points[1].x) < 1e-6 ? first : next)
          .push_back(l);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(next.size(), 2u);
    auto far = [](const Shape& l) {
      return std::abs(l.points[0].x) < 1e-6 ? l.points[1] : l.points[0];
    };
    auto near = [&](const Shape& l) {
      return l.points[0].distanceTo(end) > l.points[1].distanceTo(end) ? l.points[0] : l.points[1];
    };
    // The inner side is the side turned to.
    const double innerY = turn > 0 ? 30 : -30;
    const Shape& innerNext = OffLine(Point3d(3000 - innerY * std::sin(t), innerY * std::cos(t), 0),
                                     next[0].points[0], next[0].points[1]) < 1e-6
                                 ? next[0]
                                 : next[1];
    const Shape& outerNext = &innerNext == &next[0] ? next[1] : next[0];
    for (const Shape& l : first)
      EXPECT_LT(OffLine(far(l), innerNext.points[0], innerNext.points[1]), 1e-6);
    const Shape& outerFirst = std::abs(first[0].points[0].y - innerY) < 1e-6 ? first[1] : first[0];
    EXPECT_TRUE(SamePoints({near(innerNext)}, {far(outerFirst)}));
    // Square start: the second band's start is across from its inner face's start.
    const Point3d s1 = near(innerNext), s2 = near(outerNext);
    EXPECT_NEAR((s2.x - s1.x) * std::cos(t) + (s2.y - s1.y) * std::sin(t), 0, 1e-6);
    const auto inserts = shapes("INSERT");
    for (std::size_t i = 0; i < inserts.size(); ++i)
      for (std::size_t j = i + 1; j < inserts.size(); ++j)
        EXPECT_FALSE(FramesOverlap(inserts[i].points[0], inserts[i].angle, inserts[j].points[0],
                                   inserts[j].angle, 90, 60))
            << i << " " << j;
  }
}

TEST_F(GlassWall, StraightOnJoinsWithoutACorner) {
  draw("", "0,0\n1000,0\n3000,0\n\n");
  auto lines = faces();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(HasLine(lines, {0, 30, 0}, {1000, 30, 0}));
  EXPECT_TRUE(HasLine(lines, {1000, 30, 0}, {3000, 30, 0}));
}

// A corner at the origin is a corner, not two parallel lines.
TEST_F(GlassWall, CornerAtTheOrigin) {
  draw("", "-3000,0\n0,0\n0,2000\n\n");
  auto lines = faces();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(HasLine(lines, {-3000, 30, 0}, {-30, 30, 0}));
  EXPECT_TRUE(HasLine(lines, {-30, -30, 0}, {-30, 2000, 0}));
}

TEST_F(GlassWall, PlacementsAndOffsets) {
  struct Case {
    const char* name;
    const char* clicks;
    const char* answers;  // before the start point
    double nearFace;      // signed Y of the face nearer the path
    const char* prompt;
  } cases[] = {
      {"outer, Enter keeps 300", "#click o\n", "\n", 300, "\n외부 변위값/<시작점> <300>: "},
      {"inner, Enter keeps 300", "#click i\n", "\n", -300, "\n내부 변위값/<시작점> <300>: "},
      {"outer, two points", "#click o\n", "100,100\n100,550\n", 450, nullptr},
      {"outer, typed", "#click o\n", "450\n", 450, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    reloadModule();
    const std::string out = draw(c.clicks, std::string(c.answers) + "0,0\n3000,0\n\n");
    if (c.prompt) {
      EXPECT_NE(out.find(c.prompt), std::string::npos) << out;
    }
    const double sign = c.nearFace > 0 ? 1 : -1;
    auto lines = faces();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(HasLine(lines, {0, c.nearFace, 0}, {3000, c.nearFace, 0}));
    EXPECT_TRUE(HasLine(lines, {0, c.nearFace + sign * 60, 0}, {3000, c.nearFace + sign * 60, 0}));
  }
  // The last offset is kept for the next run.
  const std::string out = draw("#click o\n", "\n0,0\n3000,0\n\n");
  EXPECT_NE(out.find("\n외부 변위값/<시작점> <450>: "), std::string::npos) << out;
}

TEST_F(GlassWall, TakingBackSegments) {
  // "U" with nothing drawn is refused; the work before the command stays.
  line("OTHER", {0, -5000, 0}, {1000, -5000, 0});
  std::string out = draw("", "0,0\nU\n3000,0\n3000,2000\nU\n3000,-2000\n\n");
  EXPECT_NE(out.find("\n<*ERROR*> 취소할 구간이 없습니다."), std::string::npos) << out;
  EXPECT_EQ(onLayer("LINE", "OTHER").size(), 1u);
  auto lines = faces();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(HasLine(lines, {0, 30, 0}, {2970, 30, 0}));
  EXPECT_TRUE(HasLine(lines, {2970, 30, 0}, {2970, -2000, 0}));

  // Each "U" goes back one segment exactly.
  freshDrawing();
  out = draw("", "0,0\n3000,0\n3000,2000\nU\nU\n0,3000\n\n");
  lines = faces();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(HasLine(lines, {-30, 0, 0}, {-30, 3000, 0}));
  EXPECT_EQ(shapes("INSERT").size(), 3u);
}

TEST_F(GlassWall, ClosingThePath) {
  draw("", "0,0\n3000,0\n3000,2000\n0,2000\nC\n");
  auto lines = faces();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_TRUE(HasLine(lines, {-30, 30, 0}, {2970, 30, 0}));
  EXPECT_TRUE(HasLine(lines, {-30, -30, 0}, {2970, -30, 0}));
  EXPECT_TRUE(HasLine(lines, {2970, -30, 0}, {2970, 1970, 0}));
  EXPECT_TRUE(HasLine(lines, {3030, 1970, 0}, {30, 1970, 0}));
  EXPECT_TRUE(HasLine(lines, {30, 2030, 0}, {30, 30, 0}));
  EXPECT_TRUE(HasLine(lines, {-30, 2030, 0}, {-30, 30, 0}));
}

// The hatch and title layers are off while the command runs and on again however it ends.
TEST_F(GlassWall, HiddenLayersComeBackOn) {
  rxMakeLayer("HAT", 9, "CONTINUOUS");
  rxMakeLayer("TIT", 3, "CONTINUOUS");
  const auto off = [this](const char* layer) {
    host::db::ObjectId id;
    EXPECT_EQ(rxGetLayerIdByName(layer, id), host::ErrorStatus::eOk);
    const auto* r = dynamic_cast<const host::db::LayerTableRecord*>(host.db().peek(id));
    return r && r->isOff();
  };
  std::string out = draw("", "0,0\n3000,0\n\n");
  EXPECT_FALSE(off("HAT"));
  EXPECT_FALSE(off("TIT"));

  host::editor::QueueInput input{InputToken::typed("GlassWallDraw"), InputToken::typed("0,0"),
                                 InputToken::cancel()};
  run(dialog());
  host.session().pushInput(input);
  host.session().run();
  host.session().popInput();
  EXPECT_FALSE(off("HAT"));
  EXPECT_FALSE(off("TIT"));

  // The current layer is left on and no question is left unanswered.
  setString("CLAYER", "HAT");
  out = draw("", "0,0\n3000,0\n\n");
  EXPECT_FALSE(off("HAT"));
  EXPECT_EQ(sysString("CLAYER"), "HAT");
  EXPECT_EQ(faces().size(), 4u);
}

TEST_F(GlassWall, DialogRefusalsAndAMissingFile) {
  // Zero width, then a number of panels that does not fit a 3000 span: the dialog again.
  std::string out =
      run("#dialog gwall_data\n#set wid 0\n#click accept\n#msgbox ok nonzero\n#set wid 90\n"
          "#click l\n#click n1\n#set len 40\n#click accept\n"
          "#msgbox ok too large\n#dialog gwall_data\n#set len 4\n#click accept\n"
          "GlassWallDraw\n0,0\n3000,0\n\n");
  EXPECT_EQ(shapes("INSERT").size(), 2u);
  // Cancelling the dialog there ends the segment and the command.
  freshDrawing();
  out =
      run("#dialog gwall_data\n#set len 40\n#click accept\n#msgbox ok too large\n"
          "#dialog gwall_data\n#click cancel\nGlassWallDraw\n0,0\n3000,0\n");
  EXPECT_TRUE(shapes("INSERT").empty());
  // A spacing below 1 is refused at OK.
  out = run(
      "#dialog gwall_data\n#set len 0\n#click accept\n#msgbox ok\n#click cancel\nGlassWallDraw\n");
  EXPECT_TRUE(shapes("INSERT").empty());

  std::filesystem::remove(install.lisp() / "wall.dcl");
  out = run("GlassWallDraw\n");
  EXPECT_NE(out.find("\n>> WALL.DCL file open failed."), std::string::npos) << out;
}

}  // namespace
}  // namespace draw2test
