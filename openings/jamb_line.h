// The line that closes a cut pair of wall faces at an opening's edge: drawn only where both
// faces still reach and where no line on its layer lies already (the cap of a wall's end that
// the opening is flush with).
#pragma once

#include <string>

#include "host/geom/point.h"
#include "openings/wall_face_table.h"

namespace qv::openings {

// True when P lies within the face as it was found, its ends included (within the search
// tolerance at the coordinates' size).
bool onFaceSegment(const WallFaceRecord& face, const host::geom::Point3d& p);
// True when a LINE on the layer runs along A-B and reaches both of its ends.
bool lineLiesAlong(const host::geom::Point3d& a, const host::geom::Point3d& b,
                   const std::string& layer);
// The line A-B on the layer, colour BYLAYER, from a point on face FA to one on face FB;
// nothing when either point lies past its face's end or the line is there already.
void makeJambLine(const host::geom::Point3d& a, const WallFaceRecord& fa,
                  const host::geom::Point3d& b, const WallFaceRecord& fb, const std::string& layer);

}  // namespace qv::openings
