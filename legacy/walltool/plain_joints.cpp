/*
 * Finds where the lines of two consecutive wall segments meet and moves the ends of the drawn
 * lines there. The layout functions fill the engine's four point slots, ComputeJointPoints turns
 * these into one joint point per line position, and the join functions write the joint points into
 * the line entities. The slots and joint points are shared engine state, so a corner has to be
 * laid out before its joint points are computed, and these before lines are joined. The two
 * closings go through that sequence twice, once at each end of the gap between the last point and
 * the first.
 */
#include "legacy/walltool/plain_joints.h"

#include <algorithm>
#include <cmath>

#include "host/base/status.h"
#include "host/db/entity_data.h"
#include "legacy/walltool/joint_styles.h"
#include "legacy/walltool/line_layout.h"
#include "legacy/walltool/segment_lines.h"
#include "legacy/walltool/wfd_settings.h"
#include "runtime/drawing_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "rxScaleTolerance.h"

namespace qv::legacy {

namespace {

// Group 10 of a LINE entity is its start point and group 11 its end point.
int groupOf(int endCode) {
  return endCode == 1 || endCode == 200 ? 10 : 11;
}

// Lines that part by less than the rounding of typed points over their length: a run going
// straight on through a point typed at a slant or far from the origin, not a corner.
bool runStraightOn(const Point3d& a1, const Point3d& a2, const Point3d& b1, const Point3d& b2) {
  const double ux = a2.x - a1.x, uy = a2.y - a1.y, vx = b2.x - b1.x, vy = b2.y - b1.y;
  const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
  // A line without length has no direction and would divide by zero below. A dot product of zero
  // or less is a turn of 90 degrees or more, so a run folding back on itself is not taken for a
  // straight one.
  if (lu == 0 || lv == 0 || ux * vx + uy * vy <= 0) return false;
  const double sine = std::abs(ux * vy - uy * vx) / (lu * lv);
  // The sine times the longer length is how far that line strays sideways: 1000 units at a sine of
  // 0.000001 stray by 0.001.
  return sine * std::max(lu, lv) <= rxSearchToleranceAt({a1, a2, b1, b2});
}

}  // namespace

// ComputeWallLinePoints places its points across the engine's current segment angle, so each
// SetSegAngle has to come before the two calls for its segment.
void layOutSegments(const Point3d& aFrom, const Point3d& aTo, const Point3d& bFrom,
                    const Point3d& bTo) {
  ClearSegmentPoints();
  SetSegAngle(aFrom, aTo);
  ComputeWallLinePoints(aFrom, 1);
  ComputeWallLinePoints(aTo, 2);
  SetSegAngle(bFrom, bTo);
  ComputeWallLinePoints(bFrom, 3);
  ComputeWallLinePoints(bTo, 4);
}

void layOutCorner(const Point3d& a, const Point3d& b, const Point3d& c) {
  layOutSegments(a, b, b, c);
}

namespace {

// A mode outside 1 to 4 leaves the lines unjoined, though joinSegments still reports true.
void joinByStyle(const SegLines& list, int endCode) {
  switch (wfdSettings().ctmMode) {
    case 1:
      JoinAtCorners(list, endCode);
      break;
    case 2:
      JoinCornerStyle2(list, endCode);
      break;
    case 3:
      JoinCornerStyle3(list, endCode);
      break;
    case 4:
      JoinCornerStyle4(list, endCode);
      break;
    default:
      break;
  }
}

}  // namespace

Point3d lineEnd(const LineNode& node, int endCode) {
  const host::db::TypedValue* v = host::db::findGroup(node.data, groupOf(endCode));
  return v ? v->point() : Point3d();
}

// Changes the node's copy of the entity data alone; the drawing follows with writeBack.
void setLineEnd(LineNode& node, int endCode, const Point3d& p) {
  const int code = groupOf(endCode);
  for (host::db::TypedValue& v : node.data)
    if (v.code == code) {
      v.value = p;
      return;
    }
}

bool writeBack(const LineNode& node) {
  return host::db::entmod(node.data) == host::ErrorStatus::eOk;
}

void ComputeJointPoints() {
  WallEngineState& e = wallEngine();
  // Positions skipped below must not keep the joint point of an earlier corner.
  e.JointPoint.fill(std::nullopt);
  qv::setSysInt("OSMODE", 0);
  qv::setSysInt("PICKBOX", 0);
  for (int k = 1; k <= 8; ++k) {
    if (!e.LineStartA[k] || !e.LineEndA[k] || !e.LineStartB[k] || !e.LineEndB[k]) continue;
    if (runStraightOn(*e.LineStartA[k], *e.LineEndA[k], *e.LineStartB[k], *e.LineEndB[k])) continue;
    // The whole lines meet: an acute corner's outer faces cross well past their ends.
    Point3d at;
    if (IntersectLinesExtended(*e.LineStartA[k], *e.LineEndA[k], *e.LineEndB[k], *e.LineStartB[k],
                               0, at) == host::RTNORM)
      e.JointPoint[k] = at;
  }
  qv::setSysInt("PICKBOX", 4);
}

bool anyJointPointSet() {
  // Entry 0 is skipped because positions count from 1.
  const PositionPoints& j = wallEngine().JointPoint;
  return std::any_of(j.begin() + 1, j.end(), [](const EnginePoint& p) { return p.has_value(); });
}

// Relies on the wall type row and joint points of the latest layout. The row counts from 0 and
// positions from 1, so position 3 is looked up in row[2], where -1 means that no line was placed.
void JoinAtCorners(const SegLines& list, int endCode) {
  if (!list) return;
  const WallEngineState& e = wallEngine();
  const WallTypeRow& row = e.WallTypeTable[std::min<int>(wfdSettings().standardWall, 36)];
  for (LineNode& node : *list) {
    const int k = node.position;
    if (k < 1 || k > 8) continue;
    // A position without a joint point (its lines parallel) keeps its end.
    if (row[k - 1] != -1 && e.JointPoint[k]) setLineEnd(node, endCode, *e.JointPoint[k]);
    if (!writeBack(node)) qv::print("\n ACAD can't update database.");
  }
}

// The four slots must already hold this corner. If the segments run straight on at each position,
// no joint point is set and both lists stay untouched.
bool joinSegments(const SegLines& before, const SegLines& after) {
  ComputeJointPoints();
  if (!anyJointPointSet()) return false;
  joinByStyle(before, 2);
  joinByStyle(after, 1);
  return true;
}

// The gap from the last point back to the start is laid out first as segment B, to trim the ends
// of the last segment, then as segment A, to trim the starts of the first.
void CloseRunPlain() {
  WallEngineState& e = wallEngine();
  layOutCorner(e.PrevPoint, e.LastPoint, e.RunStart);
  ComputeJointPoints();
  if (anyJointPointSet()) JoinAtCorners(e.LastSegLines, 2);
  layOutCorner(e.LastPoint, e.RunStart, e.RunSecondPoint);
  ComputeJointPoints();
  if (anyJointPointSet()) JoinAtCorners(e.FirstSegLines, 1);

  // The closing lines join the pairs as they stand now; lines they add are not walked.
  const LineList first = linesOf(e.FirstSegLines);
  const LineList last = linesOf(e.LastSegLines);
  // Lines pair by their place in the lists and take the position of the first segment's line; what
  // the longer list has beyond the shorter gets no closing line.
  const std::size_t pairs = std::min(first.size(), last.size());
  for (std::size_t i = 0; i < pairs; ++i) {
    const int k = first[i].position;
    MakeLayerCurrent(positionLayer(k).c_str());
    drawEngineLine(lineEnd(first[i], 1), lineEnd(last[i], 2), k, 2);
  }
}

void CloseRunJoined() {
  WallEngineState& e = wallEngine();
  // Held aside because DrawSegmentLines(2) puts the closing segment's lines into LastSegLines, and
  // the first join needs both lists.
  const SegLines lastSegment = e.LastSegLines;
  e.LastSegLines.reset();
  qv::setSysInt("OSMODE", 0);
  layOutCorner(e.PrevPoint, e.LastPoint, e.RunStart);
  DrawSegmentLines(2);
  joinSegments(lastSegment, e.LastSegLines);
  qv::setSysInt("OSMODE", 0);
  // The closing segment, just drawn as B, is now laid out as A so that its ends meet the starts of
  // the first segment.
  layOutCorner(e.LastPoint, e.RunStart, e.RunSecondPoint);
  joinSegments(e.LastSegLines, e.FirstSegLines);
}

}  // namespace qv::legacy
