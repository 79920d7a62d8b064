// UCS: the user coordinate system kept in UCSORG, UCSXDIR, UCSYDIR and UCSNAME: World,
// Previous, a new Origin (Move), aligned to an Entity (OBject), or turned about Z (New).
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "host/commands/settings_commands.h"
#include "host/commands/settings_helpers.h"
#include "host/db/arc.h"
#include "host/db/block_reference.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/text.h"
#include "host/editor/document.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/editor/sysvars.h"

namespace host::commands {

using namespace settings;

using editor::getKword;
using editor::getPoint;
using editor::initGet;
using geom::Point3d;
using geom::Vector3d;

namespace {

struct Ucs {
  Point3d origin;
  Vector3d x{1, 0, 0}, y{0, 1, 0};
  std::string name;

  bool isWorld() const {
    return origin == Point3d() && x == Vector3d(1, 0, 0) && y == Vector3d(0, 1, 0);
  }
  // A point given in this UCS, in world coordinates.
  Point3d toWorld(const Point3d& p) const { return origin + x * p.x + y * p.y + x.cross(y) * p.z; }
};

// The coordinate systems before the last changes, the newest last.
struct UcsHistory {
  std::vector<Ucs> previous;
};

Ucs currentUcs() {
  Ucs u;
  u.origin = pointVar("UCSORG");
  u.x = pointVar("UCSXDIR").asVector();
  u.y = pointVar("UCSYDIR").asVector();
  u.name = stringVar("UCSNAME");
  if (u.x.length() == 0 || u.y.length() == 0) u = Ucs{};
  return u;
}

void putUcs(const Ucs& u) {
  setPointVar("UCSORG", u.origin, true);
  setPointVar("UCSXDIR", Point3d() + u.x, true);
  setPointVar("UCSYDIR", Point3d() + u.y, true);
  setVar("UCSNAME", db::TypedValue(editor::RTSTR, u.name), true);
}

void changeUcs(const Ucs& u) {
  auto& history = activeDocument()->extension<UcsHistory>().previous;
  history.push_back(currentUcs());
  if (history.size() > 10) history.erase(history.begin());
  putUcs(u);
}

// A UCS in the XY plane with its origin at `origin` and X axis along `direction`.
Ucs planUcs(const Point3d& origin, double angle) {
  Ucs u;
  u.origin = origin;
  u.x = {std::cos(angle), std::sin(angle), 0};
  u.y = {-std::sin(angle), std::cos(angle), 0};
  return u;
}

double angleOf(const Vector3d& v) {
  return std::atan2(v.y, v.x);
}

// The UCS the host aligns to an entity: a line from its end nearer the pick, a circle or arc
// from its centre towards the pick or the nearer end, a polyline along its first segment,
// blocks and text along their rotation.
Ucs ucsOfEntity(const db::DbObject* o, const Point3d& pick) {
  if (auto* l = db::objectCast<db::Line>(o)) {
    Point3d a = l->startPoint(), b = l->endPoint();
    if (pick.distanceTo(b) < pick.distanceTo(a)) std::swap(a, b);
    return planUcs(a, angleOf(b - a));
  }
  if (auto* a = db::objectCast<db::Arc>(o)) {
    Point3d c = a->center();
    auto at = [&](double t) { return c + Vector3d(std::cos(t), std::sin(t), 0) * a->radius(); };
    Point3d s = at(a->startAngle()), e = at(a->endAngle());
    return planUcs(c, angleOf((pick.distanceTo(e) < pick.distanceTo(s) ? e : s) - c));
  }
  if (auto* c = db::objectCast<db::Circle>(o))
    return planUcs(c->center(), angleOf(pick - c->center()));
  if (auto* p = db::objectCast<db::LwPolyline>(o); p && p->numVerts() >= 2)
    return planUcs(p->pointAt(0), angleOf(p->pointAt(1) - p->pointAt(0)));
  if (auto* r = db::objectCast<db::BlockReference>(o)) return planUcs(r->position(), r->rotation());
  if (auto* t = db::objectCast<db::Text>(o)) return planUcs(t->position(), t->rotation());
  return planUcs(pick, 0);
}

void newOrigin(const Ucs& from, std::string_view prompt) {
  Point3d p;
  int rc = getPoint(nullptr, prompt, p);
  if (rc != RTNORM && rc != RTNONE) return;
  Ucs u = from;
  u.name.clear();
  if (rc == RTNORM) u.origin = from.toWorld(p);
  changeUcs(u);
}

void alignToEntity() {
  db::ObjectId id;
  Point3d pick;
  if (editor::entSel("\nSelect object to align UCS: ", id, pick) != RTNORM) return;
  // The pick is given in the current UCS, the entity lies in the world.
  changeUcs(ucsOfEntity(activeDocument()->database().peek(id), currentUcs().toWorld(pick)));
}

void rotateAboutZ(const Ucs& from) {
  double angle = std::numbers::pi / 2;
  int rc = editor::getAngle(nullptr, "\nSpecify rotation angle about Z axis <90>: ", angle);
  if (rc != RTNORM && rc != RTNONE) return;
  Ucs u = from;
  u.name.clear();
  double c = std::cos(angle), s = std::sin(angle);
  u.x = from.x * c + from.y * s;
  u.y = from.y * c - from.x * s;
  changeUcs(u);
}

void newUcs(const Ucs& from) {
  initGet(0, "OBject Entity Z");
  Point3d p;
  int rc = getPoint(
      nullptr, "\nSpecify origin of new UCS or [ZAxis/3point/OBject/Face/View/X/Y/Z] <0,0,0>: ", p);
  if (rc == RTNONE) p = Point3d();
  if (rc == RTNORM || rc == RTNONE) {
    Ucs u = from;
    u.name.clear();
    u.origin = from.toWorld(p);
    changeUcs(u);
    return;
  }
  if (rc != RTKWORD) return;
  std::string option;
  editor::getInput(option);
  if (option == "Z")
    rotateAboutZ(from);
  else
    alignToEntity();
}

}  // namespace

void ucsCommand() {
  editor::Document* doc = activeDocument();
  if (!doc) return;
  Ucs ucs = currentUcs();
  editor::printMessage(
      "\nCurrent ucs name:  " +
      (ucs.name.empty() ? std::string(ucs.isWorld() ? "*WORLD*" : "*NO NAME*") : ucs.name));
  initGet(0, "New Move Prev World Origin OBject Entity");
  std::string option;
  int rc = getKword(
      "\nEnter an option [New/Move/orthoGraphic/Prev/Restore/Save/Del/Apply/?/World] <World>: ",
      option);
  if (rc != RTNORM && rc != RTNONE) return;
  if (option.empty() || option == "World") {
    changeUcs(Ucs{});
  } else if (option == "Prev") {
    auto& history = doc->extension<UcsHistory>().previous;
    if (history.empty()) {
      session().print("\nNo previous UCS saved.");
      return;
    }
    putUcs(history.back());
    history.pop_back();
  } else if (option == "Move" || option == "Origin") {
    newOrigin(ucs, "\nSpecify new origin point <0,0,0>: ");
  } else if (option == "OBject" || option == "Entity") {
    alignToEntity();
  } else if (option == "New") {
    newUcs(ucs);
  }
}

}  // namespace host::commands
