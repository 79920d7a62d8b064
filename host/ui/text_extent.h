// The box a line of text takes when a dialog draws it: the headless host's font metrics.
#pragma once

#include <string>

namespace host::ui {

struct TextExtent {
  int width = 0, height = 0;
};

// A line of text at a character height in pixels: narrow characters half as wide as high,
// wide ones (Hangul, CJK) as wide as high; the height is the character height.
TextExtent textExtent(const std::string& text, int pixelHeight);

}  // namespace host::ui
