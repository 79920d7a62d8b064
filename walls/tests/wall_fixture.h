// A headless host with the wall module loaded in a throw-away install, fixture walls, typed
// points moved to a site offset, and the drawing's lines compared with hand-computed ones.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "testing/drawing_test.h"

namespace walltest {

// Rows of the default wall type file the tests draw with.
constexpr int kCavity125 = 1;  // 125, 50, 125
constexpr int kSolid200 = 3, kSolid150 = 5;
// Position kinds in the wall dialog's combo 622.
constexpr int kCentre = 0, kUpper = 1, kLower = 2, kUser = 3;

using qvtest::SameLines;
using qvtest::Seg;

// An ARC by layer, centre, radius and its end points (either way round).
struct ArcSeg {
  std::string layer;
  host::geom::Point3d center;
  double radius = 0;
  host::geom::Point3d a, b;
};

// What the wall and wall modify tests share: fixture walls at the fixture's offset and the
// drawing's arcs, mixed into each of their fixtures beside the drawing test.
class WallDrawing {
 public:
  explicit WallDrawing(qvtest::DrawingTest* test) : test_(*test) {}

  // Live ARCs of model space, in world coordinates.
  std::vector<ArcSeg> arcs();
  // An arc of local coordinates (centre, radius, ends) moved by the offset.
  ArcSeg arc(const std::string& layer, double cx, double cy, double r, double x1, double y1,
             double x2, double y2) const;
  // An existing wall line (layer made when missing, the current layer left to it) at the
  // fixture's offset.
  host::db::ObjectId wall(const std::string& layer, double x1, double y1, double x2, double y2) {
    return test_.fixtureLine(layer, x1, y1, x2, y2, false);
  }

 private:
  qvtest::DrawingTest& test_;
};

// The wall module loaded.
class WallDrawTest : public qvtest::DrawingTest, public WallDrawing {
 public:
  WallDrawTest() : WallDrawing(this) {}

 protected:
  void SetUp() override;
};

// Where a test's drawing lies: turned by `turn` degrees and moved to `offset`.
struct Site {
  double turn = 0;
  double offset = 0;
};
// Every turn at every offset.
std::vector<Site> Sites(const std::vector<double>& turns, const std::vector<double>& offsets);
// "origin", "at6", "turn17_at8", ...
std::string SiteName(const ::testing::TestParamInfo<Site>& info);

::testing::AssertionResult SameArcs(const std::vector<ArcSeg>& actual,
                                    const std::vector<ArcSeg>& expected, double tol);

// Dialog 129 answered: wall type row, position kind, no finishes, no automatic break, and
// optional extra directives, then OK.
std::string WallDialog(int typeRow, int position, const std::string& extra = "");

}  // namespace walltest
