// PreviewDisplayList: what the painter drew for the preview, kept in drawing coordinates with
// colour indexes, so that a redraw maps it to pixels and calls the hooks without walking the
// drawing again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/geom/extents.h"
#include "host/render/canvas.h"
#include "projectmanager/preview_hooks.h"

namespace qv::pm {

struct PreviewViewRecord;
struct PixelRect;

// A view mapped onto a pixel rectangle, and the colour last handed to the hooks.
class HookTarget {
 public:
  HookTarget(const PreviewViewRecord& view, const PixelRect& rect);

  HookPoint pixel(const host::geom::Point2d& p) const;
  // Where `p` falls in pixels, unrounded.
  host::geom::Point2d exact(const host::geom::Point2d& p) const;
  // Pixels of the view across and up from 0.
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  void color(int index);
  // The arc's points after its start, as many as its size in pixels asks for.
  template <class Emit>
  void arc(const host::render::EllipseArc& a, Emit emit) const;

  std::vector<HookPoint> polygon;  // reused by every filled item

 private:
  double sx_ = 1, sy_ = 1, x0_ = 0, y0_ = 0;
  int columns_ = 0, rows_ = 0;
  int current_ = -1;
};

class PreviewDisplayList : public host::render::Canvas {
 public:
  void stroke(const host::render::Path& path, const host::render::Pen& pen) override;
  void fill(const host::render::Path& path, host::render::Rgb rgb) override;
  void point(const host::geom::Point2d& p, host::render::Rgb rgb) override;
  // Texts are drawn as the picture face's glyph outlines, placed as the pictures place them.
  void text(const host::render::TextItem& item) override;
  // Strokes and points drawn until endClip() keep only their parts inside `boundary`
  // (even-odd, nested boundaries each apply).
  void beginClip(const host::render::Path& boundary) override;
  void endClip() override;

  std::size_t Items() const { return items_.size(); }
  // Bytes the list holds.
  std::size_t bytes() const;
  // The area of everything drawn into the list, cleared items included.
  const host::geom::Extents2d& Area() const { return area_; }
  // Forgets the items; the area stays.
  void Clear();
  // The next drawUpTo starts at the first item.
  void rewind() { item_ = step_ = point_ = arc_ = text_ = char_ = 0; }
  // Calls the hooks for the items after those drawn last, up to `end` (excluded).
  void drawUpTo(HookTarget& target, std::size_t end);

 private:
  enum Kind : std::uint8_t { kStroke, kFill, kPoint, kText };
  // A path step's kind, in one byte.
  enum Step : std::uint8_t {
    kMove = host::render::Path::Step::kMove,
    kLine = host::render::Path::Step::kLine,
    kArc = host::render::Path::Step::kArc,
    kClose = host::render::Path::Step::kClose,
  };
  struct Item {
    Kind kind;
    std::uint8_t color;
    std::uint32_t steps;  // a text's code points
  };
  // Where a text's ems go: a point at (u, v) ems of its first glyph is origin + u x + v y.
  struct TextPlace {
    host::geom::Point2d origin;
    host::geom::Vector2d x, y;
    double minX, maxX, minY, maxY;  // the inked box, in ems along x and y
  };

  using Ring = std::vector<host::geom::Point2d>;

  // The colour index of `rgb`, the last one remembered.
  int colorIndex(host::render::Rgb rgb);
  void add(Kind kind, host::render::Rgb rgb, const host::render::Path& path);
  // The parts of `path` inside every open clip boundary, as straight pieces.
  host::render::Path clipped(const host::render::Path& path) const;
  bool insideClips(const host::geom::Point2d& p) const;
  void drawStroke(HookTarget& target, std::uint32_t steps);
  void drawFill(HookTarget& target, std::uint32_t steps);
  void drawText(HookTarget& target, std::uint32_t chars);

  std::vector<Item> items_;
  std::vector<Step> steps_;
  std::vector<host::geom::Point2d> points_;
  std::vector<host::render::EllipseArc> arcs_;
  std::vector<TextPlace> texts_;
  std::vector<char32_t> chars_;
  host::geom::Extents2d area_;
  std::vector<std::vector<Ring>> clips_;  // the open boundaries, outermost first
  // Where the next Draw starts reading.
  std::size_t item_ = 0, step_ = 0, point_ = 0, arc_ = 0, text_ = 0, char_ = 0;
  host::render::Rgb lastRgb_{0, 0, 0};
  int lastIndex_ = -1;
};

}  // namespace qv::pm
