// bkin: library blocks inserted by point with each mode's scale and rotation, the "-e" blocks
// of the etc folder and door or window openings placed by two points.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "main/tests/main_fixture.h"

namespace qvtest {
namespace {

class LibraryBlockInsertTest : public MainModuleTest {
 protected:
  void SetUp() override {
    MainModuleTest::SetUp();
    for (const char* file : {"DOOR/door-1.dxf", "DOOR/2p-d101.dxf", "DOOR/2P-D305.dxf",
                             "etc/door-e1.dxf", "DOOR/door-e.dxf", "SYMBOL/2p-s105.dxf"})
      writeBlockDrawing(install.libr() / file);
  }
};

TEST_F(LibraryBlockInsertTest, PointModesTakeTheirScaleAndRotation) {
  // The answers follow the mode: 1 asks for the point alone, 2 adds a rotation, 3 a scale, and 5 a
  // scale and then a rotation. A scale answered with 0 is expected to give 1.
  struct Case {
    const char* call;
    const char* answers;
    const char* block;
    double scale, rotationDegrees;
  } cases[] = {
      {"(bkin \"DOOR\" \"door-1.dwg\" 1 \"C07\")", "10,20\n", "door-1", 1, 0},
      {"(bkin \"DOOR\" \"door-1.dwg\" 2 \"C07\")", "10,20\n45\n", "door-1", 1, 45},
      {"(bkin \"DOOR\" \"door-1.dwg\" 3 \"C07\")", "10,20\n2\n", "door-1", 2, 0},
      {"(bkin \"DOOR\" \"door-1.dwg\" 5 \"C07\")", "10,20\n3\n90\n", "door-1", 3, 90},
      {"(bkin \"DOOR\" \"door-1.dwg\" 5 \"C07\")", "10,20\n0\n0\n", "door-1", 1, 0},
      {"(bkin \"DOOR\" \"door-e1.dwg\" 1 \"C07\")", "10,20\n", "door-e1", 1, 0},
      {"(bkin \"DOOR\" \"door-e.dwg\" 1 \"C07\")", "10,20\n", "door-e", 1, 0},
  };
  for (const Case& c : cases) {
    // Inserts of earlier cases stay in the drawing, so each case is measured by growth of one and
    // read from the back of the list.
    std::size_t before = inserts().size();
    run(std::string(c.call) + "\n" + c.answers);
    std::vector<Insert> now = inserts();
    ASSERT_EQ(now.size(), before + 1) << c.call;
    const Insert& made = now.back();
    EXPECT_EQ(made.block, c.block) << c.call;
    EXPECT_EQ(made.layer, "DOOR") << c.call;
    EXPECT_EQ(made.at, host::geom::Point3d(10, 20, 0)) << c.call;
    EXPECT_DOUBLE_EQ(made.scale, c.scale) << c.call;
    // Answers are in degrees and the stored rotation in radians: 45 becomes about 0.7854.
    EXPECT_NEAR(made.rotation, c.rotationDegrees * std::numbers::pi / 180, 1e-9) << c.call;
  }
}

TEST_F(LibraryBlockInsertTest, EnterAtTheScalePromptTakesTheShownScale) {
  run("ltscale\n50\n");
  // The empty line after the point accepts the offered scale, which is the LTSCALE of 50 set
  // above; 30 is then the rotation, pi/6.
  std::string out = run("(bkin \"DOOR\" \"door-1.dwg\" 10 \"C07\")\n10,20\n\n30\n");
  EXPECT_NE(out.find("축척 <50>: "), std::string::npos) << out;
  ASSERT_EQ(inserts().size(), 1u);
  EXPECT_DOUBLE_EQ(inserts()[0].scale, 50);
  EXPECT_NEAR(inserts()[0].rotation, std::numbers::pi / 6, 1e-9);
  EXPECT_DOUBLE_EQ(sysReal("LTSCALE"), 50);
}

TEST_F(LibraryBlockInsertTest, CancelledPointInsertsNothingAndRestoresTheVariables) {
  // A known value is set first, so that the last check can tell whether OSMODE came back after the
  // cancelled prompt.
  run("osmode\n5\n");
  host.lisp("(bkin \"DOOR\" \"door-1.dwg\" 1 \"C07\")");  // no answer: the prompt ends
  EXPECT_TRUE(inserts().empty());
  EXPECT_EQ(host.session().sysvars().getShort(&doc(), "OSMODE"), 5);
}

TEST_F(LibraryBlockInsertTest, OpeningsArePlacedByTheirTwoPoints) {
  // The insert sits on the first point and turns towards the second: from 5,5 straight up to 5,105
  // is 90 degrees.
  run("(bkin \"DOOR\" \"2p-d101.dwg\" 0 \"C07\")\n5,5\n5,105\n");
  // The D305 door is placed in the middle of its two points.
  run("(bkin \"door\" \"2P-D305.dwg\" 0 \"C07\")\n0,0\n100,0\n");
  std::vector<Insert> made = inserts();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].at, host::geom::Point3d(5, 5, 0));
  EXPECT_NEAR(made[0].rotation, std::numbers::pi / 2, 1e-9);
  EXPECT_EQ(made[1].block, "2P-D305");
  // Halfway between 0 and 100, unlike the first door, which stays on its first point.
  EXPECT_NEAR(made[1].at.x, 50, 1e-9);
  EXPECT_NEAR(made[1].rotation, 0, 1e-9);
}

TEST_F(LibraryBlockInsertTest, SpecialSymbolsOfModeFourGoOnTheCodesLayer) {
  // Another code's layer is set beforehand, so ending on DOOR shows that the C07 in the call
  // decides.
  run("(setlayer \"C21\")\n");
  run("(bkin \"SYMBOL\" \"2p-s105.dwg\" 4 \"C07\")\n10,20\n\n0\n");
  ASSERT_EQ(inserts().size(), 1u);
  EXPECT_EQ(inserts()[0].layer, "DOOR");
  EXPECT_EQ(host.session().sysvars().getShort(&doc(), "ATTDIA"), 1);
}

}  // namespace
}  // namespace qvtest
