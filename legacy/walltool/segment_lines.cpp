/*
 * Draws the lines of one wall segment from the points that a layout has left in the engine state.
 * The wall type decides which positions are drawn and on which layer. Each line is recorded in the
 * list of its segment, so that joints, caps and breaks can move its ends later.
 */
#include "legacy/walltool/segment_lines.h"

#include <initializer_list>
#include <string>

#include "legacy/walltool/engine_state.h"
#include "legacy/walltool/wfd_settings.h"
#include "runtime/autoscale_mark.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"

namespace qv::legacy {

namespace {

void drawPositions(const std::string& layer, std::initializer_list<int> positions, int side) {
  MakeLayerCurrent(layer.c_str());
  const WallEngineState& e = wallEngine();
  const PositionPoints& from = side == 1 ? e.LineStartA : e.LineStartB;
  const PositionPoints& to = side == 1 ? e.LineEndA : e.LineEndB;
  for (const int k : positions) {
    // A position whose start or end was not laid out is skipped, so a caller may ask for more
    // positions than the type has.
    if (!from[k] || !to[k]) continue;
    const Point3d a = *from[k], b = *to[k];
    drawEngineLine(a, b, k, side);
  }
}

}  // namespace

const std::string& positionLayer(int position) {
  const WfdSettings& s = wfdSettings();
  if (position == 1 || position == 8) return s.finishLayer;
  if (position == 2 || position == 7) return s.wallLineLayer;
  return s.freeWallLayer;
}

host::db::ObjectId drawEngineLine(const Point3d& a, const Point3d& b, int position, int side) {
  const host::db::ObjectId before = qv::lastEntity();
  const int status = qv::line(a, b);
  // The entity that was last before the draw goes along with the status, so that the new line can
  // be told from an older one.
  const host::db::ObjectId id = RecordLastLine(position, side, status, before);
  if (!id.isNull() && (position == 1 || position == 8)) qv::addAutoScaleMark(id, "ASC_FINISH");
  return id;
}

void DrawFaceLines(int side) {
  drawPositions(wfdSettings().wallLineLayer, {2, 7}, side);
}

void DrawInnerPair45(int side) {
  drawPositions(wfdSettings().freeWallLayer, {4, 5}, side);
}

void DrawInnerPair56(int side) {
  drawPositions(wfdSettings().freeWallLayer, {5, 6}, side);
}

void DrawInnerLines(int side) {
  drawPositions(wfdSettings().freeWallLayer, {3, 4, 5, 6}, side);
}

void DrawFinishLinesByType(int type, int side) {
  const std::string& layer = wfdSettings().finishLayer;
  if (type >= 9 && type <= 17) drawPositions(layer, {1}, side);
  if (type >= 18 && type <= 26) drawPositions(layer, {8}, side);
  if (type >= 27 && type <= 35) drawPositions(layer, {1, 8}, side);
}

void DrawFinishLines(int side) {
  drawPositions(wfdSettings().finishLayer, {1, 8}, side);
}

void DrawSegmentLines(int side) {
  const int type = wfdSettings().standardWall;
  if (type > kUserWallType) return;
  DrawFaceLines(side);
  // The user-defined type asks for every position and leaves before the group tests below, which
  // hold for the standard types only.
  if (type == kUserWallType) {
    DrawInnerLines(side);
    DrawFinishLines(side);
    return;
  }
  // The remainder is the place within a group of nine: type 19 leaves 1 and draws 4 and 5, then
  // finish 8 as one of the types 18 to 26.
  if (type % 9 == 0) DrawInnerPair56(side);
  if (type % 9 == 1) DrawInnerPair45(side);
  DrawFinishLinesByType(type, side);
}

}  // namespace qv::legacy
