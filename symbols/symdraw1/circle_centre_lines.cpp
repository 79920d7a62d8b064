// Tool 8: the centre lines of an arc or circle, drawn in a UCS that follows the entity; the
// user's UCS, GRIDMODE and UCSFOLLOW come back on every way out.
#include "host/base/ascii_case.h"
#include "host/db/entity_data.h"
#include "host/db/symbol_table.h"
#include "host/editor/coord_trans.h"
#include "host/editor/prompts.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "symbols/symbol_drawing.h"
#include "symbols/symdraw1/symdraw1_commands.h"
#include "symbols/symdraw1/symdraw1_steps.h"

namespace qv::symbols {

namespace ed = host::editor;
using host::db::ObjectId;

namespace {

// GRIDMODE and UCSFOLLOW at 0 while the tool runs.
class GridAndFollowOff {
 public:
  // Both values are read before the body sets either variable to 0.
  GridAndFollowOff()
      : grid_(static_cast<short>(qv::sysReal("GRIDMODE"))),
        follow_(static_cast<short>(qv::sysReal("UCSFOLLOW"))) {
    qv::setSysInt("GRIDMODE", 0);
    qv::setSysInt("UCSFOLLOW", 0);
  }
  // Runs on every return of the tool, including a cancel or an error in the middle of the loop.
  ~GridAndFollowOff() {
    qv::setSysInt("GRIDMODE", grid_);
    qv::setSysInt("UCSFOLLOW", follow_);
  }
  // A copy would write the saved values back a second time, at its own end.
  GridAndFollowOff(const GridAndFollowOff&) = delete;
  GridAndFollowOff& operator=(const GridAndFollowOff&) = delete;

 private:
  short grid_, follow_;
};

// Compares the type name in group 0 without regard to case; a list with no such group counts as
// neither.
bool isArcOrCircle(const host::db::TypedValues& list) {
  const host::db::TypedValue* type = host::db::findGroup(list, 0);
  if (!type) return false;
  const std::string name = host::upperAscii(type->str());
  return name == "ARC" || name == "CIRCLE";
}

// The centre lines of one entity, the UCS turned to it and back.
int drawCentreLines(ObjectId entity, const Point3d& pick, const host::db::TypedValues& list) {
  using namespace symdraw1;
  // Turns the UCS to the picked entity. If this fails, the function leaves before the "P" below,
  // which would otherwise step back past the user's own UCS.
  int rc = qv::command({qv::word("UCS"), qv::word("e"), InputToken::pick(entity, pick)},
                       qv::Snaps::kOff);
  if (rc != host::RTNORM) return rc;
  const host::db::TypedValue* normal = host::db::findGroup(list, 210);
  // Group 210 may be absent from the list; the extrusion is then the Z axis.
  const host::geom::Vector3d extrusion =
      normal ? normal->point().asVector() : host::geom::Vector3d(0, 0, 1);
  // The centre in group 10 is in the entity's own coordinates. It is converted after the UCS
  // command, so that `c` and the lines built from it are in the turned UCS.
  Point3d c;
  ed::trans(host::db::findGroup(list, 10)->point(), ed::CoordRef::entity(extrusion),
            ed::CoordRef::ucs(), false, c);
  const host::db::TypedValue* radius = host::db::findGroup(list, 40);
  qv::print("\n반지름이 " + DecimalText(radius ? radius->real() : 0, 0) + "입니다.");
  double x = 0;
  // The distance runs from the centre, not from the circle's edge, so it is half the length of a
  // centre line. With the centre at (10,10) and 7 entered, the lines run (10,3)-(10,17) and
  // (3,10)-(17,10).
  rc = ed::getDist(&c, "\n연장 길이: ", x);
  if (rc == host::RTNORM) {
    setlayer("C01");
    rc = DrawLine(Point3d(c.x, c.y - x, c.z), Point3d(c.x, c.y + x, c.z));
    if (rc == host::RTNORM) rc = DrawLine(Point3d(c.x - x, c.y, c.z), Point3d(c.x + x, c.y, c.z));
  }
  // Runs after a cancelled prompt or a failed line as well. The earlier failure is the one
  // returned; the result of this command counts only when all before it went well.
  const int back = qv::command({qv::word("UCS"), qv::word("P")}, qv::Snaps::kOff);
  return rc == host::RTNORM ? back : rc;
}

}  // namespace

int DrawCircleCentreLines() {
  GridAndFollowOff quiet;
  for (;;) {
    ObjectId entity;
    Point3d pick;
    int rc = ed::entSel("\n호나 원 선택: ", entity, pick);
    if (rc != host::RTNORM) return rc;
    host::db::TypedValues list;
    // An entity whose data can't be read is passed over and the prompt comes again, whereas a
    // wrong type ends the tool.
    if (host::db::entget(entity, list) != host::ErrorStatus::eOk) continue;
    if (!isArcOrCircle(list)) {
      qv::print("\n<*ERROR*> 선택한 엔티티가 호나 원이 아닙니다.");
      return host::RTERROR;
    }
    if ((rc = drawCentreLines(entity, pick, list)) != host::RTNORM) return rc;
  }
}

}  // namespace qv::symbols
