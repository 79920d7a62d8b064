/*
 * Reads, moves, measures, explodes and hit-tests a polyline whose vertices are separate database
 * objects. The flags decide the kind each time it is asked for, and nearly every operation
 * branches on it: 2-D vertices are OCS points lifted to the world by the shared elevation and
 * normal, the others hold world points. Reading goes through drawnVertices, and for 2-D on through
 * toPolyline2d, so a polyline outside a database has no geometry to show. Changes to vertices go
 * through the sub-entity helpers of the base class.
 */
#include "host/db/polyline.h"

#include <algorithm>
#include <cmath>

#include "host/db/entity_clip.h"
#include "host/db/entity_copy.h"
#include "host/db/line.h"
#include "host/geom/ucs.h"

namespace host::db {

namespace {

// Group 66 holds no state here: reading the field gives the constant 1, and a value set is
// ignored.
Field verticesFollowField() {
  Field f;
  f.code = 66;
  f.name = "verticesFollow";
  f.get = [](const DbObject&, const Database*) { return TypedValue(0, 1); };
  f.set = [](DbObject&, const TypedValue&, Database*) {};
  return f;
}

const char* markerOf(Polyline::Kind kind) {
  switch (kind) {
    case Polyline::Kind::k2d:
      return "AcDb2dPolyline";
    case Polyline::Kind::k3d:
      return "AcDb3dPolyline";
    case Polyline::Kind::kPolygonMesh:
      return "AcDbPolygonMesh";
    case Polyline::Kind::kPolyFaceMesh:
      return "AcDbPolyFaceMesh";
  }
  return "AcDb2dPolyline";
}

// An exact test that leaves the length free: (0, 0, 5) passes, while (0, 0, -1) or the slightest
// tilt does not and takes the general OCS path.
bool isWorldZ(const geom::Vector3d& n) {
  return n.x == 0 && n.y == 0 && n.z > 0;
}

}  // namespace

const FieldTable& polylineFields(Polyline::Kind kind) {
  static const std::vector<Field> fields = [] {
    // The elevation travels as the z of a point in group 10; x and y are written as 0 and ignored
    // when set.
    Field elevation{10, "elevation",
                    [](const DbObject& o, const Database*) {
                      return TypedValue(
                          0, geom::Point3d(0, 0, static_cast<const Polyline&>(o).elevation_));
                    },
                    [](DbObject& o, const TypedValue& v, Database*) {
                      static_cast<Polyline&>(o).elevation_ = v.point().z;
                    },
                    nullptr};
    return std::vector<Field>{verticesFollowField(),
                              elevation,
                              optionalField<&Polyline::thickness_>(39, "thickness"),
                              field<&Polyline::flags_>(70, "flags"),
                              optionalField<&Polyline::startWidth_>(40, "defaultStartWidth"),
                              optionalField<&Polyline::endWidth_>(41, "defaultEndWidth"),
                              optionalField<&Polyline::meshM_>(71, "meshM"),
                              optionalField<&Polyline::meshN_>(72, "meshN"),
                              optionalField<&Polyline::smoothM_>(73, "smoothDensityM"),
                              optionalField<&Polyline::smoothN_>(74, "smoothDensityN"),
                              optionalField<&Polyline::smoothType_>(75, "smoothType"),
                              optionalField<&Polyline::normal_>(210, "normal")};
  }();
  // Indexed by the value of Kind, so the order here must match the enum. The four tables share one
  // field list and differ only in their subclass marker.
  static const FieldTable tables[] = {{{markerOf(Polyline::Kind::k2d), fields}},
                                      {{markerOf(Polyline::Kind::k3d), fields}},
                                      {{markerOf(Polyline::Kind::kPolygonMesh), fields}},
                                      {{markerOf(Polyline::Kind::kPolyFaceMesh), fields}}};
  return tables[int(kind)];
}

const FieldTable& Polyline::kindFields() const {
  return polylineFields(kind());
}

// The flags are tested in a fixed order, so when several kind bits are set the first match wins:
// 64|16 is a polyface mesh, and 8|1 a closed 3-D polyline. Changing the flags thus changes the
// class name and field table as well.
Polyline::Kind Polyline::kind() const {
  if (flags_ & kPolyFaceMesh) return Kind::kPolyFaceMesh;
  if (flags_ & kPolygonMesh) return Kind::kPolygonMesh;
  if (flags_ & k3dPolyline) return Kind::k3d;
  return Kind::k2d;
}

const char* Polyline::className() const {
  switch (kind()) {
    case Kind::k2d:
      return "AcDb2dPolyline";
    case Kind::k3d:
      return "AcDb3dPolyline";
    case Kind::kPolygonMesh:
      return "AcDbPolygonMesh";
    case Kind::kPolyFaceMesh:
      return "AcDbPolyFaceMesh";
  }
  return "AcDb2dPolyline";
}

ErrorStatus Polyline::appendVertex(std::unique_ptr<Vertex> vertex, ObjectId& id) {
  // Cleared first, so that an early failure does not leave the caller with an old id.
  id = ObjectId();
  if (!vertex) return ErrorStatus::eInvalidInput;
  constexpr int kKindBits =
      Vertex::k3dPolylineVertex | Vertex::kMeshVertex | Vertex::kPolyFaceVertex;
  // One bit is enough to count as marked. A face record that carries only kPolyFaceVertex keeps
  // its flags and is not turned into a mesh vertex.
  if ((vertex->flags() & kKindBits) == 0) {
    switch (kind()) {
      case Kind::k2d:
        break;
      case Kind::k3d:
        vertex->setFlags(vertex->flags() | Vertex::k3dPolylineVertex);
        break;
      case Kind::kPolygonMesh:
        vertex->setFlags(vertex->flags() | Vertex::kMeshVertex);
        break;
      case Kind::kPolyFaceMesh:
        vertex->setFlags(vertex->flags() | Vertex::kMeshVertex | Vertex::kPolyFaceVertex);
        break;
    }
  }
  return appendSubEntity(std::move(vertex), id);
}

std::vector<const Vertex*> Polyline::drawnVertices() const {
  std::vector<const Vertex*> out;
  const Database* db = database();
  if (!db) return out;
  for (ObjectId id : vertices()) {
    // The cast also yields null for a null object or one that is not a vertex, and both are
    // skipped. The pointers handed out belong to the database, so they are for use at once, not
    // for keeping.
    auto* v = dynamic_cast<const Vertex*>(db->peek(id));
    if (v && !v->isErased() && v->isDrawn()) out.push_back(v);
  }
  return out;
}

// The elevation and each vertex's own z are left behind; callers that need world points add
// elevation_ back before applying normal_.
geom::Polyline2d Polyline::toPolyline2d() const {
  geom::Polyline2d pl;
  pl.closed = isClosed();
  for (const Vertex* v : drawnVertices()) {
    geom::PolylineVertex2d pv;
    pv.pt = v->location().to2d();
    pv.bulge = v->bulge();
    pv.startWidth = v->startWidth();
    pv.endWidth = v->endWidth();
    pl.vertices.push_back(pv);
  }
  return pl;
}

ErrorStatus Polyline::transformBy(const geom::Matrix3d& m) {
  if (!writable()) return ErrorStatus::eNotOpenForWrite;
  // The other kinds have no OCS plane to carry along, so moving their sub-entities is the whole
  // job.
  if (kind() != Kind::k2d) return transformSubEntities(m);

  geom::OcsAxes axes = geom::ocsAxes(normal_);
  bool mirrored = m.determinant() < 0;
  geom::Vector3d newNormal = m.applyVector(axes.xAxis).cross(m.applyVector(axes.yAxis)).normal();
  // A mirror turns the cross product to the far side. Mirroring X with normal Z gives (0, 0, -1),
  // flipped back to +Z here; the bulges change sign below to match.
  if (mirrored) newNormal = -newNormal;
  // Checked before the first write, so a matrix that flattens the plane leaves the polyline as it
  // was.
  if (newNormal.length() == 0) return ErrorStatus::eDegenerateGeometry;
  double widthScale = m.scale();
  // Reads elevation_ and normal_ at each call, so both must keep their old values until the last
  // use.
  auto toNew = [&](const geom::Point2d& p) {
    return geom::wcsToOcs(m.apply(geom::ocsToWcs(geom::Point3d(p, elevation_), normal_)),
                          newNormal);
  };
  ErrorStatus es = forEachSubEntityForWrite<Vertex>([&](Vertex& v) {
    // Face records are passed over, as they are not points of the polyline.
    if (v.kind() == Vertex::Kind::kFaceRecord) return ErrorStatus::eOk;
    geom::Point2d old = v.location().to2d();
    geom::Point3d p = toNew(old);
    v.setLocation({p.x, p.y, v.location().z});
    if (mirrored) v.setBulge(-v.bulge());
    v.setWidths(v.startWidth() * widthScale, v.endWidth() * widthScale);
    if (v.flags() & Vertex::kTangentDefined) {
      // A tangent is carried as two points, the vertex and one a unit ahead, and measured again
      // between their images. With X mirrored and normal Z, a tangent of 0 at (2, 0) runs from
      // (-2, 0) to (-3, 0) and becomes pi.
      geom::Point2d ahead = old + geom::Vector2d(std::cos(v.tangent()), std::sin(v.tangent()));
      v.setTangent(geom::angleFromTo(p.to2d(), toNew(ahead).to2d()));
    }
    return ErrorStatus::eOk;
  });
  if (es != ErrorStatus::eOk) return es;
  // Every point of the plane has the same z in the new OCS, so one is enough. This must come
  // before normal_ changes, because toNew still needs the old one.
  elevation_ = toNew(geom::Point2d()).z;
  normal_ = newNormal;
  startWidth_ *= widthScale;
  endWidth_ *= widthScale;
  thickness_ *= m.applyVector(newNormal).length();
  return ErrorStatus::eOk;
}

bool Polyline::extents(geom::Extents3d& out) const {
  out = geom::Extents3d();
  if (kind() != Kind::k2d) {
    for (const Vertex* v : drawnVertices())
      out.addPoint(v->location());
    return !out.isEmpty();
  }
  geom::Polyline2d pl = toPolyline2d();
  if (pl.vertices.empty()) return false;
  geom::Extents2d box = pl.extents();
  // The widest half-width found anywhere is added on all sides, so the box may be larger than the
  // drawn shape: one segment tapering from 0 to 4 expands it by 2 everywhere.
  double halfWidth = std::max(startWidth_, endWidth_) / 2;
  for (const auto& v : pl.vertices)
    halfWidth = std::max({halfWidth, v.startWidth / 2, v.endWidth / 2});
  if (halfWidth > 0) box.expand(halfWidth);
  if (isWorldZ(normal_)) {
    out.addPoint(geom::Point3d(box.min(), elevation_));
    out.addPoint(geom::Point3d(box.max(), elevation_));
  } else {
    // Once the plane is tilted, two opposite corners no longer bound the rectangle in world space,
    // so all four are added.
    for (const geom::Point2d& c : {box.min(), box.max(), geom::Point2d(box.min().x, box.max().y),
                                   geom::Point2d(box.max().x, box.min().y)})
      out.addPoint(geom::ocsToWcs(geom::Point3d(c, elevation_), normal_));
  }
  return true;
}

ErrorStatus Polyline::explode(std::vector<std::unique_ptr<Entity>>& pieces) const {
  auto addLine = [&](const geom::Point3d& a, const geom::Point3d& b) {
    // Repeated vertices would give lines of no length; they are dropped here for every caller.
    if (a == b) return;
    auto line = std::make_unique<Line>(a, b);
    copyPropertiesTo(*line);
    if (kind() == Kind::k2d) {
      line->setThickness(thickness_);
      line->setNormal(normal_);
    }
    pieces.push_back(std::move(line));
  };
  switch (kind()) {
    case Kind::kPolygonMesh:
    case Kind::kPolyFaceMesh:
      return ErrorStatus::eNotApplicable;
    case Kind::k3d: {
      std::vector<const Vertex*> vs = drawnVertices();
      // Written as i + 1 < size because size() - 1 would wrap round for an empty list.
      for (std::size_t i = 0; i + 1 < vs.size(); ++i)
        addLine(vs[i]->location(), vs[i + 1]->location());
      // With two vertices the closing line would only retrace the first one.
      if (isClosed() && vs.size() > 2) addLine(vs.back()->location(), vs.front()->location());
      return ErrorStatus::eOk;
    }
    case Kind::k2d:
      break;
  }
  geom::Polyline2d pl = toPolyline2d();
  auto wcs = [&](const geom::Point2d& p) {
    return geom::ocsToWcs(geom::Point3d(p, elevation_), normal_);
  };
  for (std::size_t i = 0; i < pl.segmentCount(); ++i) {
    geom::Polyline2d::Segment s = pl.segment(i);
    auto arc = geom::bulgeToArc(s.start, s.end, s.bulge);
    // No arc means a straight segment.
    if (!arc) {
      addLine(wcs(s.start), wcs(s.end));
      continue;
    }
    geom::CircArc2d ccw = arc->arc();
    // The arc is made by kind name from its groups, so this code does not depend on an arc class.
    // The centre stays in the OCS, with the elevation as its z, and the angles change from radians
    // to degrees.
    TypedValues groups{{100, "AcDbCircle"},
                       {10, geom::Point3d(ccw.center, elevation_)},
                       {40, ccw.radius},
                       {100, "AcDbArc"},
                       {50, geom::toDegrees(ccw.startAngle)},
                       {51, geom::toDegrees(ccw.endAngle)}};
    if (thickness_ != 0) groups.emplace_back(39, thickness_);
    // The normal is written only when it differs from world Z.
    if (!isWorldZ(normal_))
      groups.emplace_back(210, geom::Point3d(normal_.x, normal_.y, normal_.z));
    if (auto piece = makeEntity("ARC", groups, database())) {
      copyPropertiesTo(*piece);
      pieces.push_back(std::move(piece));
    } else {
      // Without the ARC kind the arc is drawn as short lines.
      std::vector<geom::Point2d> pts = geom::sampleBulgeSegment(s.start, s.end, s.bulge);
      for (std::size_t k = 0; k + 1 < pts.size(); ++k)
        addLine(wcs(pts[k]), wcs(pts[k + 1]));
    }
  }
  return ErrorStatus::eOk;
}

bool Polyline::crossesRect(const geom::Point2d& lo, const geom::Point2d& hi) const {
  if (kind() == Kind::k3d) {
    std::vector<const Vertex*> vs = drawnVertices();
    std::size_t n = vs.size();
    // A single vertex is tested as a segment of no length.
    if (n == 1) return segmentMeetsRect(vs[0]->location().to2d(), vs[0]->location().to2d(), lo, hi);
    // The second condition adds the closing segment. With four vertices an open polyline stops at
    // i = 2, while a closed one goes on to i = 3, where the remainder joins vertex 3 to vertex 0.
    for (std::size_t i = 0; i + 1 < n || (isClosed() && i < n && n > 2); ++i)
      if (segmentMeetsRect(vs[i]->location().to2d(), vs[(i + 1) % n]->location().to2d(), lo, hi))
        return true;
    return false;
  }
  // Only with a world Z normal can OCS x and y be compared with the rectangle directly; tilted
  // polylines and meshes use the base class test.
  if (kind() != Kind::k2d || !isWorldZ(normal_)) return Entity::crossesRect(lo, hi);
  geom::Polyline2d pl = toPolyline2d();
  if (pl.vertices.size() == 1)
    return segmentMeetsRect(pl.vertices[0].pt, pl.vertices[0].pt, lo, hi);
  for (std::size_t i = 0; i < pl.segmentCount(); ++i) {
    geom::Polyline2d::Segment s = pl.segment(i);
    // Bulged segments are tested as true arcs, since the chord may miss a rectangle that the arc
    // crosses.
    if (auto arc = geom::bulgeToArc(s.start, s.end, s.bulge)) {
      geom::CircArc2d a = arc->arc();
      if (arcMeetsRect(a.center, a.radius, a.startAngle, a.endAngle, lo, hi)) return true;
    } else if (segmentMeetsRect(s.start, s.end, lo, hi)) {
      return true;
    }
  }
  return false;
}

}  // namespace host::db
