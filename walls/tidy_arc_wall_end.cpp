// One open end of a path whose end piece is an arc, closed ("CA"): a cap across the faces, the
// finish turned about the end (or both finishes joined across it) and the cavity closed, each
// construction meeting the circles of the wall's arcs.
#include "host/geom/angle.h"
#include "runtime/host_calls.h"
#include "rxLineEdits.h"
#include "walls/wall_drawing.h"
#include "walls/wall_geometry.h"
#include "walls/wall_routines.h"

namespace qv::walls {

using host::db::ObjectId;
using host::geom::Point3d;

namespace {

using host::geom::kHalfPi;

// One arc of the end: its id and points, the open end chosen by the end selector.
struct EndArc {
  ObjectId id;
  WallLine& line;
  int endSelector;

  Point3d& open() const { return endSelector == 1 ? line.start : line.third; }
  // Reshaped to end at `p` at the open end, keeping its point on the arc and its other end.
  void reachTo(const Point3d& p) const {
    Point3d& end = open();
    if (endSelector == 1)
      rxSetArc3P(id, p, line.second, line.third);
    else
      rxSetArc3P(id, line.start, line.second, p);
    end = p;
  }
  // Where the infinite line a-b meets the arc's circle: the one point, or of two the one nearer
  // `ref` (the second on a tie); false when the line misses it.
  bool meet(const Point3d& a, const Point3d& b, const Point3d& ref, Point3d& out) const {
    Point3d center, p1, p2;
    double radius = 0;
    if (!CircleThroughThreePoints(line.start, line.second, line.third, center, radius))
      return false;
    const int n = IntersectLineCircle(a, b, center, radius, p1, p2);
    if (n == 0) return false;
    out = n == 1 || p1.distanceTo(ref) < p2.distanceTo(ref) ? p1 : p2;
    return true;
  }
};

// Outward along the path: backwards at the start, forwards at the end, for a direction `a`
// across the wall from its left to its right.
double outward(double a, int endSelector) {
  return endSelector == 1 ? a - kHalfPi : a + kHalfPi;
}

// Side 1: the outer finish, returning to the face on the right; 0: the inner finish, returning
// to face 1 on the left. A construction that misses a circle leaves this end's finish as drawn.
void WrapFinishAroundArcEnd(const EndArc& finish, short t, short r, const EndArc& face,
                            const LayerColorPair& slot, int side, int endSelector) {
  const double a = GetAngleBetweenPoints(finish.open(), face.open());
  const double b = side == 1 ? outward(a, endSelector) : outward(a + host::geom::kPi, endSelector);
  const Point3d p1 = qv::polar(finish.open(), b, t), p2 = qv::polar(face.open(), b, t);
  const Point3d p3 = qv::polar(finish.open(), b, t / 2), p4 = qv::polar(face.open(), b, t / 2);
  Point3d x, y;
  if (!finish.meet(p1, p2, endSelector == 1 ? p1 : p2, x) ||
      !finish.meet(p3, p4, endSelector == 1 ? p3 : p4, y))
    return;
  const Point3d z = qv::polar(x, a, r), y2 = qv::polar(y, a, r);
  finish.reachTo(x);
  makeWallLine(x, z, slot, slot.GetColor(), true);
  makeWallArc(z, y2, face.open(), slot, slot.GetColor(), true);
}

void JoinFinishesAtArcEnd(const WallDrawParams& p, const EndArc& outer, const EndArc& inner,
                          int endSelector) {
  const short d = p.outerFinish > p.innerFinish ? p.outerFinish : p.innerFinish;
  const double b = outward(GetAngleBetweenPoints(outer.open(), inner.open()), endSelector);
  const Point3d p1 = qv::polar(outer.open(), b, d), p2 = qv::polar(inner.open(), b, d);
  Point3d x, y;
  if (!outer.meet(p1, p2, p1, x) || !inner.meet(p1, p2, p2, y)) return;
  outer.reachTo(x);
  inner.reachTo(y);
  const LayerColorPair& slot =
      p.outerFinish > p.innerFinish ? p.outerFinishLayer : p.innerFinishLayer;
  makeWallLine(x, y, slot, slot.GetColor(), true);
}

void CloseArcCavityEnd(const EndArc& face2, const EndArc& face3, short x, short y,
                       const LayerColorPair& slot, int endSelector) {
  const short d = x < y ? x : y;
  // Inward: the opposite of outward.
  const double i =
      outward(GetAngleBetweenPoints(face2.open(), face3.open()), endSelector) + host::geom::kPi;
  const Point3d p1 = qv::polar(face2.open(), i, d), p2 = qv::polar(face3.open(), i, d);
  Point3d m2, m3;
  if (!face2.meet(p1, p2, p1, m2) || !face3.meet(p1, p2, p2, m3)) return;
  face2.reachTo(m2);
  face3.reachTo(m3);
  makeWallLine(m2, m3, slot, slot.GetColor(), false);
}

}  // namespace

void TidyArcWallEnd(int endSelector, WallDrawParams p, WallLineSet& pieces, const ObjectId ids[6]) {
  if (!p.firstLeafOn) return;
  const bool two = p.secondLeafOn;
  auto arc = [&](int role) { return EndArc{ids[role], pieces.role[role], endSelector}; };
  const EndArc face1 = arc(kFace1), farFace = arc(two ? kFace4 : kFace2);
  makeWallLine(face1.open(), farFace.open(), p.firstLeafLayer, p.firstLeafLayer.GetColor(), false);

  const short body = two ? static_cast<short>(p.firstLeaf + p.cavity + p.secondLeaf) : p.firstLeaf;
  if (p.outerFinishOn && !p.innerFinishOn)
    WrapFinishAroundArcEnd(arc(kOuterFinish), p.outerFinish,
                           static_cast<short>(p.outerFinish + body), farFace, p.outerFinishLayer, 1,
                           endSelector);
  else if (p.innerFinishOn && !p.outerFinishOn)
    WrapFinishAroundArcEnd(arc(kInnerFinish), p.innerFinish,
                           static_cast<short>(p.innerFinish + body), face1, p.innerFinishLayer, 0,
                           endSelector);
  else if (p.outerFinishOn && p.innerFinishOn)
    JoinFinishesAtArcEnd(p, arc(kOuterFinish), arc(kInnerFinish), endSelector);
  if (two)
    CloseArcCavityEnd(arc(kFace2), arc(kFace3), p.firstLeaf, p.secondLeaf, p.cavityLayer,
                      endSelector);
}

}  // namespace qv::walls
