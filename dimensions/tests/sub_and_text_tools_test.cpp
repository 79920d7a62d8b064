// Sub dimensions and the text tools: a sub chain on the wrong side or off the reference's step,
// a reference that is no dimension taken, DIMDLI left at 0, texts not given to every selected
// dimension or not taken back, a crossing that takes a dimension it does not meet, and texts not
// put home.
#include <cmath>
#include <numbers>
#include <string>

#include "dimensions/dimension_makers.h"
#include "dimensions/tests/dimension_fixture.h"
#include "host/db/database.h"
#include "runtime/host_calls.h"

namespace qv::dim {
namespace {

using dimtest::has;
using host::db::Dimension;
using host::geom::Point3d;

class SubDimensions : public dimtest::DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    setSysReal("DIMSCALE", 100);
    run("QvDimPointDrawH\n0,0\n6000,0\n3000,1500\n\n");
    ASSERT_EQ(dimensions().size(), 1u);
    reference = dimensions()[0];
  }
  dimtest::Drawn reference{};
};

TEST_F(SubDimensions, BelowAndAboveTheReferenceByOneStep) {
  struct Case {
    const char* side;
    const char* banner;
    double y;
  } cases[] = {
      {"", "\n아래쪽 치수선 그리기 ...", 700},
      {"D", "\n아래쪽 치수선 그리기 ...", 700},
      {"U", "\n위쪽 치수선 그리기...", 2300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    const std::string out =
        run(std::string("QvDimSubDraw\n") + c.side + "\n0,0\n2000,0\n3000,1500\n6000,0\n\n");
    auto drawn = dimensions();
    ASSERT_EQ(drawn.size(), 3u) << out;
    EXPECT_NE(out.find(c.banner), std::string::npos) << out;
    EXPECT_TRUE(has(drawn, {0, 0, 0}, {2000, 0, 0}, {0, c.y, 0}, 0));
    EXPECT_TRUE(has(drawn, {2000, 0, 0}, {6000, 0, 0}, {0, c.y, 0}, 0));
    // The reference is as it was, and DIMDLI as before the tool.
    EXPECT_TRUE(has({drawn[0]}, reference.first, reference.second, reference.line, 0));
    EXPECT_EQ(sysReal("DIMDLI"), 8);
    for (std::size_t i = 1; i < drawn.size(); ++i)
      run("erase " + std::to_string(drawn[i].second.x / 2) + "," + std::to_string(c.y) + "\n\n");
    ASSERT_EQ(dimensions().size(), 1u);
  }
}

TEST_F(SubDimensions, AReferenceThatIsNoDimensionIsAskedAgain) {
  fixtureLine("0", 0, -3000, 6000, -3000);
  const std::string out = run("QvDimSubDraw\n\n0,0\n2000,0\n3000,-3000\n3000,1500\n\n");
  EXPECT_NE(out.find("\n<*ERROR*> 치수선을 선택해야 합니다.\n기준 치수선 선택: "),
            std::string::npos)
      << out;
  EXPECT_EQ(dimensions().size(), 2u);
  // A pick of nothing ends the tool, DIMDLI put back.
  run("QvDimSubDraw\n\n0,0\n2000,0\n3000,-9000\n");
  EXPECT_EQ(dimensions().size(), 2u);
  EXPECT_EQ(sysReal("DIMDLI"), 8);
}

class TextTools : public dimtest::DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    setSysReal("DIMSCALE", 100);
    run("QvDimPointDrawH\n0,0\n1000,0\n500,800\n2500,0\n\nN\n");
    run("QvDimPointDrawV\n5000,0\n5000,3000\n4000,0\n\n");
    ASSERT_EQ(dimensions().size(), 3u);
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const dimtest::Drawn& d : dimensions())
      out.push_back(static_cast<const Dimension*>(host.db().peek(d.id))->textOverride());
    return out;
  }
  const Dimension& dimension(int i) {
    return *static_cast<const Dimension*>(host.db().peek(dimensions()[std::size_t(i)].id));
  }
};

TEST_F(TextTools, ANewTextForEveryDimensionAndTheMeasuredValuesBack) {
  std::string out = run("QvDimTextChange\nall\n\n\nEQ 3\n");
  EXPECT_NE(out.find("\n치수선 복구(R)/<새 글(N)>: "), std::string::npos) << out;
  EXPECT_EQ(texts(), (std::vector<std::string>{"EQ 3", "EQ 3", "EQ 3"})) << out;
  EXPECT_EQ(dimension(0).measurementText(), "EQ 3");
  run("QvDimTextChange\nall\n\nR\n");
  EXPECT_EQ(texts(), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(dimension(0).measurementText(), "1,000");
  run("QvDimTextChange\nall\n\nN\nEQ\n");
  out = run("QvDimTextChange\nall\n\nN\n\n");
  EXPECT_EQ(texts(), (std::vector<std::string>{"", "", ""})) << out;
}

TEST_F(TextTools, ACrossingTakesTheDimensionsItMeetsNotThoseAroundIt) {
  // The first window lies inside the second dimension's lines and meets none of them; the
  // second meets the vertical dimension's line.
  const std::string out =
      run("QvDimTextChange\nc\n1200,300\n2300,400\nc\n3900,100\n4100,200\n\n\nEQ\n");
  EXPECT_EQ(texts(), (std::vector<std::string>{"", "", "EQ"})) << out;
  // Alone, it takes nothing and ends the command.
  EXPECT_EQ(run("QvDimTextChange\nc\n1200,300\n2300,400\n\n").find("새 글"), std::string::npos);
}

TEST_F(TextTools, ASelectionOfOtherEntitiesEndsTheCommand) {
  run("erase all \n");
  fixtureLine("0", 0, 0, 1000, 0);
  const std::string out = run("QvDimTextChange\nall\n\n");
  EXPECT_EQ(out.find("새 글"), std::string::npos) << out;
}

TEST_F(TextTools, TheHostMovesATextAndHomePutsItBackLevel) {
  const Point3d home = dimension(2).textPosition();
  std::string out = run("QvDimTextMove\n4000,1500\n3000,3000\n");
  EXPECT_NE(out.find("\n>> Dimension Text Move..."), std::string::npos) << out;
  EXPECT_EQ(dimension(2).textPosition(), Point3d(3000, 3000, 0)) << out;
  run("dimtedit\n4000,1500\nA\n30\n");
  EXPECT_NEAR(dimension(2).textRotation(), std::numbers::pi / 6, 1e-12);
  // Enter at the selection changes nothing.
  run("QvDimHome\n\n");
  EXPECT_EQ(dimension(2).textPosition(), Point3d(3000, 3000, 0));
  out = run("QvDimHome\nall\n\n");
  EXPECT_NE(out.find("\n>> Dimension Text Home..."), std::string::npos) << out;
  EXPECT_EQ(dimension(2).textRotation(), 0);
  EXPECT_EQ(dimension(2).flags() & Dimension::kUserTextPosition, 0);
  EXPECT_LT(dimension(2).textPosition().distanceTo(home), 1e-9);
}

}  // namespace
}  // namespace qv::dim
