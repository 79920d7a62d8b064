// The DCL-driven marks of the structure module: level and slab level marks, flat slab and hall
// marks. Their settings stay for the life of the module.
#pragma once

#include <string>

#include "host/geom/point.h"
#include "host/ui/dcl_functions.h"

namespace qv::structure {

struct MarkSettings {
  int levelHeight = 500;
  int levelType = 1;
  int slabLevel = 50;
  std::string slabLevelText = "50";
  int flatSlabType = 1;
  int flatSlabPosition = 1;
  std::string labels[3];
  double labelHeight = 300.0;
  int hallWidth = 1000, hallHeight = 1000, hallDepth = 1000;
};
MarkSettings& markSettings();

void LevelDrawCommand();
void SlabLevelDrawCommand();
void FlatSlabDrawCommand();
void HallDrawCommand();

// The level mark of the current type at a picked position.
void DrawLevelMark();
// The slab step for the boundary point P and the point Q toward the lower slab (UCS).
void DrawSlabLevelMark(const host::geom::Point3d& p, const host::geom::Point3d& q);
void DrawFlatSlabMark();
void DrawHallMark();

// The DCL file of the Lisp folder; "" without an install record.
std::string lispDclPath(const char* file);
// The four image tiles "I1".."I4" with the slides of `library` ("BL(1)" or "FS(I1)" named by
// `slideOf`), the current one filled with colour 8; a pick moves the mark.
void prepareTypeTiles(host::ui::DclHandle d, int& current, std::string (*slideOf)(int));
// Prints "\nError in loading Dialog. " and the file name.
void reportMissingDialog(const char* file);
// A text in the UCS with its layer, height, style, justification and rotation (radians).
void addMarkText(const std::string& text, const host::geom::Point3d& at, double height,
                 double rotation, int horizontal, int vertical, const std::string& layer,
                 const std::string& style);
// "line" from a to b, ended by an empty answer.
void scriptedLine(const host::geom::Point3d& a, const host::geom::Point3d& b);

}  // namespace qv::structure
