/*
 * Records strokes, fills, points and texts as a compact list and replays it through the drawing
 * hooks at the scale of a HookTarget. An item holds only its kind, colour and a count; its data
 * lies in shared arrays that are read by running cursors, so the replay must consume exactly what
 * the recording appended, in the same order. Strokes and points are cut by the open clips while
 * they are recorded, not while they are drawn. drawUpTo goes on from the item where the last call
 * stopped, which lets a drawing be shown in portions.
 */
#include "projectmanager/preview_display_list.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "host/os/codepage.h"
#include "host/render/picture_face.h"
#include "host/render/render.h"
#include "projectmanager/preview_device.h"
#include "projectmanager/preview_drawing.h"

namespace qv::pm {
namespace {

using host::geom::Point2d;
using host::geom::Vector2d;
using host::render::Path;
using host::render::Rgb;

// The colour index whose palette colour is `rgb` (the lowest of equals); colours outside the
// palette take the nearest index.
int colorIndexOf(Rgb rgb) {
  // Built once, on the first call. The loop runs down from 255, so that of several indices with
  // the same colour the lowest is written last and stays.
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
  // The largest possible squared distance is 3 * 255 * 255 = 195075, far below the starting value,
  // so index 1 replaces it at once. The strict comparison keeps the lowest of equally near
  // indices.
  for (int i = 1; i <= 255; ++i) {
    const Rgb c = host::render::colorIndexToRgb(i, false);
    const int d = (c.r - rgb.r) * (c.r - rgb.r) + (c.g - rgb.g) * (c.g - rgb.g) +
                  (c.b - rgb.b) * (c.b - rgb.b);
    if (d < bestDistance) bestDistance = d, best = i;
  }
  // Remembered, so that the search over the palette runs once for a colour.
  known[key] = best;
  return best;
}

// The limit keeps the value within int before it is rounded; points far outside the view would
// overflow otherwise.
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
        // A quarter turn gives 1.5708 / 0.0872665, rounded up to 18 chords. The loop begins at 1
        // because the arc's start is taken to be the last point already in the list.
        const int pieces = std::clamp(int(std::ceil(std::fabs(sweep) / 0.0872665)), 1, 720);
        for (int i = 1; i <= pieces; ++i)
          rings.back().push_back(s.arc.at(s.arc.t0 + sweep * i / pieces));
        break;
      }
      case Path::Step::kClose:
        // The first point is repeated so that clipped, which walks neighbouring points only, also
        // gets the closing edge. For insideRings the extra edge has no height and changes nothing.
        if (!rings.empty() && !rings.back().empty()) rings.back().push_back(rings.back().front());
        break;
    }
  return rings;
}

// Even-odd containment in a set of rings (each closed implicitly).
bool insideRings(const std::vector<std::vector<Point2d>>& rings, const Point2d& p) {
  // Counts the edges to the right of the point; an odd count is inside. In a square from 0 to 4
  // the point (1, 1) has only the edge at x = 4 to its right, so it is inside. The test on y
  // passes over level edges, which would divide by zero.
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
      // Solves a + t(b - a) = c + u(d - c). For a line from (0, 0) to (10, 0) and an edge from (4,
      // -1) to (4, 1), den is 20 and t is 8 / 20 = 0.4. Zero means parallel, with no single
      // crossing.
      const double den = dx * ey - dy * ex;
      if (den == 0) continue;
      const double t = ((c.x - a.x) * ey - (c.y - a.y) * ex) / den;
      const double u = ((c.x - a.x) * dy - (c.y - a.y) * dx) / den;
      // Both ends of an edge count, so a line through a corner may give the same t twice; clipped
      // drops the empty piece between them.
      if (t > 0 && t < 1 && u >= 0 && u <= 1) out.push_back(t);
    }
}

// The glyph's rings (pixels) filled by the non-zero rule, row by row through the polygon hook,
// and outlined as the device outlines its polygons, so that a glyph a few pixels tall shows.
void drawGlyph(HookTarget& target, const std::vector<std::vector<Point2d>>& rings) {
  double top = -1e300, bottom = 1e300, left = 1e300, right = -1e300;
  for (const auto& ring : rings)
    for (const Point2d& p : ring) {
      top = std::max(top, p.y), bottom = std::min(bottom, p.y);
      left = std::min(left, p.x), right = std::max(right, p.x);
    }
  // Without a single point the limits keep their inverted starting values, and this returns as
  // well. Rows grow with the drawing's y here, so top is the largest y.
  if (right < 0 || left > target.columns() || top < 0 || bottom > target.rows()) return;
  std::vector<std::pair<double, int>> crossings;
  for (int y = std::max(int(std::ceil(bottom)), 0);
       y <= std::min(int(std::floor(top)), target.rows()); ++y) {
    crossings.clear();
    for (const auto& ring : rings)
      for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
        const Point2d& a = ring[i];
        const Point2d& b = ring[(i + 1) % n];
        if ((a.y <= y) == (b.y <= y)) continue;
        crossings.emplace_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y), b.y > a.y ? 1 : -1);
      }
    std::sort(crossings.begin(), crossings.end());
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].second;
      if (winding == 0) continue;
      // Crossings at 2.3 and 5.8 give the span 3 to 5, and 2.3 and 3.5 the single pixel 3. Between
      // 2.3 and 2.9 there is no whole column, so from is greater than to and neither branch runs.
      const int from = std::max(int(std::ceil(crossings[i].first)), -1);
      const int to = std::min(int(std::floor(crossings[i + 1].first)), target.columns() + 1);
      if (from < to) {
        const HookPoint span[2] = {{from, y}, {to, y}};
        HookPolygon(0, 1, span);
      } else if (from == to) {
        HookMoveTo(from, y);
        HookLineTo(from, y);
      }
    }
  }
  for (const auto& ring : rings) {
    if (ring.empty()) continue;
    const HookPoint start = target.pixel(ring.front());
    HookMoveTo(start.x, start.y);
    for (std::size_t i = 1; i < ring.size(); ++i) {
      const HookPoint h = target.pixel(ring[i]);
      HookLineTo(h.x, h.y);
    }
    HookLineTo(start.x, start.y);
  }
}

}  // namespace

// Maps the view's lower corner to pixel 0. A view 200 wide centred on x = 100, in a rectangle 400
// wide, has a scale of 2 and x0_ = 0, so x = 50 lands on column 100. A width or height that is not
// positive counts as 1, which avoids dividing by zero.
HookTarget::HookTarget(const PreviewViewRecord& view, const PixelRect& rect) {
  const double w = view.width > 0 ? view.width : 1, h = view.height > 0 ? view.height : 1;
  sx_ = (rect.right - rect.left) / w;
  sy_ = (rect.bottom - rect.top) / h;
  x0_ = view.centerX - w / 2;
  y0_ = view.centerY - h / 2;
  columns_ = rect.right - rect.left;
  rows_ = rect.bottom - rect.top;
}

// The same mapping as pixel without the rounding, for measuring and for glyph shapes, where
// fractions of a pixel matter.
Point2d HookTarget::exact(const Point2d& p) const {
  return {std::clamp((p.x - x0_) * sx_, -1e7, 1e7), std::clamp((p.y - y0_) * sy_, -1e7, 1e7)};
}

HookPoint HookTarget::pixel(const Point2d& p) const {
  return {clamped((p.x - x0_) * sx_), clamped((p.y - y0_) * sy_)};
}

void HookTarget::color(int index) {
  // The hook is called only when the index changes, so anything that sets the colour past this
  // method leaves current_ out of step.
  if (index != current_) HookSetColor(current_ = index);
}

template <class Emit>
void HookTarget::arc(const host::render::EllipseArc& a, Emit emit) const {
  const double radius =
      std::max(std::hypot(a.u.x * sx_, a.u.y * sy_), std::hypot(a.v.x * sx_, a.v.y * sy_));
  const double sweep = a.t1 - a.t0;
  // The step count grows with the square root of the radius in pixels, which holds a circle's
  // chords about an eighth of a pixel from the curve until the cap of 256. A full circle of radius
  // 100 takes 6.283 * 10, rounded up to 63 steps. The start point is not emitted; callers already
  // have it.
  const int steps = std::clamp(int(std::ceil(sweep * std::sqrt(std::max(radius, 0.0)))), 2, 256);
  for (int i = 1; i <= steps; ++i)
    emit(a.at(a.t0 + sweep * i / steps));
}

int PreviewDisplayList::colorIndex(Rgb rgb) {
  // A run of items in one colour costs a single lookup; a negative index means that no colour has
  // been asked for yet.
  if (lastIndex_ < 0 || !(rgb == lastRgb_)) {
    lastRgb_ = rgb;
    lastIndex_ = colorIndexOf(rgb);
  }
  return lastIndex_;
}

void PreviewDisplayList::add(Kind kind, Rgb rgb, const Path& path) {
  items_.push_back({kind, std::uint8_t(colorIndex(rgb)), std::uint32_t(path.steps().size())});
  for (const Path::Step& s : path.steps()) {
    // The cast needs this class's step kinds to have the same values as those of Path::Step. A
    // close stores no point and an arc goes to its own array, and the draw methods advance their
    // cursors by the same rule.
    steps_.push_back(Step(s.kind));
    if (s.kind == Path::Step::kArc)
      arcs_.push_back(s.arc);
    else if (s.kind != Path::Step::kClose)
      points_.push_back(s.point);
  }
  path.addToExtents(area_);
}

void PreviewDisplayList::text(const host::render::TextItem& t) {
  using host::render::TextItem;
  // Written as a negation so that a height that is not a number is refused too.
  if (t.text.empty() || !(t.height > 0)) return;
  const std::size_t first = chars_.size();
  double ems = 0, minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool inked = false;
  for (std::string_view rest = t.text; !rest.empty();) {
    char32_t c = 0;
    rest.remove_prefix(host::os::decodeUtf8(rest, c));
    const host::render::PictureGlyph* g = host::render::pictureFaceGlyph(c);
    if (!g) break;
    chars_.push_back(c);
    // The bounds cover inked glyphs only, in ems from the start of the text; a blank one just adds
    // its advance.
    if (!g->rings.empty()) {
      minX = inked ? std::min(minX, ems + g->minX) : ems + g->minX;
      maxX = inked ? std::max(maxX, ems + g->maxX) : ems + g->maxX;
      minY = inked ? std::min(minY, g->minY) : g->minY;
      maxY = inked ? std::max(maxY, g->maxY) : g->maxY;
      inked = true;
    }
    ems += g->advance;
  }
  if (!inked) {
    // A text of blanks alone gets no item, so its characters must go again, or the next text would
    // be drawn with them.
    chars_.resize(first);
    return;
  }
  // Placed as the pictures place it: a text of a known length is stretched to it along its
  // baseline, anchored at its alignment point, slanted, then turned.
  const double em = t.height * host::render::kEmPerCapHeight;
  const double natural = ems * em;
  const double length = t.fitLength > 0 ? t.fitLength : t.width;
  double stretch = t.widthFactor > 0 ? t.widthFactor : 1;
  // A known length wins over the width factor: a natural length of 8 fitted to 10 gives 1.25.
  // Centred, the anchor of -4 is stretched below to -5, half of the final length.
  if (length > 0 && natural > 0) stretch = length / natural;
  const double anchor = t.hAlign == TextItem::HAlign::kCenter  ? -natural / 2
                        : t.hAlign == TextItem::HAlign::kRight ? -natural
                                                               : 0;
  const double base = t.vAlign == TextItem::VAlign::kBottom   ? 0.2 * t.height
                      : t.vAlign == TextItem::VAlign::kMiddle ? -0.5 * t.height
                      : t.vAlign == TextItem::VAlign::kTop    ? -t.height
                                                              : 0;
  const double slant = std::tan(t.oblique);
  const Vector2d along{std::cos(t.rotation), std::sin(t.rotation)};
  const Vector2d up = along.perp();
  // The term slant * base moves the origin along the baseline so that a slanted text still passes
  // through its alignment point at the aligned height. The x and y vectors are each one em long on
  // the page, so glyph coordinates can be used with them directly.
  const TextPlace place{t.position + along * (stretch * anchor + slant * base) + up * base,
                        along * (stretch * em),
                        (up + along * slant) * em,
                        minX,
                        maxX,
                        minY,
                        maxY};
  texts_.push_back(place);
  // For a text the count is of characters, not of path steps.
  items_.push_back(
      {kText, std::uint8_t(colorIndex(t.color)), std::uint32_t(chars_.size() - first)});
  // All four corners are needed, as a turned or slanted box can reach its extremes at any of them.
  for (const double u : {minX, maxX})
    for (const double v : {minY, maxY})
      area_.addPoint(place.origin + place.x * u + place.y * v);
}

void PreviewDisplayList::beginClip(const Path& boundary) {
  // Flattened once here, as every later stroke is tested against it. Clips nest: a point must lie
  // inside each open one. A boundary without rings contains nothing, so strokes and points under
  // it vanish.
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
      // Cuts the segment at each crossing and keeps the pieces whose middle is inside. From (0, 0)
      // to (10, 0), with a clip that begins at x = 4 and reaches past 10, the cuts are 0, 0.4 and
      // 1; the middle 0.2 is outside and 0.7 inside, which leaves 4 to 10.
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
  // Without a clip the arcs are kept as arcs and divided at draw time to suit the scale; a clipped
  // stroke has already become chords.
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
  // Exactly one step and one point, which is what drawUpTo consumes for this kind.
  at.moveTo(p);
  add(kPoint, rgb, at);
}

// Counts capacity rather than size, so it is the memory held by the arrays; Clear empties them but
// does not lower it.
std::size_t PreviewDisplayList::bytes() const {
  return items_.capacity() * sizeof(Item) + steps_.capacity() * sizeof(Step) +
         points_.capacity() * sizeof(Point2d) +
         arcs_.capacity() * sizeof(host::render::EllipseArc) +
         texts_.capacity() * sizeof(TextPlace) + chars_.capacity() * sizeof(char32_t);
}

void PreviewDisplayList::Clear() {
  items_.clear();
  steps_.clear();
  points_.clear();
  arcs_.clear();
  texts_.clear();
  chars_.clear();
  rewind();
}

void PreviewDisplayList::drawUpTo(HookTarget& target, std::size_t end) {
  // The cursor item_ is a member, so a call with a larger end draws only the items added to the
  // range since the last one.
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
        // The point's move step is passed over by hand, or the next item would read it as its own.
        ++step_;
        HookMoveTo(h.x, h.y);
        HookLineTo(h.x, h.y);
        break;
      }
      case kText:
        drawText(target, item.steps);
        break;
    }
  }
}

void PreviewDisplayList::drawStroke(HookTarget& target, std::uint32_t steps) {
  auto line = [&target](const Point2d& p) {
    const HookPoint h = target.pixel(p);
    HookLineTo(h.x, h.y);
  };
  // Kept for a close, which stores no point and has to draw back to where its sub-path began.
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
    // Fewer than three points enclose no area. Each sub-path is sent as a polygon of its own, in a
    // buffer that the target lends so that it is not allocated anew for each fill.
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

void PreviewDisplayList::drawText(HookTarget& target, std::uint32_t chars) {
  const TextPlace& place = texts_[text_++];
  // The whole text off the view is passed over; one under two pixels high is drawn as the
  // line of its inked length, as its glyphs would all be dots.
  double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
  for (const double x : {place.minX, place.maxX})
    for (const double y : {place.minY, place.maxY}) {
      const Point2d c = target.exact(place.origin + place.x * x + place.y * y);
      left = std::min(left, c.x), right = std::max(right, c.x);
      bottom = std::min(bottom, c.y), top = std::max(top, c.y);
    }
  // Measured along the text's own upright direction, so that a turned text is judged by its height
  // and not by its bounding box.
  const double across = (target.exact(place.origin + place.y * (place.maxY - place.minY)) -
                         target.exact(place.origin))
                            .length();
  if (right < -1 || left > target.columns() + 1 || top < -1 || bottom > target.rows() + 1 ||
      across < 2) {
    if (right >= -1 && left <= target.columns() + 1 && top >= -1 && bottom <= target.rows() + 1) {
      const HookPoint a = target.pixel(place.origin + place.x * place.minX);
      const HookPoint b = target.pixel(place.origin + place.x * place.maxX);
      HookMoveTo(a.x, a.y);
      HookLineTo(b.x, b.y);
    }
    // The characters are passed over even when nothing is drawn, as the next text starts reading
    // at char_.
    char_ += chars;
    return;
  }
  std::vector<std::vector<Point2d>> rings;
  double u = 0;
  for (const std::size_t last = char_ + chars; char_ < last; ++char_) {
    const host::render::PictureGlyph* g = host::render::pictureFaceGlyph(chars_[char_]);
    if (!g) continue;
    if (!g->rings.empty()) {
      // A glyph off the view is passed over, one under a pixel drawn as its point.
      double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
      for (const double x : {g->minX, g->maxX})
        for (const double y : {g->minY, g->maxY}) {
          const Point2d c = target.exact(place.origin + place.x * (u + x) + place.y * y);
          left = std::min(left, c.x), right = std::max(right, c.x);
          bottom = std::min(bottom, c.y), top = std::max(top, c.y);
        }
      if (right >= -1 && left <= target.columns() + 1 && top >= -1 && bottom <= target.rows() + 1) {
        // Both sides must be under a pixel; a thin but tall glyph such as a stroke still gets its
        // shape.
        if (right - left < 1 && top - bottom < 1) {
          const HookPoint h = target.pixel(place.origin + place.x * u);
          HookMoveTo(h.x, h.y);
          HookLineTo(h.x, h.y);
        } else {
          // The lists are reused from glyph to glyph, hence the clear before each is filled.
          rings.resize(g->rings.size());
          for (std::size_t i = 0; i < rings.size(); ++i) {
            rings[i].clear();
            for (const Point2d& p : g->rings[i])
              rings[i].push_back(target.exact(place.origin + place.x * (u + p.x) + place.y * p.y));
          }
          drawGlyph(target, rings);
        }
      }
    }
    // Advanced for blank and off-view glyphs as well, since the place of each later glyph depends
    // on it.
    u += g->advance;
  }
}

}  // namespace qv::pm
