// A small vector canvas in drawing coordinates (Y up) that writes SVG 1.1 (Y down).
#pragma once

#include <string>
#include <vector>

#include "host/geom/bulge.h"
#include "host/geom/extents.h"
#include "host/geom/matrix.h"
#include "host/geom/point.h"
#include "host/render/render.h"

namespace host::render {

struct Image;

// The points center + u cos t + v sin t for t from t0 to t1 (t1 > t0; t1 - t0 = 2pi is the
// whole curve). Circles, arcs, ellipses and their images under any affine map are one kind.
struct EllipseArc {
  geom::Point2d center;
  geom::Vector2d u{1, 0}, v{0, 1};
  double t0 = 0, t1 = 0;

  static EllipseArc circular(const geom::Point2d& center, double radius, double start,
                             double end);  // counter-clockwise from start to end
  // The arc of a bulged segment, walked from the segment's start to its end.
  static EllipseArc fromBulge(const geom::BulgeArc& arc);
  geom::Point2d at(double t) const;
  geom::Point2d start() const { return at(t0); }
  geom::Point2d end() const { return at(t1); }
  EllipseArc transformed(const geom::Matrix3d& m) const;  // the XY part of m
};

// Straight and elliptical pieces; each arc continues from the current point to its end.
class Path {
 public:
  struct Step {
    enum Kind { kMove, kLine, kArc, kClose } kind;
    geom::Point2d point;  // kMove, kLine
    EllipseArc arc;       // kArc
  };
  void moveTo(const geom::Point2d& p) { steps_.push_back({Step::kMove, p, {}}); }
  void lineTo(const geom::Point2d& p) { steps_.push_back({Step::kLine, p, {}}); }
  // Joins the current point to the arc's start with a line when they differ.
  void arcTo(const EllipseArc& arc);
  void close() { steps_.push_back({Step::kClose, {}, {}}); }
  bool empty() const { return steps_.empty(); }
  const std::vector<Step>& steps() const { return steps_; }
  Path transformed(const geom::Matrix3d& m) const;
  void addToExtents(geom::Extents2d& e) const;

 private:
  std::vector<Step> steps_;
};

// How a stroke is drawn: its colour and dash pattern in drawing units (dash lengths > 0, gaps
// < 0, dots 0; empty for a continuous line).
struct Pen {
  Rgb color;
  std::vector<double> dashes;
  int lineweight = 0;  // hundredths of a millimetre; 0 the finest line
};

struct TextItem {
  enum class HAlign { kLeft, kCenter, kRight };
  enum class VAlign { kBaseline, kBottom, kMiddle, kTop };
  geom::Point2d position;  // the alignment point
  double height = 1;
  double rotation = 0;  // radians, counter-clockwise
  double widthFactor = 1;
  double oblique = 0;    // radians, slant to the right
  double fitLength = 0;  // > 0: the text is stretched to this length (aligned and fit text)
  // > 0: the length the drawing's fonts give the text (width factor included); the text is
  // drawn that long in whatever face shows it.
  double width = 0;
  HAlign hAlign = HAlign::kLeft;
  VAlign vAlign = VAlign::kBaseline;
  std::string text;  // UTF-8, one line
  Rgb color;
};

// The painter draws through the virtual calls, so that another surface (a pixel device that
// draws as it goes) can take the same strokes without keeping them.
class Canvas {
 public:
  virtual ~Canvas() = default;
  void line(const geom::Point2d& a, const geom::Point2d& b, const Pen& pen);
  void polyline(const std::vector<geom::Point2d>& points, bool closed, const Pen& pen);
  virtual void stroke(const Path& path, const Pen& pen);
  // Filled area; the sub-paths of `path` combine by the even-odd rule.
  virtual void fill(const Path& path, Rgb color);
  void fillPolygon(const std::vector<geom::Point2d>& points, Rgb color);
  virtual void point(const geom::Point2d& p, Rgb color);  // a dot one pixel across
  virtual void text(const TextItem& item);
  // What is drawn until endClip() shows only inside `boundary` (even-odd).
  virtual void beginClip(const Path& boundary);
  virtual void endClip();

  // The area covered by everything drawn (text estimated); empty when nothing was drawn.
  geom::Extents2d extents() const;

  // The picture of `view` (drawing coordinates), pixelWidth wide, the height keeping the
  // view's aspect.
  std::string toSvg(const geom::Extents2d& view, int pixelWidth, Rgb background) const;
  // `view` fitted and centred into a width x height picture (raster.cpp).
  Image toImage(const geom::Extents2d& view, int width, int height, Rgb background) const;

 private:
  struct Item {
    enum Kind { kStroke, kFill, kPoint, kText, kClipBegin, kClipEnd } kind;
    Path path;
    Pen pen;
    TextItem text;
  };
  std::vector<Item> items_;
  int openClips_ = 0;
};

}  // namespace host::render
