/*
 * Draws wall lines along the vertices of a picked heavy polyline and joins them at the corners.
 * The vertices are read first, and a wrong entity or too few points ends the work with a message
 * before anything is drawn. The segments then pass through the shared engine state one by one, the
 * older as segment A and the newer as segment B. The open form ends at the cap-or-close question,
 * the closed form closes the run at once.
 */
#include "legacy/walltool/polyline_walls.h"

#include <vector>

#include "host/base/status.h"
#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/editor/display.h"
#include "host/editor/session.h"
#include "legacy/walltool/engine_state.h"
#include "legacy/walltool/line_layout.h"
#include "legacy/walltool/plain_joints.h"
#include "legacy/walltool/run_closing.h"
#include "legacy/walltool/segment_lines.h"
#include "runtime/host_calls.h"

namespace qv::legacy {

namespace {

// The group-10 points of the VERTEX entities after a POLYLINE, up to its SEQEND; nothing when
// the entity is no heavy polyline.
bool readVertices(host::db::ObjectId pline, std::vector<Point3d>& out) {
  host::db::TypedValues data;
  if (host::db::entget(pline, data) != host::ErrorStatus::eOk) return false;
  const host::db::TypedValue* kind = host::db::findGroup(data, 0);
  if (!kind || kind->str() != "POLYLINE") return false;
  host::db::Database* d = host::editor::Session::current().workingDatabase();
  if (!d) return false;
  // The walk ends at the first entity that is not a VERTEX, which is how SEQEND stops it; the
  // points read so far are kept.
  for (host::db::ObjectId id = host::db::entnext(*d, pline); !id.isNull();
       id = host::db::entnext(*d, id)) {
    host::db::TypedValues vertex;
    if (host::db::entget(id, vertex) != host::ErrorStatus::eOk) break;
    const host::db::TypedValue* vkind = host::db::findGroup(vertex, 0);
    if (!vkind || vkind->str() != "VERTEX") break;
    if (const host::db::TypedValue* at = host::db::findGroup(vertex, 10))
      out.push_back(at->point());
  }
  return true;
}

bool verticesOf(host::db::ObjectId pline, std::size_t least, std::vector<Point3d>& out) {
  if (readVertices(pline, out) && out.size() >= least) return true;
  qv::print("\n<*ERROR*> 벽체를 그릴 폴리선이 아닙니다 (꼭짓점 " + std::to_string(least) +
            "개 이상의 폴리선).");
  return false;
}

// The first segment, then every further one joined to the one before it; `LastSegFrom` and
// `LastSegTo` keep the first segment, `NextSegFrom` and `NextSegTo` follow the newest.
void walk(const std::vector<Point3d>& v, bool clearFirst) {
  WallEngineState& e = wallEngine();
  if (clearFirst) ClearSegmentPoints();
  e.LastSegFrom = v[0];
  e.LastSegTo = v[1];
  SetSegAngle(v[0], v[1]);
  ComputeWallLinePoints(v[0], 1);
  ComputeWallLinePoints(v[1], 2);
  DrawSegmentLines(1);
  e.PrevSegLines = e.FirstSegLines;
  e.NextSegFrom = v[1];
  for (std::size_t i = 2; i < v.size(); ++i) {
    const Point3d& c = v[i - 1];
    const Point3d& n = v[i];
    // With vertices v0 to v3, the pass for i = 2 still has v0-v1 in segment A from above; for i =
    // 3 segment A is laid again as v1-v2 and segment B becomes v2-v3.
    if (i > 2) {
      ClearSegmentPoints();
      SetSegAngle(v[i - 2], c);
      ComputeWallLinePoints(v[i - 2], 1);
      ComputeWallLinePoints(c, 2);
      // The older list is handed over before the reset, so that segment B's lines are not added to
      // it and the join below can still reach it.
      e.PrevSegLines = e.LastSegLines;
      e.LastSegLines.reset();
    }
    e.NextSegFrom = c;
    e.NextSegTo = n;
    SetSegAngle(c, n);
    ComputeWallLinePoints(c, 3);
    ComputeWallLinePoints(n, 4);
    DrawSegmentLines(2);
    joinSegments(e.PrevSegLines, e.LastSegLines);
  }
  // Segment A ends as the newest segment, as the closing expects.
  if (v.size() > 2) {
    ClearSegmentPoints();
    SetSegAngle(v[v.size() - 2], v.back());
    ComputeWallLinePoints(v[v.size() - 2], 1);
    ComputeWallLinePoints(v.back(), 2);
    e.NextSegFrom = v[v.size() - 2];
  }
}

}  // namespace

void DrawOpenPolylineWalls(host::db::ObjectId pline) {
  std::vector<Point3d> v;
  if (!verticesOf(pline, 2, v)) return;
  walk(v, true);
  AskCapOrClose(v.size() == 2 ? 1 : 2);
}

void DrawClosedPolylineWalls(host::db::ObjectId pline) {
  std::vector<Point3d> v;
  if (!verticesOf(pline, 3, v)) return;
  walk(v, false);
  // The polyline's own closed flag is not read: the segment back to the first vertex is drawn
  // either way.
  CloseRun();
  hatchIfOn(1);
  host::editor::redraw();
}

void AppendRunPoint(const Point3d& point) {
  wallEngine().RunPointList.push_back(point);
}

double NormalizeDegrees(double angle) {
  // Whole turns are added or taken off one at a time: -90 gives 270, 360 gives 0 and 725 gives 5.
  while (angle < 0)
    angle += 360;
  while (angle >= 360)
    angle -= 360;
  return angle;
}

}  // namespace qv::legacy
