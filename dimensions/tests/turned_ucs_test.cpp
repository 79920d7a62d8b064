// The dimension tools in a turned UCS and at site coordinates: level and upright must be those
// of the UCS, windows square to it, and the drawing the one the world run leaves, turned.
#include <string>
#include <vector>

#include "dimensions/dimension_makers.h"
#include "dimensions/tests/dimension_fixture.h"
#include "runtime/host_calls.h"
#include "testing/turned_ucs.h"

namespace qv::dim {
namespace {

using dimtest::has;
using host::geom::Point3d;

// Runs the tools away from the world axes: one test replays a table of scripts, the other reads
// the drawn dimensions back through the UCS.
class DimensionsInTurnedUcs : public dimtest::DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    // New drawings keep the session's DIMSCALE.
    setSysReal("DIMSCALE", 100);
  }
  // Each row is a label, a setup that prepares the drawing and a script of command answers. The
  // setups are stored in the returned rows and run after this function has ended, so they hold
  // `scaled` by copy; a reference to the local would dangle. They also hold `this`, so the rows
  // must not outlive the fixture.
  std::vector<qvtest::DraftingRow> rows() {
    auto scaled = [this] {
      setSysReal("DIMSCALE", 100);
      setSysReal("LTSCALE", 100);
    };
    auto grid = [this, scaled] {
      scaled();
      fixtureLine("0", 0, 0, 0, 3000);
      fixtureLine("0", 2000, 0, 2000, 3000);
      // Drawn from top to bottom, unlike the other two upright lines, so a tool that relied on the
      // drawing direction would take the wrong end.
      fixtureLine("0", 4500, 3000, 4500, 0);
      fixtureLine("0", 0, 1000, 4500, 1000);
    };
    auto slanted = [this, scaled] {
      scaled();
      // Three parallel lines at 45 degrees; the fence of the "window A" row at y = 500 crosses
      // them at x = 500, 1500 and 2500.
      for (double x : {0.0, 1000.0, 2000.0})
        fixtureLine("0", x, 0, x + 1000, 1000);
    };
    auto twoLines = [this, scaled] {
      scaled();
      fixtureLine("0", 0, 0, 3000, 0);
      fixtureLine("0", 5000, 0, 5000, 2000);
    };
    // The "sub" row picks this dimension at 3000,1500, a point on its dimension line, so the two
    // must change together.
    auto reference = [this, scaled] {
      scaled();
      MakeRotatedDim({0, 0, 0}, {6000, 0, 0}, {3000, 1500, 0}, 0);
    };
    return {
        {"point chain H", scaled, "QvDimPointDrawH\n0,0\n1000,0\n500,800\n2500,0\n\n\n"},
        {"point chain V", scaled, "QvDimPointDrawV\n0,0\n0,3000\n-700,1500\n\n"},
        {"window H", grid, "QvDimWindowDraw\nH\n-500,500\n5000,1500\n1000,-800\n\n"},
        {"window A", slanted, "QvDimWindowDraw\nA\n-200,500\n3200,500\n-500,-500\n\n"},
        {"line, no width", grid, "QvDimLineDraw\n\n-500,2000\n5000,2000\n\n\n"},
        {"line, a window", grid, "QvDimLineDraw\n\n-500,1500\n5000,2500\n\n1500,0\n"},
        {"line, manual", scaled, "QvDimLineDraw\nM\n0,0\n1000,0\n2500,0\n\n\n\n"},
        {"entity H", twoLines, "QvDimEntityDraw\nH\n1500,0\n5000,1000\n\n1500,-200\n"},
        {"entity V", twoLines, "QvDimEntityDraw\nV\nall\n\n5600,500\n"},
        {"entity A", twoLines, "QvDimEntityDraw\nA\n1500,0\n\n1000,-500\n"},
        {"sub", reference, "QvDimSubDraw\nU\n0,0\n2000,0\n3000,1500\n6000,0\n\n"},
    };
  }
};

TEST_F(DimensionsInTurnedUcs, EveryToolDrawsAsInTheWorld) {
  qvtest::expectSameInTurnedUcs(host, rows());
}

TEST_F(DimensionsInTurnedUcs, SiteCoordinatesInATurnedUcs) {
  run("ucs\no\n100000000,100000000\nucs\nn\nz\n30\n");
  // fixtureLine gets world coordinates here, so ends written in the UCS are converted first.
  auto line = [this](double x1, double y1, double x2, double y2) {
    const Point3d a = toWorld({x1, y1, 0}), b = toWorld({x2, y2, 0});
    fixtureLine("0", a.x, a.y, b.x, b.y);
  };
  for (double x : {0.0, 2000.0, 4500.0})
    line(x, 0, x, 3000);
  setSysReal("LTSCALE", 100);
  run("QvDimWindowDraw\nH\n-500,500\n5000,1500\n1000,-800\n\n");
  run("QvDimLineDraw\n\n-500,2000\n5000,2000\n\n\n");
  // Read back in the UCS: rotations less the UCS's 30 degrees.
  std::vector<dimtest::Drawn> drawn = dimensions();
  // Three from each tool: two links over the three upright lines and the overall dimension.
  ASSERT_EQ(drawn.size(), 6u);
  for (dimtest::Drawn& d : drawn) {
    d.first = toUcs(d.first);
    d.second = toUcs(d.second);
    d.line = toUcs(d.line);
    d.rotationDegrees -= 30;
  }
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {2000, 0, 0}, {0, -800, 0}, 0));
  EXPECT_TRUE(has(drawn, {2000, 0, 0}, {4500, 0, 0}, {0, -800, 0}, 0));
  // The overall line lies one step further out: DIMDLI 8 times DIMSCALE 100 is 800, so -800
  // becomes -1600.
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {4500, 0, 0}, {0, -1600, 0}, 0));
  EXPECT_TRUE(has(drawn, {0, 2000, 0}, {2000, 2000, 0}, {0, 2000, 0}, 0));
  EXPECT_TRUE(has(drawn, {2000, 2000, 0}, {4500, 2000, 0}, {0, 2000, 0}, 0));
  EXPECT_TRUE(has(drawn, {0, 2800, 0}, {4500, 2800, 0}, {0, 2800, 0}, 0));
  // Near 100000000 neighbouring doubles are about 1.5e-8 apart, so a tolerance such as 1e-9 would
  // fail on rounding alone.
  for (const dimtest::Drawn& d : drawn)
    EXPECT_NEAR(d.measurement, d.first.distanceTo(d.second), 1e-6);
}

}  // namespace
}  // namespace qv::dim
