// Line and entity dimensions: crossings out of order or taken where the drawn line only
// touches, the total on the wrong side or asked for two crossings, DIMSE1, DIMSE2 and DIMDLI
// left changed, a line the kind cannot measure prompted for, the fixed distance ignored and the
// direction keyword forgotten.
#include <string>

#include "dimensions/tests/dimension_fixture.h"
#include "host/db/database.h"
#include "host/editor/input_source.h"
#include "host/editor/session.h"
#include "runtime/host_calls.h"

namespace qv::dim {
namespace {

using dimtest::has;
using host::db::Dimension;
using host::geom::Point3d;

// Three upright lines at x 0, 1000 and 3000, from y 0 to 2000, are what the drawn line crosses.
// With DIMSCALE 100 and DIMDLI 8 the total lies 8 x 100 = 800 from the chain, which is where the
// expected heights come from.
class LineDimensions : public dimtest::DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    setSysReal("DIMSCALE", 100);
    setSysReal("LTSCALE", 100);
    for (double x : {0.0, 1000.0, 3000.0})
      fixtureLine("0", x, 0, x, 2000);
  }
  // Checks both halves of one rule: each dimension carries its own suppressed extension lines, and
  // the drawing's variables end as they began. The second half holds a check even when nothing was
  // drawn, so tests also call this after an empty run.
  void expectAligned() {
    for (const dimtest::Drawn& d : dimensions()) {
      EXPECT_EQ(d.type, Dimension::Type::kAligned);
      // The suppressed extension lines are the dimension's own.
      auto* dim = static_cast<const Dimension*>(host.db().peek(d.id));
      // 75 and 76 are the DXF group codes of DIMSE1 and DIMSE2. A missing override fails at the
      // assertion, before its value is read.
      for (int code : {75, 76}) {
        auto value = dim->dimVarOverride(code);
        ASSERT_TRUE(value.has_value()) << code;
        EXPECT_EQ(value->integer(), 1) << code;
      }
    }
    EXPECT_EQ(sysInt("DIMSE1"), 0);
    EXPECT_EQ(sysInt("DIMSE2"), 0);
    EXPECT_EQ(sysReal("DIMDLI"), 8);
  }
};

TEST_F(LineDimensions, CrossingsInOrderWithTheTotalOnEitherSide) {
  struct Case {
    const char* answers;
    // The chain lies at y 1000, so the total belongs at 1000 + 800 = 1800 or at 1000 - 800 = 200.
    double totalY;
  } cases[] = {
      {"\n-500,1000\n3500,1000\n\n\n", 1800},
      {"A\n3500,1000\n-500,1000\nY\n1500,0\n", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    // Erasing also takes the lines SetUp drew, so they are drawn again and each case starts from
    // the same three.
    run("erase all \n");
    for (double x : {0.0, 1000.0, 3000.0})
      fixtureLine("0", x, 0, x, 2000);
    const std::string out = run(std::string("QvDimLineDraw\n") + c.answers);
    auto drawn = dimensions();
    ASSERT_EQ(drawn.size(), 3u) << out;
    // Either direction of the chain is accepted. From the left the pieces run 0 to 1000 and 1000
    // to 3000; from the right they run 3000 to 1000 and 1000 to 0 with a rotation of 180.
    EXPECT_TRUE(has(drawn, {0, 1000, 0}, {1000, 1000, 0}, {0, 1000, 0}, 0) ||
                has(drawn, {3000, 1000, 0}, {1000, 1000, 0}, {0, 1000, 0}, 180));
    EXPECT_TRUE(has(drawn, {1000, 1000, 0}, {3000, 1000, 0}, {0, 1000, 0}, 0) ||
                has(drawn, {1000, 1000, 0}, {0, 1000, 0}, {0, 1000, 0}, 180));
    // The total is drawn after the two pieces, so it is the third dimension and measures all 3000.
    EXPECT_NEAR(drawn[2].measurement, 3000, 1e-9);
    EXPECT_NEAR(drawn[2].line.y, c.totalY, 1e-9);
    EXPECT_NEAR(drawn[2].first.y, c.totalY, 1e-9);
    expectAligned();
  }
}

TEST_F(LineDimensions, TwoCrossingsGiveOneDimensionAndNoTotal) {
  // The drawn line stops at x 2000, before the line at 3000, which leaves the crossings at 0 and
  // 1000. A total would only repeat that single dimension, so no answer for it is typed.
  const std::string out = run("QvDimLineDraw\n\n-500,1000\n2000,1000\n");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 1u) << out;
  EXPECT_TRUE(has(drawn, {0, 1000, 0}, {1000, 1000, 0}, {0, 1000, 0}, 0));
  EXPECT_EQ(out.find("합산"), std::string::npos) << out;
  expectAligned();
}

TEST_F(LineDimensions, ALineTouchedByTheWindowButNotCrossedIsLeftOut) {
  // The drawn line rises from (-500,1000) to (3500,2000): at x = 2000 it is at 1625.
  fixtureLine("0", 2000, 1700, 2000, 3000);
  const std::string out = run("QvDimLineDraw\n\n-500,1000\n3500,2000\nN\n");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 2u) << out;
  // The drawn line is 4000 across and 1000 up, 4123.1056 long. The crossings from x 0 to 3000 take
  // three quarters of it, about 3092.33, measured along the slope.
  EXPECT_NEAR(drawn[0].measurement + drawn[1].measurement, 3000 * 4123.1056 / 4000, 1e-3);
  EXPECT_NEAR(drawn[1].second.x, 3000, 1e-9);
}

TEST_F(LineDimensions, NothingCrossedWarns) {
  // Both points lie to the right of the last line at x 3000.
  const std::string out = run("QvDimLineDraw\n\n4000,0\n5000,0\n");
  EXPECT_NE(out.find("\n<*WARNING*> 생성할 치수선이 없습니다 !!"), std::string::npos) << out;
  EXPECT_TRUE(dimensions().empty());
}

TEST_F(LineDimensions, ManualChainAndItsTotalToTheLeft) {
  // After the three points the empty lines end the chain, accept the total and accept its side.
  // The chain runs to the right along y 0, so its left side is up and the total lies at y 800.
  std::string out = run("QvDimLineDraw\nM\n0,0\n1000,0\n2500,0\n\n\n\n");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 3u) << out;
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {1000, 0, 0}, {0, 0, 0}, 0));
  EXPECT_TRUE(has(drawn, {1000, 0, 0}, {2500, 0, 0}, {0, 0, 0}, 0));
  EXPECT_TRUE(has(drawn, {0, 800, 0}, {2500, 800, 0}, {0, 800, 0}, 0));
  expectAligned();
  run("erase all \n");
  // One point makes no dimension, so there is nothing to add up and no question about a total.
  out = run("QvDimLineDraw\nM\n0,0\n\n");
  EXPECT_TRUE(dimensions().empty());
  EXPECT_EQ(out.find("합산"), std::string::npos) << out;
  expectAligned();
}

TEST_F(LineDimensions, ACancelKeepsWhatWasDrawnAndTheDraftersSettings) {
  using host::editor::InputToken;
  // A value other than 0 is set so that a snap mode left switched off after the cancel would show.
  setSysInt("OSMODE", 33);
  const std::string layer = sysString("CLAYER");
  // The input is queued as tokens so that it can end with a real cancel. By then three points are
  // in, which makes two dimensions and no total.
  host::editor::QueueInput input{InputToken::typed("QvDimLineDraw"), InputToken::typed("M"),
                                 InputToken::typed("0,0"),           InputToken::typed("1000,0"),
                                 InputToken::typed("2500,0"),        InputToken::cancel()};
  host.session().pushInput(input);
  host.session().run();
  host.session().popInput();
  EXPECT_EQ(dimensions().size(), 2u);
  EXPECT_EQ(sysString("CLAYER"), layer);
  EXPECT_EQ(sysInt("OSMODE"), 33);
  EXPECT_EQ(sysInt("ORTHOMODE"), 0);
  expectAligned();
}

class EntityDimensions : public dimtest::DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    setSysReal("DIMSCALE", 100);
    fixtureLine("0", 0, 0, 3000, 0);
    fixtureLine("0", 5000, 0, 5000, 2000);
  }
};

TEST_F(EntityDimensions, UprightSkipsALevelLineWithoutAPrompt) {
  // Both lines are picked, but only one position is typed. If the level line were prompted for as
  // well, it would take 5600,500 and leave none for the upright one.
  const std::string out = run("QvDimEntityDraw\nV\n1500,0\n5000,1000\n\n5600,500\n");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 1u) << out;
  EXPECT_EQ(drawn[0].type, Dimension::Type::kRotated);
  EXPECT_TRUE(has(drawn, {5000, 0, 0}, {5000, 2000, 0}, {5600, 0, 0}, 90));
  EXPECT_EQ(qvtest::Occurrences(out, "\n위치: "), 1u) << out;
}

TEST_F(EntityDimensions, LevelAtThePositionOrAtTheFixedDistance) {
  run("QvDimEntityDraw\nH\n1500,0\n\n1500,-200\n");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {3000, 0, 0}, {0, -200, 0}, 0));
  run("erase all \n");
  // The erase removed both lines of SetUp. Only the level one is needed again.
  fixtureLine("0", 0, 0, 3000, 0);
  // With the fixed distance on, the position typed at y -200 only shows the side, and the
  // dimension line goes to -700.
  writeSettings("[MENSOR]\nFIXLENGTHMODE=1\nFIXLENGTH=700\n");
  run("QvDimEntityDraw\nH\n1500,0\n\n1500,-200\n");
  drawn = dimensions();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {3000, 0, 0}, {0, -700, 0}, 0));
}

TEST_F(EntityDimensions, AlignedOnTheSideShownAndTheKeywordRemembered) {
  run("QvDimEntityDraw\nA\n1500,0\n\n1000,500\n");
  // The empty first answer accepts the remembered A. The position is now below the line, so the
  // same line gets its dimension at y -500.
  run("QvDimEntityDraw\n\n1500,0\n\n1000,-500\n");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].type, Dimension::Type::kAligned);
  EXPECT_TRUE(has({drawn[0]}, {0, 0, 0}, {3000, 0, 0}, {0, 500, 0}, 0));
  EXPECT_TRUE(has({drawn[1]}, {0, 0, 0}, {3000, 0, 0}, {0, -500, 0}, 0));
  // V is given but no entity is picked, and the next prompt must still offer V as its default. The
  // keyword is therefore kept even when nothing is drawn.
  run("QvDimEntityDraw\nV\n\n");
  const std::string out = run("QvDimEntityDraw\n\n\n");
  EXPECT_NE(out.find("\n수평(H)/<수직(V)>/경사(A): "), std::string::npos) << out;
}

TEST_F(EntityDimensions, EnterAtThePositionStopsTheLoop) {
  // Two lines are picked and Enter answers the first position. A single prompt in the output shows
  // that the second line was not asked for.
  const std::string out = run("QvDimEntityDraw\nA\n1500,0\n5000,1000\n\n\n");
  EXPECT_TRUE(dimensions().empty()) << out;
  EXPECT_EQ(qvtest::Occurrences(out, "\n위치: "), 1u) << out;
}

}  // namespace
}  // namespace qv::dim
