#include "host/render/canvas.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <sstream>

#include "host/geom/angle.h"
#include "host/render/line_widths.h"
#include "host/render/picture_face.h"
#include "host/render/svg_text.h"

namespace host::render {

using geom::Point2d;
using geom::Vector2d;

EllipseArc EllipseArc::circular(const Point2d& center, double radius, double start, double end) {
  double sweep = geom::ccwAngle(start, end);
  if (sweep <= 0) sweep = geom::kTwoPi;
  return {center, {radius, 0}, {0, radius}, start, start + sweep};
}

EllipseArc EllipseArc::fromBulge(const geom::BulgeArc& a) {
  double sweep = a.sweep();
  if (sweep >= 0)
    return {a.center, {a.radius, 0}, {0, a.radius}, a.startAngle, a.startAngle + sweep};
  // Clockwise: the mirrored parameter still increases along the way.
  return {a.center, {a.radius, 0}, {0, -a.radius}, -a.startAngle, -a.startAngle - sweep};
}

Point2d EllipseArc::at(double t) const {
  return center + u * std::cos(t) + v * std::sin(t);
}

EllipseArc EllipseArc::transformed(const geom::Matrix3d& m) const {
  geom::Point3d c = m.apply(geom::Point3d(center));
  geom::Vector3d mu = m.applyVector({u.x, u.y, 0});
  geom::Vector3d mv = m.applyVector({v.x, v.y, 0});
  return {c.to2d(), mu.to2d(), mv.to2d(), t0, t1};
}

void Path::arcTo(const EllipseArc& arc) {
  Point2d s = arc.start();
  if (steps_.empty() || steps_.back().kind == Step::kClose) {
    moveTo(s);
  } else {
    const Step& last = steps_.back();
    Point2d current = last.kind == Step::kArc ? last.arc.end() : last.point;
    if (current.distanceTo(s) > 1e-9) lineTo(s);
  }
  steps_.push_back({Step::kArc, {}, arc});
}

Path Path::transformed(const geom::Matrix3d& m) const {
  Path out;
  for (Step s : steps_) {
    if (s.kind == Step::kArc) {
      s.arc = s.arc.transformed(m);
    } else if (s.kind != Step::kClose) {
      s.point = m.apply(geom::Point3d(s.point)).to2d();
    }
    out.steps_.push_back(s);
  }
  return out;
}

void Path::addToExtents(geom::Extents2d& e) const {
  for (const Step& s : steps_) {
    if (s.kind == Step::kArc) {
      constexpr int kSamples = 64;
      for (int i = 0; i <= kSamples; ++i)
        e.addPoint(s.arc.at(s.arc.t0 + (s.arc.t1 - s.arc.t0) * i / kSamples));
    } else if (s.kind != Step::kClose) {
      e.addPoint(s.point);
    }
  }
}

void Canvas::line(const Point2d& a, const Point2d& b, const Pen& pen) {
  Path p;
  p.moveTo(a);
  p.lineTo(b);
  stroke(p, pen);
}

void Canvas::polyline(const std::vector<Point2d>& points, bool closed, const Pen& pen) {
  if (points.empty()) return;
  Path p;
  p.moveTo(points.front());
  for (std::size_t i = 1; i < points.size(); ++i)
    p.lineTo(points[i]);
  if (closed) p.close();
  stroke(p, pen);
}

void Canvas::stroke(const Path& path, const Pen& pen) {
  if (!path.empty()) items_.push_back({Item::kStroke, path, pen, {}});
}

void Canvas::fill(const Path& path, Rgb color) {
  if (!path.empty()) items_.push_back({Item::kFill, path, {color, {}}, {}});
}

void Canvas::fillPolygon(const std::vector<Point2d>& points, Rgb color) {
  if (points.size() < 2) return;
  Path p;
  p.moveTo(points.front());
  for (std::size_t i = 1; i < points.size(); ++i)
    p.lineTo(points[i]);
  p.close();
  fill(p, color);
}

void Canvas::point(const Point2d& p, Rgb color) {
  Path path;
  path.moveTo(p);
  items_.push_back({Item::kPoint, path, {color, {}}, {}});
}

void Canvas::text(const TextItem& item) {
  if (!item.text.empty() && item.height > 0) items_.push_back({Item::kText, {}, {}, item});
}

void Canvas::beginClip(const Path& boundary) {
  items_.push_back({Item::kClipBegin, boundary, {}, {}});
  ++openClips_;
}

void Canvas::endClip() {
  if (openClips_ == 0) return;
  items_.push_back({Item::kClipEnd, {}, {}, {}});
  --openClips_;
}

namespace {

// Counts code points of a UTF-8 text, wide (CJK, Hangul) ones apart.
void countGlyphs(const std::string& s, int& narrow, int& wide) {
  narrow = wide = 0;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    unsigned cp = c;
    if (len > 1 && i + len <= s.size()) {
      cp = c & (0x7f >> len);
      for (std::size_t k = 1; k < len; ++k)
        cp = (cp << 6) | (s[i + k] & 0x3f);
    }
    (cp >= 0x1100 ? wide : narrow) += 1;
    i += len;
  }
}

// The text's box in its own frame (x along the baseline from the alignment point, y up).
void textBox(const TextItem& t, double& x0, double& x1, double& y0, double& y1) {
  int narrow = 0, wide = 0;
  countGlyphs(t.text, narrow, wide);
  double width = t.fitLength > 0 ? t.fitLength
                 : t.width > 0   ? t.width
                                 : (0.7 * narrow + 1.0 * wide) * t.height * t.widthFactor;
  x0 = t.hAlign == TextItem::HAlign::kLeft     ? 0
       : t.hAlign == TextItem::HAlign::kCenter ? -width / 2
                                               : -width;
  x1 = x0 + width;
  double base = 0;  // the baseline's height above the alignment point
  switch (t.vAlign) {
    case TextItem::VAlign::kBaseline:
      base = 0;
      break;
    case TextItem::VAlign::kBottom:
      base = 0.2 * t.height;
      break;
    case TextItem::VAlign::kMiddle:
      base = -0.5 * t.height;
      break;
    case TextItem::VAlign::kTop:
      base = -t.height;
      break;
  }
  y0 = base - 0.2 * t.height;
  y1 = base + t.height;
}

// Maps drawing coordinates to pixels: x right, y down.
struct ViewMap {
  double minX, maxY, scale;
  Point2d operator()(const Point2d& p) const {
    return {(p.x - minX) * scale, (maxY - p.y) * scale};
  }
  geom::Matrix3d matrix() const {
    geom::Matrix3d m;
    m(0, 0) = scale;
    m(0, 3) = -minX * scale;
    m(1, 1) = -scale;
    m(1, 3) = maxY * scale;
    return m;
  }
};

std::string pt(const Point2d& p) {
  return formatNumber(p.x) + " " + formatNumber(p.y);
}

// One elliptical arc of at most half a turn in pixel coordinates.
void writeArcPiece(std::ostringstream& d, const EllipseArc& a, double t0, double t1) {
  double m00 = a.u.x * a.u.x + a.v.x * a.v.x;
  double m11 = a.u.y * a.u.y + a.v.y * a.v.y;
  double m01 = a.u.x * a.u.y + a.v.x * a.v.y;
  double mean = (m00 + m11) / 2;
  double diff = std::sqrt(std::max(0.0, (m00 - m11) * (m00 - m11) / 4 + m01 * m01));
  double rx = std::sqrt(std::max(0.0, mean + diff));
  double ry = std::sqrt(std::max(0.0, mean - diff));
  double rotation = geom::toDegrees(0.5 * std::atan2(2 * m01, m00 - m11));
  int sweep = a.u.cross(a.v) > 0 ? 1 : 0;
  int large = (t1 - t0) > geom::kPi ? 1 : 0;
  d << " A" << formatNumber(rx) << " " << formatNumber(ry) << " " << formatNumber(rotation) << " "
    << large << " " << sweep << " " << pt(a.at(t1));
}

std::string pathData(const Path& path, const ViewMap& map) {
  std::ostringstream d;
  geom::Matrix3d m = map.matrix();
  bool first = true;
  for (const Path::Step& s : path.steps()) {
    if (!first && s.kind != Path::Step::kArc) d << " ";
    first = false;
    switch (s.kind) {
      case Path::Step::kMove:
        d << "M" << pt(map(s.point));
        break;
      case Path::Step::kLine:
        d << "L" << pt(map(s.point));
        break;
      case Path::Step::kClose:
        d << "Z";
        break;
      case Path::Step::kArc: {
        EllipseArc a = s.arc.transformed(m);
        double sweep = a.t1 - a.t0;
        int pieces = sweep > geom::kPi ? 2 : 1;
        for (int i = 0; i < pieces; ++i)
          writeArcPiece(d, a, a.t0 + sweep * i / pieces, a.t0 + sweep * (i + 1) / pieces);
        break;
      }
    }
  }
  return d.str();
}

// stroke-dasharray and stroke-dashoffset for a pen; empty for a continuous line.
std::string dashAttributes(const Pen& pen, double scale) {
  struct Run {
    bool on;
    double length;
  };
  std::vector<Run> runs;
  for (double len : pen.dashes) {
    Run r{len >= 0, len == 0 ? 0.5 : std::abs(len) * scale};
    if (!runs.empty() && runs.back().on == r.on) {
      runs.back().length += r.length;
    } else {
      runs.push_back(r);
    }
  }
  if (runs.size() < 2) return {};
  double offset = 0;  // where the pattern's own start lies in the written pattern
  if (runs.front().on == runs.back().on) {
    offset = runs.back().length;
    runs.front().length += runs.back().length;
    runs.pop_back();
  }
  double total = 0;
  for (const Run& r : runs)
    total += r.length;
  if (runs.size() < 2 || total < 2) return {};  // too fine to show: draw it solid
  if (!runs.front().on) {
    offset = std::fmod(offset - runs.front().length + total, total);
    std::rotate(runs.begin(), runs.begin() + 1, runs.end());
  }
  std::string out = " stroke-dasharray=\"";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i) out += ",";
    out += formatNumber(runs[i].length);
  }
  out += "\"";
  if (formatNumber(offset) != "0") out += " stroke-dashoffset=\"" + formatNumber(offset) + "\"";
  return out;
}

void writeText(std::ostringstream& out, const TextItem& t, const ViewMap& map) {
  Point2d p = map(t.position);
  const double size = t.height * map.scale;
  const double fontSize = size * kEmPerCapHeight;
  double dy = 0;
  switch (t.vAlign) {
    case TextItem::VAlign::kBaseline:
      dy = 0;
      break;
    case TextItem::VAlign::kBottom:
      dy = -0.2 * size;
      break;
    case TextItem::VAlign::kMiddle:
      dy = 0.5 * size;
      break;
    case TextItem::VAlign::kTop:
      dy = size;
      break;
  }
  std::string transform = "translate(" + pt(p) + ")";
  std::string rot = formatNumber(-geom::toDegrees(t.rotation));
  if (rot != "0") transform += " rotate(" + rot + ")";
  std::string skew = formatNumber(-geom::toDegrees(t.oblique));
  if (skew != "0") transform += " skewX(" + skew + ")";
  // A text of a known length is drawn that long: scaled along its baseline by what the face
  // measures (the PNG converter reads no textLength), and given that length for viewers whose
  // face differs.
  const double length = (t.fitLength > 0 ? t.fitLength : t.width) * map.scale;
  const std::optional<double> ems = length > 0 ? pictureFaceWidth(t.text) : std::nullopt;
  double stretch = t.widthFactor > 0 ? t.widthFactor : 1;
  double natural = length / stretch;
  if (ems && *ems > 0) {
    natural = *ems * fontSize;
    stretch = length / natural;
  }
  std::string wf = formatNumber(stretch);
  if (wf != "1" && stretch > 0) transform += " scale(" + wf + " 1)";
  const bool measured = length > 0 && natural > 0;
  out << "<text transform=\"" << transform << "\"";
  // A text of a known length starts where that length puts it: a viewer's own anchoring goes
  // by the width its face gives before the stretch, and misplaces it.
  const double before = t.hAlign == TextItem::HAlign::kCenter  ? 0.5
                        : t.hAlign == TextItem::HAlign::kRight ? 1
                                                               : 0;
  if (measured && formatNumber(before * natural) != "0")
    out << " x=\"" << formatNumber(-before * natural) << "\"";
  if (formatNumber(dy) != "0") out << " y=\"" << formatNumber(dy) << "\"";
  out << " font-size=\"" << formatNumber(fontSize) << "\"";
  if (!measured && t.hAlign == TextItem::HAlign::kCenter) out << " text-anchor=\"middle\"";
  if (!measured && t.hAlign == TextItem::HAlign::kRight) out << " text-anchor=\"end\"";
  if (measured)
    out << " textLength=\"" << formatNumber(natural) << "\" lengthAdjust=\"spacingAndGlyphs\"";
  out << " fill=\"" << hexColor(t.color) << "\">" << xmlEscape(t.text) << "</text>\n";
}

}  // namespace

geom::Extents2d Canvas::extents() const {
  geom::Extents2d e;
  for (const Item& item : items_) {
    switch (item.kind) {
      case Item::kStroke:
      case Item::kFill:
      case Item::kPoint:
        item.path.addToExtents(e);
        break;
      case Item::kText: {
        const TextItem& t = item.text;
        double x0, x1, y0, y1;
        textBox(t, x0, x1, y0, y1);
        Vector2d along{std::cos(t.rotation), std::sin(t.rotation)};
        for (double x : {x0, x1})
          for (double y : {y0, y1})
            e.addPoint(t.position + along * x + along.perp() * y);
        break;
      }
      default:
        break;
    }
  }
  return e;
}

std::string Canvas::toSvg(const geom::Extents2d& view, int pixelWidth, Rgb background) const {
  double w = view.width() > 0 ? view.width() : 1;
  double h = view.height() > 0 ? view.height() : 1;
  int width = std::max(1, pixelWidth);
  int height = std::max(1, int(std::lround(width * h / w)));
  ViewMap map{view.isEmpty() ? 0 : view.min().x, view.isEmpty() ? 0 : view.min().y + h, width / w};

  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << width
      << "\" height=\"" << height << "\" viewBox=\"0 0 " << width << " " << height << "\">\n"
      << "<rect width=\"" << width << "\" height=\"" << height << "\" fill=\""
      << hexColor(background) << "\"/>\n"
      << "<g fill=\"none\" stroke-width=\"1\" stroke-linecap=\"round\" stroke-linejoin=\"round\" "
         "font-family=\""
      << kPictureFontFamily << ", sans-serif\">\n";
  int clipCount = 0, open = 0;
  for (const Item& item : items_) {
    switch (item.kind) {
      case Item::kStroke:
        out << "<path d=\"" << pathData(item.path, map) << "\" stroke=\""
            << hexColor(item.pen.color) << "\"" << dashAttributes(item.pen, map.scale);
        if (const std::string w = formatNumber(strokePixels(item.pen.lineweight)); w != "1")
          out << " stroke-width=\"" << w << "\"";
        out << "/>\n";
        break;
      case Item::kFill:
        out << "<path d=\"" << pathData(item.path, map) << "\" fill=\"" << hexColor(item.pen.color)
            << "\" fill-rule=\"evenodd\" stroke=\"" << hexColor(item.pen.color) << "\"/>\n";
        break;
      case Item::kPoint: {
        Point2d p = map(item.path.steps().front().point);
        out << "<circle cx=\"" << formatNumber(p.x) << "\" cy=\"" << formatNumber(p.y)
            << "\" r=\"1\" fill=\"" << hexColor(item.pen.color) << "\"/>\n";
        break;
      }
      case Item::kText:
        writeText(out, item.text, map);
        break;
      case Item::kClipBegin:
        ++clipCount;
        ++open;
        out << "<clipPath id=\"clip" << clipCount << "\"><path d=\"" << pathData(item.path, map)
            << "\" clip-rule=\"evenodd\"/></clipPath>\n<g clip-path=\"url(#clip" << clipCount
            << ")\">\n";
        break;
      case Item::kClipEnd:
        if (open > 0) {
          out << "</g>\n";
          --open;
        }
        break;
    }
  }
  for (; open > 0; --open)
    out << "</g>\n";
  out << "</g>\n</svg>\n";
  // A string stream that could not grow sets its bad bit instead of throwing: a picture cut
  // inside an element must not pass for a whole one.
  if (!out) throw std::bad_alloc();
  return std::move(out).str();
}

}  // namespace host::render
