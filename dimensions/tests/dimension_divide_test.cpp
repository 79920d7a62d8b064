// The divide tool: the chain must cover the old dimension exactly on its own line, its pieces
// measured along that line whatever the slant of the points, and a refused answer or pick must
// leave the old dimension as it was.
#include <cmath>
#include <string>

#include "dimensions/dimension_divide.h"
#include "dimensions/dimension_helpers.h"
#include "dimensions/dimension_makers.h"
#include "dimensions/tests/dimension_fixture.h"
#include "host/db/database.h"
#include "runtime/host_calls.h"

namespace qv::dim {
namespace {

using dimtest::has;
using host::db::Dimension;
using host::geom::Point3d;

class DimensionDivide : public dimtest::DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    setSysReal("DIMSCALE", 100);
    // The module's settings made the drawing's, as every command does first.
    run(dimtest::kDimensionCommand);
  }
  std::string divide(const std::string& pick, const std::string& answer) {
    return run("QvDimDivide\n" + pick + "\n" + answer + "\n");
  }
  void expectOnly(ObjectId id, const std::string& out) {
    auto drawn = dimensions();
    ASSERT_EQ(drawn.size(), 1u) << out;
    EXPECT_EQ(drawn[0].id, id) << out;
  }
};

TEST_F(DimensionDivide, AnAlignedDimensionBecomesItsChainEndingInARotatedPiece) {
  MakeAlignedDim({0, 0, 0}, {2500, 0, 0}, {2500, 500, 0});
  const std::string out = divide("1250,500", "500*4,200,300");
  EXPECT_NE(out.find("\n>> Dimension Divide..."), std::string::npos) << out;
  // The picture shows "2,500": the grouping is dropped.
  EXPECT_NE(out.find("\n분할 치수 입력 [ex)500*4,200,300] <길이 2500.0000>: "), std::string::npos)
      << out;
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 6u) << out;
  const double ends[] = {0, 500, 1000, 1500, 2000, 2200, 2500};
  for (std::size_t k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(has({drawn[k]}, {ends[k], 0, 0}, {ends[k + 1], 0, 0}, {0, 500, 0}, 0));
    EXPECT_EQ(drawn[k].type, k < 5 ? Dimension::Type::kAligned : Dimension::Type::kRotated);
  }
}

TEST_F(DimensionDivide, TheRestOfTheLengthBecomesOneMorePiece) {
  MakeRotatedDim({0, 0, 0}, {3000, 0, 0}, {0, 800, 0}, 0);
  divide("1500,800", "1000");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {1000, 0, 0}, {0, 800, 0}, 0));
  EXPECT_TRUE(has(drawn, {1000, 0, 0}, {3000, 0, 0}, {0, 800, 0}, 0));
  for (const dimtest::Drawn& d : drawn)
    EXPECT_EQ(d.type, Dimension::Type::kRotated);
}

TEST_F(DimensionDivide, PiecesMeasureAlongTheLineAndEndOnTheLineOfTheMeasuredPoints) {
  MakeRotatedDim({0, 0, 0}, {3000, 600, 0}, {3000, 1000, 0}, 0);
  divide("1500,1000", "1000*3");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {1000, 200, 0}, {0, 1000, 0}, 0));
  EXPECT_TRUE(has(drawn, {1000, 200, 0}, {2000, 400, 0}, {0, 1000, 0}, 0));
  EXPECT_TRUE(has(drawn, {2000, 400, 0}, {3000, 600, 0}, {0, 1000, 0}, 0));
  for (const dimtest::Drawn& d : drawn)
    EXPECT_NEAR(d.measurement, 1000, 1e-6);
}

TEST_F(DimensionDivide, ASlantedChainRunsFromTheSecondPointBackAndFarFromTheOrigin) {
  struct Case {
    Point3d p1, p2, line;
    const char* pick;
    Point3d firstEnd;
  } cases[] = {
      // Measured from right to left, the line below the points.
      {{3000, 0, 0}, {0, 0, 0}, {0, -600, 0}, "1500,-600", {2000, 0, 0}},
      // At 45 degrees.
      {{0, 0, 0},
       {2000, 2000, 0},
       {1646.4466094067, 2353.5533905933, 0},
       "646.4466,1353.5534",
       {707.10678118654755, 707.10678118654755, 0}},
      // At a site far from the origin.
      {{1e8, 1e8, 0},
       {1e8 + 3000, 1e8, 0},
       {1e8 + 3000, 1e8 + 700, 0},
       "100001500,100000700",
       {1e8 + 1000, 1e8, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pick);
    run("erase all \n");
    MakeAlignedDim(c.p1, c.p2, c.line);
    const std::string out = divide(c.pick, "1000");
    auto drawn = dimensions();
    ASSERT_EQ(drawn.size(), 2u) << out;
    EXPECT_TRUE(has({drawn[0]}, c.p1, c.firstEnd, c.line,
                    std::atan2(c.p2.y - c.p1.y, c.p2.x - c.p1.x) * 180 / kPi));
    // The last piece lands on the old second point itself.
    EXPECT_EQ(drawn[1].second, c.p2);
    EXPECT_EQ(drawn[1].first, drawn[0].second);
  }
}

// "2500,,500" divided as if the empty piece were a separator, and a piece of 1e-7 was drawn.
TEST_F(DimensionDivide, APieceLeftOutOrTooSmallToMeasureIsRefused) {
  const ObjectId id = MakeRotatedDim({0, 0, 0}, {3000, 0, 0}, {0, 800, 0}, 0);
  struct Case {
    const char* answer;
    const char* message;
  } cases[] = {
      {"2500,,500", "\n<*ERROR*> 잘못 입력 하였습니다."},
      {",1000", "\n<*ERROR*> 잘못 입력 하였습니다."},
      {"1000,", "\n<*ERROR*> 잘못 입력 하였습니다."},
      {"0.0000001,1000", "\n<*ERROR*> 0.0001 이하의 치수(1e-07)로는 나눌 수 없습니다."},
      {"1000,0.00005*3", "\n<*ERROR*> 0.0001 이하의 치수(5e-05)로는 나눌 수 없습니다."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const std::string out = divide("1500,800", c.answer);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    expectOnly(id, out);
  }
  // A sound answer still divides.
  const std::string out = divide("1500,800", "1000*2,500");
  EXPECT_EQ(dimensions().size(), 4u) << out;
}

TEST_F(DimensionDivide, RefusedAnswersAndPicksLeaveTheDimensionAsItWas) {
  const ObjectId id = MakeRotatedDim({0, 0, 0}, {3000, 0, 0}, {0, 800, 0}, 0);
  struct Case {
    const char* answer;
    const char* message;
  } cases[] = {
      {"1000,2500", "\n<*ERROR*> 입력값 합이 기존보다 많습니다.(3500.000000)"},
      {"500**4", "\n<*ERROR*> 잘못 입력 하였습니다."},
      {"500*", "\n<*ERROR*> 잘못 입력 하였습니다."},
      // A count the walk cannot make would erase the dimension for a shorter chain.
      {"500*2.5", "\n<*ERROR*> 잘못 입력 하였습니다."},
      {"500*0", "\n<*ERROR*> 잘못 입력 하였습니다."},
      {"0.01*1000000", "\n<*ERROR*> 잘못 입력 하였습니다."},
      // Letters are no separators, and a piece of 0 draws no dimension.
      {"1e3", "\n<*ERROR*> 잘못 입력 하였습니다."},
      {"1000,nan", "\n<*ERROR*> 잘못 입력 하였습니다."},
      {"0*5", "\n<*ERROR*> 잘못 입력 하였습니다."},
      {"1000,0.0", "\n<*ERROR*> 잘못 입력 하였습니다."},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const std::string out = divide("1500,800", c.answer);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    expectOnly(id, out);
  }
  host::db::Dimension* d = nullptr;
  ASSERT_EQ(host.db().open(d, id, host::db::OpenMode::kForWrite), host::ErrorStatus::eOk);
  d->setTextOverride("EQ");
  d->close();
  std::string out = run("QvDimDivide\n1500,800\n");
  EXPECT_NE(out.find("\n<*ERROR*> Not numeric dimension..."), std::string::npos) << out;
  EXPECT_EQ(out.find("분할 치수 입력"), std::string::npos) << out;
  expectOnly(id, out);
  // Nothing picked ends the tool.
  out = run("QvDimDivide\n9000,9000\n");
  expectOnly(id, out);
}

TEST_F(DimensionDivide, AnotherKindIsRefusedAndThePickAskedAgain) {
  MakeRadialDim({-5000, 0, 0}, {-4000, 0, 0}, 0);
  MakeRotatedDim({0, 0, 0}, {3000, 0, 0}, {0, 800, 0}, 0);
  const std::string out = run("QvDimDivide\n-4500,0\n1500,800\n1000\n");
  EXPECT_NE(out.find("\n<*ERROR*> Select linear dimension."), std::string::npos) << out;
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 3u) << out;
  EXPECT_EQ(drawn[0].type, Dimension::Type::kRadius);
  EXPECT_TRUE(has(drawn, {1000, 0, 0}, {3000, 0, 0}, {0, 800, 0}, 0));
}

}  // namespace
}  // namespace qv::dim
