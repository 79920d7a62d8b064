// Both open ends of a one-segment straight wall closed ("CA"): caps across the wall, the finish
// wrapped around each end or both finishes joined, the cavity closed a little way in.
#include <numbers>

#include "host/geom/angle.h"
#include "rxLineEdits.h"
#include "walls/wall_geometry.h"
#include "walls/wall_routines.h"

namespace qv::walls {

using host::db::ObjectId;
using host::geom::Point3d;

namespace {

using host::geom::kHalfPi;
using host::geom::kPi;

// The finish line lengthened by its thickness at both ends, and at each end a return across
// the wall end (reach r) and back to the far face's end. Side 1: the return runs to the right.
void WrapFinishAroundEnds(const Point3d& a, const Point3d& b, short f, short r, ObjectId finish,
                          const Point3d& c, const Point3d& d, const LayerColorPair& slot,
                          int side) {
  const double t = GetAngleBetweenPoints(a, b);
  Point3d a2, b2, k;
  GetPolarPoint(a, t + kPi, f, a2);
  GetPolarPoint(b, t, f, b2);
  rxSetLinePoints(finish, a2, b2);
  const double across = side == 1 ? t - kHalfPi : t + kHalfPi;
  GetPolarPoint(a2, across, r, k);
  makeWallLine(a2, k, slot, slot.GetColor(), true);
  makeWallLine(k, c, slot, slot.GetColor(), true);
  GetPolarPoint(b2, across, r, k);
  makeWallLine(b2, k, slot, slot.GetColor(), true);
  makeWallLine(k, d, slot, slot.GetColor(), true);
}

// Both finishes lengthened by the thicker one and joined across both ends.
void JoinFinishesAtEnds(const WallDrawParams& p, const WallLine& outer, const WallLine& inner,
                        ObjectId outerId, ObjectId innerId) {
  const double t = GetAngleBetweenPoints(outer.start, outer.second);
  const bool outerThicker = p.outerFinish >= p.innerFinish;
  const short m = outerThicker ? p.outerFinish : p.innerFinish;
  Point3d os, oe, is, ie;
  GetPolarPoint(outer.start, t + kPi, m, os);
  GetPolarPoint(outer.second, t, m, oe);
  GetPolarPoint(inner.start, t + kPi, m, is);
  GetPolarPoint(inner.second, t, m, ie);
  rxSetLinePoints(outerId, os, oe);
  rxSetLinePoints(innerId, is, ie);
  const LayerColorPair& slot = outerThicker ? p.outerFinishLayer : p.innerFinishLayer;
  makeWallLine(os, is, slot, slot.GetColor(), true);
  makeWallLine(oe, ie, slot, slot.GetColor(), true);
}

// Faces 2 and 3 shortened by the thicker leaf at both ends and joined across the cavity.
void CloseCavityAtEnds(const WallLine& f2, const WallLine& f3, short first, short second,
                       ObjectId id2, ObjectId id3, const LayerColorPair& slot) {
  const double t = GetAngleBetweenPoints(f2.start, f2.second);
  const short m = first >= second ? first : second;
  Point3d s2, e2, s3, e3;
  GetPolarPoint(f2.start, t, m, s2);
  GetPolarPoint(f2.second, t + kPi, m, e2);
  GetPolarPoint(f3.start, t, m, s3);
  GetPolarPoint(f3.second, t + kPi, m, e3);
  rxSetLinePoints(id2, s2, e2);
  rxSetLinePoints(id3, s3, e3);
  makeWallLine(s2, s3, slot, slot.GetColor(), false);
  makeWallLine(e2, e3, slot, slot.GetColor(), false);
}

}  // namespace

void CloseWallEnds(WallDrawParams p, WallLineSet lines, ObjectId outerFinish, ObjectId face2,
                   ObjectId face3, ObjectId innerFinish) {
  if (!p.firstLeafOn) return;
  const auto& r = lines.role;
  const bool two = p.secondLeafOn;
  const WallLine& farFace = two ? r[kFace4] : r[kFace2];
  const LayerColorPair& capSlot = p.firstLeafLayer;
  makeWallLine(r[kFace1].start, farFace.start, capSlot, capSlot.GetColor(), false);
  makeWallLine(r[kFace1].second, farFace.second, capSlot, capSlot.GetColor(), false);

  const short body = two ? static_cast<short>(p.firstLeaf + p.cavity + p.secondLeaf) : p.firstLeaf;
  if (p.outerFinishOn && !p.innerFinishOn) {
    WrapFinishAroundEnds(r[kOuterFinish].start, r[kOuterFinish].second, p.outerFinish,
                         static_cast<short>(p.outerFinish + body), outerFinish, farFace.start,
                         farFace.second, p.outerFinishLayer, 1);
  } else if (p.innerFinishOn && !p.outerFinishOn) {
    WrapFinishAroundEnds(r[kInnerFinish].start, r[kInnerFinish].second, p.innerFinish,
                         static_cast<short>(p.innerFinish + body), innerFinish, r[kFace1].start,
                         r[kFace1].second, p.innerFinishLayer, 0);
  } else if (p.outerFinishOn && p.innerFinishOn) {
    JoinFinishesAtEnds(p, r[kOuterFinish], r[kInnerFinish], outerFinish, innerFinish);
  }
  if (two)
    CloseCavityAtEnds(r[kFace2], r[kFace3], p.firstLeaf, p.secondLeaf, face2, face3, p.cavityLayer);
}

}  // namespace qv::walls
