// Converting points and displacements between the world, the current UCS, the display system
// and an entity's own system (the host's trans).
#pragma once

#include "host/geom/point.h"
#include "host/geom/ucs.h"

namespace host::db {
class Database;
}

namespace host::editor {

// A coordinate system named as trans names it: 0 world, 1 the current UCS, 2 the display
// system of the current viewport, 3 the paper-space display system, or the entity system of an
// extrusion direction.
struct CoordRef {
  int code = 0;
  bool isEntity = false;
  geom::Vector3d extrusion{0, 0, 1};

  static CoordRef world() { return {0}; }
  static CoordRef ucs() { return {1}; }
  static CoordRef display() { return {2}; }
  static CoordRef paperDisplay() { return {3}; }
  static CoordRef entity(const geom::Vector3d& n) { return {0, true, n}; }
};

// The UCS a database holds (UCSORG, UCSXDIR, UCSYDIR); the world for null or degenerate axes.
geom::CoordSystem databaseUcs(const db::Database* db);
// The paper-space UCS of a database (PUCSORG, PUCSXDIR, PUCSYDIR).
geom::CoordSystem databasePaperUcs(const db::Database* db);
// The UCS of the current document: the paper-space one while paper space is current
// (TILEMODE 0 and CVPORT 1); the world without a document.
geom::CoordSystem currentUcs();

// Converts `in` from one system to another; a displacement ignores the origins. The headless
// view looks straight down the world Z axis without twist, so both display systems are the
// world. RTNORM, or RTERROR for an unknown code or a zero extrusion.
int trans(const geom::Point3d& in, const CoordRef& from, const CoordRef& to, bool displacement,
          geom::Point3d& out);

}  // namespace host::editor
