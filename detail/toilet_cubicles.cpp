// Rows of toilet cubicles along a wall line: partitions, front panels with doors 30 degrees
// open and their swing arcs, optional side panels and a toilet in every cubicle, drawn with
// lines or with panels of the partition thickness.
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "detail/draw2_settings.h"
#include "detail/toilet.h"
#include "host/editor/prompts.h"
#include "runtime/host_calls.h"
#include "rxCoordSystems.h"
#include "rxGeometry.h"
#include "rxPlaneGeometry.h"

namespace qv::detail {

using host::editor::InputToken;
using host::geom::Point3d;

namespace {

// A quarter turn: from P to Q it gives the default depth direction, to the left, and from a door
// leaf the direction of its thickness.
constexpr double kCubicleTurn = std::numbers::pi / 2;
constexpr double kDefaultDepth = 1200;
// Both the length of the leaf and the width of the opening. The 650 used below is this door plus
// the 100 of front panel between hinge and partition.
constexpr double kDoor = 550;
constexpr double kToiletDegrees = 90;

double degreesToRad(double degrees) {
  return rxDegToRad(degrees);
}

// The empty word is the Enter that ends LINE; without it the command would wait for another point.
void cubicleLine(const Point3d& a, const Point3d& b) {
  qv::command({qv::word("line"), qv::at(a), qv::at(b), qv::word("")});
}

void swingArc(const Point3d& a, const Point3d& b, const Point3d& c) {
  qv::command({qv::word("arc"), qv::at(a), qv::at(b), qv::at(c)});
}

// The C closes the outline, so callers give each corner once and do not repeat the first.
void panelOutline(std::initializer_list<Point3d> points) {
  std::vector<InputToken> answers{qv::word("pline")};
  for (const Point3d& p : points)
    answers.push_back(qv::at(p));
  answers.push_back(qv::word("C"));
  qv::command(std::move(answers));
}

void insertToilets(const CubicleRow& row, const std::string& block) {
  // INSERT measures its rotation in the UCS.
  const std::string degrees = qv::numberText(rxRadToDeg(rxWcsToUcsAngle(row.b)) + kToiletDegrees);
  // The toilets stand on the wall line in the middle of each cubicle: at width 850 the second is
  // at 1.5 x 850 = 1275. The two empty words accept INSERT's scale prompts before the rotation.
  for (int k = 1; k <= row.n; ++k)
    qv::command({qv::word("insert"), qv::word(block),
                 qv::at(qv::polar(row.p, row.a, (k - 0.5) * row.w)), qv::word(""), qv::word(""),
                 qv::word(degrees)});
}

}  // namespace

// Asks for depth and width, refuses what does not fit before anything is drawn, then works out the
// angles that both drawing methods share.
void DrawCubicleRow(const Point3d& p, const Point3d& q, const std::string& block) {
  const ToiletSettings& s = toiletSettings();
  if (!s.layer.empty()) qv::setSysString("CLAYER", s.layer);
  CubicleRow row;
  row.p = p;
  row.q = q;
  // Enter puts D 1200 to the left of P to Q; a cancel leaves the row undrawn.
  const int depthRc = qv::getWorldPoint(&p, "\n방향 <1200>: ", row.d);
  if (depthRc == host::RTNONE)
    row.d = qv::polar(p, rxAngle(p, q) + kCubicleTurn, kDefaultDepth);
  else if (depthRc != host::RTNORM)
    return;
  double w = 0;
  const int widthRc = host::editor::getReal("\nCubicle 사이의 폭 <600~1050>: ", w);
  if (widthRc != host::RTNORM && widthRc != host::RTNONE) return;
  const bool given = widthRc == host::RTNORM;
  const double length = p.distanceTo(q);
  int n = 0;
  // A width of 0 or below is refused before it is divided by.
  if (!given || w > 0) {
    // A whole number of cubicles fits when the row's ends were given in a UCS.
    n = static_cast<int>(std::trunc(length / (given ? w : 850) + 1e-9));
    if (!given && n >= 1) w = length / n;
  }
  // A single cubicle is exempt from the limits: a row of 1200 with automatic width stays one
  // cubicle 1200 wide.
  if (n > 1 && (w < 600 || w > 1050)) {
    qv::print("\n<*ERROR*> Cubicles 사이의 limits of Width between cubicles is 600 ~ 1050mm.");
    w = w < 600 ? 600 : 1050;
  }
  row.n = n;
  row.w = w;
  row.a = rxAngle(p, q);
  row.b = rxAngle(p, row.d);
  row.h = rxAngle(row.d, p);
  row.depth = p.distanceTo(row.d);
  // A row shorter than its depth is refused here as well, so with the default depth P and Q must
  // be at least 1200 apart.
  if (n < 1 || w <= 0 || row.depth > length) {
    qv::print("\n<*ERROR*> Cubicles 사이의 폭이 너무 큽니다.");
    return;
  }
  qv::print("\nCubicle 크기 " + host::editor::rtos(w) + " X " + host::editor::rtos(row.depth) +
            ": ");
  if (length < 850 || row.depth < 1050) {
    qv::print("\n<*ERROR*> Cubicle 크기는 850mm X 1050mm보다 커야 합니다.");
    return;
  }
  // The doors open into the cubicles, on whichever side of P to Q the depth point lies.
  const double g = rxAngle(q, p);
  const Point3d ucsP = qv::toUcs(p), ucsQ = qv::toUcs(q), ucsD = qv::toUcs(row.d);
  const bool right = rxPointSideOfLine(ucsP, ucsQ, ucsD) == 1;
  // For a row running at 0 degrees with its depth on the left, g is 180, the leaf points at 210,
  // the middle of its swing at 195, and u at 120, back towards the front line.
  row.s = right ? g - degreesToRad(30) : g + degreesToRad(30);
  row.t = right ? g - degreesToRad(15) : g + degreesToRad(15);
  row.u = right ? row.s + kCubicleTurn : row.s - kCubicleTurn;
  // Kinds from 10 up have panels with a thickness; the lower cubicle kinds are single lines.
  if (s.kind >= 10)
    DrawPanelCubicles(row, block);
  else
    DrawLineCubicles(row, block);
}

void DrawLineCubicles(const CubicleRow& r, const std::string& block) {
  const int sides = toiletSettings().sidePanels;
  // The setting is 2 for a side panel at P, 3 for one at Q and 4 for both.
  if (sides == 2 || sides == 4) cubicleLine(r.p, r.d);
  // Only the inner partitions are drawn here, n - 1 of them; the ends are left to the side panel
  // setting.
  for (int k = 1; k < r.n; ++k) {
    const Point3d a = qv::polar(r.p, r.a, k * r.w);
    cubicleLine(a, qv::polar(a, r.b, r.depth));
  }
  // At width 850 the opening runs from j at 200 to the hinge at 750.
  Point3d j = qv::polar(r.d, r.a, r.w - 650);
  Point3d hinge = qv::polar(j, r.a, kDoor);
  Point3d m = qv::polar(hinge, r.s, kDoor), o = qv::polar(hinge, r.t, kDoor);
  Point3d front = r.d;
  for (int k = 1; k <= r.n; ++k) {
    cubicleLine(front, j);
    cubicleLine(hinge, m);
    // The arc runs from the tip of the open leaf through the middle of the swing to j, where the
    // closed leaf would end.
    swingArc(m, o, j);
    // The first front panel starts at the row's end but later ones start at a hinge, 100 before a
    // partition. So the first step is 100 shorter: 0, 750, 1600 at width 850.
    front = qv::polar(front, r.a, k == 1 ? r.w - 100 : r.w);
    j = qv::polar(j, r.a, r.w);
    hinge = qv::polar(hinge, r.a, r.w);
    m = qv::polar(m, r.a, r.w);
    o = qv::polar(o, r.a, r.w);
  }
  const Point3d end = qv::polar(r.d, r.a, r.n * r.w);
  // After the loop `front` is at the last hinge, so this draws the remaining 100.
  cubicleLine(front, end);
  if (sides == 3 || sides == 4) cubicleLine(r.q, end);
  insertToilets(r, block);
}

void DrawPanelCubicles(const CubicleRow& r, const std::string& block) {
  const ToiletSettings& s = toiletSettings();
  const double t = std::atof(s.thickness.c_str());
  // The partition panel standing on the wall with its corner `start` there.
  const auto panelFrom = [&](const Point3d& start) {
    // The panel stops one thickness short of the depth to leave room for the front panel: 1200 -
    // 30 = 1170.
    const Point3d m = qv::polar(start, r.b, r.depth - t);
    const Point3d v = qv::polar(m, r.a, t);
    panelOutline({start, m, v, qv::polar(v, r.h, r.depth - t)});
  };
  Point3d lastStart, lastEnd;
  for (int k = 1; k < r.n; ++k) {
    // Going back half the thickness centres the panel on the cubicle boundary, 835 to 865 for 850
    // and 30.
    lastStart = qv::polar(qv::polar(r.p, r.a, k * r.w), r.a + std::numbers::pi, t / 2);
    panelFrom(lastStart);
    lastEnd = qv::polar(lastStart, r.a, t);
  }
  // This must be read before anything else is drawn, while the last partition is still the newest
  // entity. A single cubicle has no partition, so the id stays null and the side panels are drawn
  // afresh.
  const host::db::ObjectId partition = r.n > 1 ? qv::lastEntity() : host::db::ObjectId();
  const auto sidePanel = [&](const Point3d& from, const Point3d& to, const Point3d& start) {
    if (partition.isNull()) {
      panelFrom(start);
      return;
    }
    qv::command(
        {qv::word("copy"), InputToken::of(partition), qv::word(""), qv::at(from), qv::at(to)});
  };
  // Moving the partition's near corner to P, or its far corner to Q, keeps either side panel
  // inside the row.
  if (s.sidePanels == 2 || s.sidePanels == 4) sidePanel(lastStart, r.p, r.p);
  if (s.sidePanels == 3 || s.sidePanels == 4)
    sidePanel(lastEnd, r.q, qv::polar(r.q, r.a + std::numbers::pi, t));

  Point3d j = qv::polar(r.d, r.a, r.w - 650);
  const Point3d b0 = qv::polar(j, r.a, kDoor);
  // From a depth of 1200 the leaf hangs on the inner face of the front panels, one thickness in;
  // in shallower cubicles it hangs on the front line itself.
  const bool deep = r.depth >= 1200;
  Point3d c = deep ? qv::polar(b0, r.h, t) : b0;
  Point3d swingEnd = deep ? qv::polar(j, r.h, t) : j;
  Point3d m = qv::polar(c, r.s, kDoor), o = qv::polar(c, r.t, kDoor);
  Point3d front = r.d;
  for (int k = 1; k <= r.n; ++k) {
    panelOutline({front, j, qv::polar(j, r.h, t), qv::polar(front, r.h, t)});
    panelOutline({c, m, qv::polar(m, r.u, t), qv::polar(c, r.u, t)});
    // The arc starts at the corner of the leaf's tip that lies across its thickness, not at m.
    swingArc(qv::polar(m, r.u, t), o, swingEnd);
    front = qv::polar(front, r.a, k == 1 ? r.w - 100 : r.w);
    j = qv::polar(j, r.a, r.w);
    swingEnd = qv::polar(swingEnd, r.a, r.w);
    c = qv::polar(c, r.a, r.w);
    m = qv::polar(m, r.a, r.w);
    o = qv::polar(o, r.a, r.w);
  }
  // The closing panel ends half a thickness before the row's end: for three cubicles of 850 and a
  // thickness of 30 it runs from 2450 to 2535.
  const Point3d g = qv::polar(qv::polar(r.p, r.a, r.n * r.w - t / 2), r.b, r.depth - t);
  panelOutline({front, qv::polar(g, r.b, t), g, qv::polar(front, r.h, t)});
  insertToilets(r, block);
}

}  // namespace qv::detail
