// PreviewDevice: the preview window's drawing surface, a pixel buffer drawn as a device context
// draws: a pen and a brush, lines that leave out their last pixel, filled polygons, and the
// dotted rubber rectangle drawn and erased by XOR.
#pragma once

#include <cmath>
#include <vector>

#include "host/render/image.h"

namespace qv::pm {

struct DevicePoint {
  int x = 0, y = 0;
};

// std::lround of a value within the range of int, without the library call: halves away from 0.
inline int roundToPixel(double v) {
  if (!(v == v)) return int(std::lround(v));
  const long whole = long(v);
  const double rest = v - double(whole);  // exact
  return int(rest >= 0.5 ? whole + 1 : rest <= -0.5 ? whole - 1 : whole);
}

class PreviewDevice {
 public:
  // Sizes the buffer (black) to the client area.
  void Resize(int width, int height);
  const host::render::Image& Picture() const { return image_; }
  host::render::Rgb Pixel(int x, int y) const { return image_.at(x, y); }

  void selectPen(host::render::Rgb color) { pen_ = color; }
  void selectBrush(host::render::Rgb color) { brush_ = color; }
  host::render::Rgb Pen() const { return pen_; }

  void fillRect(int left, int top, int right, int bottom, host::render::Rgb color);
  void moveTo(int x, int y) { at_ = {x, y}; }
  // From the current position to (x, y), the end pixel left out; the position moves there.
  void lineTo(int x, int y);
  void setPixel(int x, int y, host::render::Rgb color) { image_.set(x, y, color); }
  // Filled with the brush by the winding rule, outlined with the pen.
  void Polygon(const std::vector<DevicePoint>& points);
  // The rectangle's outline, every other pixel, XORed with `color`: drawn twice it is gone.
  void xorDottedRect(DevicePoint a, DevicePoint b, host::render::Rgb color);

 private:
  void Plot(int x, int y, host::render::Rgb color);
  bool Inside(DevicePoint p) const {
    return p.x >= 0 && p.y >= 0 && p.x < image_.width && p.y < image_.height;
  }
  void xorPixel(int x, int y, host::render::Rgb color);

  host::render::Image image_;
  host::render::Rgb pen_{255, 255, 255}, brush_{0, 0, 0};
  DevicePoint at_;
};

}  // namespace qv::pm
