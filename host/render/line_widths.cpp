#include "host/render/line_widths.h"

#include <algorithm>

namespace host::render {

namespace {
// A picture 1600 pixels wide shows a 0.40 mm line about as a screen shows it.
constexpr double kPixelsPerMillimetre = 6.0;
}  // namespace

int defaultPenWeight(int colorIndex) {
  switch (colorIndex) {
    case 1:  // red: centre lines, dimensions
    case 8:
    case 9:
      return 13;
    case 2:  // yellow: walls
      return 40;
    case 4:
    case 7:
      return 25;
    default:
      return 18;
  }
}

double strokePixels(int hundredths) {
  return std::max(1.0, hundredths / 100.0 * kPixelsPerMillimetre);
}

}  // namespace host::render
