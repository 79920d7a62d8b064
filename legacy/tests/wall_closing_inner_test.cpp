// At the closing corner of a run each inner line of the first and the last segment must reach
// the other segment's face opposite its own shorter face as the joint style allows, and each
// segment's inner layer must be closed by a cross line; types without an inner pair draw
// nothing.
#include <string>
#include <vector>

#include "legacy/tests/wall_engine_fixture.h"
#include "legacy/walltool/closing_inner_layers.h"
#include "runtime/layer_setup.h"

namespace legacytest {
namespace {

using qvtest::Seg;

// The first segment runs east from the corner at the origin, the last one comes south into it;
// lines already cut at their common points. Offsets: face 2 -75, lo -25, hi 25, face 7 75.
class WallClosingInner : public WallEngineTest {
 protected:
  void corner(int lo, int hi, double face2Length = 2075) {
    qv::legacy::WallEngineState& e = qv::legacy::wallEngine();
    e.FirstSegLines.reset();
    e.LastSegLines.reset();
    const struct {
      int position;
      double off;
    } lines[] = {{2, -75}, {7, 75}, {lo, -25}, {hi, 25}};
    for (const auto& l : lines) {
      const double endX = l.position == 2 ? face2Length - 75 : 2000;
      MakeLayerCurrent(qv::legacy::positionLayer(l.position).c_str());
      qv::legacy::drawEngineLine(Point3d(l.off, l.off, 0), Point3d(endX, l.off, 0), l.position, 1);
      qv::legacy::drawEngineLine(Point3d(l.off, 2000, 0), Point3d(l.off, l.off, 0), l.position, 2);
    }
  }
  void join() {
    qv::legacy::WallEngineState& e = qv::legacy::wallEngine();
    if (qv::legacy::wfdSettings().standardWall == qv::legacy::kUserWallType)
      qv::legacy::JoinInnerLayersAtCloseUserType(e.FirstSegLines, e.LastSegLines);
    else
      qv::legacy::JoinInnerLayersAtClose(e.FirstSegLines, e.LastSegLines);
  }
};

TEST_F(WallClosingInner, JointStylesMoveTheirLinesAndCloseEachSegment) {
  const std::vector<Seg> crosses = {{"WALL-SPACE", {75, -25, 0}, {75, 25, 0}},
                                    {"WALL-SPACE", {-25, 75, 0}, {25, 75, 0}}};
  const struct {
    int type, lo, hi;
  } types[] = {{0, 5, 6}, {28, 4, 5}, {qv::legacy::kUserWallType, 3, 5}};
  for (const auto& t : types) {
    for (const int style : {1, 2, 3, 4}) {
      freshDrawing();
      qv::legacy::wfdSettings() = qv::legacy::WfdSettings();
      qv::legacy::wallEngine() = qv::legacy::WallEngineState();
      qv::legacy::InitWallLayers();
      qv::legacy::wallEngine().WallTypeTable[qv::legacy::kUserWallType] = {-1, 75, 10, -1,
                                                                           20, -1, 75, -1};
      qv::legacy::wfdSettings().standardWall = static_cast<std::uint16_t>(t.type);
      qv::legacy::wfdSettings().ctmMode = static_cast<std::uint16_t>(style);
      corner(t.lo, t.hi);
      join();
      const bool lo = style == 2 || style == 4, hi = style == 2 || style == 3;
      std::vector<Seg> expected = {{"WALL-SPACE", {lo ? 75.0 : -25.0, -25, 0}, {2000, -25, 0}},
                                   {"WALL-SPACE", {hi ? 75.0 : 25.0, 25, 0}, {2000, 25, 0}},
                                   {"WALL-SPACE", {-25, 2000, 0}, {-25, lo ? 75.0 : -25.0, 0}},
                                   {"WALL-SPACE", {25, 2000, 0}, {25, hi ? 75.0 : 25.0, 0}}};
      if (style != 1) expected.insert(expected.end(), crosses.begin(), crosses.end());
      EXPECT_TRUE(qvtest::SameLines(linesOn("WALL-SPACE"), expected))
          << "type " << t.type << " style " << style;
    }
  }
}

TEST_F(WallClosingInner, TypesWithoutAnInnerPairDrawNothing) {
  qv::legacy::wfdSettings().ctmMode = 2;
  for (const int type : {5, 31, qv::legacy::kUserWallType}) {
    freshDrawing();
    qv::legacy::wfdSettings() = qv::legacy::WfdSettings();
    qv::legacy::InitWallLayers();
    qv::legacy::wallEngine().WallTypeTable[qv::legacy::kUserWallType] = {-1, 75, -1, -1,
                                                                         20, -1, 75, -1};
    qv::legacy::wfdSettings().standardWall = static_cast<std::uint16_t>(type);
    corner(4, 5);
    const std::vector<Seg> before = lines();
    join();
    EXPECT_TRUE(qvtest::SameLines(lines(), before)) << type;
  }
}

// Equal faces take the other segment's face 2 as reference.
TEST_F(WallClosingInner, EqualFacesTakeTheOtherFace2) {
  qv::legacy::wfdSettings().standardWall = 0;
  qv::legacy::wfdSettings().ctmMode = 2;
  corner(5, 6, 1925);
  join();
  const std::vector<Seg> expected = {
      {"WALL-SPACE", {-75, -25, 0}, {2000, -25, 0}}, {"WALL-SPACE", {-75, 25, 0}, {2000, 25, 0}},
      {"WALL-SPACE", {-75, -25, 0}, {-75, 25, 0}},   {"WALL-SPACE", {-25, 2000, 0}, {-25, 75, 0}},
      {"WALL-SPACE", {25, 2000, 0}, {25, 75, 0}},    {"WALL-SPACE", {-25, 75, 0}, {25, 75, 0}}};
  EXPECT_TRUE(qvtest::SameLines(linesOn("WALL-SPACE"), expected));
}

}  // namespace
}  // namespace legacytest
