// Picture fitting and stretching.
#include "runtime/picture_fit.h"

#include <algorithm>
#include <cmath>

namespace qv {

DrawnSize FitKeepingAspect(int width, int height, int targetWidth, int targetHeight) {
  double scale = 1.0;
  if (height < width)
    scale = width ? double(targetWidth) / width : 1.0;
  else
    scale = height ? double(targetHeight) / height : 1.0;
  // A target of another shape (a wide, low button) takes the picture whole, not a band of it.
  if (width > 0 && height > 0)
    scale = std::min({scale, double(targetWidth) / width, double(targetHeight) / height});
  return {int(std::trunc(width * scale)) - 1, int(std::trunc(height * scale)) - 1};
}

void StretchInto(host::render::Image& target, const host::ui::Rect& where,
                 const host::render::Image& source) {
  if (source.empty() || where.width() <= 0 || where.height() <= 0) return;
  const int left = std::max(0, where.left), right = std::min(target.width, where.right);
  const int top = std::max(0, where.top), bottom = std::min(target.height, where.bottom);
  for (int y = top; y < bottom; ++y) {
    const int sy = int(std::int64_t(y - where.top) * source.height / where.height());
    for (int x = left; x < right; ++x) {
      const int sx = int(std::int64_t(x - where.left) * source.width / where.width());
      target.set(x, y, source.at(sx, sy));
    }
  }
}

host::render::Rgb PixelOf(std::uint32_t colorref) {
  const host::ui::Rgb c = host::ui::fromColorRef(colorref);
  return {c.r, c.g, c.b};
}

}  // namespace qv
