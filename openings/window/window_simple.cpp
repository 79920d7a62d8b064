// The Simple drawing of the ten window types: single lines along the wall at offsets from its
// centre over the whole opening, and marks across the wall.
#include "openings/window/window_pen.h"
#include "openings/window/window_routines.h"
#include "openings/window/window_settings.h"
#include "runtime/command_environment.h"

namespace qv::openings {

namespace {

// Lines at offsets k from the wall centre (toward the near face for positive k) and marks
// through the centre, from the far face's point.
class SimpleWindow {
 public:
  SimpleWindow(const WindowPen& pen, double thickness) : pen_(pen), half_(thickness / 2) {}

  void leaf(double k, double s0, double s1) const { pen_.Line({s0, half_ + k}, {s1, half_ + k}); }
  void Mark(double s) const { pen_.Line({s, half_ - 400}, {s, half_ + 400}); }
  void tick(double s) const { pen_.Line({s, half_ + 100}, {s, half_ - 100}); }

 private:
  const WindowPen& pen_;
  double half_;
};

}  // namespace

void drawWindowSimple(int type) {
  const WindowPlacement& f = windowPlacement();
  const WindowDrawState& d = windowDrawState();
  const WindowPen pen(f.FarPoint, f.AlongAngle, f.SwingAngle, true);
  const SimpleWindow w(pen, f.WallThickness);
  const double w2 = d.OpeningWidthReal, half = w2 / 2, quarter = w2 / 4;
  const double F = d.SlideSize1, s1 = d.SlideSize1, s2 = d.SlideSize2;
  pen.Color(d.WindowColor);
  switch (type) {
    case 1:
    case 2:
      w.leaf(-30, 0, half + 50);
      w.leaf(30, half - 50, w2);
      {
        // The centre mark of the Detail drawing: across the frame band's middle, 100 beyond
        // each face.
        const WindowSettings* s = windowModule.current();
        const double t = f.WallThickness;
        double c = t / 2;
        if (s && s->position == 1 && d.SteelFrameOff != 1)
          c = d.FrameOffsetReal + (d.WoodFrameOff == 1
                                       ? (d.WoodFrameWidthReal + d.SteelFrameWidthReal) / 2
                                       : d.SteelFrameWidthReal / 2);
        pen.Line({half, t - c - (t / 2 + 100)}, {half, t - c + t / 2 + 100});
      }
      SetCurrentColor(256);
      break;
    case 3:
      w.leaf(65, half - 50, w2);
      w.leaf(-25, half - 50, w2);
      w.leaf(25, 0, half + 50);
      w.leaf(-65, 0, half + 50);
      w.Mark(half);
      break;
    case 4:
    case 5:
      w.leaf(-20, 0, quarter + 50);
      w.leaf(-20, 3 * quarter - 50, w2);
      w.leaf(20, quarter - 50, 3 * quarter + 50);
      w.Mark(half);
      w.Mark(quarter);
      w.Mark(3 * quarter);
      break;
    case 6:
      w.leaf(25, 0, quarter + 50);
      w.leaf(-65, 0, quarter + 50);
      w.leaf(25, 3 * quarter - 50, w2);
      w.leaf(-65, 3 * quarter - 50, w2);
      w.leaf(65, quarter - 50, 3 * quarter + 50);
      w.leaf(-25, quarter - 50, 3 * quarter + 50);
      w.Mark(half);
      w.Mark(quarter);
      w.Mark(3 * quarter);
      break;
    case 7:
      if (d.SideType == 1) {
        w.leaf(30, w2 - F - 50, w2);
        w.leaf(-30, 0, w2 - F + 50);
        w.Mark(w2 - F);
      } else {
        w.leaf(30, 0, F + 50);
        w.leaf(-30, F - 50, w2);
        w.Mark(F);
      }
      break;
    case 8:
      w.leaf(20, 0, s1 + 50);
      w.leaf(20, w2 - s2 - 50, w2);
      w.leaf(-20, s1 - 50, w2 - s2 + 50);
      w.Mark(s1);
      w.Mark(w2 - s2);
      break;
    case 9:
      w.leaf(0, 0, w2);
      break;
    case 10: {
      w.leaf(0, 0, w2);
      const int size = windowModule.current() ? windowModule.current()->size : 0;
      const int panes = d.SlideSize1 > 0 ? size / d.SlideSize1 : 1;
      for (int k = 1; k < panes; ++k)
        w.tick(k * w2 / panes);
      break;
    }
    default:
      break;
  }
}

}  // namespace qv::openings
