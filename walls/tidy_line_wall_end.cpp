// One open end of a path whose end piece is straight, closed ("CA"): a cap across the faces,
// the finish turned about the end (or both finishes joined across it), the cavity closed.
#include <numbers>

#include "host/db/line.h"
#include "host/geom/angle.h"
#include "rxDatabase.h"
#include "rxLineEdits.h"
#include "walls/wall_geometry.h"
#include "walls/wall_routines.h"

namespace qv::walls {

using host::db::Line;
using host::db::ObjectId;
using host::geom::Point3d;

namespace {

using host::geom::kHalfPi;
using host::geom::kPi;

// A line of the end, open for write until it is set or the routine ends.
struct OpenLine {
  Line* line = nullptr;
  Point3d start, end;
  explicit OpenLine(ObjectId id) {
    if (id.isNull() ||
        rxOpenLine(line, id, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk)
      line = nullptr;
    if (line) {
      start = line->startPoint();
      end = line->endPoint();
    }
  }
  ~OpenLine() {
    if (line) rxCloseObject(line);
  }
  OpenLine(const OpenLine&) = delete;
  OpenLine& operator=(const OpenLine&) = delete;
  bool ok() const { return line != nullptr; }
  const Point3d& at(int endSelector) const { return endSelector == 1 ? start : end; }
  double angle() const { return GetAngleBetweenPoints(start, end); }
  // Sets both points and closes the line.
  void set(const Point3d& s, const Point3d& e) {
    rxSetOpenLinePoints(line, s, e);
    line = nullptr;
  }
  // Moves the end by `dist` along the line's direction (outwards when positive).
  Point3d moveEnd(int endSelector, double a, double dist) {
    Point3d p;
    if (endSelector == 1) {
      GetPolarPoint(start, a + kPi, dist, p);
      set(p, end);
    } else {
      GetPolarPoint(end, a, dist, p);
      set(start, p);
    }
    return p;
  }
};

// Side 1: the wall lies right of the finish line; 0: left.
void WrapFinishAroundLineEnd(OpenLine& finish, short t, short r, const Point3d& returnEnd,
                             const LayerColorPair& slot, int side, int endSelector) {
  const double a = finish.angle();
  const Point3d x = finish.moveEnd(endSelector, a, t);
  Point3d y;
  GetPolarPoint(x, side == 1 ? a - kHalfPi : a + kHalfPi, r, y);
  makeWallLine(x, y, slot, slot.GetColor(), true);
  makeWallLine(y, returnEnd, slot, slot.GetColor(), true);
}

void JoinFinishesAtLineEnd(const WallDrawParams& p, OpenLine& outer, OpenLine& inner,
                           int endSelector) {
  const double a = outer.angle();
  const bool outerThicker = p.outerFinish >= p.innerFinish;
  const short e = outerThicker ? p.outerFinish : p.innerFinish;
  const Point3d po = outer.moveEnd(endSelector, a, e);
  const Point3d pi = inner.moveEnd(endSelector, a, e);
  const LayerColorPair& slot = outerThicker ? p.outerFinishLayer : p.innerFinishLayer;
  makeWallLine(po, pi, slot, slot.GetColor(), true);
}

void CloseLineCavityEnd(OpenLine& face2, OpenLine& face3, short x, short y,
                        const LayerColorPair& slot, int endSelector) {
  const double a = face2.angle();
  const short e = x < y ? x : y;
  const Point3d p2 = face2.moveEnd(endSelector, a, -e);
  const Point3d p3 = face3.moveEnd(endSelector, a, -e);
  makeWallLine(p2, p3, slot, slot.GetColor(), false);
}

}  // namespace

void TidyLineWallEnd(int endSelector, WallDrawParams p, const ObjectId ids[6]) {
  if (!p.firstLeafOn) return;
  const bool two = p.secondLeafOn;
  OpenLine face1(ids[kFace1]);
  OpenLine farFace(two ? ids[kFace4] : ids[kFace2]);
  // A piece that cannot be opened leaves this end as drawn.
  if (!face1.ok() || !farFace.ok()) return;
  const LayerColorPair& capSlot = two ? p.secondLeafLayer : p.firstLeafLayer;
  makeWallLine(face1.at(endSelector), farFace.at(endSelector), capSlot, capSlot.GetColor(), false);

  const short body = two ? static_cast<short>(p.firstLeaf + p.cavity + p.secondLeaf) : p.firstLeaf;
  if (p.outerFinishOn && !p.innerFinishOn) {
    OpenLine finish(ids[kOuterFinish]);
    if (finish.ok())
      WrapFinishAroundLineEnd(finish, p.outerFinish, static_cast<short>(p.outerFinish + body),
                              farFace.at(endSelector), p.outerFinishLayer, 1, endSelector);
  } else if (p.innerFinishOn && !p.outerFinishOn) {
    OpenLine finish(ids[kInnerFinish]);
    if (finish.ok())
      WrapFinishAroundLineEnd(finish, p.innerFinish, static_cast<short>(p.innerFinish + body),
                              face1.at(endSelector), p.innerFinishLayer, 0, endSelector);
  } else if (p.outerFinishOn && p.innerFinishOn) {
    OpenLine outer(ids[kOuterFinish]);
    OpenLine inner(ids[kInnerFinish]);
    if (outer.ok() && inner.ok()) JoinFinishesAtLineEnd(p, outer, inner, endSelector);
  }
  if (two) {
    OpenLine face2(ids[kFace2]);
    OpenLine face3(ids[kFace3]);
    if (face2.ok() && face3.ok())
      CloseLineCavityEnd(face2, face3, p.firstLeaf, p.secondLeaf, p.cavityLayer, endSelector);
  }
}

}  // namespace qv::walls
