// LWPOLYLINE and POLYLINE (2-D with bulges and widths, 3-D, polygon and polyface meshes).
#include <cmath>

#include "host/db/complex_entity.h"
#include "host/db/vertex.h"
#include "host/geom/bulge.h"
#include "host/render/draw_kinds.h"

namespace host::render {

using geom::Point2d;
using geom::PolylineVertex2d;

namespace {

void appendSegment(Path& path, const Point2d& from, const Point2d& to, double bulge) {
  if (auto arc = geom::bulgeToArc(from, to, bulge)) {
    path.arcTo(EllipseArc::fromBulge(*arc));
  } else {
    path.lineTo(to);
  }
}

// A wide segment as a band: the sampled centre line offset to both sides by half the width,
// which runs linearly from the start width to the end width.
std::vector<Point2d> bandOf(const Point2d& from, const Point2d& to, double bulge, double w0,
                            double w1) {
  std::vector<Point2d> mid = geom::sampleBulgeSegment(from, to, bulge);
  std::vector<Point2d> left, right;
  double total = 0;
  std::vector<double> at{0};
  for (std::size_t i = 1; i < mid.size(); ++i)
    at.push_back(total += mid[i].distanceTo(mid[i - 1]));
  for (std::size_t i = 0; i < mid.size(); ++i) {
    geom::Vector2d dir = i + 1 < mid.size() ? mid[i + 1] - mid[i] : mid[i] - mid[i - 1];
    if (i > 0 && i + 1 < mid.size()) dir = mid[i + 1] - mid[i - 1];
    geom::Vector2d n = dir.normal().perp();
    double w = total > 0 ? w0 + (w1 - w0) * at[i] / total : w0;
    left.push_back(mid[i] + n * (w / 2));
    right.push_back(mid[i] - n * (w / 2));
  }
  left.insert(left.end(), right.rbegin(), right.rend());
  return left;
}

// A plane polyline in the entity's coordinate system (`local` to block coordinates).
void drawPolyline2d(Painter& p, const db::Entity& e, const DrawState& s,
                    const std::vector<PolylineVertex2d>& vertices, bool closed,
                    const geom::Matrix3d& local) {
  std::size_t n = vertices.size();
  if (n == 0) return;
  std::size_t segments = closed ? n : n - 1;
  if (n == 1) {
    p.point(local.apply(geom::Point3d(vertices[0].pt)), e, s);
    return;
  }
  bool allThin = true;
  for (std::size_t i = 0; i < segments; ++i)
    allThin = allThin && vertices[i].startWidth <= 0 && vertices[i].endWidth <= 0;
  Path thin;
  for (std::size_t i = 0; i < segments; ++i) {
    const PolylineVertex2d& a = vertices[i];
    const PolylineVertex2d& b = vertices[(i + 1) % n];
    if (a.startWidth > 0 || a.endWidth > 0) {
      Path band;
      std::vector<Point2d> outline = bandOf(a.pt, b.pt, a.bulge, a.startWidth, a.endWidth);
      band.moveTo(outline.front());
      for (std::size_t k = 1; k < outline.size(); ++k)
        band.lineTo(outline[k]);
      band.close();
      p.fill(band, local, e, s);
      continue;
    }
    if (thin.empty() || vertices[i - 1].startWidth > 0 || vertices[i - 1].endWidth > 0)
      thin.moveTo(a.pt);
    // A closed outline ends with Z, which draws a straight closing segment itself.
    bool closing = closed && allThin && i + 1 == segments;
    if (closing && !geom::bulgeToArc(a.pt, b.pt, a.bulge)) break;
    appendSegment(thin, a.pt, b.pt, a.bulge);
  }
  if (!thin.empty()) {
    if (closed && allThin) thin.close();
    p.stroke(thin, local, e, s);
  }
}

}  // namespace

void drawLwPolyline(Painter& p, const db::Entity& e, const EntityGroups& g, const DrawState& s) {
  std::vector<PolylineVertex2d> vertices;
  std::vector<bool> hasWidth;
  for (const db::TypedValue& v : g.values()) {
    if (v.code == 10) {
      vertices.push_back({v.point().to2d(), 0, 0, 0});
      hasWidth.push_back(false);
    } else if (!vertices.empty() && (v.code == 40 || v.code == 41 || v.code == 42)) {
      PolylineVertex2d& last = vertices.back();
      if (v.code == 40) last.startWidth = v.real(), hasWidth.back() = true;
      if (v.code == 41) last.endWidth = v.real(), hasWidth.back() = true;
      if (v.code == 42) last.bulge = v.real();
    }
  }
  double constant = g.real(43, 0);
  for (std::size_t i = 0; i < vertices.size(); ++i)
    if (!hasWidth[i]) vertices[i].startWidth = vertices[i].endWidth = constant;
  drawPolyline2d(p, e, s, vertices, (g.integer(70) & 1) != 0, ocsMatrix(g.normal(), g.real(38)));
}

namespace {

std::vector<const db::Vertex*> vertexEntities(const db::Database& db, const db::Entity& e) {
  std::vector<const db::Vertex*> out;
  const auto* complex = dynamic_cast<const db::ComplexEntity*>(&e);
  if (!complex) return out;
  for (db::ObjectId id : complex->subEntities()) {
    const auto* v = db::objectCast<db::Vertex>(db.peek(id));
    if (v && !v->isErased()) out.push_back(v);
  }
  return out;
}

void strokeWorld(Painter& p, const db::Entity& e, const DrawState& s,
                 const std::vector<geom::Point3d>& points, bool closed) {
  if (points.size() < 2) return;
  Path path;
  path.moveTo(points[0].to2d());
  for (std::size_t i = 1; i < points.size(); ++i)
    path.lineTo(points[i].to2d());
  if (closed) path.close();
  p.stroke(path, geom::Matrix3d::identity(), e, s);
}

void drawMesh(Painter& p, const db::Entity& e, const DrawState& s,
              const std::vector<const db::Vertex*>& vertices, int m, int n, int flags) {
  if (m <= 0 || n <= 0 || std::size_t(m) * std::size_t(n) > vertices.size()) return;
  auto at = [&](int i, int j) { return vertices[std::size_t(i) * std::size_t(n) + j]->location(); };
  for (int i = 0; i < m; ++i) {
    std::vector<geom::Point3d> row;
    for (int j = 0; j < n; ++j)
      row.push_back(at(i, j));
    strokeWorld(p, e, s, row, (flags & 32) != 0);
  }
  for (int j = 0; j < n; ++j) {
    std::vector<geom::Point3d> column;
    for (int i = 0; i < m; ++i)
      column.push_back(at(i, j));
    strokeWorld(p, e, s, column, (flags & 1) != 0);
  }
}

void drawPolyface(Painter& p, const db::Entity& e, const DrawState& s,
                  const std::vector<const db::Vertex*>& vertices) {
  std::vector<geom::Point3d> points;
  for (const db::Vertex* v : vertices)
    if ((v->flags() & 64) && (v->flags() & 128)) points.push_back(v->location());
  for (const db::Vertex* v : vertices) {
    if ((v->flags() & 64) || !(v->flags() & 128)) continue;
    int corners[4];
    int count = 0;
    for (int k = 0; k < 4; ++k)
      if (v->faceIndex(k) != 0) corners[count++] = v->faceIndex(k);
    for (int k = 0; k < count; ++k) {
      int a = corners[k], b = corners[(k + 1) % count];
      if (a < 0) continue;  // an invisible edge
      std::size_t ia = std::size_t(std::abs(a)) - 1, ib = std::size_t(std::abs(b)) - 1;
      if (ia < points.size() && ib < points.size())
        strokeWorld(p, e, s, {points[ia], points[ib]}, false);
    }
  }
}

}  // namespace

void drawPolyline(Painter& p, const db::Entity& e, const EntityGroups& g, const DrawState& s) {
  int flags = int(g.integer(70));
  std::vector<const db::Vertex*> all = vertexEntities(p.database(), e);
  if (flags & 16) {
    drawMesh(p, e, s, all, int(g.integer(71)), int(g.integer(72)), flags);
    return;
  }
  if (flags & 64) {
    drawPolyface(p, e, s, all);
    return;
  }
  // Spline frames are not drawn when the fitted curve is there.
  std::vector<const db::Vertex*> drawn;
  for (const db::Vertex* v : all)
    if (!(v->flags() & 16)) drawn.push_back(v);
  if (drawn.empty()) drawn = all;
  bool closed = (flags & 1) != 0;
  if (flags & 8) {
    std::vector<geom::Point3d> points;
    for (const db::Vertex* v : drawn)
      points.push_back(v->location());
    strokeWorld(p, e, s, points, closed);
    return;
  }
  double w0 = g.real(40), w1 = g.real(41);
  std::vector<PolylineVertex2d> vertices;
  for (const db::Vertex* v : drawn) {
    bool own = v->startWidth() > 0 || v->endWidth() > 0;
    vertices.push_back(
        {v->location().to2d(), v->bulge(), own ? v->startWidth() : w0, own ? v->endWidth() : w1});
  }
  drawPolyline2d(p, e, s, vertices, closed, ocsMatrix(g.normal(), g.point(10).z));
}

}  // namespace host::render
