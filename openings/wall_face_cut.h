// The steps the door's and the window's cuts at a pick share: a face broken over the opening,
// the wall's outer and inner face pairs opened and closed at both jambs, and the jamb a finish
// line cut by the two-pick cut is returned to.
#pragma once

#include <string>

#include "host/geom/point.h"
#include "openings/wall_face_roles.h"
#include "openings/wall_face_table.h"

namespace qv::openings {

// How far the inner pair of a two-leaf wall stands back from the opening at a set-back end cap.
inline constexpr double kInnerSetBack = 100;

// Breaks the face's line between two points; the record takes the first piece left.
void breakFace(WallFaceRecord& face, const host::geom::Point3d& a, const host::geom::Point3d& b);

// True when the face nearest the pick lies on the finish layer (any case); false without one.
bool nearestFaceIsFinish(const WallFaceTable& faces, const std::string& finishLayer);

// The opening over the faces: from each face's crossing point, `width` along `along`.
struct OpeningSpan {
  double along = 0, width = 0;
};

// Both faces of the pair broken over the opening and closed at each jamb on `layer`. The door
// closes its outer pair on the wall layer, the window on the second face's own layer; each sets
// its layer up before.
void closeFacePair(WallFaceTable& faces, FacePair pair, OpeningSpan span, const std::string& layer);

// The inner pair of a two-leaf wall, by the end cap (1 to 4): cap 1 sets both faces back from
// the opening, 2 the second, 3 the first, 4 neither; the closing lines join the set-back ends on
// `layer`, cap 4 the opening's own. With `capThreeFromSecond` (the door's) cap 3 draws its
// closing lines from the second face to the first; the window draws them first to second.
void closeInnerFacePair(WallFaceTable& faces, FacePair pair, OpeningSpan span, int endCap,
                        const std::string& layer, bool capThreeFromSecond);

// Of the jamb corners A and B, the one whose foot on the line S-E lies nearer S (A only when
// strictly nearer), with that foot. The door and the window then each keep the finish line's
// longer part from the foot, the door turned to run toward the foot, the window as it runs.
struct JambFoot {
  host::geom::Point3d foot;
  bool first = false;
};
JambFoot nearerJambFoot(const host::geom::Point3d& s, const host::geom::Point3d& e,
                        const host::geom::Point3d& a, const host::geom::Point3d& b);

}  // namespace qv::openings
