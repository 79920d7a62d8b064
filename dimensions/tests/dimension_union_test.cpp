// The union tool: a chain must become one overall dimension showing its measured length,
// overlapping or separate dimensions must stay apart, the survivor must be the one with more
// lines in its picture and keep its own variables, and each kind is read as itself.
#include <string>

#include "dimensions/dimension_makers.h"
#include "dimensions/dimension_union.h"
#include "dimensions/tests/dimension_fixture.h"
#include "host/db/database.h"
#include "runtime/host_calls.h"

namespace qv::dim {
namespace {

using dimtest::has;
using host::db::Dimension;
using host::geom::Point3d;

// Runs the QvDimUnion command on dimensions made directly by the maker functions and compares what
// is left in the drawing. Each test builds its dimensions, feeds the command a script in which
// "all" selects them and an empty line ends the selection, then reads back ids, points, texts and
// picture lines. SetUp sets the scale and runs a dimension command before a test makes its first
// dimension.
class DimensionUnion : public dimtest::DimensionTest {
 public:
  void SetUp() override {
    DimensionTest::SetUp();
    setSysReal("DIMSCALE", 100);
    run(dimtest::kDimensionCommand);
  }
  // The measured points lie on y = 0 and the dimension line passes through (x2, y), so calls with
  // the same y share one dimension line.
  ObjectId rotated(double x1, double x2, double y = 500) {
    return MakeRotatedDim({x1, 0, 0}, {x2, 0, 0}, {x2, y, 0}, 0);
  }
  // The cast is unchecked and the result is dereferenced, so the id must be that of an existing
  // dimension.
  const Dimension& dim(ObjectId id) { return *static_cast<const Dimension*>(host.db().peek(id)); }
  int pictureLines(ObjectId id) {
    // Starts at -1 so that a count never written cannot pass for an empty picture.
    int count = -1;
    EXPECT_TRUE(CountBlockLines(dim(id).dimBlock(), count));
    return count;
  }
};

TEST_F(DimensionUnion, AChainBecomesOneDimensionShowingItsLength) {
  rotated(0, 1000);
  const ObjectId middle = rotated(1000, 2500);
  rotated(2500, 3000);
  Dimension* d = nullptr;
  ASSERT_EQ(host.db().open(d, middle, host::db::OpenMode::kForWrite), host::ErrorStatus::eOk);
  // The typed text hides the measurement; the union must drop it, or the result would show "EQ"
  // instead of its new length.
  d->setTextOverride("EQ");
  d->close();
  const std::string out = run("QvDimUnion\nall\n\n");
  EXPECT_NE(out.find("\n>> Dimension Union..."), std::string::npos) << out;
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 1u) << out;
  // The spans 1000 + 1500 + 500 give one of 3000, still on the dimension line at y = 500.
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {3000, 0, 0}, {0, 500, 0}, 0)) << out;
  EXPECT_EQ(dim(drawn[0].id).textOverride(), "");
  EXPECT_EQ(dim(drawn[0].id).measurementText(), "3,000");
}

TEST_F(DimensionUnion, OverlappingSeparateOrSingleDimensionsStay) {
  struct Case {
    const char* name;
    void (*make)(DimensionUnion&);
  } cases[] = {
      {"overlapping on one side",
       [](DimensionUnion& t) {
         t.rotated(0, 1000);
         // Both start at x = 0 and run the same way, so they share a point but overlap up to 400
         // instead of following each other.
         t.rotated(0, 400, 900);
       }},
      {"apart",
       [](DimensionUnion& t) {
         t.rotated(0, 1000);
         t.rotated(2000, 3000);
       }},
      {"one", [](DimensionUnion& t) { t.rotated(0, 1000); }},
      {"radial and linear",
       [](DimensionUnion& t) {
         t.rotated(0, 1000);
         MakeRadialDim({1000, 0, 0}, {1500, 0, 0}, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one drawing, so the dimensions of the case before must go first.
    run("erase all \n");
    c.make(*this);
    const auto before = dimensions();
    const std::string out = run("QvDimUnion\nall\n\n");
    const auto after = dimensions();
    ASSERT_EQ(after.size(), before.size()) << out;
    for (std::size_t k = 0; k < after.size(); ++k) {
      // Comparing ids as well as points catches a dimension that was replaced by an equal one.
      EXPECT_EQ(after[k].id, before[k].id);
      EXPECT_EQ(after[k].first, before[k].first);
      EXPECT_EQ(after[k].second, before[k].second);
    }
  }
}

TEST_F(DimensionUnion, TheDimensionWithMoreLinesSurvivesWithItsOwnVariables) {
  // A line dimension's extension lines are suppressed on it alone.
  setSysInt("DIMSE1", 1);
  setSysInt("DIMSE2", 1);
  const ObjectId line = MakeAlignedDim({0, 0, 0}, {1000, 1000, 0}, {1000, 1000, 0});
  // Put back before the second dimension is made, so that its picture keeps both extension lines.
  setSysInt("DIMSE1", 0);
  setSysInt("DIMSE2", 0);
  const ObjectId entity = MakeAlignedDim({1000, 1000, 0}, {2000, 2000, 0}, {1000, 2000, 0});
  // The survivor is chosen by line count, so the test proves nothing unless the counts differ this
  // way round.
  ASSERT_LT(pictureLines(line), pictureLines(entity));
  const int entityLines = pictureLines(entity);
  const std::string out = run("QvDimUnion\nall\n\n");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 1u) << out;
  EXPECT_EQ(drawn[0].id, entity);
  EXPECT_EQ(drawn[0].first, Point3d(2000, 2000, 0));
  EXPECT_EQ(drawn[0].second, Point3d(0, 0, 0));
  EXPECT_EQ(pictureLines(entity), entityLines);
  // Code 75 is DIMSE1 in DXF; having no such override passes as well as having one that is not 1.
  EXPECT_FALSE(dim(entity).dimVarOverride(75).has_value() &&
               dim(entity).dimVarOverride(75)->integer() == 1);
}

TEST_F(DimensionUnion, ARotatedAndAnAlignedDimensionJoin) {
  // Measured along x with its line at y = 500, it lines up with the rotated dimension that
  // follows.
  const ObjectId aligned = MakeAlignedDim({0, 0, 0}, {1000, 0, 0}, {1000, 500, 0});
  rotated(1000, 3000);
  const std::string out = run("QvDimUnion\nall\n\n");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 1u) << out;
  EXPECT_EQ(drawn[0].id, aligned);
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {3000, 0, 0}, {0, 500, 0}, 0));
}

TEST_F(DimensionUnion, ACancelledSelectionChangesNothing) {
  rotated(0, 1000);
  rotated(1000, 2000);
  run("QvDimUnion\n#break\n");
  EXPECT_EQ(dimensions().size(), 2u);
}

}  // namespace
}  // namespace qv::dim
