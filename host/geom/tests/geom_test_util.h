// Approximate comparisons and printing of points for the geometry tests.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "host/geom/point.h"

namespace host::geom {

inline void PrintTo(const Point2d& p, std::ostream* os) {
  *os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const Point3d& p, std::ostream* os) {
  *os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}
inline void PrintTo(const Vector3d& v, std::ostream* os) {
  *os << "<" << v.x << ", " << v.y << ", " << v.z << ">";
}

template <class T>
::testing::AssertionResult near(const T& actual, const T& expected, double eps = 1e-9) {
  if ((actual - expected).length() <= eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within "
                                       << eps << " of " << ::testing::PrintToString(expected);
}

}  // namespace host::geom
