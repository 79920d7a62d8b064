// Comparing the lines and points a command drew with hand-computed ones, with a readable
// account of what differs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/geom/point.h"

namespace qvtest {

// A LINE by layer and end points (either way round).
struct Seg {
  std::string layer;
  host::geom::Point3d a, b;
};

// Both lists hold the same lines (any order, ends either way round), within `tol`.
::testing::AssertionResult SameLines(const std::vector<Seg>& actual,
                                     const std::vector<Seg>& expected, double tol = 1e-6);
// Same points within tol, in order.
::testing::AssertionResult SamePoints(const std::vector<host::geom::Point3d>& actual,
                                      const std::vector<host::geom::Point3d>& expected,
                                      double tol = 1e-6);

}  // namespace qvtest
