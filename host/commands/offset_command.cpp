// OFFSET: a distance (or Through a point), then objects and the side to offset each to; the
// copy keeps the object's properties and becomes the last entity. Enter ends.
#include <memory>

#include "host/commands/curve_entity.h"
#include "host/commands/draw_prompts.h"
#include "host/commands/edit_step.h"
#include "host/commands/geometry_edit_commands.h"
#include "host/commands/object_pick.h"
#include "host/commands/settings_helpers.h"
#include "host/commands/ucs_placement.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/entity_copy.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/geom/offset_path.h"

namespace host::commands {

namespace {

// The distance to the left of the object's direction that reaches the side of `p`: `distance`
// with its sign, or the distance to p itself when through.
double signedDistance(const geom::Path2d& path, const geom::Point2d& p, double distance,
                      bool through) {
  double u = path.closestParam(p);
  geom::Point2d on = path.pointAt(u);
  double side = path.tangentAt(u).cross(p - on) >= 0 ? 1 : -1;
  return side * (through ? on.distanceTo(p) : distance);
}

// Makes the offset copy; false when nothing is left of it.
bool offsetCopy(db::Database& db, const CurveEntity& curve, double distance) {
  std::optional<geom::Path2d> made = geom::offsetPath(curve.path, distance, curve.tolerance());
  if (!made) return false;
  if (curve.kind != CurveEntity::Kind::kCircle) return !addCurveLike(curve, *made).isNull();
  const auto* source = db::objectCast<db::Circle>(db.peek(curve.id));
  std::unique_ptr<db::Entity> copy = db::detachedCopy(*source);
  auto* circle = static_cast<db::Circle*>(copy.get());
  circle->setRadius(made->segs.front().radius());
  db::ObjectId id;
  return db.appendEntity(std::move(copy), id, source->ownerId()) == ErrorStatus::eOk;
}

}  // namespace

void offsetCommand() {
  editor::Session& session = editor::Session::current();
  editor::Document* doc = session.currentDocument();
  if (!doc) return;
  db::Database& db = doc->database();
  EditStep step;
  double distance = settings::realVar("OFFSETDIST", -1);
  std::string shown = distance < 0 ? "Through" : editor::rtos(distance);
  editor::initGet(editor::kNoNegative | editor::kNoZero, "Through");
  double typed = 0;
  int rc =
      editor::getDist(nullptr, "\nSpecify offset distance or [Through] <" + shown + ">: ", typed);
  if (rc == RTKWORD) distance = -1;
  if (rc == RTNORM) distance = typed;
  if (rc != RTNORM && rc != RTKWORD && rc != RTNONE) return step.rollBack();
  settings::setRealVar("OFFSETDIST", distance);
  bool through = distance < 0;
  for (;;) {
    PickedObject picked;
    std::string keyword;
    rc = pickObject("\nSelect object to offset or <exit>: ", "", picked, keyword);
    if (rc == RTNONE) return;
    if (rc != RTNORM) return step.rollBack();
    std::optional<CurveEntity> curve = readCurve(db, picked.entity);
    if (!curve) {
      session.print("\nCannot offset that object.");
      continue;
    }
    geom::Point3d side;
    rc = editor::getPoint(
        nullptr,
        through ? "\nSpecify through point: " : "\nSpecify point on side to offset: ", side);
    if (rc != RTNORM) return step.rollBack();
    double d = signedDistance(curve->path, ucsToWorld(side).to2d(), distance, through);
    if (!offsetCopy(db, *curve, d)) session.print("\nCannot offset that object.");
  }
}

}  // namespace host::commands
