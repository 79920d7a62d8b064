// STRETCH: the points of the selection that lie inside the last crossing window or polygon
// move by a displacement; the rest stay. Lines move their ends inside, polylines and solids
// their vertices inside, arcs keep their included angle between their new ends; circles,
// texts, inserts and points move when their defining point is inside, other kinds when they
// lie inside whole.
#include <vector>

#include "host/commands/edit_helpers.h"
#include "host/commands/transform_commands.h"
#include "host/commands/ucs_placement.h"
#include "host/db/arc.h"
#include "host/db/block_reference.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/filled_quad.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/mtext.h"
#include "host/db/point_entity.h"
#include "host/db/polyline.h"
#include "host/db/text.h"
#include "host/db/vertex.h"
#include "host/editor/session.h"
#include "host/geom/bulge.h"
#include "host/geom/polygon.h"
#include "host/geom/ucs.h"

namespace host::commands {

namespace {

using geom::Point2d;
using geom::Point3d;
using geom::Vector3d;

// Holds the outline and the displacement of one STRETCH, both in world coordinates, and applies
// them to one entity at a time. Entities that keep their points in the system of their normal are
// tested in world coordinates but moved by the displacement turned into their own system.
class Stretch {
 public:
  Stretch(std::vector<Point2d> window, const Vector3d& by) : window_(std::move(window)), by_(by) {}

  void apply(db::ObjectId id) {
    db::Database* db = id.database();
    db::Entity* e = nullptr;
    // An object that cannot be opened for writing is passed over, and the rest are still
    // stretched.
    if (!db || db->open(e, id, db::OpenMode::kForWrite) != ErrorStatus::eOk) return;
    if (auto* line = dynamic_cast<db::Line*>(e)) {
      // The ends are tested separately: one end inside changes the line's length and direction,
      // both inside move it whole.
      if (inside(line->startPoint())) line->setStartPoint(line->startPoint() + by_);
      if (inside(line->endPoint())) line->setEndPoint(line->endPoint() + by_);
    } else if (auto* arc = dynamic_cast<db::Arc*>(e)) {
      stretchArc(*arc);
    } else if (auto* pl = dynamic_cast<db::LwPolyline*>(e)) {
      Vector3d local = geom::wcsToOcs(by_, pl->normal());
      for (std::size_t i = 0; i < pl->numVerts(); ++i) {
        // A vertex is stored as a 2-D point in the polyline's plane, so it needs the elevation and
        // the normal to reach world coordinates.
        Point3d at = geom::ocsToWcs(Point3d(pl->point2dAt(i), pl->elevation()), pl->normal());
        if (inside(at)) pl->setPointAt(i, pl->point2dAt(i) + geom::Vector2d{local.x, local.y});
      }
    } else if (auto* old = dynamic_cast<db::Polyline*>(e)) {
      stretchVertices(*db, *old);
    } else if (auto* quad = dynamic_cast<db::FilledQuad*>(e)) {
      Vector3d local = geom::wcsToOcs(by_, quad->normal());
      for (int i = 0; i < 4; ++i)
        if (inside(geom::ocsToWcs(quad->corner(i), quad->normal())))
          quad->setCorner(i, quad->corner(i) + local);
    } else if (hasDefiningPoint(*e)) {
      if (inside(referencePoint(id))) e->transformBy(geom::Matrix3d::translation(by_));
    } else {
      // All four corners of the box are tested, because a polygon can hold two opposite corners
      // and still leave out another. An entity that reports no extents stays where it is.
      geom::Extents3d box;
      if (e->extents(box) && inside(box.min()) && inside(box.max()) &&
          inside({box.min().x, box.max().y}) && inside({box.max().x, box.min().y}))
        e->transformBy(geom::Matrix3d::translation(by_));
    }
    e->close();
  }

 private:
  // Compares in plan, ignoring z; a point on the outline itself counts as inside.
  bool inside(const Point3d& p) const {
    return geom::pointInPolygon(p.to2d(), window_) != geom::Containment::kOutside;
  }

  // These kinds move whole or not at all, decided by one point instead of by their extents.
  static bool hasDefiningPoint(const db::Entity& e) {
    return dynamic_cast<const db::Circle*>(&e) || dynamic_cast<const db::Text*>(&e) ||
           dynamic_cast<const db::MText*>(&e) || dynamic_cast<const db::BlockReference*>(&e) ||
           dynamic_cast<const db::PointEntity*>(&e);
  }

  // An arc with one end inside keeps its included angle (its bulge) between its new ends.
  void stretchArc(db::Arc& arc) {
    Vector3d n = arc.normal();
    // The arc is worked on as a 2-D arc in its own plane, and its ends go to world coordinates
    // only for the inside test.
    geom::CircArc2d a{arc.center().to2d(), arc.radius(), arc.startAngle(), arc.endAngle()};
    Point2d s = a.startPoint(), e = a.endPoint();
    bool moveStart = inside(geom::ocsToWcs(Point3d(s, arc.center().z), n));
    bool moveEnd = inside(geom::ocsToWcs(Point3d(e, arc.center().z), n));
    if (!moveStart && !moveEnd) return;
    Vector3d local = geom::wcsToOcs(by_, n);
    // With both ends inside the shape does not change, so moving the centre is enough and radius
    // and angles stay exact.
    if (moveStart && moveEnd) {
      arc.setCenter(arc.center() + local);
      return;
    }
    geom::Vector2d shift{local.x, local.y};
    if (moveStart) s = s + shift;
    if (moveEnd) e = e + shift;
    // The bulge is taken from the arc before the move and applied to the new ends. A half circle
    // of radius 1 from (0,0) to (2,0) has bulge 1; with its end moved to (4,0) it is still a half
    // circle, now of radius 2.
    auto moved = geom::bulgeToArc(s, e, geom::arcToBulge(a));
    // When the new ends give no arc, the entity keeps its old geometry.
    if (!moved) return;
    geom::CircArc2d ccw = moved->arc();
    arc.setCenter(Point3d(ccw.center, arc.center().z + (moveStart ? local.z : 0)));
    arc.setRadius(ccw.radius);
    arc.setStartAngle(ccw.startAngle);
    arc.setEndAngle(ccw.endAngle);
  }

  // The vertices of this kind of polyline are objects of their own, so each is opened, moved and
  // closed separately. They share the polyline's normal, which lets the displacement be converted
  // once.
  void stretchVertices(db::Database& db, const db::Polyline& pl) {
    Vector3d local = geom::wcsToOcs(by_, pl.normal());
    for (db::ObjectId vid : pl.vertices()) {
      db::Vertex* v = nullptr;
      if (db.open(v, vid, db::OpenMode::kForWrite) != ErrorStatus::eOk) continue;
      if (inside(geom::ocsToWcs(v->location(), pl.normal()))) v->setLocation(v->location() + local);
      v->close();
    }
  }

  std::vector<Point2d> window_;
  Vector3d by_;
};

}  // namespace

void stretchCommand() {
  editor::Session::current().print(
      "\nSelect objects to stretch by crossing-window or crossing-polygon...");
  std::vector<editor::SelectionInfo> picked;
  if (!selectEditable(picked)) return;
  std::vector<Point2d> window;
  // Each crossing pick replaces the outline of the one before, so after two crossings only the
  // second decides which points move. Every picked object is still tried against it, however it
  // was selected.
  for (const editor::SelectionInfo& i : picked)
    if (i.method == editor::kCrossed) {
      window.clear();
      for (const Point3d& p : i.outline)
        window.push_back(p.to2d());
    }
  Vector3d by;
  if (askDisplacement("\nSpecify base point or displacement: ", by) != RTNORM) return;
  if (window.size() < 3) return;  // nothing was taken by a crossing: nothing stretches
  // The displacement was asked for in the current UCS, while the entities are tested and moved
  // from world coordinates.
  Stretch stretch(window, ucsVectorToWorld(by));
  for (const editor::SelectionInfo& i : picked)
    stretch.apply(i.entity);
}

}  // namespace host::commands
