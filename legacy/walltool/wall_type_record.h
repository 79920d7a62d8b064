// One user-defined wall type of the old wall tool: up to six lines, the five gaps between them,
// the hatch of each gap, where the path lies across the wall and the joint style. Every value
// but the position is kept as the text the dialogs deliver.
#pragma once

#include <array>
#include <string>

namespace qv::legacy {

struct WallTypeRecord {
  int index = 0;  // position in the list
  std::string name;
  std::string pathOffset;
  std::string ctm;  // joint style minus one, "0" to "3"
  std::string totalThickness;
  // Lines 1 to 6 (entry 0 unused): "1" when the line exists; its layer "" none, "0" finish,
  // "1" wall line.
  std::array<std::string, 7> lineOn;
  std::array<std::string, 7> lineLayer;
  // Gaps 1 to 5 (entry 0 unused): gap k lies between lines k and k + 1.
  std::array<std::string, 6> gapThickness;
  std::array<std::string, 6> hatchPattern;
  std::array<std::string, 6> hatchScale;
};

}  // namespace qv::legacy
