// The 255-colour index palette.
#include <cmath>

#include "host/render/render.h"

namespace host::render {

namespace {

unsigned char channel(double v) {
  return static_cast<unsigned char>(std::floor(v));
}

// Indexes 10..249: 24 hues 15 degrees apart, each in five brightness levels, the even index
// of a pair fully saturated and the odd one half saturated.
Rgb hueWheel(int index) {
  static constexpr double kLevels[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
  int hue = (index / 10 - 1) * 15;
  int shade = index % 10;
  double value = 255.0 * kLevels[shade / 2];
  double saturation = (shade % 2) ? 0.5 : 1.0;
  double chroma = value * saturation;
  double low = value - chroma;
  double sector = hue / 60.0;
  double rising = chroma * (sector - std::floor(sector));  // 0..chroma within the sector
  double r = 0, g = 0, b = 0;
  switch (hue / 60) {
    case 0:
      r = chroma, g = rising;
      break;
    case 1:
      r = chroma - rising, g = chroma;
      break;
    case 2:
      g = chroma, b = rising;
      break;
    case 3:
      g = chroma - rising, b = chroma;
      break;
    case 4:
      r = rising, b = chroma;
      break;
    default:
      r = chroma, b = chroma - rising;
      break;
  }
  return {channel(low + r), channel(low + g), channel(low + b)};
}

}  // namespace

Rgb colorIndexToRgb(int index, bool onWhite) {
  switch (index) {
    case 1:
      return {255, 0, 0};
    case 2:
      return {255, 255, 0};
    case 3:
      return {0, 255, 0};
    case 4:
      return {0, 255, 255};
    case 5:
      return {0, 0, 255};
    case 6:
      return {255, 0, 255};
    case 8:
      return {128, 128, 128};
    case 9:
      return {192, 192, 192};
    default:
      break;
  }
  if (index >= 10 && index <= 249) return hueWheel(index);
  if (index >= 250 && index <= 255) {
    unsigned char v = channel(51 + (index - 250) * 40.8);
    return {v, v, v};
  }
  // 7 and anything outside the palette draw in the foreground colour.
  return onWhite ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
}

}  // namespace host::render
