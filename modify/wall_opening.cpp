// The wall opening: the base point (one point, or base, direction and distance), the wall line
// under it, and the cut across the wall's lines found by a fence through the reference point.
#include "modify/wall_opening.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>
#include <vector>

#include "host/db/typed_value.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/os/text_columns.h"
#include "modify/wall_junction.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "rxDatabase.h"
#include "rxMessageBoxes.h"
#include "rxScaleTolerance.h"

namespace qv::modify {

using host::db::ObjectId;

namespace {

// Half the fence across the wall, and how far finish returns and inner set-backs reach.
constexpr double kFenceHalf = 400;
constexpr double kFinishReturn = 25;
constexpr double kInnerSetBack = 100;

// True when P lies on the segment S-E within tol.
bool onSegment(const Point3d& p, const Point3d& s, const Point3d& e, double tol) {
  const double dx = e.x - s.x, dy = e.y - s.y, length = std::hypot(dx, dy);
  if (length <= tol) return p.distanceTo(s) <= tol;
  const double along = ((p.x - s.x) * dx + (p.y - s.y) * dy) / length;
  const double off = std::abs((p.x - s.x) * dy - (p.y - s.y) * dx) / length;
  return off <= tol && along >= -tol && along <= length + tol;
}

// True when a LINE on the layer runs along A-B from end to end: the cap of a wall's end that an
// opening is flush with, which closes the cut faces already.
bool lineLiesAlong(const Point3d& a, const Point3d& b, const std::string& layer) {
  const double tol = rxSearchToleranceAt({a, b});
  const Point3d lo(std::min(a.x, b.x) - tol, std::min(a.y, b.y) - tol, a.z);
  const Point3d hi(std::max(a.x, b.x) + tol, std::max(a.y, b.y) + tol, a.z);
  std::string set;
  if (host::editor::ssGet("C", &lo, &hi, nullptr, set) != host::RTNORM) return false;
  bool found = false;
  for (ObjectId id : host::editor::selectionMembers(set)) {
    TrimLine line;
    if (!readTrimLine(id, line) || host::os::compareCp949NoCase(line.layer, layer) != 0) continue;
    if (onSegment(a, line.start, line.end, tol) && onSegment(b, line.start, line.end, tol)) {
      found = true;
      break;
    }
  }
  host::editor::ssFree(set);
  return found;
}

// How far the line reaches from P in direction a: to its end farthest that way.
double reachFrom(const Point3d& p, const TrimLine& line, double a) {
  const double ux = std::cos(a), uy = std::sin(a);
  auto along = [&](const Point3d& q) { return (q.x - p.x) * ux + (q.y - p.y) * uy; };
  return std::max(along(line.start), along(line.end));
}

// The line's end farthest in direction a.
const Point3d& endToward(const TrimLine& line, double a) {
  return reachFrom(line.start, line, a) > 0 ? line.end : line.start;
}

void drawOn(const char* code, const Point3d& a, const Point3d& b) {
  setlayer(code);
  drawJunctionLine(a, b);
}

// The finish returns: a finish opened 25 short of each end of the opening and returned across
// the wall to the other finish, or to the far face whose first and last 25 it takes over.
void cutFinishes(const FenceList& finishes, const FenceList& faces, double a, double w) {
  auto at = [&](const Point3d& p, double d) { return Moved(p, a, d); };
  for (const FenceLine& n : finishes)
    breakTrimLine(n.line, at(n.crossing, kFinishReturn), at(n.crossing, w - kFinishReturn));
  if (finishes.size() == 1) {
    const Point3d& nx = finishes[0].crossing;
    const Point3d& fx = nx.distanceTo(faces[1].crossing) > nx.distanceTo(faces[0].crossing)
                            ? faces[1].crossing
                            : faces[0].crossing;
    setlayer("C12");
    drawJunctionLine(at(nx, kFinishReturn), at(fx, kFinishReturn));
    drawJunctionLine(at(nx, w - kFinishReturn), at(fx, w - kFinishReturn));
    drawJunctionLine(at(fx, kFinishReturn), fx);
    drawJunctionLine(at(fx, w - kFinishReturn), at(fx, w));
  } else if (finishes.size() == 2) {
    const Point3d& n0 = finishes[0].crossing;
    const Point3d& n1 = finishes[1].crossing;
    setlayer("C12");
    drawJunctionLine(at(n0, kFinishReturn), at(n1, kFinishReturn));
    drawJunctionLine(at(n0, w - kFinishReturn), at(n1, w - kFinishReturn));
  }
}

// The sill: the spans the cut removed from the wall's two outermost lines, on the finish layer.
void drawSill(const FenceList& finishes, const FenceList& faces, double a, double w) {
  auto at = [&](const Point3d& p, double d) { return Moved(p, a, d); };
  if (finishes.empty()) {
    for (const FenceLine& f : faces)
      drawOn("C12", f.crossing, at(f.crossing, w));
    return;
  }
  std::vector<Point3d> outer;
  for (const FenceLine& n : finishes)
    outer.push_back(n.crossing);
  if (finishes.size() == 1) {
    const Point3d& nx = finishes[0].crossing;
    outer.push_back(nx.distanceTo(faces[1].crossing) > nx.distanceTo(faces[0].crossing)
                        ? faces[1].crossing
                        : faces[0].crossing);
  }
  for (const Point3d& p : outer)
    drawOn("C12", at(p, kFinishReturn), at(p, w - kFinishReturn));
}

// The inner pair of a double wall by the trim type: opened as the faces (4) or 100 wider at one
// or both lines, closed across at the wider ends (1 to 3).
void cutInnerPair(const FenceList& inner, double a, double w, int trimType) {
  if (inner.size() < 2 || trimType < 1 || trimType > 4) return;
  auto at = [&](const Point3d& p, double d) { return Moved(p, a, d); };
  const double k = kInnerSetBack;
  const bool wide0 = trimType == 1 || trimType == 2, wide1 = trimType == 1 || trimType == 3;
  const Point3d &i0 = inner[0].crossing, &i1 = inner[1].crossing;
  breakTrimLine(inner[0].line, wide0 ? at(i0, -k) : i0, wide0 ? at(i0, w + k) : at(i0, w));
  breakTrimLine(inner[1].line, wide1 ? at(i1, -k) : i1, wide1 ? at(i1, w + k) : at(i1, w));
  if (trimType == 4) return;
  // A closing line whose ends lie past the inner lines' ends would stand outside the wall.
  for (const double d : {-k, w + k}) {
    const Point3d p0 = at(i0, d), p1 = at(i1, d);
    const double tol = rxSearchToleranceAt({p0, p1});
    const TrimLine &l0 = inner[0].line, &l1 = inner[1].line;
    if (onSegment(p0, l0.start, l0.end, tol) && onSegment(p1, l1.start, l1.end, tol))
      drawOn("C05", p0, p1);
  }
}

// One opening: 1 to go on (or, for the library, when it was cut), 0 to end.
int PlaceOpening(OpeningWork& work) {
  const int method = work.mode == 2 ? 1 : work.method;
  Point3d base;
  for (;;) {
    qv::setSysInt("OSMODE", 512);
    const int rc = qv::getWorldPoint(nullptr, "\n기준점: ", base);
    if (rc == host::RTCAN || rc == host::RTNONE) return 0;
    if (rc == host::RTNORM) break;
  }
  double angle = 0;
  if (method == 1) {
    if (!FindWallAtPoint(base, angle)) return work.mode == 2 ? 0 : 1;
  } else {
    Point3d direction;
    if (qv::getWorldPoint(&base, "\n방향: ", direction) != host::RTNORM) return 1;
    char prompt[64];
    std::snprintf(prompt, sizeof prompt, "\n거리 <%.2f>: ", work.distance);
    double typed = 0;
    const int rc = host::editor::getReal(prompt, typed);
    if (rc == host::RTNORM)
      work.distance = typed;
    else if (rc != host::RTNONE)
      return 1;
    angle = std::atan2(direction.y - base.y, direction.x - base.x);
  }
  const bool cut = CutOpening(Moved(base, angle, work.distance), angle, work);
  return work.mode == 2 && !cut ? 0 : 1;
}

}  // namespace

ModuleState<WallOpeningSettings> wallOpeningSettings;
ModuleState<OpeningResult> lastOpening;

void RunWallOpenTrim() {
  if (!showWallOpeningDialog(wallOpeningSettings.get(), false)) return;
  RunOpeningLoop(0);
}

int RunOpeningLoop(int mode) {
  const WallOpeningSettings& s = wallOpeningSettings.get();
  OpeningWork work{static_cast<double>(s.width),
                   static_cast<double>(s.distance),
                   s.method,
                   s.sill,
                   s.trimType,
                   mode};
  for (;;) {
    if (PlaceOpening(work) == 0) return 0;
    if (mode == 2) return 1;
  }
}

bool FindWallAtPoint(const Point3d& base, double& angle) {
  qv::setSysInt("OSMODE", 0);
  std::string face, finish, inner;
  setlayer("C02", &face);
  setlayer("C12", &finish);
  setlayer("C05", &inner);
  std::string set;
  TrimLine wall;
  bool found = false;
  // A crossing at the very point misses a slanted line by the rounding of the snapped point.
  const double tol = rxSearchToleranceAt({base});
  const Point3d lo(base.x - tol, base.y - tol, base.z), hi(base.x + tol, base.y + tol, base.z);
  if (host::editor::ssGet("C", &lo, &hi, nullptr, set) == host::RTNORM) {
    for (ObjectId id : host::editor::selectionMembers(set)) {
      TrimLine line;
      if (!readTrimLine(id, line)) continue;
      for (const std::string* layer : {&face, &finish, &inner})
        if (!layer->empty() && host::os::compareCp949NoCase(line.layer, *layer) == 0) found = true;
      if (found) {
        wall = line;
        break;
      }
    }
    host::editor::ssFree(set);
  }
  if (!found) {
    qv::print(kWrongWallsMessage);
    return false;
  }
  const bool fromStart = wall.start.distanceTo(wall.end) / 2 > wall.start.distanceTo(base);
  const Point3d& from = fromStart ? wall.start : wall.end;
  const Point3d& to = fromStart ? wall.end : wall.start;
  angle = std::atan2(to.y - from.y, to.x - from.x);
  return true;
}

bool CutOpening(const Point3d& r, double a, const OpeningWork& work) {
  const Point3d q1 = Moved(r, a + std::numbers::pi / 2, kFenceHalf);
  const Point3d q2 = Moved(r, a - std::numbers::pi / 2, kFenceHalf);
  qv::setSysInt("OSMODE", 0);
  const FenceList faceLines = fenceSearch(q1, q2, "C02");
  const FenceList finishes = fenceSearch(q1, q2, "C12");
  const FenceList inner = fenceSearch(q1, q2, "C05");
  if (faceLines.empty() && finishes.empty() && inner.empty()) return false;
  // Without faces the inner lines, else the finishes, are cut as the faces.
  const bool finishesAsFaces = faceLines.empty() && inner.empty();
  const FenceList& faces = !faceLines.empty() ? faceLines : !inner.empty() ? inner : finishes;
  if (faces.size() < 2) {
    qv::print(kWrongWallsMessage);
    return false;
  }
  const Point3d& x0 = faces[0].crossing;
  const Point3d& x1 = faces[1].crossing;
  // A cut reaching past the wall's end stops there and is cut as one flush with the end: each
  // face is opened to its end and the jamb there lies along the end's cap.
  const double reach0 = reachFrom(x0, faces[0].line, a), reach1 = reachFrom(x1, faces[1].line, a);
  const double w = std::min({work.width, reach0, reach1});
  const double tol = rxSearchToleranceAt({x0, x1});
  // Faces met at their very ends leave nothing of the wall to open.
  if (w <= tol) return false;
  OpeningResult& result = lastOpening.get();
  result.centre = Point3d((x0.x + x1.x) / 2, (x0.y + x1.y) / 2, x0.z);
  result.angle = a;
  const Point3d e0 = reach0 - w <= tol ? endToward(faces[0].line, a) : Moved(x0, a, w);
  const Point3d e1 = reach1 - w <= tol ? endToward(faces[1].line, a) : Moved(x1, a, w);
  breakTrimLine(faces[0].line, x0, e0);
  breakTrimLine(faces[1].line, x1, e1);
  // The reference point on face 0's side of the centre is side 0.
  const double dot =
      (result.centre.x - r.x) * (x1.x - x0.x) + (result.centre.y - r.y) * (x1.y - x0.y);
  result.side = dot > 0 ? 0 : 1;

  MakeLayerCurrent(faces[0].line.layer.c_str());
  for (const auto& [from, to] : {std::pair(x0, x1), std::pair(e0, e1)})
    if (!lineLiesAlong(from, to, faces[0].line.layer)) drawJunctionLine(from, to);
  const FenceList noFinishes;
  const FenceList& ownFinishes = finishesAsFaces ? noFinishes : finishes;
  cutFinishes(ownFinishes, faces, a, w);
  if (work.sill == 1) drawSill(ownFinishes, faces, a, w);
  if (!faceLines.empty()) cutInnerPair(inner, a, w, work.trimType);
  return true;
}

}  // namespace qv::modify
