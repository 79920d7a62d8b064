/*
 * Sizes text from its column count and the pixel height alone; no font is consulted.
 */
#include "host/ui/text_extent.h"

#include "host/os/display_width.h"

namespace host::ui {

TextExtent textExtent(const std::string& text, int pixelHeight) {
  const int columns = static_cast<int>(os::displayWidth(text));
  // Multiplying before halving matters: 3 columns at height 15 give 22, not 21.
  return {columns * pixelHeight / 2, pixelHeight};
}

}  // namespace host::ui
