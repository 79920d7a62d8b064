// Closing and moving the opening a door or window cut into a wall: the wall lines of the
// opening found from a framed box, each pair of face pieces joined again, and the opening
// stretched along its wall with the other layers of the box hidden.
#pragma once

#include <string>
#include <vector>

#include "host/geom/point.h"

namespace qv::modify {

// The layers of codes C04 (wall line), C05 (space wall), C12 (finish line) and C08 (frame
// line), looked up in the layer assignment table each time.
struct OpeningWallLayers {
  std::string wall, spaceWall, finish, frame;
  // The layer is one of the four (any case).
  bool Holds(const std::string& layer) const;
};
OpeningWallLayers lookupOpeningWallLayers();

inline constexpr const char* kNoWallLinesMessage =
    "\n<*ERROR*> 복구하려는 벽체선을 정확히 선택하세요.";
inline constexpr const char* kUnequalSidesMessage =
    "\n<*ERROR*> 벽체선이 정확하게 선택되지 않았습니다.";

// Closes the opening framed by the box square to the UCS through the opposite corners p and q
// (world coordinates): the wall lines that leave the box
// on two opposite sides are paired across it, what lies inside on the wall layers is erased
// and each pair is joined into one line. The messages above when the box does not frame one
// opening (nothing changed then).
void DeleteOpeningAndJoinWalls(const host::geom::Point3d& p, const host::geom::Point3d& q);
// Erases what lies wholly inside the window p-q (square to the UCS) on the four wall layers.
void EraseWallEntitiesInBox(const host::geom::Point3d& p, const host::geom::Point3d& q,
                            const OpeningWallLayers& layers);
// Boxes asked until Enter, each deletion one undo step.
void RunDoorWindowDelete();

// What the move finds in its crossing window: the layers to hide (in scan order, a layer met
// twice listed twice) and the wall's direction in radians in the UCS (0 without a space-wall
// line).
struct StretchScan {
  std::vector<std::string> hiddenLayers;
  double direction = 0;
  bool readable = true;  // false when an entity's data could not be read
};
StretchScan scanStretchWindow(const host::geom::Point3d& a, const host::geom::Point3d& b,
                              const OpeningWallLayers& layers);
// STRETCH on the crossing window a-b (UCS points, as picked) with the snap angle along the wall and
// the other layers of the window off while the displacement is picked at two pauses.
void MoveOpeningByStretch(const host::geom::Point3d& a, const host::geom::Point3d& b);
// Windows asked until Enter or a break.
void runDoorWindowMove();

}  // namespace qv::modify

extern "C" void DoorWindowDelete();
extern "C" void DoorWindowMove();
