// Lines, arcs, circles and 2-D polylines read as world-plane paths and written back; entities
// whose plane faces down (normal -Z) see their OCS X axis mirrored.
#include "host/commands/curve_entity.h"

#include <cmath>
#include <memory>

#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/entity_copy.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/polyline.h"
#include "host/geom/angle.h"

namespace host::commands {

using geom::Path2d;
using geom::Point2d;
using Kind = CurveEntity::Kind;

namespace {

// +1 for a plane facing up, -1 facing down, 0 for a tilted plane.
int facing(const geom::Vector3d& n) {
  if (std::abs(n.x) > 1e-12 || std::abs(n.y) > 1e-12 || n.z == 0) return 0;
  return n.z > 0 ? 1 : -1;
}

// Between OCS and world XY for a plane facing `side` (the map is its own inverse).
Point2d flip(const Point2d& p, int side) {
  return side < 0 ? Point2d(-p.x, p.y) : p;
}

geom::Polyline2d toWorld(geom::Polyline2d pl, int side) {
  for (auto& v : pl.vertices) {
    v.pt = flip(v.pt, side);
    v.bulge *= side;
  }
  return pl;
}

// The arc a path of arc segments on one circle covers, counter-clockwise in its OCS.
struct OcsArc {
  Point2d center;
  double radius = 0, start = 0, end = 0;
};
OcsArc arcOf(const Path2d& piece, int side) {
  const geom::PathSeg2d& s = piece.segs.front();
  OcsArc a;
  Point2d c = s.center();
  a.radius = s.radius();
  Point2d from = flip(piece.startPoint(), side), to = flip(piece.endPoint(), side);
  a.center = flip(c, side);
  bool ccw = s.bulge * side > 0;
  double a0 = geom::angleFromTo(a.center, from), a1 = geom::angleFromTo(a.center, to);
  a.start = ccw ? a0 : a1;
  a.end = ccw ? a1 : a0;
  return a;
}

void setVertices(db::LwPolyline& pl, const Path2d& piece, int side) {
  while (pl.numVerts() > 0)
    pl.removeVertexAt(pl.numVerts() - 1);
  for (const auto& v : toWorld(piece.toPolyline(), side).vertices)
    pl.addVertex(v.pt, v.bulge, v.startWidth, v.endWidth);
  pl.setClosed(piece.closed);
}

ErrorStatus setVertices(db::Polyline& pl, const Path2d& piece, int side) {
  db::Database* db = pl.database();
  for (db::ObjectId v : pl.vertices()) {
    db::DbObject* o = nullptr;
    if (db->openObject(o, v, db::OpenMode::kForWrite) != ErrorStatus::eOk) continue;
    o->erase();
    o->close();
  }
  pl.setFlags(pl.flags() & ~(db::Polyline::kCurveFit | db::Polyline::kSplineFit));
  pl.setClosed(piece.closed);
  for (const auto& v : toWorld(piece.toPolyline(), side).vertices) {
    auto vertex = std::make_unique<db::Vertex>(geom::Point3d(v.pt), v.bulge);
    vertex->setWidths(v.startWidth, v.endWidth);
    db::ObjectId id;
    if (ErrorStatus es = pl.appendVertex(std::move(vertex), id); es != ErrorStatus::eOk) return es;
  }
  return ErrorStatus::eOk;
}

std::unique_ptr<db::Arc> arcFromCircle(const db::Circle& c, const Path2d& piece) {
  int side = facing(c.normal());
  OcsArc a = arcOf(piece, side);
  auto arc =
      std::make_unique<db::Arc>(geom::Point3d(a.center, c.center().z), a.radius, a.start, a.end);
  arc->setNormal(c.normal());
  arc->setThickness(c.thickness());
  copyCommonProperties(c, *arc);
  arc->xdata() = c.xdata();
  return arc;
}

void reshapeLine(db::Line& l, const Path2d& piece) {
  geom::Point3d s = l.startPoint(), e = l.endPoint();
  geom::PathSeg2d plan{s.to2d(), e.to2d()};
  auto at = [&](const Point2d& p) {
    double t = plan.paramOf(p);
    return geom::Point3d(p, s.z + (e.z - s.z) * t);
  };
  l.setStartPoint(at(piece.startPoint()));
  l.setEndPoint(at(piece.endPoint()));
}

void reshapeArc(db::Arc& a, const Path2d& piece) {
  OcsArc o = arcOf(piece, facing(a.normal()));
  a.setCenter(geom::Point3d(o.center, a.center().z));
  a.setRadius(o.radius);
  a.setStartAngle(o.start);
  a.setEndAngle(o.end);
}

}  // namespace

void copyCommonProperties(const db::Entity& from, db::Entity& to) {
  to.setLayer(from.layerId());
  to.setColorIndex(from.colorIndex());
  to.setLinetype(from.linetypeId());
  to.setLinetypeScale(from.linetypeScale());
  to.setLineWeight(from.lineWeight());
  to.setVisible(from.isVisible());
  to.setPaperSpace(from.inPaperSpace());
}

std::optional<CurveEntity> readCurve(const db::Database& db, db::ObjectId id) {
  const db::DbObject* o = db.peek(id);
  if (!o || o->isErased()) return std::nullopt;
  CurveEntity c;
  c.id = id;
  if (auto* l = dynamic_cast<const db::Line*>(o)) {
    c.kind = Kind::kLine;
    c.path = Path2d::line(l->startPoint().to2d(), l->endPoint().to2d());
    if (c.path.segs[0].length() == 0) return std::nullopt;
  } else if (auto* a = dynamic_cast<const db::Arc*>(o)) {
    int side = facing(a->normal());
    if (!side || a->radius() <= 0) return std::nullopt;
    c.kind = Kind::kArc;
    Point2d center = flip(a->center().to2d(), side);
    c.path = side > 0 ? Path2d::arc(center, a->radius(), a->startAngle(), a->endAngle())
                      : Path2d::arc(center, a->radius(), geom::kPi - a->endAngle(),
                                    geom::kPi - a->startAngle());
  } else if (auto* ci = dynamic_cast<const db::Circle*>(o)) {
    int side = facing(ci->normal());
    if (!side || ci->radius() <= 0) return std::nullopt;
    c.kind = Kind::kCircle;
    c.path = Path2d::circle(flip(ci->center().to2d(), side), ci->radius());
  } else if (auto* lw = dynamic_cast<const db::LwPolyline*>(o)) {
    int side = facing(lw->normal());
    if (!side) return std::nullopt;
    c.kind = Kind::kLwPolyline;
    c.path = Path2d::fromPolyline(toWorld(lw->toPolyline2d(), side));
  } else if (auto* pl = dynamic_cast<const db::Polyline*>(o)) {
    int side = facing(pl->normal());
    if (!side || pl->kind() != db::Polyline::Kind::k2d) return std::nullopt;
    c.kind = Kind::kPolyline;
    c.path = Path2d::fromPolyline(toWorld(pl->toPolyline2d(), side));
  } else {
    return std::nullopt;
  }
  if (c.path.empty()) return std::nullopt;
  return c;
}

ErrorStatus reshapeCurve(const CurveEntity& curve, const Path2d& piece, db::ObjectId& result) {
  result = curve.id;
  db::Database* db = curve.id.database();
  if (!db || piece.empty()) return ErrorStatus::eInvalidInput;
  db::Entity* e = nullptr;
  if (ErrorStatus es = db->open(e, curve.id, db::OpenMode::kForWrite); es != ErrorStatus::eOk)
    return es;
  ErrorStatus es = ErrorStatus::eOk;
  if (auto* l = dynamic_cast<db::Line*>(e)) {
    reshapeLine(*l, piece);
  } else if (auto* a = dynamic_cast<db::Arc*>(e)) {
    reshapeArc(*a, piece);
  } else if (auto* c = dynamic_cast<db::Circle*>(e)) {
    std::unique_ptr<db::Arc> arc = arcFromCircle(*c, piece);
    db::ObjectId owner = c->ownerId();
    c->erase();
    c->close();
    return db->appendEntity(std::move(arc), result, owner);
  } else if (auto* lw = dynamic_cast<db::LwPolyline*>(e)) {
    setVertices(*lw, piece, facing(lw->normal()));
  } else if (auto* pl = dynamic_cast<db::Polyline*>(e)) {
    es = setVertices(*pl, piece, facing(pl->normal()));
  }
  e->close();
  return es;
}

db::ObjectId addCurveLike(const CurveEntity& like, const Path2d& piece) {
  db::Database* db = like.id.database();
  const auto* source = db ? db::objectCast<db::Entity>(db->peek(like.id)) : nullptr;
  if (!source || piece.empty()) return {};
  std::unique_ptr<db::Entity> made;
  if (auto* c = dynamic_cast<const db::Circle*>(source)) {
    made = arcFromCircle(*c, piece);
  } else {
    made = db::detachedCopy(*source);
    if (!made) return {};
    if (auto* l = dynamic_cast<db::Line*>(made.get())) reshapeLine(*l, piece);
    if (auto* a = dynamic_cast<db::Arc*>(made.get())) reshapeArc(*a, piece);
    if (auto* lw = dynamic_cast<db::LwPolyline*>(made.get()))
      setVertices(*lw, piece, facing(lw->normal()));
  }
  db::ObjectId id;
  if (db->appendEntity(std::move(made), id, source->ownerId()) != ErrorStatus::eOk) return {};
  if (like.kind == Kind::kPolyline) {
    db::Polyline* pl = nullptr;
    if (db->open(pl, id, db::OpenMode::kForWrite) != ErrorStatus::eOk) return id;
    setVertices(*pl, piece, facing(pl->normal()));
    pl->close();
  }
  return id;
}

const char* writeCurvePieces(db::Database& db, const CurveEntity& curve, const Path2d& first,
                             const Path2d& second, const std::function<void(db::ObjectId)>& made) {
  if (first.empty()) {
    db::DbObject* o = nullptr;
    if (db.openObject(o, curve.id, db::OpenMode::kForWrite) != ErrorStatus::eOk)
      return "\nObject is on a locked layer.";
    o->erase();
    o->close();
    return nullptr;
  }
  db::ObjectId kept;
  if (reshapeCurve(curve, first, kept) != ErrorStatus::eOk) return "\nObject is on a locked layer.";
  if (made) made(kept);
  if (!second.empty()) {
    const db::ObjectId added = addCurveLike(curve, second);
    if (made) made(added);
  }
  return nullptr;
}

db::ObjectId addJoint(const geom::PathSeg2d& seg, const db::Entity* first,
                      const db::Entity* second) {
  db::Database* db = first ? first->database() : nullptr;
  if (!db) return {};
  std::unique_ptr<db::Entity> made;
  if (seg.isArc()) {
    Path2d p;
    p.segs.push_back(seg);
    OcsArc a = arcOf(p, 1);
    made = std::make_unique<db::Arc>(geom::Point3d(a.center), a.radius, a.start, a.end);
  } else {
    made = std::make_unique<db::Line>(geom::Point3d(seg.start), geom::Point3d(seg.end));
  }
  made->setDatabaseDefaults(*db);
  // The joint takes what both sources share: layer, colour, linetype.
  if (second && first->layerId() == second->layerId()) made->setLayer(first->layerId());
  if (second && first->colorIndex() == second->colorIndex())
    made->setColorIndex(first->colorIndex());
  if (second && first->linetypeId() == second->linetypeId()) made->setLinetype(first->linetypeId());
  db::ObjectId id;
  if (db->appendEntity(std::move(made), id, first->ownerId()) != ErrorStatus::eOk) return {};
  return id;
}

}  // namespace host::commands
