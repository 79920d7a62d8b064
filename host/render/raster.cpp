// Canvas to pixels for small pictures (drawing thumbnails): strokes one pixel wide and solid,
// fills by the even-odd rule, text as a line along its base; clipped content is left out.
#include <algorithm>
#include <cmath>

#include "host/db/block_table_record.h"
#include "host/render/canvas.h"
#include "host/render/image.h"
#include "host/render/painter.h"
#include "host/render/preview_image.h"

namespace host::render {
namespace {

using geom::Point2d;
using Polygon = std::vector<Point2d>;

// The sub-paths of a path as point lists in pixel coordinates; arcs by short chords.
std::vector<Polygon> flatten(const Path& path, double minX, double maxY, double scale) {
  auto map = [&](const Point2d& p) { return Point2d{(p.x - minX) * scale, (maxY - p.y) * scale}; };
  std::vector<Polygon> out;
  for (const Path::Step& s : path.steps()) {
    switch (s.kind) {
      case Path::Step::kMove:
        out.push_back({map(s.point)});
        break;
      case Path::Step::kLine:
        if (out.empty()) out.emplace_back();
        out.back().push_back(map(s.point));
        break;
      case Path::Step::kArc: {
        if (out.empty()) out.emplace_back();
        const double radius = std::max(s.arc.u.length(), s.arc.v.length()) * scale;
        const int pieces =
            std::clamp(int(std::ceil((s.arc.t1 - s.arc.t0) * std::sqrt(radius + 1))), 1, 256);
        for (int i = 0; i <= pieces; ++i)
          out.back().push_back(map(s.arc.at(s.arc.t0 + (s.arc.t1 - s.arc.t0) * i / pieces)));
        break;
      }
      case Path::Step::kClose:
        if (!out.empty() && !out.back().empty()) out.back().push_back(out.back().front());
        break;
    }
  }
  return out;
}

void drawLine(Image& image, Point2d a, Point2d b, Rgb color) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double steps = std::ceil(std::max(std::fabs(dx), std::fabs(dy)));
  if (!std::isfinite(steps)) return;
  // Long lines far outside the picture are cut to it first.
  const double limit = 4.0 * (image.width + image.height);
  const int n = int(std::min(steps, limit));
  for (int i = 0; i <= n; ++i) {
    const double t = n == 0 ? 0 : double(i) / n;
    image.set(int(std::floor(a.x + dx * t)), int(std::floor(a.y + dy * t)), color);
  }
}

void fillPolygons(Image& image, const std::vector<Polygon>& polygons, Rgb color) {
  std::vector<double> crossings;
  for (int y = 0; y < image.height; ++y) {
    const double cy = y + 0.5;
    crossings.clear();
    for (const Polygon& poly : polygons)
      for (std::size_t i = 0; i < poly.size(); ++i) {  // closed implicitly
        const Point2d &p = poly[i], &q = poly[(i + 1) % poly.size()];
        if ((p.y <= cy) != (q.y <= cy))
          crossings.push_back(p.x + (cy - p.y) * (q.x - p.x) / (q.y - p.y));
      }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const int from = std::max(0, int(std::lround(crossings[i])));
      const int to = std::min(image.width - 1, int(std::lround(crossings[i + 1])) - 1);
      for (int x = from; x <= to; ++x)
        image.set(x, y, color);
    }
  }
}

}  // namespace

Image Canvas::toImage(const geom::Extents2d& view, int width, int height, Rgb background) const {
  Image image(std::max(1, width), std::max(1, height), background);
  if (view.isEmpty()) return image;
  const double scale = std::min(image.width / std::max(view.width(), 1e-9),
                                image.height / std::max(view.height(), 1e-9));
  // Centred: the unused side is shared by both margins.
  const double minX = view.center().x - image.width / 2.0 / scale;
  const double maxY = view.center().y + image.height / 2.0 / scale;
  int clipped = 0;
  for (const Item& item : items_) {
    if (item.kind == Item::kClipBegin) ++clipped;
    if (item.kind == Item::kClipEnd) clipped = std::max(0, clipped - 1);
    if (clipped) continue;
    switch (item.kind) {
      case Item::kStroke:
        for (const Polygon& poly : flatten(item.path, minX, maxY, scale))
          for (std::size_t i = 0; i + 1 < poly.size(); ++i)
            drawLine(image, poly[i], poly[i + 1], item.pen.color);
        break;
      case Item::kFill:
        fillPolygons(image, flatten(item.path, minX, maxY, scale), item.pen.color);
        break;
      case Item::kPoint: {
        const Point2d p = item.path.steps().front().point;
        image.set(int(std::floor((p.x - minX) * scale)), int(std::floor((maxY - p.y) * scale)),
                  item.pen.color);
        break;
      }
      case Item::kText: {
        const TextItem& t = item.text;
        double length = t.fitLength > 0 ? t.fitLength
                        : t.width > 0   ? t.width
                                        : t.height * t.widthFactor * 0.8 * double(t.text.size());
        const Point2d a{(t.position.x - minX) * scale, (maxY - t.position.y) * scale};
        const Point2d b{a.x + std::cos(t.rotation) * length * scale,
                        a.y - std::sin(t.rotation) * length * scale};
        drawLine(image, a, b, t.color);
        break;
      }
      default:
        break;
    }
  }
  return image;
}

namespace {

// An even sample of at most `sample` (0: all) of the model space's entities: every step-th of
// its list, erased ones passed over, so that only the sample of a large drawing is visited.
void drawModelSpaceSample(const db::Database& db, Painter& painter, std::size_t sample) {
  const auto* space = db::objectCast<db::BlockTableRecord>(db.peek(db.modelSpaceId()));
  if (!space) return;
  const std::vector<db::ObjectId>& ids = space->entities();
  const std::size_t step = sample && ids.size() > sample ? (ids.size() + sample - 1) / sample : 1;
  for (std::size_t i = 0; i < ids.size() && !painter.stopped(); i += step) {
    const auto* e = db::objectCast<db::Entity>(db.peek(ids[i]));
    if (e && !e->isErased()) painter.drawEntity(*e, {});
  }
}

Image fittedImage(const Canvas& canvas, int width, int height, bool onWhite) {
  geom::Extents2d view = canvas.extents();
  if (!view.isEmpty()) view.expand(std::max(view.width(), view.height()) * 0.03);
  return canvas.toImage(view, width, height, onWhite ? Rgb{255, 255, 255} : Rgb{0, 0, 0});
}

}  // namespace

Image renderModelSpaceImage(const db::Database& db, int width, int height, bool onWhite,
                            std::size_t maxEntities) {
  Canvas canvas;
  Painter painter(db, canvas, onWhite);
  drawModelSpaceSample(db, painter, maxEntities);
  return fittedImage(canvas, width, height, onWhite);
}

std::optional<Image> renderPreviewImage(const db::Database& db, int width, int height,
                                        const PreviewLimits& limits,
                                        std::vector<std::string>* messages) {
  Canvas canvas;
  Painter painter(db, canvas, true);
  painter.setWorkLimit(limits.work);
  painter.setByteLimit(limits.bytes);
  drawModelSpaceSample(db, painter, limits.sample);
  if (painter.stopped()) {
    if (messages)
      messages->insert(messages->end(), painter.messages().begin(), painter.messages().end());
    return std::nullopt;
  }
  return fittedImage(canvas, width, height, true);
}

}  // namespace host::render
