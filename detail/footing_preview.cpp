// The footing dialog's preview: cross-hairs, the footing and column sides and the piles,
// scaled so that three footing widths span the tile's height, drawn upright.
#include <algorithm>
#include <cmath>

#include "detail/footing.h"
#include "runtime/drawing_helpers.h"

namespace qv::detail {

namespace ui = host::ui;
using host::geom::Point3d;

namespace {

struct TileScale {
  double extent = 0;  // world units across the tile's height
  int height = 0;
  int x(double v) const { return pixel(v); }
  // Image rows grow downward.
  int y(double v) const { return height - pixel(v); }
  // Sizes typed far out of proportion stay far outside the tile, as integers.
  int pixel(double v) const {
    const double p = v * height / extent;
    return std::isfinite(p) ? RoundHalfUp(std::clamp(p, -1e6, 1e6)) : 0;
  }
};

void ClearImageTile(ui::DclHandle d, const char* key) {
  int w = 0, h = 0;
  ui::dimensionsTile(d, key, w, h);
  ui::startImage(d, key);
  ui::fillImage(0, 0, w, h, 0);
  ui::endImage();
}

void DrawImageVector(const Point3d& a, const Point3d& b, const TileScale& t, int color) {
  ui::vectorImage(t.x(a.x), t.y(a.y), t.x(b.x), t.y(b.y), color);
}

// 180 vectors of 2 degrees (the empty one from the point at angle 0 to itself left out).
void DrawImageCircle(const Point3d& c, double r, const TileScale& t, int color) {
  constexpr double step = 0.03490658503988659;
  constexpr double full = 6.283185307179586;
  double previous = 0;
  for (double a = step; a <= full + 1e-9; a += step) {
    const Point3d from(c.x + r * std::cos(previous), c.y + r * std::sin(previous), 0);
    const Point3d to(c.x + r * std::cos(a), c.y + r * std::sin(a), 0);
    DrawImageVector(from, to, t, color);
    previous = a;
  }
}

}  // namespace

void DrawFootingPreview(ui::DclHandle d, const char* key) {
  const FootingSettings& s = footingSettings();
  const int color = s.color == 256 ? s.layerColor : s.color;
  ClearImageTile(d, key);
  int w = 0, h = 0;
  ui::dimensionsTile(d, key, w, h);
  const TileScale t{s.footX * 3, h};
  ui::startImage(d, key);
  ui::vectorImage(0, RoundHalfUp(h / 2.0), w, RoundHalfUp(h / 2.0), 1);
  ui::vectorImage(RoundHalfUp(w / 2.0), 0, RoundHalfUp(w / 2.0), h, 1);
  // A footing of no width has no scale to draw at.
  if (std::isfinite(t.extent) && t.extent > 0 && h > 0) {
    const Point3d o(t.extent * 1.8 * 0.5, t.extent * 0.5, 0);
    const FootingGeometry g = footingAt(s, o);
    const Point3d outline[] = {g.f2, g.f3, g.f4, g.f5, g.f2};
    const Point3d column[] = {g.k2, g.k3, g.k4, g.k5, g.k2};
    for (int i = 0; i < 4; ++i)
      DrawImageVector(outline[i], outline[i + 1], t, color);
    for (int i = 0; i < 4; ++i)
      DrawImageVector(column[i], column[i + 1], t, color);
    for (const Point3d& p : g.piles)
      DrawImageCircle(p, g.pileRadius, t, color);
  }
  ui::endImage();
}

}  // namespace qv::detail
