// The names the calculation tools list from the working drawing's tables, in table order.
#pragma once

#include <string>
#include <vector>

namespace qv::calc {

struct LayerEntry {
  std::string name;
  int color = 7;
};

// Text styles with a name (shape files have none); empty without a drawing.
std::vector<std::string> drawingTextStyles();
std::vector<LayerEntry> drawingLayers();

}  // namespace qv::calc
