// Rows of toilet cubicles along a wall line: partitions, front panels with doors 30 degrees
// open and their swing arcs, optional side panels and a toilet in every cubicle, drawn with
// lines or with panels of the partition thickness.
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "detail/draw2_host.h"
#include "detail/draw2_settings.h"
#include "detail/toilet.h"
#include "host/editor/prompts.h"
#include "runtime/command_environment.h"
#include "rxGeometry.h"
#include "rxPlaneGeometry.h"

namespace draw2 {

namespace {

constexpr double kCubicleTurn = std::numbers::pi / 2;
constexpr double kDefaultDepth = 1200;
constexpr double kDoor = 550;
constexpr double kToiletDegrees = 90;

double degreesToRad(double degrees) {
  return rxDegToRad(degrees);
}

void cubicleLine(const Point3d& a, const Point3d& b) {
  command({word("line"), at(a), at(b), word("")});
}

void swingArc(const Point3d& a, const Point3d& b, const Point3d& c) {
  command({word("arc"), at(a), at(b), at(c)});
}

void panelOutline(std::initializer_list<Point3d> points) {
  std::vector<InputToken> answers{word("pline")};
  for (const Point3d& p : points)
    answers.push_back(at(p));
  answers.push_back(word("C"));
  command(std::move(answers));
}

void insertToilets(const CubicleRow& row, const std::string& block) {
  const std::string degrees = realText(rxRadToDeg(row.b) + kToiletDegrees);
  for (int k = 1; k <= row.n; ++k)
    command({word("insert"), word(block), at(polar(row.p, row.a, (k - 0.5) * row.w)), word(""),
             word(""), word(degrees)});
}

}  // namespace

void DrawCubicleRow(const Point3d& p, const Point3d& q, const std::string& block) {
  const ToiletSettings& s = toiletSettings();
  if (!s.layer.empty()) SetSysVarString("CLAYER", s.layer.c_str());
  CubicleRow row;
  row.p = p;
  row.q = q;
  const int depthRc = askPoint(&p, "\n방향 <1200>: ", row.d);
  if (depthRc == host::RTNONE)
    row.d = polar(p, rxAngle(p, q) + kCubicleTurn, kDefaultDepth);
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
    n = static_cast<int>(std::trunc(length / (given ? w : 850)));
    if (!given && n >= 1) w = length / n;
  }
  if (n > 1 && (w < 600 || w > 1050)) {
    rxPrint("\n<*ERROR*> Cubicles 사이의 limits of Width between cubicles is 600 ~ 1050mm.");
    w = w < 600 ? 600 : 1050;
  }
  row.n = n;
  row.w = w;
  row.a = rxAngle(p, q);
  row.b = rxAngle(p, row.d);
  row.h = rxAngle(row.d, p);
  row.depth = p.distanceTo(row.d);
  if (n < 1 || w <= 0 || row.depth > length) {
    rxPrint("\n<*ERROR*> Cubicles 사이의 폭이 너무 큽니다.");
    return;
  }
  rxPrint("\nCubicle 크기 " + host::editor::rtos(w) + " X " + host::editor::rtos(row.depth) + ": ");
  if (length < 850 || row.depth < 1050) {
    rxPrint("\n<*ERROR*> Cubicle 크기는 850mm X 1050mm보다 커야 합니다.");
    return;
  }
  // The doors open into the cubicles, on whichever side of P to Q the depth point lies.
  const double g = rxAngle(q, p);
  const Point3d ucsP = toUcs(p), ucsQ = toUcs(q), ucsD = toUcs(row.d);
  const bool right = rxPointSideOfLine(ucsP, ucsQ, ucsD) == 1;
  row.s = right ? g - degreesToRad(30) : g + degreesToRad(30);
  row.t = right ? g - degreesToRad(15) : g + degreesToRad(15);
  row.u = right ? row.s + kCubicleTurn : row.s - kCubicleTurn;
  if (s.kind >= 10)
    DrawPanelCubicles(row, block);
  else
    DrawLineCubicles(row, block);
}

void DrawLineCubicles(const CubicleRow& r, const std::string& block) {
  const int sides = toiletSettings().sidePanels;
  if (sides == 2 || sides == 4) cubicleLine(r.p, r.d);
  for (int k = 1; k < r.n; ++k) {
    const Point3d a = polar(r.p, r.a, k * r.w);
    cubicleLine(a, polar(a, r.b, r.depth));
  }
  Point3d j = polar(r.d, r.a, r.w - 650);
  Point3d hinge = polar(j, r.a, kDoor);
  Point3d m = polar(hinge, r.s, kDoor), o = polar(hinge, r.t, kDoor);
  Point3d front = r.d;
  for (int k = 1; k <= r.n; ++k) {
    cubicleLine(front, j);
    cubicleLine(hinge, m);
    swingArc(m, o, j);
    front = polar(front, r.a, k == 1 ? r.w - 100 : r.w);
    j = polar(j, r.a, r.w);
    hinge = polar(hinge, r.a, r.w);
    m = polar(m, r.a, r.w);
    o = polar(o, r.a, r.w);
  }
  const Point3d end = polar(r.d, r.a, r.n * r.w);
  cubicleLine(front, end);
  if (sides == 3 || sides == 4) cubicleLine(r.q, end);
  insertToilets(r, block);
}

void DrawPanelCubicles(const CubicleRow& r, const std::string& block) {
  const ToiletSettings& s = toiletSettings();
  const double t = std::atof(s.thickness.c_str());
  // The partition panel standing on the wall with its corner `start` there.
  const auto panelFrom = [&](const Point3d& start) {
    const Point3d m = polar(start, r.b, r.depth - t);
    const Point3d v = polar(m, r.a, t);
    panelOutline({start, m, v, polar(v, r.h, r.depth - t)});
  };
  Point3d lastStart, lastEnd;
  for (int k = 1; k < r.n; ++k) {
    lastStart = polar(polar(r.p, r.a, k * r.w), r.a + std::numbers::pi, t / 2);
    panelFrom(lastStart);
    lastEnd = polar(lastStart, r.a, t);
  }
  const host::db::ObjectId partition = r.n > 1 ? lastEntity() : host::db::ObjectId();
  const auto sidePanel = [&](const Point3d& from, const Point3d& to, const Point3d& start) {
    if (partition.isNull()) {
      panelFrom(start);
      return;
    }
    command({word("copy"), InputToken::of(partition), word(""), at(from), at(to)});
  };
  if (s.sidePanels == 2 || s.sidePanels == 4) sidePanel(lastStart, r.p, r.p);
  if (s.sidePanels == 3 || s.sidePanels == 4)
    sidePanel(lastEnd, r.q, polar(r.q, r.a + std::numbers::pi, t));

  Point3d j = polar(r.d, r.a, r.w - 650);
  const Point3d b0 = polar(j, r.a, kDoor);
  const bool deep = r.depth >= 1200;
  Point3d c = deep ? polar(b0, r.h, t) : b0;
  Point3d swingEnd = deep ? polar(j, r.h, t) : j;
  Point3d m = polar(c, r.s, kDoor), o = polar(c, r.t, kDoor);
  Point3d front = r.d;
  for (int k = 1; k <= r.n; ++k) {
    panelOutline({front, j, polar(j, r.h, t), polar(front, r.h, t)});
    panelOutline({c, m, polar(m, r.u, t), polar(c, r.u, t)});
    swingArc(polar(m, r.u, t), o, swingEnd);
    front = polar(front, r.a, k == 1 ? r.w - 100 : r.w);
    j = polar(j, r.a, r.w);
    swingEnd = polar(swingEnd, r.a, r.w);
    c = polar(c, r.a, r.w);
    m = polar(m, r.a, r.w);
    o = polar(o, r.a, r.w);
  }
  const Point3d g = polar(polar(r.p, r.a, r.n * r.w - t / 2), r.b, r.depth - t);
  panelOutline({front, polar(g, r.b, t), g, polar(front, r.h, t)});
  insertToilets(r, block);
}

}  // namespace draw2
