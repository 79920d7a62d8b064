// The line symbol loop: one run between two points per pass, broken into pieces with
// chevrons, arcs, hollow arrows or crosses, or a rib line between a rib start and end.
#include <cmath>

#include "runtime/host_calls.h"
#include "rxGeometry.h"
#include "rxScaleTolerance.h"
#include "symbols/symbol_drawing.h"
#include "symbols/symbol_routines.h"

namespace qv::symbols {

using host::geom::Point3d;

namespace {

// The sizes of one command run: the settings times LTSCALE.
struct LineRun {
  int type;
  double L, A, B, C, D;
  const LayerColorPair& pen;
};

void warnShort() {
  qv::print("\n<*ERROR*> 거리가 너무 짧습니다.");
}

// The distance between the picks truncated to whole units; a length that is whole but for the
// rounding of slanted or site coordinates keeps its last unit.
double wholeDistance(const Point3d& a, const Point3d& b) {
  return std::trunc(a.distanceTo(b) + rxToleranceAt({a, b}));
}

// How many whole pitches fit in n; one that fits but for rounding of the pitch counts.
long pitchCount(double n, double pitch) {
  return static_cast<long>(std::floor(n / pitch * (1 + 1e-12)));
}

void drawChevronsOrArcs(const LineRun& r, Point3d P, double a, double n) {
  using namespace draw;
  const long count = pitchCount(n, (r.A + r.B) * r.L);
  for (long i = 0; i < count; ++i) {
    const Point3d Q = qv::polar(P, a, r.A * r.L);
    Line(P, Q, r.pen);
    P = qv::polar(Q, a, r.B * r.L);
    const Point3d M1 = qv::polar(P, a + Deg(135), r.B * r.L),
                  M2 = qv::polar(P, a - Deg(135), r.B * r.L);
    if (r.type == 0) {
      Line(P, M1, r.pen);
      Line(P, M2, r.pen);
    } else {
      Arc3P(M1, P, M2, r.pen);
    }
  }
}

// Hollow arrows: a shaft b/2 wide and a head with barbs of 2b at 135 degrees, b/4 thick.
void drawHollowArrows(const LineRun& r, Point3d P, double a, double n) {
  using namespace draw;
  const long count = pitchCount(n, (r.A + r.B) * r.L);
  const double b = r.B * r.L;
  for (long i = 0; i < count; ++i) {
    const Point3d Q = qv::polar(P, a, r.A * r.L);
    const Point3d W1 = qv::polar(P, a - Deg(90), b / 4), W2 = qv::polar(Q, a - Deg(90), b / 4);
    const Point3d W3 = qv::polar(Q, a - Deg(135), 2 * b), W4 = qv::polar(W3, a + Deg(135), b / 4);
    const Point3d W5 = qv::polar(Q, a + Deg(135), b / 4);
    const Point3d V1 = qv::polar(P, a + Deg(90), b / 4), V2 = qv::polar(Q, a + Deg(90), b / 4);
    const Point3d V3 = qv::polar(Q, a + Deg(135), 2 * b), V4 = qv::polar(V3, a - Deg(135), b / 4);
    const Point3d V5 = qv::polar(Q, a - Deg(135), b / 4);
    Point3d X1 = W2, X2 = V2;
    rxIntersectLines(W1, W2, W4, W5, X1);
    rxIntersectLines(V1, V2, V4, V5, X2);
    const Point3d path[] = {P, W1, X1, W4, W3, Q, V3, V4, X2, V1, W1};
    for (std::size_t k = 0; k + 1 < std::size(path); ++k)
      Line(path[k], path[k + 1], r.pen);
    P = qv::polar(Q, a, b);
  }
}

void drawCrosses(const LineRun& r, Point3d P, double a, double n) {
  using namespace draw;
  const long count = pitchCount(n, r.A * r.L);
  const double b = r.B * r.L;
  for (long i = 0; i < count; ++i) {
    const Point3d Q = qv::polar(P, a, r.A * r.L);
    Line(P, Q, r.pen);
    const Point3d T1 = qv::polar(Q, a + Deg(90), b / 2), T2 = qv::polar(Q, a - Deg(90), b / 2);
    Line(qv::polar(T1, a, b / 2), qv::polar(T2, a + Deg(180), b / 2), r.pen);
    Line(qv::polar(T1, a + Deg(180), b / 2), qv::polar(T2, a, b / 2), r.pen);
    P = Q;
  }
}

void drawPiecedRun(const LineRun& r, const Point3d& P0) {
  using namespace draw;
  Point3d P1;
  if (askPoint(&P0, "\n다음점: ", P1) != host::RTNORM) return;
  const double a = rxAngle(P0, P1);
  const double n = wholeDistance(P0, P1);
  // The pitch compared is the drawn one, LTSCALE included.
  const double pitch = (r.type == 4 ? r.A : r.A + r.B) * r.L;
  if (n < pitch) warnShort();
  qv::setSysInt("OSMODE", 0);
  switch (r.type) {
    case 0:
    case 1:
      drawChevronsOrArcs(r, P0, a, n);
      break;
    case 2:
      drawHollowArrows(r, P0, a, n);
      break;
    default:
      drawCrosses(r, P0, a, n);
      break;
  }
}

// The rib line: one polyline from P0 to the rib start, the ribs, then to the end point.
void drawRibRun(const LineRun& r, const Point3d& P0) {
  using namespace draw;
  Point3d R1, R2, P9;
  if (askPoint(&P0, "\nRIB 시작점: ", R1) != host::RTNORM) return;
  qv::setSysInt("ORTHOMODE", 1);
  qv::setSysReal("SNAPANG", rxAngle(P0, R1));
  if (askPoint(&R1, "\nRIB 끝점: ", R2) != host::RTNORM) return;
  const double a = rxAngle(R1, R2);
  qv::setSysInt("OSMODE", 0);
  const double n = wholeDistance(R1, R2);
  // A plain number, as the rib stops take it: a zone too short for one rib at the drawing
  // scale still asks for the end point and runs straight through.
  if (n < r.A) return;
  if (askPoint(&R2, "\n끝점: ", P9) != host::RTNORM) return;
  std::vector<host::editor::InputToken> answers = {qv::word("_.pline"), qv::ucsAt(P0),
                                                   qv::word("_w"),      qv::real(0.0),
                                                   qv::word(""),        qv::ucsAt(R1)};
  Point3d P = R1;
  const long count = pitchCount(n, (r.A + r.B) * r.L);
  // The stops take A and B unscaled: at a drawing scale the count alone ends the ribs, and a
  // last rib that ends on the rib end point is drawn.
  const double tolerance = rxToleranceAt({R1, R2});
  const double slope = (r.A - r.C) * r.L * 0.5;
  for (long i = 0; i < count; ++i) {
    const Point3d Q1 = qv::polar(qv::polar(P, a, slope), a + Deg(90), r.D * r.L);
    const Point3d Q2 = qv::polar(Q1, a, r.C * r.L);
    const Point3d Q3 = qv::polar(qv::polar(Q2, a, slope), a - Deg(90), r.D * r.L);
    if (Q1.distanceTo(R2) < r.A - tolerance) break;
    Point3d Q4 = Q3;
    for (const Point3d& q : {Q1, Q2, Q3})
      answers.push_back(qv::ucsAt(q));
    if (Q3.distanceTo(R2) >= r.B - tolerance) {
      Q4 = qv::polar(Q3, a, r.B * r.L);
      answers.push_back(qv::ucsAt(Q4));
    }
    P = Q4;
  }
  answers.push_back(qv::ucsAt(P9));
  answers.push_back(qv::word(""));
  qv::command(std::move(answers), qv::Snaps::kOff);
  paintLastEntity(r.pen, true);
  qv::setSysReal("SNAPANG", 0.0);
}

}  // namespace

void DrawLineSymbols(const LineSymbolSettings& s) {
  using namespace draw;
  ensureLayers({{"C19", &s.symbol}});
  const LineRun run{
      s.type, qv::sysReal("LTSCALE"), double(s.A), double(s.B), double(s.C), double(s.D), s.symbol};
  for (;;) {
    qv::setSysInt("OSMODE", 0);
    Point3d P0;
    const int rc = askPoint(nullptr, "\n시작점: ", P0);
    if (rc == host::RTNONE || rc == host::RTCAN || rc == host::RTERROR) return;
    if (rc != host::RTNORM) continue;
    qv::setSysInt("OSMODE", 33);
    if (run.type == 3)
      drawRibRun(run, P0);
    else
      drawPiecedRun(run, P0);
  }
}

}  // namespace qv::symbols
