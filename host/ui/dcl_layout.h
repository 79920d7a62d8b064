// Where each tile of a DCL dialog stands: rows lay their tiles left to right, columns and the
// dialog top to bottom, each tile sized from its width and height in character cells.
#pragma once

#include <string>
#include <vector>

namespace host::ui {

// One tile as the layout sees it; tiles come parents first, in the order they were written.
struct DclLayoutTile {
  std::string kind;    // "row", "button", "edit_box", ...
  int parent = -1;     // index of its cluster; -1 for the dialog
  double width = 0;    // `width` in cells; 0 when not written
  double height = 0;   // `height` in cells; 0 when not written
  int pixelWidth = 0;  // an image's own size in pixels; 0 when it has none
  int pixelHeight = 0;
  std::string label;     // its label, or a text's value
  double editWidth = 0;  // an edit box's `edit_width`; 0 when not written
};

struct DclPlace {
  int left = 0, top = 0, width = 0, height = 0;  // pixels in the dialog's client area
};

// A place for every tile, in the order given.
std::vector<DclPlace> layoutDclTiles(const std::vector<DclLayoutTile>& tiles);

}  // namespace host::ui
