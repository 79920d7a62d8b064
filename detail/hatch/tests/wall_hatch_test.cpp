// The wall hatch command: type presets, the dialog's widths and locations, the bands across
// the path for each margin, corners at turns, the three hatch kinds and the refusals.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "detail/hatch/hatch_commands.h"
#include "detail/hatch/tests/hatch_fixture.h"
#include "detail/hatch/wall_hatch.h"

namespace hatchtest {
namespace {

using host::ui::DclDialog;

// The lowest and highest Y of a hatch's loop.
std::pair<double, double> bandSpan(host::db::ObjectId hatch) {
  double lo = 1e300, hi = -1e300;
  for (const Point3d& p : HatchLoop(hatch)) {
    lo = std::min(lo, p.y);
    hi = std::max(hi, p.y);
  }
  return {lo, hi};
}

class WallHatch : public HatchTest {
 protected:
  // The main dialog after picking type t (and kind radio k when given) in the type dialog.
  static std::string type(int t, const char* kind = nullptr, const std::string& more = "") {
    std::string s = "#dialog wallhat\n#click whd_type\n#dialog wall_hatch\n";
    if (kind) s += std::string("#click ") + kind + "\n";
    return s + "#click " + std::to_string(t) + "\n#dialog wallhat\n" + more + "#click accept\n";
  }
  std::string value(const DclDialog& d, const std::string& key) {
    return draw3test::Tile(d, key).value;
  }
};

TEST_F(WallHatch, TypePresetsAndKinds) {
  setScale(50);
  struct Case {
    int type;
    const char* kind;
    const char *total, *left, *right, *angle;
    bool doubleWall;
  } cases[] = {
      {0, "whd6", "250.0000", "100.0000", "100.0000", "45.0000", true},
      {1, "whd7", "350.0000", "200.0000", "100.0000", "0.0000", true},
      {2, "whd8", "250.0000", "100.0000", "100.0000", "0.0000", true},
      {3, "whd6", "200.0000", nullptr, nullptr, "45.0000", false},
      {4, "whd7", "150.0000", nullptr, nullptr, "0.0000", false},
      {5, "whd6", "100.0000", nullptr, nullptr, "45.0000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    user.then("wallhat", [](DclDialog& d) { d.click("whd_type"); });
    user.then("wall_hatch", [&c](DclDialog& d) {
      EXPECT_EQ(d.focusKey(), "whd0");
      d.click(c.kind);
      EXPECT_EQ(SlideIn(d, "0").substr(0, 10), "QUAR4(walh");
      d.click(std::to_string(c.type));
    });
    user.then("wallhat", [&](DclDialog& d) {
      EXPECT_EQ(value(d, c.doubleWall ? "double" : "single"), "1");
      EXPECT_EQ(value(d, "total_width"), c.total);
      if (c.left) {
        EXPECT_EQ(value(d, "left_width"), c.left);
        EXPECT_EQ(value(d, "right_width"), c.right);
        EXPECT_EQ(value(d, "left_loc"), "1");
        EXPECT_EQ(value(d, "left_margin"), "Left");
      } else {
        EXPECT_FALSE(draw3test::Tile(d, "left_width").enabled);
        EXPECT_EQ(value(d, "center_loc"), "1");
        EXPECT_EQ(value(d, "left_margin"), "Center");
      }
      EXPECT_EQ(value(d, "hat_angle"), c.angle);
      EXPECT_EQ(value(d, "hat_space"), "50.0000");
      bool found = false;
      const int kind = c.kind[3] - '6';
      EXPECT_EQ(SlideIn(d, "hat_image", &found),
                qv::detail::hatch::wallTypeSlide(c.type,
                                                 static_cast<qv::detail::hatch::HatchKind>(kind)));
      EXPECT_TRUE(found);
    });
    play("WallHatchDraw\n");
  }
}

TEST_F(WallHatch, BandsLieBetweenTheFacesOfTheMargin) {
  struct Case {
    const char* name;
    std::string dialog;
    std::vector<std::pair<double, double>> bands;
  } cases[] = {
      {"double, centre", type(0, nullptr, "#click center_loc\n"), {{25, 125}, {-125, -25}}},
      {"double, left", type(0), {{-50, 50}, {-200, -100}}},
      {"double, right", type(0, nullptr, "#click right_loc\n"), {{100, 200}, {-50, 50}}},
      {"double, margin 80", type(0, nullptr, "#set left_margin 80\n"), {{-20, 80}, {-170, -70}}},
      {"single, margin 50", type(3, nullptr, "#set left_margin 50\n"), {{-150, 50}}},
      {"single, centre", type(4), {{-75, 75}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    std::string out = run(c.dialog + "WallHatchDraw\n0,0\n1000,0\n\n");
    EXPECT_NE(out.find("\n벽체 길이 = 1000.0000"), std::string::npos) << out;
    auto hatches = shapes("HATCH");
    ASSERT_EQ(hatches.size(), c.bands.size());
    for (std::size_t i = 0; i < hatches.size(); ++i) {
      const auto [lo, hi] = bandSpan(hatches[i].id);
      EXPECT_NEAR(lo, c.bands[i].first, 1e-6) << i;
      EXPECT_NEAR(hi, c.bands[i].second, 1e-6) << i;
      EXPECT_EQ(hatches[i].name, "U");
      EXPECT_EQ(hatches[i].layer, "HAT");
      EXPECT_FALSE(marked(hatches[i].id));
    }
    EXPECT_TRUE(shapes("LWPOLYLINE").empty());
  }
}

TEST_F(WallHatch, LeafWiderThanTheWallIsRefused) {
  user.then("wallhat", [&](DclDialog& d) {
    d.setValue("left_width", "80");
    EXPECT_EQ(value(d, "total_width"), "180");
    d.setValue("left_width", "120");
    EXPECT_EQ(value(d, "left_width"), "80");
    EXPECT_EQ(d.focusKey(), "left_width");
    d.setValue("right_width", "150");
    EXPECT_EQ(value(d, "right_width"), "100");
    d.setValue("hat_angle", "abc");
    EXPECT_EQ(value(d, "hat_angle"), "45.0000");
  });
  play("WallHatchDraw\n");
  EXPECT_EQ(user.messages,
            (std::vector<std::string>{"Invalid left width.", "Invalid right width."}));
}

// A single wall of 200 on its centre turning left: the corners meet, the first segment's
// provisional hatch is replaced and the total length printed.
TEST_F(WallHatch, TurnMeetsInCorners) {
  std::string out = run(type(3) + "WallHatchDraw\n0,0\n1000,0\n1000,1000\n\n");
  EXPECT_NE(out.find("\n총 벽체 길이 = 2000.0000"), std::string::npos) << out;
  auto hatches = shapes("HATCH");
  ASSERT_EQ(hatches.size(), 2u);
  EXPECT_TRUE(SamePoints(HatchLoop(hatches[0].id),
                         {{0, 100, 0}, {900, 100, 0}, {1100, -100, 0}, {0, -100, 0}}));
  EXPECT_TRUE(SamePoints(HatchLoop(hatches[1].id),
                         {{900, 100, 0}, {900, 1000, 0}, {1100, 1000, 0}, {1100, -100, 0}}));
  EXPECT_TRUE(shapes("LWPOLYLINE").empty());
}

TEST_F(WallHatch, DoubleWallTurnsRightAndAtOtherAngles) {
  // Type 0 on its left face turning right: four bands, every corner on both face lines.
  run(type(0) + "WallHatchDraw\n0,0\n1000,0\n1000,-1000\n\n");
  EXPECT_EQ(shapes("HATCH").size(), 4u);
  // A turn of 45 degrees: the corners lie on the bisector of the turn.
  freshDrawing();
  run(type(3) + "WallHatchDraw\n0,0\n1000,0\n2000,1000\n\n");
  auto hatches = shapes("HATCH");
  ASSERT_EQ(hatches.size(), 2u);
  const auto loop = HatchLoop(hatches[0].id);
  ASSERT_EQ(loop.size(), 4u);
  const double t = std::tan(M_PI / 8) * 100;  // the corner's shift along the first segment
  EXPECT_TRUE(SamePoints({loop[1], loop[2]}, {{1000 - t, 100, 0}, {1000 + t, -100, 0}}));
}

// At site coordinates the corners are where they are near the origin.
TEST_F(WallHatch, TurnAtSiteCoordinates) {
  setScale(50);
  run(type(3) + "WallHatchDraw\n100000000,50000000\n100001000,50000000\n100001000,50001000\n\n");
  auto hatches = shapes("HATCH");
  ASSERT_EQ(hatches.size(), 2u);
  EXPECT_TRUE(SamePoints(HatchLoop(hatches[0].id), {{1e8, 5e7 + 100, 0},
                                                    {1e8 + 900, 5e7 + 100, 0},
                                                    {1e8 + 1100, 5e7 - 100, 0},
                                                    {1e8, 5e7 - 100, 0}}));
}

TEST_F(WallHatch, KindsAndAngles) {
  // The third kind: a second hatch at 45 degrees on each band.
  run(type(3, "whd8") + "WallHatchDraw\n0,0\n1000,0\n1000,1000\n\n");
  auto hatches = shapes("HATCH");
  ASSERT_EQ(hatches.size(), 4u);
  // Angle 0: each band's lines square to its own segment.
  const double expected[] = {90, 45, 0, 45};
  for (std::size_t i = 0; i < 4; ++i) {
    const double a = std::fmod(hatches[i].angle + 360, 180);
    EXPECT_NEAR(a, expected[i], 1e-9) << i;
  }
}

TEST_F(WallHatch, PointOnTheLineOfTheSegmentIsAskedAgain) {
  std::string out = run(type(3) + "WallHatchDraw\n0,0\n1000,0\n2000,0\n-500,0\n1000,1000\n\n");
  EXPECT_EQ(draw2test::Occurrences(out, "\n<*ERROR*> 앞 구간과 같은 선 위의 점입니다."), 2u) << out;
  EXPECT_EQ(shapes("HATCH").size(), 2u);
}

TEST_F(WallHatch, Refusals) {
  // A margin that reads as 0 ends before any prompt.
  std::string out = run(type(3, nullptr, "#set left_margin Left\n") + "WallHatchDraw\n");
  EXPECT_NE(out.find("\nError: Invalid value in margin!"), std::string::npos) << out;
  EXPECT_EQ(out.find("시작점"), std::string::npos) << out;
  out = run(type(0, nullptr, "#set left_margin abc\n") + "WallHatchDraw\n");
  EXPECT_NE(out.find("\nError: Invalid value in margin!"), std::string::npos) << out;
  EXPECT_TRUE(shapes("HATCH").empty());
  std::filesystem::remove(install.lisp() / "whd.dcl");
  EXPECT_EQ(WallHatchDraw(), host::RTERROR);
  out = host.takeOutput();
  EXPECT_NE(out.find("\nCan't find 'WHD.DCL' file"), std::string::npos) << out;
  EXPECT_EQ(sysInt("CMDDIA"), 1);
}

}  // namespace
}  // namespace hatchtest
