// Point dimension chains: each kind's dimensions on one line and the overall one a step
// further out, refused point pairs asked again, base-line chains redrawn from a nearer point,
// the fixed distance, the remembered kind, and a cancel that keeps what was drawn.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "dimensions/dimension_settings.h"
#include "dimensions/tests/dimension_fixture.h"
#include "host/db/database.h"
#include "host/db/dimension.h"
#include "host/editor/input_source.h"
#include "host/editor/session.h"
#include "runtime/host_calls.h"

namespace qv::dim {
namespace {

using host::db::Dimension;
using host::geom::Point3d;

using dimtest::has;

// Scripts give the first two points, then the place of the dimension line, then further points. An
// empty line ends the chain, and from two dimensions on the next answer settles the overall one.
class PointChains : public dimtest::DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    setSysReal("DIMSCALE", 100);
  }
  // Hides the base version so that each test reading the dimensions also checks their type and
  // layer. The call inside must name the base class, or it would call itself.
  std::vector<dimtest::Drawn> dimensions() {
    std::vector<dimtest::Drawn> out = DimensionTest::dimensions();
    for (const dimtest::Drawn& d : out) {
      EXPECT_EQ(d.type, Dimension::Type::kRotated);
      EXPECT_EQ(d.layer, qv::dim::dimensionLayerName());
    }
    return out;
  }
};

bool same(const Point3d& a, const Point3d& b) {
  return a.distanceTo(b) < 1e-6;
}

TEST_F(PointChains, EachKindOnOneLineWithTheOverallDimensionFurtherOut) {
  // The line is placed at y 800 once, after the second point, and 2500,0 continues on it. The two
  // empty lines end the chain and accept the overall dimension, which lies another 800 out at
  // 1600.
  std::string out = run("QvDimPointDrawH\n0,0\n1000,0\n500,800\n2500,0\n\n\n");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 3u) << out;
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {1000, 0, 0}, {0, 800, 0}, 0));
  EXPECT_TRUE(has(drawn, {1000, 0, 0}, {2500, 0, 0}, {0, 800, 0}, 0));
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {2500, 0, 0}, {0, 1600, 0}, 0));
  // The definition point lies on the line at the second extension line.
  EXPECT_TRUE(same(drawn[0].line, {1000, 800, 0}));
  EXPECT_NE(out.find("\n합산을 하시겠습니까 ? <예(Y)>/아니오(N): "), std::string::npos) << out;
}

TEST_F(PointChains, VerticalChainOfOneAsksNoSum) {
  std::string out = run("QvDimPointDrawV\n0,0\n0,3000\n-700,1500\n\n");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 1u);
  // For an upright dimension it is the x of the placing point that counts, -700 here. Its y of
  // 1500 has no effect.
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {0, 3000, 0}, {-700, 0, 0}, 90));
  EXPECT_EQ(out.find("합산"), std::string::npos) << out;
}

TEST_F(PointChains, AlignedChainAlongThePoints) {
  run("QvDimPointDrawA\n0,0\n3000,4000\n-800,600\n6000,8000\n\n\n");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 3u);
  const double r = std::atan2(4.0, 3.0) * 180 / std::numbers::pi;
  EXPECT_NEAR(r, 53.1301, 1e-4);
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {3000, 4000, 0}, {-800, 600, 0}, r));
  EXPECT_TRUE(has(drawn, {3000, 4000, 0}, {6000, 8000, 0}, {-800, 600, 0}, r));
  // The points follow a 3-4-5 slope, and -800,600 lies 1000 from it at a right angle. Going 800
  // further makes 1800 along the same normal (-0.8, 0.6), which gives -1440,1080.
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {6000, 8000, 0}, {-1440, 1080, 0}, r));
  auto* overall =
      dynamic_cast<const Dimension*>(host.db().peek(host.db().modelSpaceEntities().back()));
  EXPECT_NEAR(overall->measurement(), 10000, 1e-6);
}

TEST_F(PointChains, RefusedPairsAreAskedAgain) {
  // The refused point is followed by a good one in each script. If the refused point were kept,
  // the answers after it would be taken for the wrong prompts and the count would differ.
  struct Case {
    const char* name;
    const char* command;
    std::string answers;
    const char* warning;
    std::size_t drawn;
  };
  const Case cases[] = {
      {"H straight up", "QvDimPointDrawH", "0,0\n0,1000\n1,1000\n500,500\n\n",
       "\n<*WARNING*> 두점의 각도가 수직입니다.현재 모드는 [수평 치수선]입니다.", 1},
      {"V level", "QvDimPointDrawV", "0,0\n1000,0\n1000,1\n500,500\n\n",
       "\n<*WARNING*> 두점의 각도가 수평입니다.현재 모드는 [수직 치수선]입니다.", 1},
      {"the same point", "QvDimPointDrawA", "0,0\n0,0\n1000,0\n500,500\n\n",
       "\n<*WARNING*> 찍은점이 일치합니다.", 1},
      {"H in the chain", "QvDimPointDrawH", "0,0\n1000,0\n500,500\n1000,700\n2000,0\n\nN\n",
       "\n<*WARNING*> 두점의 각도가 수직입니다.현재 모드는 [수평 치수선]입니다.", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run("erase all \n");
    const std::string out = run(std::string(c.command) + "\n" + c.answers);
    EXPECT_NE(out.find(c.warning), std::string::npos) << out;
    EXPECT_EQ(dimensions().size(), c.drawn) << out;
  }
}

TEST_F(PointChains, BaseLineRedrawnFromANearerPoint) {
  writeSettings("[MENSOR]\nBASEDRAW=1\n");
  // The points lie at y 0, -200 and 300 and the line at 1000, so the last point is the nearest.
  // Both dimensions must then start at y 300, and the one already drawn is replaced, which keeps
  // the count at two.
  run("QvDimPointDrawH\n0,0\n1000,-200\n500,1000\n2000,300\n\nN\n");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_TRUE(has(drawn, {0, 300, 0}, {1000, 300, 0}, {0, 1000, 0}, 0));
  EXPECT_TRUE(has(drawn, {1000, 300, 0}, {2000, 300, 0}, {0, 1000, 0}, 0));
}

TEST_F(PointChains, FixedDistanceFromThePoints) {
  // The distance of 10 is used as it stands: the line lies at y 10, neither at the typed 700 nor
  // at 10 times DIMSCALE.
  writeSettings("[MENSOR]\nFIXLENGTHMODE=1\nFIXLENGTH=10\n");
  run("QvDimPointDrawH\n0,0\n1000,0\n500,700\n\n");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {1000, 0, 0}, {0, 10, 0}, 0));
}

TEST_F(PointChains, ModeZeroRemembersItsKindFromAlignedAtFirst) {
  std::string out = run("QvDimPointDraw\n\n0,0\n1000,1000\n0,1000\n\n");
  EXPECT_NE(out.find("\n수평(H)/수직(V)/<경사(A)>: "), std::string::npos) << out;
  ASSERT_EQ(dimensions().size(), 1u);
  EXPECT_NEAR(dimensions()[0].rotationDegrees, 45, 1e-9);
  // Names V once so that the next run can accept it with Enter. There the points rise at about
  // 71.6 degrees, so a rotation of 90 can only come from the remembered kind.
  out = run("QvDimPointDraw\nV\n0,0\n1000,1000\n-500,0\n\n");
  out = run("QvDimPointDraw\n\n0,0\n1000,3000\n-500,0\n\n");
  EXPECT_NE(out.find("\n수평(H)/<수직(V)>/경사(A): "), std::string::npos) << out;
  EXPECT_NEAR(dimensions().back().rotationDegrees, 90, 1e-9);
}

TEST_F(PointChains, CancelKeepsWhatWasDrawnWithoutTheOverall) {
  using host::editor::InputToken;
  setSysInt("OSMODE", 33);
  const std::string layer = sysString("CLAYER");
  // The cancel arrives where a further point is awaited, with two dimensions already drawn. The
  // overall one would have been a third.
  host::editor::QueueInput input{InputToken::typed("QvDimPointDrawH"), InputToken::typed("0,0"),
                                 InputToken::typed("1000,0"),          InputToken::typed("500,800"),
                                 InputToken::typed("2500,0"),          InputToken::cancel()};
  host.session().pushInput(input);
  host.session().run();
  host.session().popInput();
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_TRUE(has(drawn, {1000, 0, 0}, {2500, 0, 0}, {0, 800, 0}, 0));
  EXPECT_EQ(sysString("CLAYER"), layer);
  EXPECT_EQ(sysInt("OSMODE"), 33);
}

}  // namespace
}  // namespace qv::dim
