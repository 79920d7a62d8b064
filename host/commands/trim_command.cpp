// TRIM: cutting edges, then objects picked on the part to cut away, cut back to the nearest
// edges on either side of the pick; an object no edge crosses is passed over with a message;
// Undo takes back the last cut, Enter ends.
#include <algorithm>

#include "host/commands/cutting_edges.h"
#include "host/commands/edit_step.h"
#include "host/commands/geometry_edit_commands.h"
#include "host/commands/object_pick.h"
#include "host/db/database.h"
#include "host/editor/session.h"
#include "host/geom/path_intersect.h"

namespace host::commands {

namespace {

// The parameters along the object where edges cross it. An edge met at one of the object's own
// end points cuts nothing there: a line drawn from edge to edge stays whole.
std::vector<double> cutsOf(const CurveEntity& object, const CuttingEdges& edges) {
  bool implied = edgesExtend();
  geom::Tolerance tol = object.tolerance();
  const geom::Path2d& path = object.path;
  std::vector<double> cuts;
  for (const CurveEntity& edge : edges.near(object, tol.equalPoint, implied)) {
    geom::Extents2d box = path.extents();
    box.addExtents(edge.path.extents());
    geom::Tolerance hitTol = geom::toleranceFor(box);
    for (const geom::PathHit& h : geom::intersectPaths(path, edge.path, false, implied, hitTol)) {
      bool atOwnEnd = !path.closed && (h.point.distanceTo(path.startPoint()) <= hitTol.equalPoint ||
                                       h.point.distanceTo(path.endPoint()) <= hitTol.equalPoint);
      if (!atOwnEnd) cuts.push_back(h.u);
    }
  }
  std::sort(cuts.begin(), cuts.end());
  return cuts;
}

// Cuts away the part of the object around the pick; the message when nothing can be cut.
const char* trimAt(db::Database& db, const PickedObject& pick, CuttingEdges& edges) {
  std::optional<CurveEntity> object = readCurve(db, pick.entity);
  if (!object) return "\nCannot TRIM this object.";
  const geom::Path2d& path = object->path;
  std::vector<double> cuts = cutsOf(*object, edges);
  // A pick beside the object counts where it projects onto it.
  double at = path.closestParam(pick.point.to2d());
  const double eps = 1e-9;
  auto above = std::find_if(cuts.begin(), cuts.end(), [&](double u) { return u > at + eps; });
  auto below = std::find_if(cuts.rbegin(), cuts.rend(), [&](double u) { return u < at - eps; });
  geom::Tolerance tol = object->tolerance();
  geom::Path2d first, second;
  if (path.closed) {
    if (cuts.size() < 2) return "\nObject does not intersect an edge.";
    double upper = above != cuts.end() ? *above : cuts.front();
    double lower = below != cuts.rend() ? *below : cuts.back();
    first = path.piece(upper, lower, tol);
  } else {
    if (above == cuts.end() && below == cuts.rend()) return "\nObject does not intersect an edge.";
    if (below != cuts.rend()) first = path.piece(0, *below, tol);
    if (above != cuts.end()) second = path.piece(*above, path.endParam(), tol);
    if (first.empty()) std::swap(first, second);
  }
  return writeCurvePieces(db, *object, first, second,
                          [&](db::ObjectId piece) { edges.pieceMade(object->id, piece); });
}

}  // namespace

void trimCommand() {
  runEdgeCommand("\nSelect cutting edges ...",
                 "\nSelect object to trim or [Project/Edge/Undo]: ", trimAt);
}

}  // namespace host::commands
