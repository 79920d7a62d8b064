// Tool 6: a row of trapezoid ribs centred in the zone left between two rib distances, between
// two picked points or on a picked line (then on its layer, colour and linetype, the line
// broken where the ribs stand).
#include <string>

#include "host/base/ascii_case.h"
#include "host/db/entity_data.h"
#include "host/db/symbol_table.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "rxCoordSystems.h"
#include "symbols/symbol_drawing.h"
#include "symbols/symdraw1/symdraw1_commands.h"
#include "symbols/symdraw1/symdraw1_steps.h"

namespace qv::symbols {

namespace ed = host::editor;
using host::db::ObjectId;

namespace {

// Fits a row of equal ribs into the stretch between two ends and draws it with host commands. Each
// pass of DrawRibLine fills a RibEnds, from two points or through pickRibLine, asks the six
// settings and hands the ends to drawRibs. The settings live in symDraw1Settings, so an answer is
// offered again for the next row and the next run. A null line id in RibEnds makes drawRibs draw
// the flat end stretches itself; otherwise it breaks the picked line. Host status codes travel
// upward, and a step that does not come back as RTNORM ends the loop.
constexpr const char* kBadInput = "\n<*ERROR*> 입력값이 잘못되었습니다.";

// The rib line's ends; `line` is the picked line in "Entity" mode.
struct RibEnds {
  // UCS points: the left distance is measured from p towards q, the right one from q towards p.
  Point3d p, q;
  ObjectId line;
};

// Zero stands for "not set yet", the state of a freshly loaded module. DrawRibLine calls this on
// each pass, so a setting left at 0 shows its default again for the next row.
void ribDefaults() {
  RibSettings& s = symDraw1Settings.get().rib;
  if (s.leftDistance == 0) s.leftDistance = 1000;
  if (s.rightDistance == 0) s.rightDistance = 1000;
  if (s.firstThickness == 0) s.firstThickness = 10;
  if (s.secondThickness == 0) s.secondThickness = 20;
  if (s.upperDistance == 0) s.upperDistance = 80;
  if (s.lowerDistance == 0) s.lowerDistance = 60;
}

// A rib setting: a number or two points, Enter keeps it.
int askSetting(const Point3d& base, const char* prompt, double& value) {
  using namespace symdraw1;
  // The prompt writes to a copy, so a cancel leaves the stored setting alone. Enter is turned into
  // RTNORM, which lets callers treat other codes as the end of the command.
  double answer = value;
  const int rc =
      ed::getDist(&base, std::string(prompt) + " <" + DecimalText(value) + ">: ", answer);
  if (rc == host::RTNORM) value = answer;
  return rc == host::RTNONE ? host::RTNORM : rc;
}

std::string colorText(const host::db::TypedValue* color) {
  const std::int64_t c = color ? color->integer() : 256;
  return c == 256 ? "BYLAYER" : c == 0 ? "BYBLOCK" : std::to_string(c);
}

// The line of "Entity": asked until a line is picked. Its layer, colour and linetype become
// current; P is its end nearer the pick.
int pickRibLine(RibEnds& ends) {
  for (;;) {
    ObjectId id;
    Point3d pick;
    const int rc = ed::entSel("\n선 선택: ", id, pick);
    if (rc == host::RTCAN) return rc;
    host::db::TypedValues list;
    if (rc != host::RTNORM) {
      // ERRNO 7 is a pick that hit nothing and is asked again; another failure, such as Enter,
      // ends the selection.
      if (static_cast<int>(qv::sysReal("ERRNO")) != 7) return rc;
      qv::print("\n<*ERROR*> 선택한 점에 선이 없습니다. 다시 선택하십시오.");
      continue;
    }
    const host::db::TypedValue* type = nullptr;
    // If the entity cannot be read, type stays null and the pick is refused like one that is no
    // line.
    if (host::db::entget(id, list) == host::ErrorStatus::eOk) type = host::db::findGroup(list, 0);
    if (!type || host::upperAscii(type->str()) != "LINE") {
      qv::print("\n<*ERROR*> 선택한 엔티티가 선이 아닙니다. 선을 선택하십시오.");
      continue;
    }
    MakeLayerCurrent(host::db::findGroup(list, 8)->str().c_str());
    const host::db::TypedValue* color = host::db::findGroup(list, 62);
    // A line coloured BYLAYER carries no group 62, and CECOLOR then stays as it is.
    if (color) qv::setSysString("CECOLOR", colorText(color));
    if (const host::db::TypedValue* linetype = host::db::findGroup(list, 6))
      qv::setSysString("CELTYPE", linetype->str());
    // Groups 10 and 11 of a line are world points, while the later geometry and command answers
    // are in the UCS.
    const Point3d start = rxWcsToUcsPoint(host::db::findGroup(list, 10)->point());
    const Point3d end = rxWcsToUcsPoint(host::db::findGroup(list, 11)->point());
    // Decides which end the left distance counts from. With ends at x = 0 and 3000 and a pick at
    // 2500, the end at 3000 becomes p; at equal distances p is the line's end point.
    const bool startNearer = pick.distanceTo(start) < pick.distanceTo(end);
    ends = {startNearer ? start : end, startNearer ? end : start, id};
    return host::RTNORM;
  }
}

// The layer of the first entity crossing M made current.
int takeLayerAt(const Point3d& m) {
  std::string set;
  const Point3d world = rxUcsToWcsPoint(m);
  // The crossing window has no size, both corners being M. Finding nothing is no failure: the
  // current layer simply stays.
  if (ed::ssGet("C", &world, &world, nullptr, set) != host::RTNORM) return host::RTNORM;
  ObjectId first;
  ed::ssName(set, 0, first);
  ed::ssFree(set);
  host::db::TypedValues list;
  if (host::db::entget(first, list) != host::ErrorStatus::eOk) return host::RTNORM;
  const std::string layer = host::db::findGroup(list, 8)->str();
  MakeLayerCurrent(layer.c_str());
  return qv::command({qv::word("-layer"), qv::word("s"), qv::word(layer), qv::enter()},
                     qv::Snaps::kOff);
}

// Undoes the layer, colour and linetype taken from a picked line; a variable without a saved value
// is left alone.
void restorePen() {
  for (const char* name : {"CLAYER", "CECOLOR", "CELTYPE"}) {
    host::db::TypedValue saved;
    if (qv::savedCommandVar(name, saved)) qv::setSysString(name, saved.str());
  }
}

// One rib line between the ends; RTNORM to go on with the next.
int drawRibs(const RibEnds& ends) {
  using namespace symdraw1;
  const RibSettings& s = symDraw1Settings.get().rib;
  const Point3d& p = ends.p;
  const Point3d& q = ends.q;
  const Point3d r1 = qv::polar(p, AngleOf(p, q), s.leftDistance);
  const Point3d r2 = qv::polar(q, AngleOf(q, p), s.rightDistance);
  const double t1 = s.firstThickness, t2 = s.secondThickness, u = s.upperDistance,
               w = s.lowerDistance;
  // One rib and the gap after it: slope, top, slope, bottom. The defaults give 2 * 10 + 60 + 80 =
  // 160, so a zone of 1000 holds n = 6.
  const double pitch = 2 * t1 + w + u;
  const double d = r1.distanceTo(r2);
  const int n = static_cast<int>(d / pitch);
  const double b = AngleOf(r1, r2);
  const Point3d m = qv::polar(r1, b, d / 2);
  // Row start, half the length of n full ribs (n * pitch - w) behind the middle. An odd n puts a
  // rib on M, an even n a gap. With the defaults, n = 6 gives 480 - 30 = 450, half of 900; n = 5
  // gives 320 + 50 = 370, half of 740.
  const Point3d start = n % 2 == 1 ? qv::polar(m, b + kHalfTurn, pitch * (n / 2) + u / 2 + t1)
                                   : qv::polar(m, b + kHalfTurn, pitch * (n / 2) - w / 2);
  const Point3d a1 = qv::polar(qv::polar(start, b, t1), b + kQuarter, t2);
  const Point3d a2 = qv::polar(a1, b, u);
  const Point3d a3 = qv::polar(qv::polar(a2, b - kQuarter, t2), b, t1);
  const Point3d a4 = qv::polar(a3, b, w);
  // Foot of the last rib, n - 1 pitches from the start, where the final arrayed piece ends.
  const Point3d b0 = qv::polar(start, b, pitch * (n - 1));
  const Point3d b1 = qv::polar(qv::polar(b0, b, t1), b + kQuarter, t2);
  const Point3d b2 = qv::polar(b1, b, u);
  const Point3d b3 = qv::polar(qv::polar(b2, b - kQuarter, t2), b, t1 / 2);

  int rc = host::RTNORM;
  if (!ends.line.isNull() && (rc = takeLayerAt(m)) != host::RTNORM) return rc;
  // At least three ribs are required, so the array gets two columns or more. The angle test
  // catches distances that overlap: on a length of 1500 with 1000 at both sides, r1 passes r2, and
  // d = 500 would still give n = 3.
  if (n - 1 < 2 || !SameAngle(AngleOf(p, q), AngleOf(r1, r2))) {
    qv::print(kBadInput);
    return host::RTERROR;
  }
  // With picked points this draws from one point to the other; a picked line is broken between
  // start and b3 instead, and the arguments play no part.
  auto lineOrBreak = [&](const Point3d& from, const Point3d& to) {
    if (ends.line.isNull()) return DrawLine(from, to);
    return qv::command({qv::word("break"), qv::entity(ends.line), qv::ucsAt(start), qv::ucsAt(b3)},
                       qv::Snaps::kOff);
  };
  if ((rc = lineOrBreak(p, start)) != host::RTNORM) return rc;
  // The piece runs on to a4, the foot of the next rib, so its copies join up. Width 0 is given
  // because pline would otherwise reuse the last width.
  rc = qv::command({qv::word("pline"), qv::ucsAt(start), qv::word("w"), qv::word("0"), qv::enter(),
                    qv::ucsAt(a1), qv::ucsAt(a2), qv::ucsAt(a3), qv::ucsAt(a4), qv::enter()},
                   qv::Snaps::kOff);
  if (rc != host::RTNORM) return rc;
  // A rectangular array follows the snap angle, so the snap is turned along the row first.
  qv::setSysReal("SNAPANG", b);
  // "L" takes the last entity, so nothing may be drawn between the pline and this command. Enter
  // accepts one row, and start to a4 gives the column spacing of one pitch.
  rc = qv::command({qv::word("array"), qv::word("L"), qv::enter(), qv::word("R"), qv::enter(),
                    qv::word(std::to_string(n - 1)), qv::ucsAt(start), qv::ucsAt(a4)},
                   qv::Snaps::kOff);
  host::db::TypedValue snap;
  // Put back before rc is tested, so a failed array does not leave the snap turned.
  if (qv::savedCommandVar("SNAPANG", snap)) qv::setSysReal("SNAPANG", snap.real());
  if (rc != host::RTNORM) return rc;
  // The last rib is drawn on its own because no gap follows it.
  rc = qv::command({qv::word("pline"), qv::ucsAt(b0), qv::word("w"), qv::word("0"), qv::enter(),
                    qv::ucsAt(b1), qv::ucsAt(b2), qv::ucsAt(b3), qv::enter()},
                   qv::Snaps::kOff);
  if (rc != host::RTNORM) return rc;
  if ((rc = lineOrBreak(q, b3)) != host::RTNORM) return rc;
  qv::command({qv::word("redraw")}, qv::Snaps::kOff);
  restorePen();
  return host::RTNORM;
}

}  // namespace

int DrawRibLine() {
  using namespace symdraw1;
  for (;;) {
    ed::initGet(ed::kArbitraryText, "Point Entity eXit");
    std::string choice;
    int rc = ed::getKword("\n두점 지정(P)/엔티티 선택(E)/종료(X): ", choice);
    if (rc != host::RTNORM && rc != host::RTNONE && rc != host::RTKWORD) return rc;
    if (choice == "eXit") return host::RTNORM;
    RibEnds ends;
    // Enter and text that is no keyword take two points.
    if (choice == "Entity") {
      if ((rc = pickRibLine(ends)) != host::RTNORM) return rc;
    } else {
      if ((rc = ed::getPoint(nullptr, "\n시작점: ", ends.p)) != host::RTNORM) return rc;
      if ((rc = ed::getPoint(&ends.p, "\n다음점: ", ends.q)) != host::RTNORM) return rc;
    }
    qv::setSysInt("OSMODE", 0);
    ribDefaults();
    RibSettings& s = symDraw1Settings.get().rib;
    if ((rc = askSetting(ends.p, "\n왼쪽 Rib 거리", s.leftDistance)) != host::RTNORM) return rc;
    // Computed only after the left distance is answered: it is the base point from which the
    // thickness and upper and lower distance prompts measure.
    const Point3d r1 = qv::polar(ends.p, AngleOf(ends.p, ends.q), s.leftDistance);
    if ((rc = askSetting(ends.q, "\n오른쪽 Rib 거리", s.rightDistance)) != host::RTNORM) return rc;
    if ((rc = askSetting(r1, "\n첫번째 Rib 두께", s.firstThickness)) != host::RTNORM) return rc;
    if ((rc = askSetting(r1, "\n두번째 Rib 두께", s.secondThickness)) != host::RTNORM) return rc;
    if ((rc = askSetting(r1, "\n상부 Rib 거리", s.upperDistance)) != host::RTNORM) return rc;
    if ((rc = askSetting(r1, "\n하부 Rib 거리", s.lowerDistance)) != host::RTNORM) return rc;
    if ((rc = drawRibs(ends)) != host::RTNORM) return rc;
  }
}

}  // namespace qv::symbols
