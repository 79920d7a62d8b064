#include "dimensions/grid_bubbles.h"

#include <cmath>

#include "dimensions/bubble_shapes.h"
#include "dimensions/dimension_helpers.h"
#include "dimensions/dimension_makers.h"
#include "runtime/entity_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"

namespace qv::dim {

namespace {

using host::geom::Vector3d;

// The directions of a side in the grid's frame (current UCS).
struct SideFrame {
  Vector3d e;  // outward
  Vector3d w;  // the way the side's lines follow each other
};

SideFrame sideFrame(double a, int side) {
  const Vector3d u(std::cos(a), std::sin(a), 0), v(-std::sin(a), std::cos(a), 0);
  switch (side) {
    case kTop:
      return {v, u};
    case kLeft:
      return {-u, v};
    case kRight:
      return {u, v};
    default:
      return {-v, u};
  }
}

const Point3d& outer(const GridRun& run, int side, int j) {
  return run.tables[std::size_t(side)].entries[std::size_t(j)].outer;
}

}  // namespace

std::string letterLabel(int n) {
  std::string out;
  for (; n > 0; n = (n - 1) / 26)
    out.insert(out.begin(), char('A' + (n - 1) % 26));
  return out;
}

std::string GridLabel::Text() const {
  return letters ? letterLabel(number) : prefix + std::to_string(number);
}

GridLabel firstGridLabel(int index, int side, int count) {
  static constexpr int kDefaults[kSideCount] = {0, 4, 6, 2};
  if (index < 0 || index > 7) index = kDefaults[side];
  static constexpr const char* kPrefixes[4] = {"X", "Y", "", ""};
  const bool down = index % 2 == 1;
  GridLabel label;
  label.prefix = kPrefixes[index / 2];
  label.letters = index >= 6;
  label.number = down ? count + 1 : 1;
  label.step = down ? -1 : 1;
  return label;
}

void DrawGridDimensions(GridRun& run, int side) {
  MakeLayerCurrentStr(run.dimLayer);
  setSysString("CELTYPE", "CONTINUOUS");
  const int count = run.tables[std::size_t(side)].count;
  if (count < 1) return;
  const double scale = sysReal("DIMSCALE");
  const double offset = (run.setup.Assist + sysReal("DIMEXO")) * scale;
  const double dli = sysReal("DIMDLI") * scale;
  const Vector3d e = sideFrame(run.angle, side).e;
  const Point3d q0 = outer(run, side, 0) + e * offset;
  const double t = lineAngle(outer(run, side, 0), outer(run, side, 1));
  for (int j = 1; j <= count; ++j)
    keepInGridRun(makeRotatedInUcs(outer(run, side, j - 1), outer(run, side, j), q0, t));
  const Point3d q1 = outer(run, side, count) + e * (offset + dli);
  keepInGridRun(makeRotatedInUcs(outer(run, side, 0), outer(run, side, count), q1,
                                 lineAngle(outer(run, side, 0), outer(run, side, count))));
}

void DrawGridBubbles(GridRun& run, int side) {
  const int count = run.tables[std::size_t(side)].count;
  const double scale = sysReal("DIMSCALE");
  const double offset =
      (run.setup.Gab + run.setup.Assist + sysReal("DIMEXO") + sysReal("DIMDLI")) * scale;
  const double len = run.setup.SymLen * scale;
  const double r = run.setup.SymDia * scale * 0.5;
  const double height = run.setup.SymTxtHeight * scale;
  const double rotation = RadiansToDegrees(run.angle) + run.settings.Ang[std::size_t(side)];
  const auto [e, w] = sideFrame(run.angle, side);
  GridLabel label = firstGridLabel(run.settings.Index[std::size_t(side)], side, count);
  Point3d last;
  int stage = 5;
  for (int j = 0; j <= count; ++j) {
    useLayerAndColor(run.layers.SymLayer, run.layers.SymColor);
    const Point3d a = outer(run, side, j) + e * offset;
    Point3d b = a + e * len;
    Point3d c = b + e * r;
    if (j == 0) {
      keepInGridRun(appendLeader({a, b}));
    } else {
      const double g = last.distanceTo(c);
      // Ahead: this bubble lies further along the side than the last one.
      const bool ahead = (c - last).dot(w) > 0;
      if (ahead && g >= 2.5 * r) {
        keepInGridRun(appendLeader({a, b}));
        stage = 5;
      } else {
        --stage;
        const Point3d k1 = a + e * (stage * len * 0.2);
        const Point3d k2 = k1 + w * (ahead ? 2.5 * r - g : g + 2.5 * r);
        b = k2 + e * ((5 - stage) * len * 0.2);
        c = b + e * r;
        keepInGridRun(appendLeader({a, k1, k2, b}));
      }
    }
    last = c;
    keepInGridRun(appendBubbleCircle(c, r));
    useLayerAndColor(run.layers.TxtLayer, run.layers.TxtColor);
    keepInGridRun(appendBubbleLabel(label.Text(), c, height, rotation, run.setup.SymTxtStyle));
    label.Next();
  }
}

}  // namespace qv::dim
