#include "projectmanager/preview_display_list.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "host/render/render.h"
#include "projectmanager/preview_device.h"
#include "projectmanager/preview_drawing.h"

namespace qv::pm {
namespace {

using host::geom::Point2d;
using host::render::Path;
using host::render::Rgb;

// The colour index whose palette colour is `rgb` (the lowest of equals); colours outside the
// palette take the nearest index.
int colorIndexOf(Rgb rgb) {
  static std::unordered_map<unsigned, int> known = [] {
    std::unordered_map<unsigned, int> m;
    for (int i = 255; i >= 1; --i) {
      const Rgb c = host::render::colorIndexToRgb(i, false);
      m[unsigned(c.r) << 16 | unsigned(c.g) << 8 | c.b] = i;
    }
    return m;
  }();
  const unsigned key = unsigned(rgb.r) << 16 | unsigned(rgb.g) << 8 | rgb.b;
  if (auto it = known.find(key); it != known.end()) return it->second;
  int best = 7, bestDistance = 1 << 30;
  for (int i = 1; i <= 255; ++i) {
    const Rgb c = host::render::colorIndexToRgb(i, false);
    const int d = (c.r - rgb.r) * (c.r - rgb.r) + (c.g - rgb.g) * (c.g - rgb.g) +
                  (c.b - rgb.b) * (c.b - rgb.b);
    if (d < bestDistance) bestDistance = d, best = i;
  }
  known[key] = best;
  return best;
}

int clamped(double v) {
  return roundToPixel(std::clamp(v, -1e7, 1e7));
}

// The path's sub-paths as point lists, arcs by chords of at most 5 degrees.
std::vector<std::vector<Point2d>> flattened(const Path& path) {
  std::vector<std::vector<Point2d>> rings;
  for (const Path::Step& s : path.steps())
    switch (s.kind) {
      case Path::Step::kMove:
        rings.push_back({s.point});
        break;
      case Path::Step::kLine:
        if (rings.empty()) rings.emplace_back();
        rings.back().push_back(s.point);
        break;
      case Path::Step::kArc: {
        if (rings.empty()) rings.emplace_back();
        const double sweep = s.arc.t1 - s.arc.t0;
        const int pieces = std::clamp(int(std::ceil(std::fabs(sweep) / 0.0872665)), 1, 720);
        for (int i = 1; i <= pieces; ++i)
          rings.back().push_back(s.arc.at(s.arc.t0 + sweep * i / pieces));
        break;
      }
      case Path::Step::kClose:
        if (!rings.empty() && !rings.back().empty()) rings.back().push_back(rings.back().front());
        break;
    }
  return rings;
}

// Even-odd containment in a set of rings (each closed implicitly).
bool insideRings(const std::vector<std::vector<Point2d>>& rings, const Point2d& p) {
  bool inside = false;
  for (const auto& ring : rings)
    for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
      const Point2d& a = ring[i];
      const Point2d& b = ring[(i + 1) % n];
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
        inside = !inside;
    }
  return inside;
}

// Where a -> b crosses the rings' edges, as parameters in (0, 1).
void crossings(const std::vector<std::vector<Point2d>>& rings, const Point2d& a, const Point2d& b,
               std::vector<double>& out) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  for (const auto& ring : rings)
    for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
      const Point2d& c = ring[i];
      const Point2d& d = ring[(i + 1) % n];
      const double ex = d.x - c.x, ey = d.y - c.y;
      const double den = dx * ey - dy * ex;
      if (den == 0) continue;
      const double t = ((c.x - a.x) * ey - (c.y - a.y) * ex) / den;
      const double u = ((c.x - a.x) * dy - (c.y - a.y) * dx) / den;
      if (t > 0 && t < 1 && u >= 0 && u <= 1) out.push_back(t);
    }
}

}  // namespace

HookTarget::HookTarget(const PreviewViewRecord& view, const PixelRect& rect) {
  const double w = view.width > 0 ? view.width : 1, h = view.height > 0 ? view.height : 1;
  sx_ = (rect.right - rect.left) / w;
  sy_ = (rect.bottom - rect.top) / h;
  x0_ = view.centerX - w / 2;
  y0_ = view.centerY - h / 2;
}

HookPoint HookTarget::pixel(const Point2d& p) const {
  return {clamped((p.x - x0_) * sx_), clamped((p.y - y0_) * sy_)};
}

void HookTarget::color(int index) {
  if (index != current_) HookSetColor(current_ = index);
}

template <class Emit>
void HookTarget::arc(const host::render::EllipseArc& a, Emit emit) const {
  const double radius =
      std::max(std::hypot(a.u.x * sx_, a.u.y * sy_), std::hypot(a.v.x * sx_, a.v.y * sy_));
  const double sweep = a.t1 - a.t0;
  const int steps = std::clamp(int(std::ceil(sweep * std::sqrt(std::max(radius, 0.0)))), 2, 256);
  for (int i = 1; i <= steps; ++i)
    emit(a.at(a.t0 + sweep * i / steps));
}

void PreviewDisplayList::add(Kind kind, Rgb rgb, const Path& path) {
  if (lastIndex_ < 0 || !(rgb == lastRgb_)) {
    lastRgb_ = rgb;
    lastIndex_ = colorIndexOf(rgb);
  }
  items_.push_back({kind, std::uint8_t(lastIndex_), std::uint32_t(path.steps().size())});
  for (const Path::Step& s : path.steps()) {
    steps_.push_back(Step(s.kind));
    if (s.kind == Path::Step::kArc)
      arcs_.push_back(s.arc);
    else if (s.kind != Path::Step::kClose)
      points_.push_back(s.point);
  }
  path.addToExtents(area_);
}

void PreviewDisplayList::beginClip(const Path& boundary) {
  clips_.push_back(flattened(boundary));
}

void PreviewDisplayList::endClip() {
  if (!clips_.empty()) clips_.pop_back();
}

bool PreviewDisplayList::insideClips(const Point2d& p) const {
  for (const auto& rings : clips_)
    if (!insideRings(rings, p)) return false;
  return true;
}

Path PreviewDisplayList::clipped(const Path& path) const {
  Path out;
  std::vector<double> cuts;
  for (const auto& line : flattened(path))
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      const Point2d a = line[i], b = line[i + 1];
      cuts.assign({0.0, 1.0});
      for (const auto& rings : clips_)
        crossings(rings, a, b, cuts);
      std::sort(cuts.begin(), cuts.end());
      auto at = [&](double t) { return Point2d{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
      for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        if (cuts[k + 1] <= cuts[k] || !insideClips(at((cuts[k] + cuts[k + 1]) / 2))) continue;
        out.moveTo(at(cuts[k]));
        out.lineTo(at(cuts[k + 1]));
      }
    }
  return out;
}

void PreviewDisplayList::stroke(const Path& path, const host::render::Pen& pen) {
  if (clips_.empty()) {
    add(kStroke, pen.color, path);
    return;
  }
  const Path inside = clipped(path);
  if (!inside.empty()) add(kStroke, pen.color, inside);
}

void PreviewDisplayList::fill(const Path& path, Rgb rgb) {
  add(kFill, rgb, path);
}

void PreviewDisplayList::point(const Point2d& p, Rgb rgb) {
  if (!clips_.empty() && !insideClips(p)) return;
  Path at;
  at.moveTo(p);
  add(kPoint, rgb, at);
}

std::size_t PreviewDisplayList::Bytes() const {
  return items_.capacity() * sizeof(Item) + steps_.capacity() * sizeof(Step) +
         points_.capacity() * sizeof(Point2d) + arcs_.capacity() * sizeof(host::render::EllipseArc);
}

void PreviewDisplayList::Clear() {
  items_.clear();
  steps_.clear();
  points_.clear();
  arcs_.clear();
  Rewind();
}

void PreviewDisplayList::DrawUpTo(HookTarget& target, std::size_t end) {
  for (end = std::min(end, items_.size()); item_ < end; ++item_) {
    const Item& item = items_[item_];
    target.color(item.color);
    switch (item.kind) {
      case kStroke:
        drawStroke(target, item.steps);
        break;
      case kFill:
        drawFill(target, item.steps);
        break;
      case kPoint: {
        const HookPoint h = target.pixel(points_[point_++]);
        ++step_;
        HookMoveTo(h.x, h.y);
        HookLineTo(h.x, h.y);
        break;
      }
    }
  }
}

void PreviewDisplayList::drawStroke(HookTarget& target, std::uint32_t steps) {
  auto line = [&target](const Point2d& p) {
    const HookPoint h = target.pixel(p);
    HookLineTo(h.x, h.y);
  };
  Point2d start;
  for (const std::size_t last = step_ + steps; step_ < last; ++step_)
    switch (steps_[step_]) {
      case kMove: {
        start = points_[point_++];
        const HookPoint h = target.pixel(start);
        HookMoveTo(h.x, h.y);
        break;
      }
      case kLine:
        line(points_[point_++]);
        break;
      case kArc:
        target.arc(arcs_[arc_++], line);
        break;
      case kClose:
        line(start);
        break;
    }
}

void PreviewDisplayList::drawFill(HookTarget& target, std::uint32_t steps) {
  std::vector<HookPoint>& points = target.polygon;
  points.clear();
  auto flush = [&points] {
    if (points.size() > 2) HookPolygon(0, int(points.size()) - 1, points.data());
    points.clear();
  };
  for (const std::size_t last = step_ + steps; step_ < last; ++step_)
    switch (steps_[step_]) {
      case kMove:
        flush();
        points.push_back(target.pixel(points_[point_++]));
        break;
      case kLine:
        points.push_back(target.pixel(points_[point_++]));
        break;
      case kArc:
        target.arc(arcs_[arc_++], [&](const Point2d& p) { points.push_back(target.pixel(p)); });
        break;
      case kClose:
        break;
    }
  flush();
}

}  // namespace qv::pm
