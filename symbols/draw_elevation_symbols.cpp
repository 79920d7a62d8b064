// The elevation symbol loop: level marks (a circle with a cross, two quadrants filled or not,
// beside, on or at the end of a leader) with their EL. text, or a ground-line triangle with its
// GL. text, mark after mark until Enter.
#include "rxGeometry.h"
#include "rxHostCalls.h"
#include "rxSysVarStack.h"
#include "symbols/symbol_drawing.h"
#include "symbols/symbol_routines.h"

using host::geom::Point3d;
using namespace sym;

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
void GroundLine(const ElevationRun& r, const Point3d& G, int& level) {
  const double h = static_cast<double>(r.h);
  const Point3d P1 = Polar(G, Deg(60), h), P2 = Polar(G, Deg(120), h), P3 = Polar(G, Deg(180), h);
  Line(G, P1, r.pen);
  Line(P1, P2, r.pen);
  Line(P2, G, r.pen);
  if (AskInt("\n지반선 : GL. <%d>: ", level) != host::RTNORM) return;
  const std::string text = Format("GL. %d", level);
  const int n = static_cast<int>(text.size());
  const Point3d P4 = Polar(G, 0, (n + 1) * h);
  const Point3d P5 = Polar(Polar(G, 0, static_cast<double>((n + 1) * r.h / 2)), Deg(90), h);
  Line(P3, P4, r.pen);
  Text(r.style, text, P5, h, 9, r.textPen);
}

// The leader of type 2 from the level point G to E, with its arrowhead at G; false when the
// mark is given up (no point, or a leader shorter than 4R).
bool Leader(const ElevationRun& r, Point3d& G) {
  rxSetVarInt("ORTHOMODE", 1);
  const double h = static_cast<double>(r.h);
  const Point3d Q = Polar(G, Deg(90), h);
  const double half = rxRoundTo(static_cast<double>(r.h / 2), 4);
  const Point3d PL = Polar(Q, Deg(180), half), PR = Polar(Q, 0, half);
  Point3d E;
  if (AskPoint(&G, "\n거리: ", E) != host::RTNORM) return false;
  if (G.distanceTo(E) < 4.0 * static_cast<double>(r.R)) {
    rxPrint("\n<*ERROR*> 거리가 너무 작습니다.");
    return false;
  }
  if (r.fill)
    Command({Word("_.pline"), At(G), Word("_w"), Word("0.0"), Num(rxRoundTo(h, 4)), At(Q),
             Word("_w"), Word("0.0"), Word("0.0"), At(E), Word("")});
  else
    Command({Word("_.pline"), At(Q), Word("_w"), Word("0.0"), Word("0.0"), At(PL), At(G), At(PR),
             At(Q), At(E), Word("_c")});
  PaintLastEntity(r.pen, true);
  G = E;
  return true;
}

// The circle mark at G; C3, the right end of the cross, is where the text side starts.
Point3d CircleMark(const ElevationRun& r, const Point3d& G) {
  const double R = static_cast<double>(r.R);
  Point3d A[4], B[4], C[4];
  const double directions[4] = {180, 270, 0, 90};
  for (int i = 0; i < 4; ++i) {
    A[i] = Polar(G, Deg(directions[i]), R / 2);
    B[i] = Polar(G, Deg(directions[i]), R);
    C[i] = Polar(G, Deg(directions[i]), 2 * R);
  }
  if (r.fill) {
    Command({Word("_.pline"), At(C[0]),    Word("_w"), Word("0.0"), Word(""),   At(B[0]),
             Word("_a"),      Word("_ce"), At(G),      At(B[1]),    Word("_l"), At(C[1]),
             At(A[1]),        Word("_w"),  Num(2 * R), Word(""),    Word("_a"), Word("_ce"),
             At(G),           At(A[2]),    Word("_w"), Word("0.0"), Word(""),   Word("_l"),
             At(C[2]),        At(B[2]),    Word("_a"), Word("_ce"), At(G),      At(B[3]),
             Word("_l"),      At(C[3]),    At(A[3]),   Word("_w"),  Num(2 * R), Word(""),
             Word("_a"),      Word("_ce"), At(G),      At(B[0]),    Word("")});
    PaintLastEntity(r.pen, true);
  } else {
    Line(C[0], C[2], r.pen);
    Line(C[1], C[3], r.pen);
    Circle(G, R, r.pen);
  }
  return C[2];
}

void LevelText(const ElevationRun& r, const Point3d& C3, int& level) {
  if (AskInt("\n층고 : EL. <%d>: ", level) != host::RTNORM) return;
  const std::string text = Format("EL. %d", level);
  const int n = static_cast<int>(text.size());
  const double h = static_cast<double>(r.h);
  if (r.type == 0) {
    Text(r.style, text, Polar(C3, 0, static_cast<double>(r.h / 2)), h, 8, r.textPen);
    return;
  }
  Line(C3, Polar(C3, 0, (n + 2) * h), r.pen);
  Text(r.style, text, Polar(Polar(C3, 0, static_cast<double>((n + 2) * r.h / 2)), Deg(90), h), h, 9,
       r.textPen);
}

}  // namespace

void DrawElevationSymbols(const ElevationSymbolSettings& s) {
  const int scale = DrawingScale();
  if (scale == 0) return;
  EnsureLayers({{"C19", &s.symbol}, {"C17", &s.textLayer}});
  const ElevationRun r{s.type,
                       s.fill != 0,
                       static_cast<long long>(s.text.GetSize()) * scale,
                       static_cast<long long>(s.diameter) * scale,
                       s.text.GetStyle(),
                       s.symbol,
                       s.textLayer};
  int level = 0;
  for (;;) {
    rxSetVarInt("OSMODE", 0);
    Point3d G;
    const int rc = AskPoint(nullptr, "\n기준점: ", G);
    if (rc == host::RTNONE || rc == host::RTCAN || rc == host::RTERROR) return;
    if (rc != host::RTNORM) continue;
    if (r.type == 3) {
      GroundLine(r, G, level);
      continue;
    }
    if (r.type == 2 && !Leader(r, G)) continue;
    LevelText(r, CircleMark(r, G), level);
  }
}
