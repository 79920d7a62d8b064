// Each wall type group must draw its line positions in the order faces, inner lines, finish
// lines, on the layers of the three settings, with the auto-scale mark on finish lines, and
// leave out a position without points.
#include <string>
#include <vector>

#include "host/db/entity_data.h"
#include "legacy/tests/wall_engine_fixture.h"

namespace legacytest {
namespace {

class WallSegmentLines : public WallEngineTest {};

TEST_F(WallSegmentLines, EachTypeGroupDrawsItsPositionsInOrder) {
  // Positions 2 and 7 are the faces, 3 to 6 the inner lines, 1 and 8 the finish lines. In these
  // rows, adding 9 to a type adds position 1, adding 18 adds 8 and adding 27 adds both: type 0
  // draws 2, 7, 5, 6 and type 27 draws 2, 7, 5, 6, 1, 8.
  const struct {
    int type;
    std::vector<int> positions;
  } cases[] = {
      {0, {2, 7, 5, 6}},        {1, {2, 7, 4, 5}},     {5, {2, 7}},
      {9, {2, 7, 5, 6, 1}},     {10, {2, 7, 4, 5, 1}}, {13, {2, 7, 1}},
      {18, {2, 7, 5, 6, 8}},    {22, {2, 7, 8}},       {27, {2, 7, 5, 6, 1, 8}},
      {28, {2, 7, 4, 5, 1, 8}}, {31, {2, 7, 1, 8}},    {36, {2, 7, 3, 4, 5, 6, 1, 8}},
  };
  qv::legacy::WallEngineState& e = qv::legacy::wallEngine();
  for (const auto& c : cases) {
    qv::legacy::wfdSettings().standardWall = static_cast<std::uint16_t>(c.type);
    // Without the reset, the lines of the case before would still be in the list and be counted
    // for this one.
    e.FirstSegLines.reset();
    // All eight positions get points, so a line that is left out is left out by the type. Each has
    // its own height, y = 1020 for position 2, so a line drawn from another position's points
    // fails the comparison.
    for (int k = 1; k <= 8; ++k) {
      e.LineStartA[k] = Point3d(1000, 1000 + 10 * k, 0);
      e.LineEndA[k] = Point3d(2000, 1000 + 10 * k, 0);
    }
    qv::legacy::DrawSegmentLines(1);
    std::vector<int> drawn;
    for (const qv::legacy::LineNode& n : qv::legacy::linesOf(e.FirstSegLines)) {
      drawn.push_back(n.position);
      const qvtest::Seg s = lineOf(e.FirstSegLines, n.position);
      const char* layer = n.position == 1 || n.position == 8   ? "FINISH"
                          : n.position == 2 || n.position == 7 ? "WAL"
                                                               : "WALL-SPACE";
      EXPECT_EQ(s.layer, layer) << c.type << " " << n.position;
      expectLine(s, *e.LineStartA[n.position], *e.LineEndA[n.position], "drawn line");
      host::db::TypedValues data;
      ASSERT_EQ(host::db::entget(n.ename, data, {"ASC_FINISH"}), host::ErrorStatus::eOk);
      const host::db::TypedValue* mark = host::db::findGroup(data, 1000);
      // A null mark counts as no mark, so the check fails both for a finish line without it and
      // for a face or inner line that has it.
      EXPECT_EQ(mark && mark->str() == "AUTOSCALE", n.position == 1 || n.position == 8)
          << c.type << " " << n.position;
    }
    // Comparing the whole vectors checks the order as well as the set.
    EXPECT_EQ(drawn, c.positions) << c.type;
  }
}

TEST_F(WallSegmentLines, APositionWithoutPointsOrAboveTheTableIsNotDrawn) {
  qv::legacy::WallEngineState& e = qv::legacy::wallEngine();
  qv::legacy::ClearSegmentPoints();
  e.LineStartB[2] = Point3d(-1000, -1000, 0);  // set, below the origin
  e.LineEndB[2] = Point3d(-2000, -1000, 0);
  e.LineStartB[7] = Point3d(1000, 1000, 0);  // one point only
  // Argument 2 draws the B points into LastSegLines, as argument 1 draws the A points into
  // FirstSegLines.
  qv::legacy::DrawSegmentLines(2);
  ASSERT_EQ(qv::legacy::linesOf(e.LastSegLines).size(), 1u);
  EXPECT_EQ(e.LastSegLines->front().position, 2);
  EXPECT_EQ(qv::legacy::linesOf(e.FirstSegLines).size(), 0u);

  // One above type 36, the highest in the table of the first test. Position 7 gets both its
  // points, so only the type can keep it from being drawn.
  qv::legacy::wfdSettings().standardWall = 37;
  e.LineStartA[7] = Point3d(1000, 1000, 0);
  e.LineEndA[7] = Point3d(2000, 1000, 0);
  qv::legacy::DrawSegmentLines(1);
  EXPECT_EQ(qv::legacy::linesOf(e.FirstSegLines).size(), 0u);
}

TEST_F(WallSegmentLines, ATypeWithoutFinishNeverMakesTheFinishLayerCurrent) {
  qv::legacy::WallEngineState& e = qv::legacy::wallEngine();
  // Starting from another layer shows that the call itself made WAL current and did not put the
  // old layer back.
  setString("CLAYER", "0");
  qv::legacy::wfdSettings().standardWall = 3;
  for (int k = 1; k <= 8; ++k) {
    e.LineStartA[k] = Point3d(0, 10 * k, 0);
    e.LineEndA[k] = Point3d(100, 10 * k, 0);
  }
  qv::legacy::DrawSegmentLines(1);
  EXPECT_EQ(sysString("CLAYER"), "WAL");
  EXPECT_EQ(linesOn("FINISH").size(), 0u);
}

}  // namespace
}  // namespace legacytest
