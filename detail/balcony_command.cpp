// The balcony command: its dialog, the wall line picked, the side of the balcony, then the
// plan or the elevation about the base point.
#include <cmath>
#include <numbers>

#include "detail/balcony.h"
#include "detail/draw2_commands.h"
#include "host/db/entity_data.h"
#include "host/editor/prompts.h"
#include "runtime/command_frame.h"
#include "runtime/drawing_helpers.h"
#include "runtime/host_calls.h"
#include "rxGeometry.h"
#include "rxSelectionSet.h"

namespace qv::detail {

namespace {

// Stands in for an endless ray: a wall farther than this from the position point is not hit.
constexpr double kRayLength = 10000000.0;

struct WallLine {
  bool found = false;    // an entity lies at the point
  bool hasEnds = false;  // with a start (10) and an end (11) point
  Point3d start, end;
};

// Takes a world point. An entity lacking either point group, such as a circle with a centre but no
// group 11, comes back found but without ends.
WallLine wallLineAt(const Point3d& worldPick) {
  WallLine line;
  RxSelectionSet set;
  host::db::ObjectId id;
  if (set.SelectAtPoint(worldPick) != 0 || set.Length() < 1 || set.GetId(0, id) != 0) return line;
  line.found = true;
  host::db::TypedValues data;
  if (host::db::entget(id, data) != host::ErrorStatus::eOk) return line;
  const host::db::TypedValue* start = host::db::findGroup(data, 10);
  const host::db::TypedValue* end = host::db::findGroup(data, 11);
  if (!start || !end) return line;
  line.hasEnds = true;
  line.start = start->point();
  line.end = end->point();
  return line;
}

}  // namespace

// The angle is folded below π first, so the result does not depend on which way the line was
// drawn. A ray that hits the wall points toward it, so the opposite direction is outward. For a
// wall from (0,0) to (1000,0) and a point (500,300), the upward ray misses and the downward one
// hits, giving π/2; a point (1500,300) hits with neither.
std::optional<double> balconyOutwardAngle(const Point3d& s, const Point3d& e,
                                          const Point3d& position) {
  constexpr double pi = std::numbers::pi;
  double a = rxAngle(s, e);
  if (a >= pi) a -= pi;
  a += pi / 2;
  Point3d far, hit;
  rxPolar(position, a, kRayLength, far);
  if (IntersectLinesExtended(position, far, s, e, 1, hit) == host::RTNORM)
    return rxAngleMod2Pi(a + pi);
  rxPolar(position, a + pi, kRayLength, far);
  if (IntersectLinesExtended(position, far, s, e, 1, hit) == host::RTNORM) return rxAngleMod2Pi(a);
  return std::nullopt;
}

void RunBalconyDraw() {
  if (showBalconyDialog() == 0) return;
  const BalconySettings& s = balconySettings();
  qv::setSysInt("OSMODE", 512);
  Point3d pick;
  if (host::editor::getPoint(nullptr, "\n선 선택: ", pick) != host::RTNORM) return;
  const WallLine line = wallLineAt(qv::toWorld(pick));
  if (!line.found) return;
  Point3d position;
  const bool plan = s.view != "0";
  if (plan) {
    // Object snaps are turned off so that the side point stays where the user clicks and is not
    // pulled onto nearby geometry.
    qv::setSysInt("OSMODE", 0);
    if (host::editor::getPoint(nullptr, "\n위치: ", position) != host::RTNORM) return;
    position = qv::toWorld(position);
  }
  if (!line.hasEnds) return;
  const Point3d start = line.start, end = line.end;
  const double u = rxAngle(start, end);
  Point3d base = qv::toWorld(pick);
  // Placement "0" keeps the picked point as base; otherwise it is the line's midpoint, (1500,0)
  // for a wall from (0,0) to (3000,0).
  if (s.placement != "0") rxPolar(start, u, start.distanceTo(end) / 2, base);
  if (!plan) {
    drawBalconyElevation(s, base);
    return;
  }
  std::optional<double> v = balconyOutwardAngle(start, end, position);
  if (!v) {
    qv::print("\n<*ERROR*> 위치점이 선의 양 끝 밖에 있어 발코니 방향을 정할 수 없습니다.");
    return;
  }
  drawBalconyPlan(s, base, u, *v);
}

}  // namespace qv::detail

extern "C" void BalconyDraw() {
  qv::runCommand({.banner = "\n>> Balcony Draw", .bannerAt = qv::BannerAt::kFirst},
                 qv::detail::RunBalconyDraw);
}
