// The elevation symbol loop: level marks (a circle with a cross, two quadrants filled or not,
// beside, on or at the end of a leader) with their EL. text, or a ground-line triangle with its
// GL. text, mark after mark until Enter.
#include "runtime/host_calls.h"
#include "rxGeometry.h"
#include "symbols/symbol_drawing.h"
#include "symbols/symbol_routines.h"

namespace qv::symbols {

using host::geom::Point3d;

namespace {

struct ElevationRun {
  int type;
  bool fill;
  long long h, R;  // text height and circle radius in drawing units
  std::string style;
  const LayerColorPair& pen;
  const LayerColorPair& textPen;
};

// The ground line: a triangle on its tip at G, a line through G and the GL text above it.
void groundLine(const ElevationRun& r, const Point3d& G, int& level) {
  using namespace draw;
  const double h = static_cast<double>(r.h);
  const Point3d P1 = qv::polar(G, Deg(60), h), P2 = qv::polar(G, Deg(120), h),
                P3 = qv::polar(G, Deg(180), h);
  Line(G, P1, r.pen);
  Line(P1, P2, r.pen);
  Line(P2, G, r.pen);
  if (askInt("\n지반선 : GL. <%d>: ", level) != host::RTNORM) return;
  const std::string text = Format("GL. %d", level);
  const int n = static_cast<int>(text.size());
  const Point3d P4 = qv::polar(G, 0, (n + 1) * h);
  const Point3d P5 = qv::polar(qv::polar(G, 0, static_cast<double>((n + 1) * r.h / 2)), Deg(90), h);
  Line(P3, P4, r.pen);
  Text(r.style, text, P5, h, 9, r.textPen);
}

// The leader of type 2 from the level point G to E, with its arrowhead at G; false when the
// mark is given up (no point, or a leader shorter than 4R).
bool Leader(const ElevationRun& r, Point3d& G) {
  using namespace draw;
  qv::setSysInt("ORTHOMODE", 1);
  const double h = static_cast<double>(r.h);
  const Point3d Q = qv::polar(G, Deg(90), h);
  const double half = rxRoundTo(static_cast<double>(r.h / 2), 4);
  const Point3d PL = qv::polar(Q, Deg(180), half), PR = qv::polar(Q, 0, half);
  Point3d E;
  if (askPoint(&G, "\n거리: ", E) != host::RTNORM) return false;
  if (G.distanceTo(E) < 4.0 * static_cast<double>(r.R)) {
    qv::print("\n<*ERROR*> 거리가 너무 작습니다.");
    return false;
  }
  if (r.fill)
    qv::command({qv::word("_.pline"), qv::ucsAt(G), qv::word("_w"), qv::word("0.0"),
                 qv::real(rxRoundTo(h, 4)), qv::ucsAt(Q), qv::word("_w"), qv::word("0.0"),
                 qv::word("0.0"), qv::ucsAt(E), qv::word("")},
                qv::Snaps::kOff);
  else
    qv::command(
        {qv::word("_.pline"), qv::ucsAt(Q), qv::word("_w"), qv::word("0.0"), qv::word("0.0"),
         qv::ucsAt(PL), qv::ucsAt(G), qv::ucsAt(PR), qv::ucsAt(Q), qv::ucsAt(E), qv::word("_c")},
        qv::Snaps::kOff);
  paintLastEntity(r.pen, true);
  G = E;
  return true;
}

// The circle mark at G; C3, the right end of the cross, is where the text side starts.
Point3d circleMark(const ElevationRun& r, const Point3d& G) {
  using namespace draw;
  const double R = static_cast<double>(r.R);
  Point3d A[4], B[4], C[4];
  const double directions[4] = {180, 270, 0, 90};
  for (int i = 0; i < 4; ++i) {
    A[i] = qv::polar(G, Deg(directions[i]), R / 2);
    B[i] = qv::polar(G, Deg(directions[i]), R);
    C[i] = qv::polar(G, Deg(directions[i]), 2 * R);
  }
  if (r.fill) {
    qv::command(
        {qv::word("_.pline"), qv::ucsAt(C[0]), qv::word("_w"),  qv::word("0.0"), qv::word(""),
         qv::ucsAt(B[0]),     qv::word("_a"),  qv::word("_ce"), qv::ucsAt(G),    qv::ucsAt(B[1]),
         qv::word("_l"),      qv::ucsAt(C[1]), qv::ucsAt(A[1]), qv::word("_w"),  qv::real(2 * R),
         qv::word(""),        qv::word("_a"),  qv::word("_ce"), qv::ucsAt(G),    qv::ucsAt(A[2]),
         qv::word("_w"),      qv::word("0.0"), qv::word(""),    qv::word("_l"),  qv::ucsAt(C[2]),
         qv::ucsAt(B[2]),     qv::word("_a"),  qv::word("_ce"), qv::ucsAt(G),    qv::ucsAt(B[3]),
         qv::word("_l"),      qv::ucsAt(C[3]), qv::ucsAt(A[3]), qv::word("_w"),  qv::real(2 * R),
         qv::word(""),        qv::word("_a"),  qv::word("_ce"), qv::ucsAt(G),    qv::ucsAt(B[0]),
         qv::word("")},
        qv::Snaps::kOff);
    paintLastEntity(r.pen, true);
  } else {
    Line(C[0], C[2], r.pen);
    Line(C[1], C[3], r.pen);
    Circle(G, R, r.pen);
  }
  return C[2];
}

void levelText(const ElevationRun& r, const Point3d& C3, int& level) {
  using namespace draw;
  if (askInt("\n층고 : EL. <%d>: ", level) != host::RTNORM) return;
  const std::string text = Format("EL. %d", level);
  const int n = static_cast<int>(text.size());
  const double h = static_cast<double>(r.h);
  if (r.type == 0) {
    Text(r.style, text, qv::polar(C3, 0, static_cast<double>(r.h / 2)), h, 8, r.textPen);
    return;
  }
  Line(C3, qv::polar(C3, 0, (n + 2) * h), r.pen);
  Text(r.style, text,
       qv::polar(qv::polar(C3, 0, static_cast<double>((n + 2) * r.h / 2)), Deg(90), h), h, 9,
       r.textPen);
}

}  // namespace

void DrawElevationSymbols(const ElevationSymbolSettings& s) {
  using namespace draw;
  const int scale = drawingScale();
  if (scale == 0) return;
  ensureLayers({{"C19", &s.symbol}, {"C17", &s.textLayer}});
  const ElevationRun r{s.type,
                       s.fill != 0,
                       static_cast<long long>(s.text.GetSize()) * scale,
                       static_cast<long long>(s.diameter) * scale,
                       s.text.GetStyle(),
                       s.symbol,
                       s.textLayer};
  int level = 0;
  for (;;) {
    qv::setSysInt("OSMODE", 0);
    Point3d G;
    const int rc = askPoint(nullptr, "\n기준점: ", G);
    if (rc == host::RTNONE || rc == host::RTCAN || rc == host::RTERROR) return;
    if (rc != host::RTNORM) continue;
    if (r.type == 3) {
      groundLine(r, G, level);
      continue;
    }
    if (r.type == 2 && !Leader(r, G)) continue;
    levelText(r, circleMark(r, G), level);
  }
}

}  // namespace qv::symbols
