// EXTEND: boundary edges, then objects picked near the end to lengthen, which runs on along its
// line or circle to the nearest edge; Undo takes back the last one, Enter ends.
#include <cmath>
#include <optional>

#include "host/commands/cutting_edges.h"
#include "host/commands/edit_step.h"
#include "host/commands/geometry_edit_commands.h"
#include "host/commands/object_pick.h"
#include "host/db/database.h"
#include "host/editor/session.h"
#include "host/geom/angle.h"
#include "host/geom/path_intersect.h"

namespace host::commands {

namespace {

// How far past its end (atEnd) or back past its start the segment runs to reach point p: a
// length along a line, an angle along an arc (less than the gap of its circle); nothing when p
// lies the other way.
std::optional<double> reach(const geom::PathSeg2d& seg, const geom::Point2d& p, bool atEnd,
                            double eps) {
  if (!seg.isArc()) {
    double t = seg.paramOf(p);
    double beyond = (atEnd ? t - 1 : -t) * seg.length();
    return beyond > eps ? std::optional<double>(beyond) : std::nullopt;
  }
  geom::Point2d c = seg.center();
  double turn = seg.bulge > 0 ? 1 : -1;
  double from = geom::angleFromTo(c, atEnd ? seg.end : seg.start);
  double d = geom::normalizeAngle(turn * (geom::angleFromTo(c, p) - from) * (atEnd ? 1 : -1));
  double gap = geom::kTwoPi - std::abs(seg.sweep());
  if (d * seg.radius() <= eps || d >= gap) return std::nullopt;
  return d;
}

const char* extendAt(db::Database& db, const PickedObject& pick, CuttingEdges& edges) {
  std::optional<CurveEntity> object = readCurve(db, pick.entity);
  if (!object || object->kind == CurveEntity::Kind::kCircle) return "\nCannot EXTEND this object.";
  if (object->isClosed()) return "\nCannot EXTEND a closed object.";
  geom::Path2d path = object->path;
  double at = path.closestParam(pick.point.to2d());
  bool atEnd = path.piece(0, at).length() >= path.length() / 2;
  geom::PathSeg2d& seg = atEnd ? path.segs.back() : path.segs.front();
  bool implied = edgesExtend();
  std::optional<double> best;
  for (const CurveEntity& edge : edges.near(*object, 0, true)) {
    geom::Extents2d box = path.extents();
    box.addExtents(edge.path.extents());
    geom::Tolerance tol = geom::toleranceFor(box);
    for (std::size_t j = 0; j < edge.path.segs.size(); ++j)
      for (const geom::SegHit& h : geom::carrierIntersections(seg, edge.path.segs[j], tol)) {
        if (!geom::onPath(edge.path, j, h.tb, implied, tol)) continue;
        auto d = reach(seg, h.point, atEnd, tol.equalPoint);
        if (d && (!best || *d < *best)) best = d;
      }
  }
  if (!best) return "\nNo edge in that direction.";
  double t = seg.isArc() ? *best / std::abs(seg.sweep()) : *best / seg.length();
  seg = atEnd ? seg.piece(0, 1 + t) : seg.piece(-t, 1);
  db::ObjectId kept;
  if (reshapeCurve(*object, path, kept) != ErrorStatus::eOk)
    return "\nObject is on a locked layer.";
  return nullptr;
}

}  // namespace

void extendCommand() {
  runEdgeCommand("\nSelect boundary edges ...",
                 "\nSelect object to extend or [Project/Edge/Undo]: ", extendAt);
}

}  // namespace host::commands
