/*
 * Draws lines, filled shapes and XOR marks straight into a pixel buffer. Lines start at a stored
 * position and move it, so a run of lineTo calls makes a connected outline, and Polygon uses the
 * same path for its edge after filling its rows with the brush. Pen, brush and position outlive a
 * Resize, while the pixels do not.
 */
#include "projectmanager/preview_device.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace qv::pm {

using host::render::Rgb;

void PreviewDevice::Resize(int width, int height) {
  image_ = host::render::Image(std::max(width, 0), std::max(height, 0), {0, 0, 0});
}

void PreviewDevice::Plot(int x, int y, Rgb color) {
  if (x >= 0 && y >= 0 && x < image_.width && y < image_.height) image_.set(x, y, color);
}

// Right and bottom are exclusive: 2 to 5 fills columns 2, 3 and 4. The limits are cut to the
// buffer, so an inverted or outside rectangle fills nothing.
void PreviewDevice::fillRect(int left, int top, int right, int bottom, Rgb color) {
  for (int y = std::max(top, 0); y < std::min(bottom, image_.height); ++y)
    for (int x = std::max(left, 0); x < std::min(right, image_.width); ++x)
      image_.set(x, y, color);
}

void PreviewDevice::lineTo(int x, int y) {
  const DevicePoint from = at_;
  // Moved before any early return, so that the next line starts here even when this one misses the
  // buffer.
  at_ = {x, y};
  int ax = from.x, ay = from.y, bx = x, by = y;
  bool lastLeftOut = true;
  const bool inside = Inside(from) && Inside(at_);
  if (!inside) {
    // Only the part within a pixel of the buffer is walked, however far the ends lie.
    const double x0 = from.x, y0 = from.y, dx = double(x) - x0, dy = double(y) - y0;
    double t0 = 0, t1 = 1;
    // Each call cuts the range t0 to t1 of the line by one side: p < 0 enters and raises t0, p > 0
    // leaves and lowers t1. In a buffer 100 wide, a level line from x = -50 to 50 gets t0 = 0.49
    // and starts at x = -1.
    auto clip = [&](double p, double q) {
      if (p == 0) return q >= 0;
      const double r = q / p;
      if (p < 0) {
        if (r > t1) return false;
        t0 = std::max(t0, r);
      } else {
        if (r < t0) return false;
        t1 = std::min(t1, r);
      }
      return true;
    };
    if (!clip(-dx, x0 + 1) || !clip(dx, image_.width - x0) || !clip(-dy, y0 + 1) ||
        !clip(dy, image_.height - y0))
      return;
    ax = roundToPixel(x0 + t0 * dx), ay = roundToPixel(y0 + t0 * dy);
    bx = roundToPixel(x0 + t1 * dx), by = roundToPixel(y0 + t1 * dy);
    // A cut end is an ordinary pixel of the line; only its true end is left out.
    lastLeftOut = t1 >= 1;
  }
  const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
  const int ex = std::abs(bx - ax), ey = -std::abs(by - ay);
  const std::size_t width = std::size_t(image_.width);
  // From (0, 0) to (3, 1) err starts at 3 - 1 = 2, and the pixels set are (0, 0), (1, 0) and (2,
  // 1).
  int err = ex + ey;
  for (;;) {
    const bool last = ax == bx && ay == by;
    if (!last || !lastLeftOut) {
      // Between two ends in the buffer every pixel is in it.
      if (inside)
        image_.pixels[std::size_t(ay) * width + std::size_t(ax)] = pen_;
      else
        Plot(ax, ay, pen_);
    }
    if (last) return;
    const int e2 = 2 * err;
    if (e2 >= ey) {
      err += ey;
      ax += sx;
    }
    if (e2 <= ex) {
      err += ex;
      ay += sy;
    }
  }
}

void PreviewDevice::Polygon(const std::vector<DevicePoint>& points) {
  if (points.empty()) return;
  int top = points.front().y, bottom = top;
  for (const DevicePoint& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  std::vector<std::pair<double, int>> crossings;
  for (int y = std::max(top, 0); y <= std::min(bottom, image_.height - 1); ++y) {
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const DevicePoint& a = points[i];
      const DevicePoint& b = points[(i + 1) % points.size()];
      // The half-open range counts a corner shared by two edges once and keeps level edges out of
      // the division below.
      if (a.y == b.y || y < std::min(a.y, b.y) || y >= std::max(a.y, b.y)) continue;
      const double x = a.x + double(y - a.y) * (b.x - a.x) / double(b.y - a.y);
      crossings.emplace_back(x, b.y > a.y ? 1 : -1);
    }
    std::sort(crossings.begin(), crossings.end());
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].second;
      if (winding == 0) continue;
      const int from = std::max(int(std::ceil(crossings[i].first)), 0);
      const int to = std::min(int(std::floor(crossings[i + 1].first)), image_.width - 1);
      for (int x = from; x <= to; ++x)
        image_.set(x, y, brush_);
    }
  }
  moveTo(points.front().x, points.front().y);
  for (std::size_t i = 1; i < points.size(); ++i)
    lineTo(points[i].x, points[i].y);
  // Each line leaves out its end pixel and the next one begins there, so the closed outline has no
  // gaps.
  lineTo(points.front().x, points.front().y);
}

void PreviewDevice::xorPixel(int x, int y, Rgb color) {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
  const Rgb old = image_.at(x, y);
  image_.set(
      x, y,
      {static_cast<unsigned char>(old.r ^ color.r), static_cast<unsigned char>(old.g ^ color.g),
       static_cast<unsigned char>(old.b ^ color.b)});
}

void PreviewDevice::xorDottedRect(DevicePoint a, DevicePoint b, Rgb color) {
  const int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
  // Each outline pixel once, so that a second drawing takes it away again.
  for (int x = left; x <= right; x += 2) {
    xorPixel(x, top, color);
    // On a flat rectangle both rows are the same, and a second XOR would undo the first.
    if (bottom != top) xorPixel(x, bottom, color);
  }
  for (int y = top + 1; y < bottom; y += 2) {
    xorPixel(left, y, color);
    if (right != left) xorPixel(right, y, color);
  }
}

}  // namespace qv::pm
