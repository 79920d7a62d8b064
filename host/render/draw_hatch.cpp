// HATCH: solid fills as even-odd filled boundaries, patterns as their lines clipped to them.
#include <algorithm>
#include <cmath>

#include "host/geom/angle.h"
#include "host/geom/bulge.h"
#include "host/render/draw_kinds.h"
#include "host/render/spline_sample.h"

namespace host::render {

namespace {

using geom::Point2d;
using geom::Vector2d;

struct PatternLine {
  double angle = 0;  // radians
  Point2d base;
  Vector2d offset;
  std::vector<double> dashes;
};

// Reads the groups of a hatch in their order.
class HatchReader {
 public:
  explicit HatchReader(const EntityGroups& g) : g_(g) {}

  bool at(int code) const { return i_ < g_.size() && g_[i_].code == code; }
  const db::TypedValue* take(int code) {
    if (!at(code)) return nullptr;
    return &g_[i_++];
  }
  double real(int code, double fallback = 0) {
    const db::TypedValue* v = take(code);
    return v ? v->real() : fallback;
  }
  long long integer(int code, long long fallback = 0) {
    const db::TypedValue* v = take(code);
    return v ? v->integer() : fallback;
  }
  Point2d point(int code) {
    const db::TypedValue* v = take(code);
    return v ? v->point().to2d() : Point2d{};
  }
  // Moves to the next group with one of the codes; false at the end.
  bool seek(std::initializer_list<int> codes) {
    for (; i_ < g_.size(); ++i_)
      for (int c : codes)
        if (g_[i_].code == c) return true;
    return false;
  }
  std::size_t position() const { return i_; }

 private:
  const EntityGroups& g_;
  std::size_t i_ = 0;
};

void readPolylineLoop(HatchReader& r, Path& path) {
  bool bulged = r.integer(72) != 0;
  bool closed = r.integer(73, 1) != 0;
  long long count = r.integer(93);
  std::vector<geom::PolylineVertex2d> vertices;
  for (long long k = 0; k < count && r.at(10); ++k) {
    geom::PolylineVertex2d v;
    v.pt = r.point(10);
    if (bulged || r.at(42)) v.bulge = r.real(42);
    vertices.push_back(v);
  }
  if (vertices.empty()) return;
  path.moveTo(vertices[0].pt);
  std::size_t n = vertices.size();
  std::size_t segments = closed ? n : n - 1;
  for (std::size_t k = 0; k < segments; ++k) {
    const auto& a = vertices[k];
    const auto& b = vertices[(k + 1) % n];
    auto arc = geom::bulgeToArc(a.pt, b.pt, a.bulge);
    if (k + 1 == n && !arc) break;  // Z closes it
    if (arc) {
      path.arcTo(EllipseArc::fromBulge(*arc));
    } else {
      path.lineTo(b.pt);
    }
  }
  path.close();
}

// Joins an edge that starts at `from` to the loop drawn so far, which ends at `current`.
void edgeTo(Path& path, bool& started, const Point2d& current, const Point2d& from) {
  if (!started)
    path.moveTo(from);
  else if (current.distanceTo(from) > 1e-9)
    path.lineTo(from);
  started = true;
}

void readEdgeLoop(HatchReader& r, Path& path) {
  long long edges = r.integer(93);
  bool started = false;
  Point2d current;
  for (long long k = 0; k < edges && r.at(72); ++k) {
    int type = int(r.integer(72));
    if (type == 1) {
      Point2d a = r.point(10), b = r.point(11);
      edgeTo(path, started, current, a);
      path.lineTo(b);
      current = b;
    } else if (type == 2 || type == 3) {
      Point2d c = r.point(10);
      Vector2d major{0, 0};
      double radius = 0, ratio = 1;
      if (type == 2) {
        radius = r.real(40);
        major = {radius, 0};
      } else {
        major = r.point(11).asVector();
        ratio = r.real(40, 1);
      }
      double s = geom::toRadians(r.real(50)), e = geom::toRadians(r.real(51, 360));
      bool ccw = r.integer(73, 1) != 0;
      Vector2d minor = major.perp() * ratio;
      // A clockwise edge keeps its angles in the mirrored sense.
      EllipseArc arc{c, major, ccw ? minor : -minor, s, 0};
      double sweep = geom::normalizeAngle(e - s);
      arc.t1 = s + (sweep <= 1e-12 ? geom::kTwoPi : sweep);
      edgeTo(path, started, current, arc.start());
      path.arcTo(arc);
      current = arc.end();
    } else if (type == 4) {
      int degree = int(r.integer(94, 3));
      r.take(73);
      r.take(74);
      long long knotCount = r.integer(95), controlCount = r.integer(96);
      std::vector<double> knots, weights;
      std::vector<Point2d> controls;
      for (long long k2 = 0; k2 < knotCount && r.at(40); ++k2)
        knots.push_back(r.real(40));
      for (long long k2 = 0; k2 < controlCount && r.at(10); ++k2) {
        controls.push_back(r.point(10));
        if (r.at(42)) weights.push_back(r.real(42));
      }
      if (r.at(97)) {  // fit data, newer files
        r.take(97);
        while (r.at(11))
          r.take(11);
        r.take(12);
        r.take(13);
      }
      std::vector<Point2d> pts = sampleSpline(degree, knots, controls, weights);
      if (pts.empty()) continue;
      edgeTo(path, started, current, pts[0]);
      for (std::size_t k2 = 1; k2 < pts.size(); ++k2)
        path.lineTo(pts[k2]);
      current = pts.back();
    }
  }
  if (started) path.close();
}

std::vector<PatternLine> readPattern(const EntityGroups& g, std::size_t from) {
  std::vector<PatternLine> lines;
  for (std::size_t i = from; i < g.size(); ++i) {
    const db::TypedValue& v = g[i];
    if (v.code == 53) {
      lines.push_back({geom::toRadians(v.real()), {}, {}, {}});
    } else if (!lines.empty()) {
      PatternLine& l = lines.back();
      if (v.code == 43)
        l.base.x = v.real();
      else if (v.code == 44)
        l.base.y = v.real();
      else if (v.code == 45)
        l.offset.x = v.real();
      else if (v.code == 46)
        l.offset.y = v.real();
      else if (v.code == 49)
        l.dashes.push_back(v.real());
      else if (v.code != 79)
        break;
    }
  }
  return lines;
}

constexpr long long kMaxLinesPerFamily = 4000;
constexpr std::size_t kMaxSegments = 200000;

// The pattern lines of one family over the box, as one path; false when too dense to draw.
bool patternPath(const PatternLine& line, const geom::Extents2d& box, Path& out,
                 std::size_t& segments) {
  Vector2d d{std::cos(line.angle), std::sin(line.angle)};
  Vector2d n = d.perp();
  double spacing = line.offset.dot(n);
  double shift = line.offset.dot(d);
  if (std::abs(spacing) < 1e-12) return true;
  // Line k passes through base + k * offset; t runs along it from there.
  double lo = 1e300, hi = -1e300, tlo = 1e300, thi = -1e300;
  for (Point2d c : {box.min(), box.max(), Point2d{box.min().x, box.max().y},
                    Point2d{box.max().x, box.min().y}}) {
    double across = (c - line.base).dot(n) / spacing;
    lo = std::min(lo, across), hi = std::max(hi, across);
    double along = (c - line.base).dot(d);
    tlo = std::min(tlo, along), thi = std::max(thi, along);
  }
  long long k0 = (long long)std::ceil(lo), k1 = (long long)std::floor(hi);
  if (k1 - k0 + 1 > kMaxLinesPerFamily) return false;
  double period = 0;
  for (double dash : line.dashes)
    period += std::abs(dash);
  for (long long k = k0; k <= k1; ++k) {
    Point2d origin = line.base + line.offset * double(k);
    double start = tlo - double(k) * shift, end = thi - double(k) * shift;  // along d from origin
    if (line.dashes.empty() || period <= 0) {
      out.moveTo(origin + d * (start));
      out.lineTo(origin + d * (end));
      ++segments;
      continue;
    }
    double t = std::floor(start / period) * period;
    while (t < end) {
      for (double dash : line.dashes) {
        double len = std::abs(dash);
        if (dash >= 0) {
          double a = std::max(t, start), b = std::min(t + len, end);
          if (a <= b) {
            out.moveTo(origin + d * a);
            out.lineTo(origin + d * b);
            if (++segments > kMaxSegments) return false;
          }
        }
        t += len;
      }
    }
  }
  return true;
}

}  // namespace

void drawHatch(Painter& p, const db::Entity& e, const EntityGroups& g, const DrawState& s) {
  HatchReader r(g);
  double elevation = 0;
  if (r.seek({10})) elevation = g[r.position()].point().z;
  Path boundary;
  if (r.seek({91})) {
    long long loops = r.integer(91);
    for (long long k = 0; k < loops && r.seek({92}); ++k) {
      long long type = r.integer(92);
      if (type & 2)
        readPolylineLoop(r, boundary);
      else
        readEdgeLoop(r, boundary);
      if (r.at(97)) {
        long long sources = r.integer(97);
        for (long long k2 = 0; k2 < sources && r.at(330); ++k2)
          r.take(330);
      }
    }
  }
  if (boundary.empty()) return;
  geom::Matrix3d local = ocsMatrix(g.normal(), elevation);
  bool solid = (g.integer(70) & 1) != 0 || g.str(2) == "SOLID";
  std::vector<PatternLine> pattern;
  if (!solid) pattern = readPattern(g, r.position());
  if (solid || pattern.empty()) {
    p.fill(boundary, local, e, s);
    return;
  }
  geom::Extents2d box;
  boundary.addToExtents(box);
  Path lines;
  std::size_t segments = 0;
  for (const PatternLine& line : pattern) {
    if (!patternPath(line, box, lines, segments)) {
      p.fill(boundary, local, e, s);  // too dense to draw line by line
      return;
    }
  }
  p.beginClip(boundary, local, s);
  p.strokeContinuous(lines, local, e, s);
  p.endClip();
}

}  // namespace host::render
