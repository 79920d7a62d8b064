// The Detail drawing of the ten window types: steel and wood frame sections with their rails,
// aluminium, deep and wood sashes with stiles and glass, fixed sections and glazing, and the
// centre marks; and DrawWindowByType, which sets up the frame and picks the style.
#include <vector>

#include "host/base/status.h"
#include "openings/opening_layers.h"
#include "openings/window/window_pen.h"
#include "openings/window/window_routines.h"
#include "openings/window/window_settings.h"
#include "runtime/layer_setup.h"
#include "rxGeometry.h"

namespace qv::openings {

using host::geom::Point3d;

namespace {

// One window's Detail drawing. The steel and wood flags are the drawing's own copies: the
// double and sliding types set them while drawing and the next window is cut with the user's.
class DetailWindow {
 public:
  DetailWindow(const WindowPen& pen, double w)
      : pen_(pen),
        d_(windowDrawState()),
        T(windowPlacement().WallThickness),
        W(w),
        W2(windowDrawState().OpeningWidthReal),
        S(windowDrawState().SteelFrameWidthReal),
        Wd(windowDrawState().WoodFrameWidthReal),
        O(windowDrawState().FrameOffsetReal),
        positioned(windowModule.current() && windowModule.current()->position == 1),
        fs(windowDrawState().SteelFrameOff),
        fw(windowDrawState().WoodFrameOff) {}

  void Draw(int type);

 private:
  using Points = std::vector<WindowPoint>;

  double steelDepth() const {
    if (fs == 1) return T;
    if (positioned) return fw == 1 ? O + Wd + S : O + S;
    return fw == 1 ? (T + Wd + S) / 2 : (T + S) / 2;
  }
  double woodDepth() const {
    if (fw == 1) return T;
    if (positioned) return O + Wd;
    return fs == 1 ? (T + Wd - S) / 2 : (T + Wd) / 2;
  }
  double steelBand() const { return fs == 1 ? T : S; }
  double woodBand() const { return fw == 1 ? T : Wd; }
  // The base depth of the sashes of a frame band.
  double sashDepth(double band) const { return positioned ? O + band / 2 + 3 : T / 2 + 3; }

  void centreMark(double s) const {
    const double c = (!positioned || fs == 1) ? T / 2 : fw == 1 ? O + (Wd + S) / 2 : O + S / 2;
    pen_.Color(d_.WindowColor);
    pen_.Line({s, c - (T / 2 + 100)}, {s, c + T / 2 + 100});
  }

  Points steelStart(int type) {
    const double ds = steelDepth(), h = steelBand() / 2, full = steelBand();
    const double a = type == 7 ? 40 : 20, b = type == 7 ? 20 : 40;
    const Points p{{0, ds - 25}, {0, ds},        {a, ds},        {a, ds - h},
                   {b, ds - h},  {b, ds - full}, {0, ds - full}, {0, ds - full + 25}};
    pen_.Color(d_.SillColor);
    if (type == 1 || type == 3) pen_.Run(p[2], W - 60);
    if ((type == 4 || type == 6 || type == 7 || type == 8) && !d_.RailsDrawn) {
      pen_.Run(p[5], W - 60);
      pen_.Run(p[2], type == 7 ? W - 80 : W - 40);
      d_.RailsDrawn = true;
    }
    pen_.Color(d_.FrameColor);
    pen_.Polyline(p, false);
    return p;
  }

  Points steelEnd(int type) {
    const double ds = steelDepth(), h = steelBand() / 2, full = steelBand();
    const Points p{
        {W, ds - 25},        {W, ds},        {W - 40, ds},       {W - 40, ds - h}, {W - 20, ds - h},
        {W - 20, ds - full}, {W, ds - full}, {W, ds - full + 25}};
    pen_.Color(d_.SillColor);
    if (type == 1) pen_.Run({W - 20, ds - full}, -(W - 60));
    if (type == 8) {
      pen_.Run({W - 40, ds}, -(W - 80));
      pen_.Run({W - 20, ds - full}, -(W - 40));
    }
    pen_.Color(d_.FrameColor);
    pen_.Polyline(p, false);
    return p;
  }

  Points woodStart(int type) {
    const double dw = woodDepth(), h = woodBand() / 2, full = woodBand();
    const Points p{{0, dw},      {45, dw},     {45, dw - h + 41}, {25, dw - h + 41},
                   {25, dw - h}, {45, dw - h}, {45, dw - full},   {0, dw - full}};
    pen_.Color(d_.SillColor);
    if (type == 2 || type == 3) pen_.Run({45, dw}, W - 90);
    if ((type == 5 || type == 6) && !d_.RailsDrawn) {
      pen_.Run({45, dw}, W - 90);
      pen_.Run({45, dw - full}, W - 90);
      d_.RailsDrawn = true;
    }
    pen_.Color(d_.FrameColor);
    pen_.Polyline(p, true);
    return p;
  }

  void woodEnd() {
    const double dw = woodDepth(), h = woodBand() / 2, full = woodBand();
    pen_.Color(d_.SillColor);
    pen_.Run({W - 45, dw - full}, -(W - 90));
    pen_.Color(d_.FrameColor);
    pen_.Polyline({{W, dw},
                   {W - 45, dw},
                   {W - 45, dw - h},
                   {W - 25, dw - h},
                   {W - 25, dw - h - 41},
                   {W - 45, dw - h - 41},
                   {W - 45, dw - full},
                   {W, dw - full}},
                  true);
  }

  // The section of one jamb turned onto the other about the middle of the window.
  void Mirror(const Points& p, bool closed) const {
    Points m;
    for (const WindowPoint& q : p)
      m.push_back({W - q.s, q.t});
    pen_.Color(d_.FrameColor);
    pen_.Polyline(m, closed);
  }

  void aluminiumSash(double s0, double t0, double length) const {
    pen_.Color(d_.WindowColor);
    pen_.Box(s0, s0 + 40, t0, t0 + 30);
    pen_.Box(s0 + length - 40, s0 + length, t0, t0 + 30);
    pen_.Line({s0 + 40, t0}, {s0 + length - 40, t0});
    pen_.Line({s0 + 40, t0 + 30}, {s0 + length, t0 + 30});
    pen_.Line({s0 + 40, t0 + 11}, {s0 + length - 40, t0 + 11});
    pen_.Line({s0 + 40, t0 + 19}, {s0 + length - 40, t0 + 19});
  }

  void deepSash(double s0, double t0, double m) const {
    const double deep = S / 2 - 3, glass = (S / 2 - 11) / 2;
    pen_.Color(d_.WindowColor);
    pen_.Box(s0, s0 + 40, t0, t0 + deep);
    pen_.Box(s0 + m, s0 + m + 40, t0, t0 + deep);
    pen_.Line({s0 + 40, t0}, {s0 + m, t0});
    pen_.Line({s0 + 40, t0 + deep}, {s0 + m, t0 + deep});
    pen_.Line({s0 + 40, t0 + deep - glass}, {s0 + m, t0 + deep - glass});
    pen_.Line({s0 + 40, t0 + deep - glass - 11}, {s0 + m, t0 + deep - glass - 11});
  }

  void woodSash(double s0, double t0, double length) const {
    pen_.Color(d_.WindowColor);
    pen_.Box(s0, s0 + 80, t0, t0 + 35);
    pen_.Box(s0 + length - 80, s0 + length, t0, t0 + 35);
    pen_.Line({s0 + 80, t0}, {s0 + length - 80, t0});
    pen_.Line({s0 + 80, t0 + 35}, {s0 + length - 80, t0 + 35});
    pen_.Line({s0 + 80, t0 + 18}, {s0 + length - 80, t0 + 18});
  }

  Points fixedSection(int side) const {
    const double c = positioned ? O + S / 2 : T / 2, hi = c + S / 2, lo = c - S / 2;
    const double e = side == 0 ? W : 0, in = side == 0 ? W - 40 : 40;
    const Points p{{e, hi - 25}, {e, hi}, {in, hi}, {in, lo}, {e, lo}, {e, lo + 25}};
    pen_.Color(d_.FrameColor);
    pen_.Polyline(p, false);
    if (side == 1) {
      pen_.Run({40, hi}, W2 - 60);
      pen_.Run({40, lo}, W2 - 60);
    }
    return p;
  }

  void fixedGlazing(int panes) const {
    const double e = (positioned ? O + S / 2 : T / 2) + 6;
    const double front = e + S / 2 - 6, back = e - 12 - (S / 2 - 6);
    const double p = (W - 40) / panes;
    pen_.Color(d_.WindowColor);
    for (int k = 0; k < panes; ++k) {
      const double s0 = 40 + k * p;
      pen_.Run({s0, e}, p - 40);
      pen_.Run({s0, e - 12}, p - 40);
      if (k > 0) pen_.Box(s0 - 40, s0, back, front);
    }
    pen_.Run({40, front}, W - 80);
    pen_.Run({40, back}, W - 80);
  }

  void fourAluminium(double base) const {
    const double w1 = W / 2 + 30, len = w1 / 2 - 10;
    aluminiumSash(30, base, len);
    aluminiumSash(w1 / 2 - 20, base - 36, len);
    aluminiumSash(w1 - 30, base - 36, len);
    aluminiumSash(3 * w1 / 2 - 80, base, len);
  }

  void fourWood(double base) const {
    const double w1 = W / 2 + 35, len = w1 / 2 + 5;
    woodSash(35, base, len);
    woodSash(w1 / 2 - 40, base - 41, len);
    woodSash(w1 - 35, base - 41, len);
    woodSash(3 * w1 / 2 - 110, base, len);
  }

  const WindowPen& pen_;
  WindowDrawState& d_;
  const double T, W, W2, S, Wd, O;
  const bool positioned;
  int fs, fw;
};

void DetailWindow::Draw(int type) {
  const double f = d_.SlideSize1, s1 = d_.SlideSize1, s2 = d_.SlideSize2;
  // The sashes of a double window stand on their own frame's half of the band.
  const double woodBase = positioned ? O + Wd / 2 + 3 : (T - S) / 2 + 3;
  const double steelBase = positioned ? O + Wd + S / 2 + 3 : (T + Wd) / 2 + 3;
  switch (type) {
    case 1:
      steelStart(1);
      steelEnd(1);
      aluminiumSash(30, sashDepth(S), W / 2 - 10);
      aluminiumSash(W / 2 - 20, sashDepth(S) - 36, W / 2 - 10);
      centreMark(W / 2);
      break;
    case 2:
      woodStart(2);
      woodEnd();
      woodSash(35, sashDepth(Wd), W / 2 + 5);
      woodSash(W / 2 - 40, sashDepth(Wd) - 41, W / 2 + 5);
      centreMark(W / 2);
      break;
    case 3:
      fs = 1, fw = 0;
      woodStart(3);
      woodEnd();
      fs = 0, fw = 1;
      steelStart(3);
      steelEnd(3);
      woodSash(35, woodBase, W / 2 + 5);
      woodSash(W / 2 - 40, woodBase - 41, W / 2 + 5);
      aluminiumSash(30, steelBase, W / 2 - 10);
      aluminiumSash(W / 2 - 20, steelBase - 36, W / 2 - 10);
      centreMark(W / 2);
      break;
    case 4: {
      Mirror(steelStart(4), false);
      fourAluminium(sashDepth(S));
      const double w1 = W / 2 + 30;
      centreMark(w1 / 2);
      centreMark(W / 2);
      centreMark(3 * (W - 20) / 4);
      break;
    }
    case 5: {
      Mirror(woodStart(5), true);
      fourWood(sashDepth(Wd));
      const double w1 = W / 2 + 35;
      centreMark(w1 / 2);
      centreMark(W - w1 / 2);
      centreMark(W / 2);
      break;
    }
    case 6: {
      fs = 1, fw = 0;
      Mirror(woodStart(6), true);
      d_.RailsDrawn = false;
      fs = 0, fw = 1;
      Mirror(steelStart(6), false);
      fourWood(woodBase);
      fourAluminium(steelBase);
      const double w1 = W / 2 + 30;
      centreMark(w1 / 2);
      centreMark(W - w1 / 2);
      centreMark(W / 2);
      break;
    }
    case 7:
      fs = 0;
      if (d_.SideType == 1) {
        steelEnd(7);
        fixedSection(1);
        deepSash(40, sashDepth(S), W - f - 60);
        aluminiumSash(W - f - 20, sashDepth(S) - 36, f - 10);
        centreMark(W - f);
      } else {
        steelStart(7);
        fixedSection(0);
        aluminiumSash(30, sashDepth(S) - 36, f - 10);
        deepSash(f - 20, sashDepth(S), W - f - 60);
        centreMark(f);
      }
      break;
    case 8:
      fs = fw = 0;
      Mirror(steelEnd(8), false);
      aluminiumSash(30, sashDepth(S) - 36, s1 - 10);
      deepSash(s1 - 20, sashDepth(S), W - s1 - s2);
      aluminiumSash(W - s2 - 20, sashDepth(S) - 36, s2 - 10);
      centreMark(s1);
      centreMark(W - s2);
      break;
    case 9:
      Mirror(fixedSection(0), false);
      fixedGlazing(1);
      break;
    case 10: {
      // Panes of the size divided by the first slide size (whole panes, at least one).
      const int size = windowModule.current() ? windowModule.current()->size : 0;
      const int panes = d_.SlideSize1 > 0 ? size / d_.SlideSize1 : 1;
      Mirror(fixedSection(0), false);
      fixedGlazing(panes > 0 ? panes : 1);
      break;
    }
    default:
      break;
  }
}

}  // namespace

void drawWindowDetail(int type) {
  const WindowPlacement& f = windowPlacement();
  const WindowDrawState& d = windowDrawState();
  const double w = d.OpeningWidthReal - 2 * (d.GapReal > 0 ? d.GapReal : 0);
  WindowPen pen(f.NearCorner, f.AlongAngle, f.SwingAngle, false);
  DetailWindow(pen, w).Draw(type);
}

int DrawWindowByType() {
  WindowPlacement& f = windowPlacement();
  WindowDrawState& d = windowDrawState();
  const WindowSettings* s = windowModule.current();
  const double g = s ? s->gap : d.GapReal;
  Point3d corner;
  rxPolar(f.NearCorner, f.AlongAngle, g > 0 ? g : 0, corner);
  f.NearCorner = corner;
  const int method = s ? s->method : 3;
  if ((method == 1 || method == 2) && f.faces.count >= 2) DrawWindowAtWall();
  // The pieces go on the window layer whatever layer the cut left current.
  if (d.LayerName.empty())
    openingSetLayer("C07", &d.LayerName);
  else
    MakeLayerCurrent(d.LayerName.c_str());
  if (d.TypeNumber >= 1 && d.TypeNumber <= kWindowTypes) {
    if (d.StyleNumber == 1) {
      drawWindowDetail(d.TypeNumber);
    } else if (d.StyleNumber == 2) {
      if (method == 1 || method == 2) f.AlongAngle = rxAngle(f.FarPoint, f.PickPoint) + kRxHalfPi;
      drawWindowSimple(d.TypeNumber);
    }
  }
  d.RailsDrawn = false;
  return host::RTNORM;
}

}  // namespace qv::openings
