// The road corner trim's loop: dialog, two line picks, the corner's cut, and the dialog again.
#include "legacy/roadtrim/road_corner_trim.h"

#include <cmath>
#include <numbers>

#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/editor/failure_report.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/geom/intersect.h"
#include "runtime/command_environment.h"
#include "runtime/command_frame.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"

namespace qv::legacy {

namespace {

namespace ui = host::ui;

// One picked line: its ends and the foot of the perpendicular from the pick.
struct PickedLine {
  Point3d start, end, foot;
};

// kNotLine lets the caller ask again, while kEnded ends the tool.
enum class Pick { kLine, kNotLine, kEnded };

Pick pickLine(const char* prompt, PickedLine& out) {
  host::db::ObjectId id;
  Point3d at;
  if (host::editor::entSel(prompt, id, at) != host::RTNORM) return Pick::kEnded;
  const host::db::Database* db = host::editor::Session::current().workingDatabase();
  // A missing object and an entity of another type both leave this null and get the same message.
  const auto* line = db ? dynamic_cast<const host::db::Line*>(db->peek(id)) : nullptr;
  if (!line) {
    qv::print("\n<*ERROR*> 선만 선택하세요.");
    return Pick::kNotLine;
  }
  out.start = line->startPoint();
  out.end = line->endPoint();
  const Point3d pick = qv::toWorld(at);
  const host::geom::Line2d edge =
      host::geom::Line2d::through({out.start.x, out.start.y}, {out.end.x, out.end.y});
  const host::geom::Point2d foot = edge.closestPoint({pick.x, pick.y});
  // The foot is found in plan on the endless line through the ends, so it can lie beyond them; its
  // height is the start point's.
  out.foot = Point3d(foot.x, foot.y, out.start.z);
  return Pick::kLine;
}

// The direction from one point to the other in degrees, from 0 up to 360: atan2 gives -90 for
// straight down, which becomes 270.
double degreesOf(const Point3d& from, const Point3d& to) {
  double a = std::atan2(to.y - from.y, to.x - from.x);
  if (a < 0) a += 2 * std::numbers::pi;
  return a * 180 / std::numbers::pi;
}

// Turns a line so that its second point is the end toward the corner `c`.
void towardCorner(Point3d& p, Point3d& q, const Point3d& c) {
  // With the corner at (0,0), p at (100,0) and q at (900,0), neither end equals the corner and p
  // is nearer, so they swap and q becomes the near end.
  if (ComparePointCoords(p, c) == 0 && ComparePointCoords(q, c) == 0 &&
      c.distanceTo(p) < c.distanceTo(q))
    std::swap(p, q);
  // An end exactly on the corner compares as 1, which the test above passes over, so it is moved
  // to second place here.
  if (ComparePointCoords(p, c) == 1) std::swap(p, q);
}

// One corner; false when the tool ends.
bool trimOneCorner() {
  RoadCornerState& s = roadCornerState();
  PickedLine first, second;
  for (;;) {
    // The dialog opens with both "0" tiles set and stores a class only when a tile is used, so
    // without this reset an untouched dialog would keep the previous corner's classes.
    s.streetA = s.streetB = "0";
    if (ShowStreetWidthDialog() != 1) return false;
    const Pick pick = pickLine("\n첫번째 선선택: ", first);
    if (pick == Pick::kEnded) return false;
    if (pick == Pick::kLine) break;
  }
  s.foot1 = first.foot;
  // A wrong second pick repeats only this prompt, whereas a wrong first pick goes back to the
  // dialog and resets the classes.
  for (;;) {
    const Pick pick = pickLine("\n두번째 선 선택: ", second);
    if (pick == Pick::kEnded) return false;
    if (pick == Pick::kLine) break;
  }
  s.foot2 = second.foot;
  const double length1 = first.start.distanceTo(first.end);
  const double length2 = second.start.distanceTo(second.end);
  // This call may swap the ends of either line, which leaves the lengths measured above unchanged.
  const double angle = RoadCornerAngle(first.start, first.end, second.start, second.end);
  if (angle == 0) return false;
  const double distance = CornerCutDistance(angle);
  // A refused angle gives a distance of 0, which no length is below, so it passes this test
  // without a second message and ends the tool at the next check.
  if (length1 < distance || length2 < distance) {
    qv::print("\n<*ERROR*> 거리가 너무 짧습니다.");
    return false;
  }
  if (distance == 0) return false;
  ChamferRoadCorner(distance);
  return true;
}

}  // namespace

RoadCornerState& roadCornerState() {
  static RoadCornerState state;
  return state;
}

int ShowStreetWidthDialog() {
  const int dclId = ui::loadDialog("width.dcl");
  ui::DclHandle d = dclId > 0 ? ui::newDialog("width", dclId) : nullptr;
  if (!d) {
    // A file that loaded but gave no dialog still has to be unloaded.
    if (dclId > 0) ui::unloadDialog(dclId);
    host::editor::reportFailure("Unable to initialize dialogue box called width.dcl\n");
    return 2;
  }
  RoadCornerState& s = roadCornerState();
  ShowSlideInTile(d, "st", "street1");
  ShowSlideInTile(d, "st1", "street");
  ui::setTile(d, "AStrWid0", "1");
  ui::setTile(d, "AStrWid1", "0");
  ui::setTile(d, "BStrWid0", "1");
  ui::setTile(d, "BStrWid1", "0");
  // Builds a tile's callback. It stores the fixed class passed here, not the tile's own value,
  // which is only checked for being empty. The captured reference stays valid because the state is
  // static.
  auto store = [](std::string& street, const char* value) {
    return [&street, value](const ui::DclCallbackPacket& p) {
      if (!p.value.empty()) street = value;
    };
  };
  ui::actionTile(d, "AStrWid0", store(s.streetA, "0"));
  ui::actionTile(d, "AStrWid1", store(s.streetA, "1"));
  ui::actionTile(d, "BStrWid0", store(s.streetB, "0"));
  ui::actionTile(d, "BStrWid1", store(s.streetB, "1"));
  ui::actionTile(d, "accept", [d](const ui::DclCallbackPacket&) { ui::doneDialog(d, 1); });
  ui::actionTile(d, "cancel", [d](const ui::DclCallbackPacket&) { ui::doneDialog(d, 0); });
  int status = 0;
  ui::startDialog(d, status);
  ui::unloadDialog(dclId);
  return status == 1 ? 1 : 0;
}

// Equality is exact, without tolerance. Results 2 and 3 need z to differ as well, so two points at
// the same height give only 1 or 0.
int ComparePointCoords(const Point3d& a, const Point3d& b) {
  if (a.x == b.x && a.y == b.y && a.z == b.z) return 1;
  if (a.x > b.x && a.y > b.y && a.z > b.z) return 2;
  if (a.x < b.x && a.y < b.y && a.z < b.z) return 3;
  return 0;
}

double RoadCornerAngle(Point3d& p, Point3d& q, Point3d& r, Point3d& s) {
  // Lines that meet are never taken for parallel, wherever they meet.
  const host::geom::Intersection2d hit =
      host::geom::intersect(host::geom::Line2d::through({p.x, p.y}, {q.x, q.y}),
                            host::geom::Line2d::through({r.x, r.y}, {s.x, s.y}));
  // Parallel lines and lines lying on each other both fail to give a single crossing. The lines
  // are treated as endless, so they need not reach each other.
  if (hit.count() != 1) {
    qv::print("\n<*ERROR*> 두개의 선이 평행합니다.");
    return 0;
  }
  const Point3d corner(hit.points[0].x, hit.points[0].y, p.z);
  towardCorner(p, q, corner);
  towardCorner(r, s, corner);
  // Both directions now run toward the corner, so their difference is the angle between the lines.
  // Directions of 350 and 20 differ by 330, which folds to 30.
  const double d = std::abs(degreesOf(p, q) - degreesOf(r, s));
  return d >= 180 ? 360 - d : d;
}

double CornerCutDistance(double angle) {
  if (angle <= 0.1) {
    qv::print("\n<*ERROR*> 교차점이 없습니다.");
    return 0;
  }
  if (angle >= 120) {
    qv::print("\n<*ERROR*> 각도가 120보다 클 수는 없습니다.");
    return 0;
  }
  const RoadCornerState& s = roadCornerState();
  // The number of wide streets, 0 to 2, is the index into both tables, so it does not matter which
  // street is the wide one. One wide street gives 3000 at 60 degrees but 2000 at 90, as 90 itself
  // uses the second table.
  const int wide = (s.streetA == "1" ? 1 : 0) + (s.streetB == "1" ? 1 : 0);
  static constexpr double kAcute[] = {2000, 3000, 4000};
  static constexpr double kWide[] = {2000, 2000, 3000};
  return angle < 90 ? kAcute[wide] : kWide[wide];
}

void ChamferRoadCorner(double distance) {
  const std::string text = qv::numberText(distance);
  // The distances are set in a chamfer run of their own before the run that picks the lines. Both
  // are equal, so the order of the picks does not change the cut.
  qv::command(std::vector<std::string>{"chamfer", "d", text, text});
  const RoadCornerState& s = roadCornerState();
  qv::command({qv::word("chamfer"), qv::at(s.foot1), qv::at(s.foot2)});
}

void RoadCornerTrim() {
  // The loop body is empty because trimOneCorner does all the work, and its first false result
  // ends the tool.
  qv::runCommand(
      {.banner = "\n>> Road Coner Trim", .bannerAt = qv::BannerAt::kAfterSave, .guard = false}, [] {
        while (trimOneCorner()) {
        }
      });
}

}  // namespace qv::legacy
