// A wall of one arc segment: every present role a concentric arc, both ends closed with "CA";
// an arc wall is never broken into the walls at its ends.
#include "walls/wall_drawing.h"
#include "walls/wall_routines.h"

namespace qv::walls {

using host::db::ObjectId;

void DrawArcWallSegment(WallDrawParams params, WallLineSet lines, const WallPath&, int commit,
                        int tidyEnds, int) {
  if (!params.firstLeafOn) return;
  ObjectId ids[kWallRoles];
  for (int k = 0; k < kWallRoles; ++k) {
    if (!wallRolePresent(params, k)) continue;
    const WallLine& arc = lines.role[k];
    if (commit == 1)
      ids[k] = makeWallArc(arc.start, arc.second, arc.third, wallRoleLayer(params, k), 256,
                           isFinishRole(k));
    else if (commit == 0)
      drawWallTempArc(arc.start, arc.second, arc.third);
  }
  if (commit == 1 && tidyEnds == 1)
    CloseArcWallEnds(params, lines, ids[kOuterFinish], ids[kFace2], ids[kFace3], ids[kInnerFinish]);
}

void CloseArcWallEnds(WallDrawParams params, WallLineSet lines, ObjectId outerFinish,
                      ObjectId face2, ObjectId face3, ObjectId innerFinish) {
  const ObjectId ids[kWallRoles] = {outerFinish, {}, face2, face3, {}, innerFinish};
  // The start first; the arcs' points follow the reshape, so the end keeps the new start.
  TidyArcWallEnd(1, params, lines, ids);
  TidyArcWallEnd(0, params, lines, ids);
}

}  // namespace qv::walls
