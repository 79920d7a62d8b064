// The wall faces that a line across the wall meets at a door's or window's pick, nearest the
// pick first, and how they are gathered.
#pragma once

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace qv::openings {

struct WallFaceRecord {
  host::geom::Point3d start, end;
  host::geom::Point3d cross;  // where the cross line meets the face
  double distance = 0;        // from the cross line's first end
  host::db::ObjectId name;
};

inline constexpr int kWallFaceTableSize = 20;

struct WallFaceTable {
  WallFaceRecord faces[kWallFaceTableSize];
  int count = 0;
  WallFaceRecord& operator[](int i) { return faces[i]; }
  const WallFaceRecord& operator[](int i) const { return faces[i]; }
};

// How the door and the window measure and sort the faces; faces at equal distances stay in the
// order each sort leaves them.
struct FaceOrder {
  bool wholeUnits;  // distances cut to whole drawing units
  bool farFirst;    // sorted farthest from the cross line's first end first, then turned
};

// Fills the table with the LINEs on `layers` that q1-q2 crosses (20 at the most, the rest of a
// crowded pick left out), each with its distance from q1; sorts them by distance, then the other
// way round when `pick` lies nearer the last than the first, so that the face at the pick comes
// first. False, with the message, when fewer than two were met.
bool gatherWallFacesAcross(const host::geom::Point3d& q1, const host::geom::Point3d& q2,
                           const std::vector<std::string>& layers, const host::geom::Point3d& pick,
                           FaceOrder order, WallFaceTable& table);

}  // namespace qv::openings
