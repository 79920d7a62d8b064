// The grid of centre lines: each side's line ends worked out from the base point and angle, and
// the lines each drawing type draws from them.
#pragma once

#include <array>
#include <functional>

#include "dimensions/centre_line_settings.h"
#include "dimensions/grid_spacing.h"

namespace qv::dim {

using host::geom::Point3d;

using GridTables = std::array<GridSideTable, kSideCount>;

// What ComputeGridPoints needs besides the spacings in the tables.
struct GridFrame {
  Point3d base;                             // p, the lower-left crossing (current UCS)
  double angle = 0;                         // a, radians
  double ext = 0;                           // CENEXT x DIMSCALE
  std::array<int, kSideCount> on{};         // the sides drawn
  std::array<double, kSideCount> totals{};  // the spacing strings' totals
};

// Fills `outer`, `far` and `stub` of every line of the four sides. The height V is the left
// total unless the left side is off or the right total is larger; the width H likewise from the
// top and bottom totals.
void ComputeGridPoints(GridTables& tables, const GridFrame& frame);

// Top line j whose outer end is the far end of a bottom line, or right line j whose outer end
// is the far end of a left line: the bottom (left) side draws it. Ends match within half a unit.
bool IsDuplicateGridLine(const GridTables& tables, int side, int j);

// Receives each line to draw, from its first end to its second.
using GridLineSink = std::function<void(const Point3d&, const Point3d&)>;
// The sides that are on, in the order top, left, right, bottom, line 0 to count: office type
// every line across the grid, housing type the first and last across and stubs between. Top and
// right lines another side draws are left out.
void DrawGridLinesOffice(const GridTables& tables, const std::array<int, kSideCount>& on,
                         const GridLineSink& line);
void DrawGridLinesHousing(const GridTables& tables, const std::array<int, kSideCount>& on,
                          const GridLineSink& line);

}  // namespace qv::dim
