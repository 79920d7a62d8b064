#include "host/editor/selection_shapes.h"

#include <cmath>
#include <memory>

#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/ellipse.h"
#include "host/db/entity.h"
#include "host/db/filled_quad.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/point_entity.h"
#include "host/db/polyline.h"
#include "host/db/vertex.h"
#include "host/geom/bulge.h"
#include "host/geom/intersect.h"
#include "host/geom/polygon.h"
#include "host/geom/ucs.h"

namespace host::editor {

namespace {

using geom::Point2d;
using geom::Point3d;

constexpr int kMaxShapeDepth = 4;  // nested blocks followed for the shapes
constexpr int kCurveSteps = 128;   // per full turn, for curves that are not plan circles

bool isWorldZ(const geom::Vector3d& n) {
  return std::abs(n.x) < 1e-12 && std::abs(n.y) < 1e-12 && n.z > 0;
}

void addChain(EntityShape& s, const std::vector<Point2d>& pts, bool closed) {
  if (pts.size() == 1) s.segments.push_back({pts[0], pts[0]});
  for (std::size_t i = 0; i + 1 < pts.size(); ++i)
    s.segments.push_back({pts[i], pts[i + 1]});
  if (closed && pts.size() > 2) s.segments.push_back({pts.back(), pts.front()});
}

void addFill(EntityShape& s, std::vector<Point2d> outline) {
  addChain(s, outline, true);
  if (outline.size() > 2) s.fill = std::move(outline);
}

// An arc in its entity plane; exact when the plane is the world plan.
void addOcsArc(EntityShape& s, const Point3d& center, double r, double start, double end,
               const geom::Vector3d& normal) {
  if (isWorldZ(normal)) {
    s.arcs.push_back({center.to2d(), r, start, end});
    return;
  }
  double sweep = geom::CircArc2d{{}, 1, start, end}.sweep();
  int steps = std::max(4, int(std::ceil(kCurveSteps * sweep / geom::kTwoPi)));
  std::vector<Point2d> pts;
  for (int k = 0; k <= steps; ++k) {
    double t = start + sweep * k / steps;
    Point3d p(center.x + r * std::cos(t), center.y + r * std::sin(t), center.z);
    pts.push_back(geom::ocsToWcs(p, normal).to2d());
  }
  addChain(s, pts, false);
}

void addPolyline(EntityShape& s, const geom::Polyline2d& pl, double elevation,
                 const geom::Vector3d& normal) {
  if (pl.vertices.size() == 1) {
    Point2d p = geom::ocsToWcs(Point3d(pl.vertices[0].pt, elevation), normal).to2d();
    s.segments.push_back({p, p});
    return;
  }
  if (isWorldZ(normal)) {
    for (std::size_t i = 0; i < pl.segmentCount(); ++i) {
      geom::Polyline2d::Segment seg = pl.segment(i);
      if (auto arc = geom::bulgeToArc(seg.start, seg.end, seg.bulge))
        s.arcs.push_back(arc->arc());
      else
        s.segments.push_back({seg.start, seg.end});
    }
    return;
  }
  std::vector<Point2d> pts;
  for (const Point2d& p : pl.sample(geom::kTwoPi / kCurveSteps))
    pts.push_back(geom::ocsToWcs(Point3d(p, elevation), normal).to2d());
  addChain(s, pts, pl.closed);
}

void addBox(EntityShape& s, const db::Entity& e) {
  geom::Extents3d ext;
  if (!e.extents(ext)) return;
  Point2d lo = ext.min().to2d(), hi = ext.max().to2d();
  addFill(s, {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}});
}

void addEntity(EntityShape& s, const db::Entity& e, int depth) {
  const db::DbObject* o = &e;
  if (auto* line = dynamic_cast<const db::Line*>(o)) {
    s.segments.push_back({line->startPoint().to2d(), line->endPoint().to2d()});
  } else if (auto* arc = dynamic_cast<const db::Arc*>(o)) {
    addOcsArc(s, arc->center(), arc->radius(), arc->startAngle(), arc->endAngle(), arc->normal());
  } else if (auto* circle = dynamic_cast<const db::Circle*>(o)) {
    addOcsArc(s, circle->center(), circle->radius(), 0, geom::kTwoPi, circle->normal());
  } else if (auto* lw = dynamic_cast<const db::LwPolyline*>(o)) {
    addPolyline(s, lw->toPolyline2d(), lw->elevation(), lw->normal());
  } else if (auto* pl = dynamic_cast<const db::Polyline*>(o);
             pl && pl->kind() == db::Polyline::Kind::k2d) {
    addPolyline(s, pl->toPolyline2d(), pl->elevation(), pl->normal());
  } else if (pl && pl->kind() == db::Polyline::Kind::k3d) {
    std::vector<Point2d> pts;
    for (const db::Vertex* v : pl->drawnVertices())
      pts.push_back(v->location().to2d());
    addChain(s, pts, pl->isClosed());
  } else if (auto* el = dynamic_cast<const db::Ellipse*>(o)) {
    double start = el->startParam(), end = el->endParam();
    double sweep = el->isFull() ? geom::kTwoPi : geom::CircArc2d{{}, 1, start, end}.sweep();
    int steps = std::max(4, int(std::ceil(kCurveSteps * sweep / geom::kTwoPi)));
    std::vector<Point2d> pts;
    for (int k = 0; k <= steps; ++k)
      pts.push_back(el->pointAtParam(start + sweep * k / steps).to2d());
    addChain(s, pts, false);
  } else if (auto* quad = dynamic_cast<const db::FilledQuad*>(o)) {
    std::vector<Point2d> pts;
    for (const Point3d& p : quad->outline())
      pts.push_back(p.to2d());
    addFill(s, std::move(pts));
  } else if (auto* pt = dynamic_cast<const db::PointEntity*>(o)) {
    s.segments.push_back({pt->position().to2d(), pt->position().to2d()});
  } else {
    std::vector<std::unique_ptr<db::Entity>> pieces;
    if (depth < kMaxShapeDepth && e.explode(pieces) == ErrorStatus::eOk && !pieces.empty()) {
      for (const auto& piece : pieces)
        addEntity(s, *piece, depth + 1);
    } else {
      addBox(s, e);
    }
  }
}

std::vector<geom::LineSeg2d> edges(const std::vector<Point2d>& pts, bool closed) {
  std::vector<geom::LineSeg2d> out;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i)
    out.push_back({pts[i], pts[i + 1]});
  if (closed && pts.size() > 2) out.push_back({pts.back(), pts.front()});
  return out;
}

template <class Piece>
bool meets(const Piece& piece, const std::vector<geom::LineSeg2d>& lines) {
  for (const geom::LineSeg2d& l : lines) {
    geom::Intersection2d x = geom::intersect(piece, l);
    if (x.count() > 0 || x.coincident) return true;
  }
  return false;
}

template <class F>
bool anyPiece(const EntityShape& s, F f) {
  for (const auto& seg : s.segments)
    if (f(seg, seg.start)) return true;
  for (const auto& arc : s.arcs)
    if (f(arc, arc.startPoint())) return true;
  return false;
}

bool fillHolds(const EntityShape& s, const Point2d& p) {
  return s.fill.size() > 2 && geom::pointInPolygon(p, s.fill) != geom::Containment::kOutside;
}

}  // namespace

EntityShape entityShape(const db::Entity& entity) {
  EntityShape s;
  addEntity(s, entity, 0);
  return s;
}

bool shapeInsidePolygon(const EntityShape& shape, const std::vector<Point2d>& polygon) {
  if (shape.empty() || polygon.size() < 3) return false;
  auto sides = edges(polygon, true);
  return !anyPiece(shape, [&](const auto& piece, const Point2d& at) {
    return meets(piece, sides) || geom::pointInPolygon(at, polygon) != geom::Containment::kInside;
  });
}

bool shapeMeetsPolygon(const EntityShape& shape, const std::vector<Point2d>& polygon) {
  if (shape.empty() || polygon.size() < 3) return false;
  auto sides = edges(polygon, true);
  if (anyPiece(shape, [&](const auto& piece, const Point2d& at) {
        return geom::pointInPolygon(at, polygon) != geom::Containment::kOutside ||
               meets(piece, sides);
      }))
    return true;
  return fillHolds(shape, polygon.front());
}

bool shapeMeetsFence(const EntityShape& shape, const std::vector<Point2d>& fence) {
  if (shape.empty() || fence.empty()) return false;
  auto lines =
      fence.size() == 1 ? std::vector<geom::LineSeg2d>{{fence[0], fence[0]}} : edges(fence, false);
  if (anyPiece(shape, [&](const auto& piece, const Point2d&) { return meets(piece, lines); }))
    return true;
  return fillHolds(shape, fence.front());
}

std::vector<geom::Point2d> planPoints(const std::vector<geom::Point3d>& points) {
  std::vector<geom::Point2d> out;
  out.reserve(points.size());
  for (const geom::Point3d& p : points)
    out.push_back(p.to2d());
  return out;
}

}  // namespace host::editor
