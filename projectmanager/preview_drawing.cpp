#include "projectmanager/preview_drawing.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_map>
#include <vector>

#include "host/db/entity.h"
#include "host/dxf/dxf_reader.h"
#include "host/render/canvas.h"
#include "host/render/painter.h"
#include "projectmanager/preview_hooks.h"
#include "runtime/dwg_preview.h"

namespace qv::pm {
namespace {

using host::geom::Point2d;
using host::render::Path;
using host::render::Rgb;

// Entities drawn at most (block contents counted each time): nested inserts stop there.
constexpr std::size_t kWorkLimit = 50'000'000;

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

// What the painter draws, turned into hook calls in the view's pixels.
class HookCanvas : public host::render::Canvas {
 public:
  HookCanvas(const PreviewViewRecord& view, const PixelRect& rect) {
    const double w = view.width > 0 ? view.width : 1, h = view.height > 0 ? view.height : 1;
    sx_ = (rect.right - rect.left) / w;
    sy_ = (rect.bottom - rect.top) / h;
    x0_ = view.centerX - w / 2;
    y0_ = view.centerY - h / 2;
  }

  void stroke(const Path& path, const host::render::Pen& pen) override {
    color(pen.color);
    Point2d start;
    for (const Path::Step& s : path.steps())
      switch (s.kind) {
        case Path::Step::kMove:
          start = s.point;
          move(s.point);
          break;
        case Path::Step::kLine:
          line(s.point);
          break;
        case Path::Step::kArc:
          arc(s.arc, [this](const Point2d& p) { line(p); });
          break;
        case Path::Step::kClose:
          line(start);
          break;
      }
  }

  void fill(const Path& path, Rgb rgb) override {
    color(rgb);
    std::vector<HookPoint> points;
    auto flush = [&] {
      if (points.size() > 2) HookPolygon(0, int(points.size()) - 1, points.data());
      points.clear();
    };
    for (const Path::Step& s : path.steps())
      switch (s.kind) {
        case Path::Step::kMove:
          flush();
          points.push_back(pixel(s.point));
          break;
        case Path::Step::kLine:
          points.push_back(pixel(s.point));
          break;
        case Path::Step::kArc:
          arc(s.arc, [&](const Point2d& p) { points.push_back(pixel(p)); });
          break;
        case Path::Step::kClose:
          break;
      }
    flush();
  }

  void point(const Point2d& p, Rgb rgb) override {
    color(rgb);
    move(p);
    line(p);
  }

  // Texts and clipping are not shown in the preview.
  void text(const host::render::TextItem&) override {}
  void beginClip(const Path&) override {}
  void endClip() override {}

 private:
  static int clamped(double v) { return int(std::lround(std::clamp(v, -1e7, 1e7))); }
  HookPoint pixel(const Point2d& p) const {
    return {clamped((p.x - x0_) * sx_), clamped((p.y - y0_) * sy_)};
  }
  void move(const Point2d& p) {
    const HookPoint h = pixel(p);
    HookMoveTo(h.x, h.y);
  }
  void line(const Point2d& p) {
    const HookPoint h = pixel(p);
    HookLineTo(h.x, h.y);
  }
  void color(Rgb rgb) {
    const int index = colorIndexOf(rgb);
    if (index != current_) HookSetColor(current_ = index);
  }
  // The arc's points after its start, as many as its size in pixels asks for.
  template <class Emit>
  void arc(const host::render::EllipseArc& a, Emit emit) const {
    const double radius =
        std::max(std::hypot(a.u.x * sx_, a.u.y * sy_), std::hypot(a.v.x * sx_, a.v.y * sy_));
    const double sweep = a.t1 - a.t0;
    const int steps = std::clamp(int(std::ceil(sweep * std::sqrt(std::max(radius, 0.0)))), 2, 256);
    for (int i = 1; i <= steps; ++i)
      emit(a.at(a.t0 + sweep * i / steps));
  }

  double sx_ = 1, sy_ = 1, x0_ = 0, y0_ = 0;
  int current_ = -1;
};

// Gathers the area of what is drawn.
class ExtentsCanvas : public host::render::Canvas {
 public:
  void stroke(const Path& path, const host::render::Pen&) override { path.addToExtents(area); }
  void fill(const Path& path, Rgb) override { path.addToExtents(area); }
  void point(const Point2d& p, Rgb) override { area.addPoint(p); }
  void text(const host::render::TextItem&) override {}
  void beginClip(const Path&) override {}
  void endClip() override {}
  host::geom::Extents2d area;
};

template <class Each>
void walk(const host::db::Database& db, host::render::Canvas& canvas, Each each) {
  host::render::Painter painter(db, canvas, false);
  painter.setWorkLimit(kWorkLimit);
  const std::vector<host::db::ObjectId> ids = db.modelSpaceEntities();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (const auto* e = host::db::objectCast<host::db::Entity>(db.peek(ids[i])))
      painter.drawEntity(*e, {});
    each(i, ids.size());
  }
}

}  // namespace

std::unique_ptr<PreviewDrawing> PreviewDrawing::Load(const std::string& path) {
  std::string bytes;
  FileErrorCause cause;
  if (!ReadDrawingFile(path, bytes, cause)) return nullptr;
  host::dxf::ReadResult read = host::dxf::readDxf(bytes);
  if (!read.db) return nullptr;
  return std::unique_ptr<PreviewDrawing>(new PreviewDrawing(std::move(read.db)));
}

bool PreviewDrawing::ExtentsView(PreviewViewRecord& view) {
  if (!extents_) {
    ExtentsCanvas canvas;
    walk(*db_, canvas, [](std::size_t, std::size_t) {});
    extents_ = canvas.area;
  }
  if (extents_->isEmpty()) {
    lastError_ = "도면에 그려진 것이 없습니다.";
    return false;
  }
  // A point or a straight line still gets an area to show.
  const double size = std::max({extents_->width(), extents_->height(), 1e-6});
  view.centerX = extents_->center().x;
  view.centerY = extents_->center().y;
  view.width = extents_->width() > 0 ? extents_->width() : size;
  view.height = extents_->height() > 0 ? extents_->height() : size;
  return true;
}

void PreviewDrawing::SetUpView(const PreviewViewRecord& view, const PixelRect& rect) {
  view_ = view;
  rect_ = rect;
}

void PreviewDrawing::PanView(PreviewViewRecord& view, double dx, double dy) {
  view.centerX += dx;
  view.centerY += dy;
}

void PreviewDrawing::Draw() {
  HookCanvas canvas(view_, rect_);
  int shown = -1;
  try {
    HookProgress(0);
    walk(*db_, canvas, [&](std::size_t done, std::size_t all) {
      const int percent = int((done + 1) * 100 / all);
      if (percent != shown) HookProgress(shown = percent);
    });
  } catch (const std::exception& e) {
    lastError_ = e.what();
    HookCriticalError();
  }
}

}  // namespace qv::pm
