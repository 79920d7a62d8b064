// Outlines for the area tools' tests: closed polylines drawn through the fixture's turn and
// offset, and the area list read back as one line per row.
#pragma once

#include <string>
#include <vector>

#include "area/tests/area_fixture.h"
#include "host/geom/point.h"

namespace areatest {

struct OutlineVertex {
  double x, y;
  double bulge = 0;
};

// A LINE on the division-line layer.
inline qvtest::Seg areaLine(double x1, double y1, double x2, double y2) {
  return {"AREALINE", {x1, y1, 0}, {x2, y2, 0}};
}

class OutlineTest : public AreaTest {
 protected:
  // Default settings, LTSCALE 100 (drawn sizes 250), empty lists.
  void SetUp() override;
  // A closed LWPOLYLINE through the local points, turned and moved as the fixture says.
  host::db::ObjectId outline(const std::vector<OutlineVertex>& vertices);
  // Measures the outline as the pointing command does.
  int measure(host::db::ObjectId boundary, int sign = 1);
  // "number|formula|area" per row, the area with six decimals.
  std::vector<std::string> rows();
  // The number texts' places, back in local coordinates.
  std::vector<host::geom::Point3d> labels();
  // Local coordinates of a world point (the fixture's turn and offset undone).
  host::geom::Point3d local(const host::geom::Point3d& world) const;
};

}  // namespace areatest
