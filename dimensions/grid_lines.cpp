#include "dimensions/grid_lines.h"

#include <cmath>

namespace qv::dim {

namespace {

using host::geom::Vector3d;

constexpr double kSamePoint = 0.5;

bool samePoint(const Point3d& a, const Point3d& b) {
  return std::abs(a.x - b.x) <= kSamePoint && std::abs(a.y - b.y) <= kSamePoint &&
         std::abs(a.z - b.z) <= kSamePoint;
}

// A top line drawn by the bottom side, or a right line by the left side.
bool drawnByOtherSide(const GridTables& tables, const std::array<int, kSideCount>& on, int side,
                      int j) {
  if (side == kTop) return on[kBottom] && IsDuplicateGridLine(tables, kTop, j);
  if (side == kRight) return on[kLeft] && IsDuplicateGridLine(tables, kRight, j);
  return false;
}

void drawGridLines(const GridTables& tables, const std::array<int, kSideCount>& on, bool housing,
                   const GridLineSink& line) {
  for (int side : {kTop, kLeft, kRight, kBottom}) {
    if (!on[side]) continue;
    const GridSideTable& t = tables[side];
    for (int j = 0; j <= t.count; ++j) {
      if (drawnByOtherSide(tables, on, side, j)) continue;
      const GridLineEntry& e = t.entries[std::size_t(j)];
      const bool across = !housing || j == 0 || j == t.count;
      line(e.outer, across ? e.far : e.stub);
    }
  }
}

}  // namespace

void ComputeGridPoints(GridTables& tables, const GridFrame& f) {
  const Vector3d u(std::cos(f.angle), std::sin(f.angle), 0);
  const Vector3d v(-std::sin(f.angle), std::cos(f.angle), 0);
  const auto& on = f.on;
  const auto& total = f.totals;
  const double V =
      on[kLeft] && (!on[kRight] || total[kRight] <= total[kLeft]) ? total[kLeft] : total[kRight];
  const double H =
      on[kTop] && (!on[kBottom] || total[kTop] >= total[kBottom]) ? total[kTop] : total[kBottom];
  const double ext = f.ext;
  const Point3d& p = f.base;
  for (int side = 0; side < kSideCount; ++side) {
    GridSideTable& t = tables[side];
    double c = 0;
    for (int j = 0; j <= t.count; ++j) {
      GridLineEntry& e = t.entries[std::size_t(j)];
      switch (side) {
        case kTop:
          e.outer = p + u * c + v * (V + ext);
          e.far = e.outer - v * (2 * ext + V);
          e.stub = e.outer - v * (V / 4 + ext);
          break;
        case kLeft:
          e.outer = p - u * ext + v * c;
          e.far = e.outer + u * (2 * ext + H);
          e.stub = e.outer + u * (H / 4 + ext);
          break;
        case kRight:
          e.outer = p + u * (H + ext) + v * c;
          e.far = e.outer - u * (2 * ext + H);
          e.stub = e.outer - u * (H / 4 + ext);
          break;
        default:
          e.outer = p - v * ext + u * c;
          e.far = e.outer + v * (2 * ext + V);
          e.stub = e.outer + v * (V / 4 + ext);
          break;
      }
      if (j < t.count) c += e.spacing;
    }
  }
}

bool IsDuplicateGridLine(const GridTables& tables, int side, int j) {
  if (side != kTop && side != kRight) return false;
  const GridSideTable& other = tables[side == kTop ? kBottom : kLeft];
  const Point3d& outer = tables[side].entries[std::size_t(j)].outer;
  for (int k = 0; k <= other.count; ++k)
    if (samePoint(outer, other.entries[std::size_t(k)].far)) return true;
  return false;
}

void DrawGridLinesOffice(const GridTables& tables, const std::array<int, kSideCount>& on,
                         const GridLineSink& line) {
  drawGridLines(tables, on, false, line);
}

void DrawGridLinesHousing(const GridTables& tables, const std::array<int, kSideCount>& on,
                          const GridLineSink& line) {
  drawGridLines(tables, on, true, line);
}

}  // namespace qv::dim
