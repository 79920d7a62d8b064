// What the block library calls: the opening width (and dialog 129) set, then one opening cut
// at a picked point with the wall's direction, centre and picked side handed back.
#include "modify/wall_opening.h"

extern "C" int ForExport(int width, bool showDialog) {
  qv::modify::WallOpeningSettings& s = qv::modify::wallOpeningSettings.get();
  s.width = width;
  if (!showDialog) return 0;
  return qv::modify::showWallOpeningDialog(s, true) ? 1 : 0;
}

extern "C" int Wot4Export(int mode, int* side, double* angle, double* point) {
  const int result = qv::modify::RunOpeningLoop(mode);
  const qv::modify::OpeningResult& last = qv::modify::lastOpening.get();
  if (side) *side = last.side;
  if (angle) *angle = last.angle;
  if (point) {
    point[0] = last.centre.x;
    point[1] = last.centre.y;
    point[2] = last.centre.z;
  }
  return result;
}
