// The candidate search of multi joint. When both ends of a line q lie within t of the line of
// p (seen from above), q's direction differs from p's by at most asin(2t / |q|), and p's offset
// differs from q's by at most t plus that angle times the distance of q's middle from the
// search's origin: the box of the places of the lines q can join. Short lines, whose direction says nothing, keep a box over every
// direction. Near the ends of [0, pi) a box is kept again a half turn away, since a line turned
// by a half turn is the same line with its offset's sign turned.
#include "modify/collinear_search.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/geom/extents.h"
#include "rxScaleTolerance.h"

namespace qv::modify {

using host::geom::Extents2d;
using host::geom::Point2d;
using host::geom::Point3d;

namespace {

constexpr double kPi = std::numbers::pi;
// The collinear test's own part of the span of the points.
constexpr double kSpanPart = 1e-8;
// Directions are kept this much wider than the bound gives, for the rounding of the bound.
constexpr double kRoom = 1.001;

}  // namespace

bool PlaceWindow::holds(const LinePlace& place) const {
  double turn = place.angle - centre.angle;
  double at = place.offset;
  if (turn > kPi / 2) {
    turn -= kPi;
    at = -at;
  } else if (turn < -kPi / 2) {
    turn += kPi;
    at = -at;
  }
  return std::abs(turn) <= angle && std::abs(at - centre.offset) <= offset;
}

CollinearSearch::CollinearSearch(const std::vector<JoinLine>& lines) {
  host::geom::Extents3d all;
  for (const JoinLine& l : lines) {
    all.addPoint(l.start);
    all.addPoint(l.end);
  }
  if (all.isEmpty()) return;
  origin_ = all.center().to2d();
  const double span = all.min().distanceTo(all.max());
  // Twice the largest tolerance any pair can have: the rounding of the places is far below it.
  tolerance_ = 2 * std::max(rxToleranceAt({all.min(), all.max()}), kSpanPart * span);
  for (std::uint32_t i = 0; i < lines.size(); ++i)
    add(lines[i], i);
}

LinePlace CollinearSearch::placeOf(const Point3d& start, const Point3d& end) const {
  double angle = std::atan2(end.y - start.y, end.x - start.x);
  if (angle < 0) angle += kPi;
  if (angle >= kPi) angle -= kPi;
  const double mx = (start.x + end.x) / 2 - origin_.x, my = (start.y + end.y) / 2 - origin_.y;
  return {angle, -std::sin(angle) * mx + std::cos(angle) * my};
}

PlaceWindow CollinearSearch::windowAround(const Point3d& start, const Point3d& end) const {
  const double length = std::hypot(end.x - start.x, end.y - start.y);
  const double mx = (start.x + end.x) / 2 - origin_.x, my = (start.y + end.y) / 2 - origin_.y;
  PlaceWindow w;
  w.centre = placeOf(start, end);
  // A piece taken in moves the line's ends by at most the tolerance: its direction by about
  // 2t / length. Four times that holds several such moves.
  w.angle = length > 8 * tolerance_ / (kPi / 4) ? 8 * tolerance_ / length : kPi / 4;
  w.offset = 4 * tolerance_ + w.angle * (std::hypot(mx, my) + length);
  return w;
}

void CollinearSearch::add(const JoinLine& line, std::uint32_t number) {
  const double length = std::hypot(line.end.x - line.start.x, line.end.y - line.start.y);
  const double mx = (line.start.x + line.end.x) / 2 - origin_.x;
  const double my = (line.start.y + line.end.y) / 2 - origin_.y;
  const double reach = std::hypot(mx, my);
  const double bound = 2 * tolerance_ / std::max(length, 1e-300);
  if (bound >= 0.5) {
    // Every direction: the offset of any line through the piece is at most its distance.
    const double most = (reach + tolerance_) * kRoom;
    index_.add(Extents2d({-2 * kPi, -most}, {3 * kPi, most}), number);
    return;
  }
  const double turn = std::asin(bound) * kRoom + 1e-12;
  const double across = (tolerance_ + turn * reach) * kRoom;
  const LinePlace at = placeOf(line.start, line.end);
  // A window reaches at most a quarter turn past [0, pi): the copies beyond it are left out.
  constexpr double kReach = kPi / 4 + 1e-9;
  for (int half = -1; half <= 1; ++half) {
    const double a = at.angle + half * kPi, o = half == 0 ? at.offset : -at.offset;
    if (a + turn < -kReach || a - turn > kPi + kReach) continue;
    index_.add(Extents2d({a - turn, o - across}, {a + turn, o + across}), number);
  }
}

std::vector<std::uint32_t> CollinearSearch::linesMeeting(const PlaceWindow& window) const {
  const LinePlace& c = window.centre;
  return index_.meeting(Extents2d({c.angle - window.angle, c.offset - window.offset},
                                  {c.angle + window.angle, c.offset + window.offset}));
}

}  // namespace qv::modify
