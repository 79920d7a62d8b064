#include "testing/same_geometry.h"

#include <cstdio>

namespace qvtest {

using host::geom::Point3d;

namespace {

bool same(const Seg& a, const Seg& b, double tol) {
  if (a.layer != b.layer) return false;
  return (a.a.distanceTo(b.a) <= tol && a.b.distanceTo(b.b) <= tol) ||
         (a.a.distanceTo(b.b) <= tol && a.b.distanceTo(b.a) <= tol);
}

std::string text(const Seg& s) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "%s (%.4f, %.4f)-(%.4f, %.4f)", s.layer.c_str(), s.a.x, s.a.y,
                s.b.x, s.b.y);
  return buf;
}

}  // namespace

::testing::AssertionResult SameLines(const std::vector<Seg>& actual,
                                     const std::vector<Seg>& expected, double tol) {
  std::vector<bool> used(actual.size(), false);
  std::string missing;
  for (const Seg& e : expected) {
    bool found = false;
    for (std::size_t i = 0; i < actual.size() && !found; ++i)
      if (!used[i] && same(actual[i], e, tol)) used[i] = found = true;
    if (!found) missing += "\n  missing: " + text(e);
  }
  std::string extra;
  for (std::size_t i = 0; i < actual.size(); ++i)
    if (!used[i]) extra += "\n  extra: " + text(actual[i]);
  if (missing.empty() && extra.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << missing << extra;
}

::testing::AssertionResult SamePoints(const std::vector<Point3d>& actual,
                                      const std::vector<Point3d>& expected, double tol) {
  bool same = actual.size() == expected.size();
  for (std::size_t i = 0; same && i < actual.size(); ++i)
    same = actual[i].distanceTo(expected[i]) <= tol;
  if (same) return ::testing::AssertionSuccess();
  char buf[96];
  std::string text = "\n  actual:";
  for (const Point3d& p : actual) {
    std::snprintf(buf, sizeof buf, " (%.4f, %.4f)", p.x, p.y);
    text += buf;
  }
  text += "\n  expected:";
  for (const Point3d& p : expected) {
    std::snprintf(buf, sizeof buf, " (%.4f, %.4f)", p.x, p.y);
    text += buf;
  }
  return ::testing::AssertionFailure() << text;
}

}  // namespace qvtest
