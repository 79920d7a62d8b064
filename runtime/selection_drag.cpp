/*
 * Drags a selection with a live transform and applies the final step to its entities. The drag
 * callback turns each cursor position into a matrix about the shared base point and stores it in
 * the shared drag matrix, which is applied once the user answers with a point. Callers set the
 * base point beforehand; it lives on between drags and moves with the set.
 */
#include "runtime/selection_drag.h"

#include <algorithm>
#include <cmath>

#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/editor/display.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "host/geom/angle.h"
#include "runtime/host_calls.h"

namespace qv {

host::geom::Point3d& dragBasePoint() {
  static host::geom::Point3d base;
  return base;
}

host::geom::Matrix3d& dragMatrix() {
  static host::geom::Matrix3d m;
  return m;
}

bool dragStepMatrix(int mode, const host::geom::Point3d& base, const host::geom::Point3d& cursor,
                    host::geom::Matrix3d& out) {
  using host::geom::Matrix3d;
  using host::geom::Vector3d;
  switch (mode) {
    case 1:
      out = Matrix3d::translation(cursor - base);
      return true;
    case 2:
      // The factor is the cursor's distance itself: 2.5 units from the base scales by 2.5. The
      // lower limit keeps a cursor on the base point from collapsing the set to nothing.
      out = Matrix3d::scaling(std::max(base.distanceTo(cursor), 0.0001), base);
      return true;
    case 3:
    case 4:
    case 5: {
      static const Vector3d kAxes[] = {Vector3d::xAxis(), Vector3d::yAxis(), Vector3d::zAxis()};
      // Modes 3, 4 and 5 index the axes as 0, 1 and 2.
      out = Matrix3d::rotation(host::geom::angleFromTo(base, cursor), kAxes[mode - 3], base);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace qv

int DragSelectionSet(const std::string& set, int cursor, int mode, const std::string& prompt) {
  (void)cursor;  // no cursor shapes here
  auto& session = host::editor::Session::current();
  std::vector<host::db::ObjectId> members = host::editor::selectionMembers(set);
  if (members.empty()) {
    session.print("\n ssname empty");
    return 0;
  }
  host::editor::initGet(0, "");
  // Clears any earlier step, so a drag answered before its first step moves nothing.
  qv::dragMatrix() = host::geom::Matrix3d::identity();
  host::geom::Point3d picked;
  int status = host::editor::dragEntities(
      members, prompt,
      [mode](const host::geom::Point3d& at, host::geom::Matrix3d& out) {
        // The prompt answers in the UCS; the base point and the entities are the world's.
        if (!qv::dragStepMatrix(mode, qv::dragBasePoint(), qv::toWorld(at), out)) return false;
        // Kept for the end of the drag, which hands back a point but no matrix.
        qv::dragMatrix() = out;
        return true;
      },
      picked);
  if (status == host::RTNORM) {
    const host::geom::Matrix3d m = qv::dragMatrix();
    if (host::db::Database* d = session.workingDatabase())
      for (host::db::ObjectId id : members) {
        host::db::Entity* e = nullptr;
        // A member that can't be opened for writing stays where it is, and the rest are still
        // transformed.
        if (d->open(e, id, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk) continue;
        e->transformBy(m);
        e->close();
      }
    // A move shifts the base point along with the set; scaling and rotation leave it in place,
    // being their fixed point.
    qv::dragBasePoint() = m.apply(qv::dragBasePoint());
    qv::dragMatrix() = host::geom::Matrix3d::identity();
  }
  return status;
}
