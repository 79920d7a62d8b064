// The picture of a wall type in an image tile: the corner of the drawing path and every wall
// line as an L beside it at its scaled distance, the free-wall pair joined by the joint style.
#pragma once

#include <array>
#include <string>

#include "legacy/walltool/wall_tool.h"

namespace qv::legacy {

// Where the lines lie across the path: up to eight entries by line position, each '-' (before
// the path) or '+' (on or after it) and the distance in millimetres; "" ends the table.
struct PreviewOffsets {
  std::array<std::string, 8> entries;
  std::array<int, 2> pair = {-1, -1};  // the first two positions on the free-wall layer
};
PreviewOffsets& previewOffsets();

// The record's gaps into the engine's gap list, then the table and the free-wall pair.
void ComputePreviewOffsets(const WallTypeRecord& record);
// One wall line at position j: `sign` -1 inside the corner, +1 outside, `distance` its text.
void DrawPreviewLine(int sign, const std::string& distance, int x1, int y1, int y2, int x2,
                     const WallTypeRecord& record, int j);

}  // namespace qv::legacy
