// The wall opening dialog library: width, distance from the wall's end and the sill,
// remembered in Wall.ini.
#include "modify/dialogs/wall_library_dialogs.h"
#include "runtime/library_pictures.h"

extern "C" int CallGapwel(int* sill, int* fromWallEnd, double* wallDistance, double* width) {
  qv::LibraryPictures pictures("Gapwel");
  qv::modify::WallOpeningOptionsDialog dialog;
  if (dialog.DoModal() != host::ui::IDOK) return 2;
  if (sill) *sill = dialog.sill;
  if (fromWallEnd) *fromWallEnd = dialog.fromWallEnd;
  if (wallDistance) *wallDistance = dialog.wallDistance;
  if (width) *width = dialog.width;
  return 1;
}
