// The entities the geometry-editing commands cut, stretch, offset and join (LINE, ARC, CIRCLE,
// LWPOLYLINE and 2-D POLYLINE in planes parallel to XY) as paths in the world XY plane, and
// the writing of pieces back into the drawing.
#pragma once

#include <functional>
#include <optional>

#include "host/base/status.h"
#include "host/db/object_id.h"
#include "host/geom/path2d.h"

namespace host::db {
class Database;
class Entity;
}  // namespace host::db

namespace host::commands {

struct CurveEntity {
  enum class Kind { kLine, kArc, kCircle, kLwPolyline, kPolyline };
  db::ObjectId id;
  Kind kind = Kind::kLine;
  geom::Path2d path;  // world XY; a circle starts at its angle-0 point (see Path2d::circle)

  bool isPolyline() const { return kind == Kind::kLwPolyline || kind == Kind::kPolyline; }
  // Closed paths (circles, closed polylines) have no ends to cut or stretch.
  bool isClosed() const { return path.closed; }
  geom::Tolerance tolerance() const { return geom::toleranceFor(path.extents()); }
};

// Nothing for other kinds, erased entities, 3-D polylines and meshes, and planes tilted
// against XY.
std::optional<CurveEntity> readCurve(const db::Database& db, db::ObjectId id);

// Gives the entity the geometry of `piece` (one segment for a line or an arc, an open path for
// a polyline; an arc piece of a circle): the entity keeps its handle, except a circle, which is
// replaced by an arc (`result` names the entity that holds the piece). eEntityInLockedLayer
// and the like when the entity cannot be changed.
ErrorStatus reshapeCurve(const CurveEntity& curve, const geom::Path2d& piece, db::ObjectId& result);

// A new entity holding `piece` with the properties of `like` (a line, an arc or a polyline of
// the same kind; an arc for a circle), appended to the same space; it becomes the last entity.
// Null when it cannot be made.
db::ObjectId addCurveLike(const CurveEntity& like, const geom::Path2d& piece);

// What is left of a cut curve written back: the entity reshaped to `first` and a new one like
// it holding `second` when that is not empty, each told to `made`; the entity erased when
// nothing is left. The message when the entity cannot be changed, else null.
const char* writeCurvePieces(db::Database& db, const CurveEntity& curve, const geom::Path2d& first,
                             const geom::Path2d& second,
                             const std::function<void(db::ObjectId)>& made = {});

// A new entity for a path with the current layer, colour and linetype (a fillet arc, a chamfer
// line); `like` gives the layer, colour and linetype when both sources share them.
db::ObjectId addJoint(const geom::PathSeg2d& seg, const db::Entity* first,
                      const db::Entity* second);

// Copies layer, colour, linetype, linetype scale, line weight, visibility and space.
void copyCommonProperties(const db::Entity& from, db::Entity& to);

}  // namespace host::commands
