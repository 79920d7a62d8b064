// BREAK: an object, then the part between two points is removed (a circle loses the arc
// counter-clockwise from the first point to the second); "@" for the second point splits the
// object at the first. A pick on the object is the first point unless "First point" asks it.
#include "host/commands/curve_entity.h"
#include "host/commands/draw_prompts.h"
#include "host/commands/edit_step.h"
#include "host/commands/geometry_edit_commands.h"
#include "host/commands/object_pick.h"
#include "host/commands/ucs_placement.h"
#include "host/db/database.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"

namespace host::commands {

namespace {

void setLastPoint(const geom::Point3d& p) {
  editor::Session& s = editor::Session::current();
  s.sysvars().set(s.currentDocument(), "LASTPOINT", db::TypedValue(editor::RT3DPOINT, p), true);
}

// The prompts for the two break points; RTNORM with both.
int askPoints(bool picked, geom::Point3d& first, geom::Point3d& second) {
  if (picked) {
    setLastPoint(first);
    editor::initGet(0, "First");
    int rc = editor::getPoint(&first, "\nSpecify second break point or [First point]: ", second);
    if (rc != RTKWORD) return rc;
  }
  int rc = editor::getPoint(nullptr, "\nSpecify first break point: ", first);
  if (rc != RTNORM) return rc;
  setLastPoint(first);
  return editor::getPoint(&first, "\nSpecify second break point: ", second);
}

// Removes the part of the object between the points; the message when it cannot.
const char* breakAt(db::Database& db, db::ObjectId id, const geom::Point3d& p1,
                    const geom::Point3d& p2) {
  std::optional<CurveEntity> object = readCurve(db, id);
  if (!object) return "\nCannot BREAK this object.";
  const geom::Path2d& path = object->path;
  geom::Tolerance tol = object->tolerance();
  double u1 = path.closestParam(p1.to2d()), u2 = path.closestParam(p2.to2d());
  bool same = path.pointAt(u1).distanceTo(path.pointAt(u2)) <= tol.equalPoint;
  geom::Path2d first, second;
  if (path.closed) {
    if (same && object->kind == CurveEntity::Kind::kCircle)
      return "\nArc cannot be full 360 degrees.";
    if (same) {
      // A closed polyline opened at one point runs round from it.
      first = path.piece(u1, path.endParam(), tol);
      geom::Path2d rest = path.piece(0, u1, tol);
      first.segs.insert(first.segs.end(), rest.segs.begin(), rest.segs.end());
    } else {
      first = path.piece(u2, u1, tol);
    }
  } else {
    if (u2 < u1) std::swap(u1, u2);
    first = path.piece(0, u1, tol);
    second = path.piece(u2, path.endParam(), tol);
    if (first.empty()) std::swap(first, second);
  }
  return writeCurvePieces(db, *object, first, second);
}

}  // namespace

void breakCommand() {
  editor::Session& session = editor::Session::current();
  editor::Document* doc = session.currentDocument();
  if (!doc) return;
  EditStep step;
  PickedObject pick;
  std::string keyword;
  int rc = pickObject("\nSelect object: ", "", pick, keyword);
  if (rc == RTNONE) return;
  if (rc != RTNORM) return step.rollBack();
  geom::Point3d first = worldToUcs(pick.point), second;
  rc = askPoints(pick.picked, first, second);
  if (rc != RTNORM) return step.rollBack();
  if (const char* why =
          breakAt(doc->database(), pick.entity, ucsToWorld(first), ucsToWorld(second))) {
    if (!retryAfterRefusal(why)) step.rollBack();
  }
}

}  // namespace host::commands
