// Conversions of the host's trans between world, UCS, display and entity systems.
#include "host/editor/coord_trans.h"

#include "host/base/status.h"
#include "host/db/database.h"
#include "host/editor/document.h"
#include "host/editor/session.h"

namespace host::editor {

namespace {

// The defaults give the world axes when the header has no direction stored. The names passed in
// choose between the model and the paper-space variables.
geom::CoordSystem ucsFromHeader(const db::Database* db, const char* org, const char* xdir,
                                const char* ydir) {
  if (!db) return geom::CoordSystem::world();
  geom::Vector3d x = db->header().point(xdir, {1, 0, 0}).asVector();
  geom::Vector3d y = db->header().point(ydir, {0, 1, 0}).asVector();
  // The cross product is zero for parallel axes, which span no plane even when both have a length.
  if (x.length() == 0 || y.length() == 0 || x.cross(y).length() == 0)
    return geom::CoordSystem::world();
  return geom::CoordSystem::fromAxes(db->header().point(org), x, y);
}

// The system as a frame in world coordinates; false when it cannot be had.
bool frameOf(const CoordRef& ref, geom::CoordSystem& out) {
  if (ref.isEntity) {
    // A zero vector gives no direction to derive axes from.
    if (ref.extrusion.length() == 0) return false;
    geom::OcsAxes axes = geom::ocsAxes(ref.extrusion);
    // An entity system shares the world's origin; only its axes differ.
    out = {geom::Point3d::origin(), axes.xAxis, axes.yAxis};
    return true;
  }
  switch (ref.code) {
    case 0:
    case 2:
    case 3:
      out = geom::CoordSystem::world();
      return true;
    case 1:
      out = currentUcs();
      return true;
    default:
      return false;
  }
}

}  // namespace

geom::CoordSystem databaseUcs(const db::Database* db) {
  return ucsFromHeader(db, "UCSORG", "UCSXDIR", "UCSYDIR");
}

geom::CoordSystem databasePaperUcs(const db::Database* db) {
  return ucsFromHeader(db, "PUCSORG", "PUCSXDIR", "PUCSYDIR");
}

geom::CoordSystem currentUcs() {
  Session& session = Session::current();
  Document* doc = session.currentDocument();
  if (!doc) return geom::CoordSystem::world();
  // The fallback values 1 and 2 both mean model space, so paper space needs both variables to say
  // so.
  bool paper = session.sysvars().getShort(doc, "TILEMODE", 1) == 0 &&
               session.sysvars().getShort(doc, "CVPORT", 2) == 1;
  return paper ? databasePaperUcs(&doc->database()) : databaseUcs(&doc->database());
}

// Goes through the world: out of the source frame, then into the target. With a UCS at (10,0,0)
// and world axes, the point (1,2,0) becomes (11,2,0) in the world, while the same displacement
// stays (1,2,0). On RTERROR `out` is left unchanged.
int trans(const geom::Point3d& in, const CoordRef& from, const CoordRef& to, bool displacement,
          geom::Point3d& out) {
  geom::CoordSystem a, b;
  if (!frameOf(from, a) || !frameOf(to, b)) return RTERROR;
  if (displacement) {
    geom::Vector3d v = b.vectorFromWorld(a.vectorToWorld(in.asVector()));
    out = {v.x, v.y, v.z};
  } else {
    out = b.fromWorld(a.toWorld(in));
  }
  return RTNORM;
}

}  // namespace host::editor
