// The face breaks and pair closings of the door's and the window's cuts at a pick.
#include "openings/wall_face_cut.h"

#include "host/base/ascii_case.h"
#include "openings/jamb_line.h"
#include "openings/opening_helpers.h"
#include "runtime/host_calls.h"

namespace qv::openings {

using host::db::ObjectId;
using host::geom::Point3d;

void breakFace(WallFaceRecord& face, const Point3d& a, const Point3d& b) {
  ObjectId piece1, piece2;
  if (breakWallFace(face.name, a, b, piece1, piece2) == host::ErrorStatus::eOk)
    face.name = piece1.isNull() ? piece2 : piece1;
}

bool nearestFaceIsFinish(const WallFaceTable& faces, const std::string& finishLayer) {
  return !finishLayer.empty() &&
         host::sameIgnoringAsciiCase(entityLayerName(faces[0].name), finishLayer);
}

void closeFacePair(WallFaceTable& faces, FacePair pair, OpeningSpan span,
                   const std::string& layer) {
  WallFaceRecord &fi = faces[pair.first], &fj = faces[pair.second];
  const Point3d a = fi.cross, b = fj.cross;
  const Point3d a2 = qv::polar(a, span.along, span.width),
                b2 = qv::polar(b, span.along, span.width);
  breakFace(fi, a, a2);
  breakFace(fj, b, b2);
  makeJambLine(a, fi, b, fj, layer);
  makeJambLine(a2, fi, b2, fj, layer);
}

void closeInnerFacePair(WallFaceTable& faces, FacePair pair, OpeningSpan span, int endCap,
                        const std::string& layer, bool capThreeFromSecond) {
  WallFaceRecord &fi = faces[pair.first], &fj = faces[pair.second];
  const double u = span.along;
  const Point3d a = fi.cross, b = fj.cross;
  const Point3d a2 = qv::polar(a, u, span.width), b2 = qv::polar(b, u, span.width);
  const Point3d as = qv::polar(a, u, -kInnerSetBack), bs = qv::polar(b, u, -kInnerSetBack);
  const Point3d a2s = qv::polar(a2, u, kInnerSetBack), b2s = qv::polar(b2, u, kInnerSetBack);
  const bool setBackI = endCap == 1 || endCap == 3, setBackJ = endCap == 1 || endCap == 2;
  breakFace(fi, setBackI ? as : a, setBackI ? a2s : a2);
  breakFace(fj, setBackJ ? bs : b, setBackJ ? b2s : b2);
  if (endCap == 4) {
    makeJambLine(a, fi, b, fj, layer);
    makeJambLine(a2, fi, b2, fj, layer);
  } else if (endCap == 3 && capThreeFromSecond) {
    makeJambLine(bs, fj, as, fi, layer);
    makeJambLine(b2s, fj, a2s, fi, layer);
  } else {
    makeJambLine(as, fi, bs, fj, layer);
    makeJambLine(a2s, fi, b2s, fj, layer);
  }
}

JambFoot nearerJambFoot(const Point3d& s, const Point3d& e, const Point3d& a, const Point3d& b) {
  Point3d footA = a, footB = b;
  PerpendicularFoot(s, e, footA);
  PerpendicularFoot(s, e, footB);
  const bool first = footA.distanceTo(s) < footB.distanceTo(s);
  return {first ? footA : footB, first};
}

}  // namespace qv::openings
