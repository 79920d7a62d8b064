// Parking row geometry: counts, the first stall, single stalls and pairs of A type (stall
// lines) and B type (bars and wheel stops), and the number marks.
#include "plan/parking_row.h"

#include <cmath>
#include <string>

#include "plan/parking_settings.h"
#include "runtime/host_calls.h"
#include "rxEntityMakers.h"
#include "rxGeometry.h"

namespace qv::plan {

using host::geom::Point2d;
using host::geom::Point3d;
using host::geom::Vector3d;

namespace {

// Lays out one row of stalls along a picked line and draws it. DrawParkingRow counts what fits,
// finds the first reference point and steps along the line, while ParkingRowDrawer turns each
// point into stall lines or bars, wheel stops and number marks. Counting, placing and stepping
// take their lengths from getParkingExtents, which keeps them in agreement. The drawer advances
// the numbers in the caller's settings as it goes. DrawParkingRow takes the side as it stands, so
// AdjustSideForDirection has to run before it.
Vector3d unitFrom(const Point3d& from, const Point3d& to) {
  return (to - from).normal();
}

// Draws the stalls of one row, keeping the mark size and the layers at hand.
class ParkingRowDrawer {
 public:
  ParkingRowDrawer(ParkingSettings& s, double theta, long long pairs)
      : s_(s),
        theta_(theta),
        alpha_(rxDegToRad(parkingAngleDegrees(s.angleIndex))),
        sigma_(s.side == 1 ? -1.0 : 1.0),
        pairs_(pairs),
        scale_(qv::sysReal("LTSCALE")) {}

  // `r` is the stall's corner on the line: the forward rear corner up to 90 degrees, the backward
  // one beyond. Either way v2 and v3 end up as the rear corners and v1 and v4 as the open ones, so
  // the drawing below needs no angle. At 90 degrees on side 0 along x, r = (2300, 0) gives v2 =
  // (0, 0) and v1 = (0, 5000).
  void single(const Point3d& r) {
    const double w = s_.stallWidth, len = s_.stallLength;
    const Point3d d = qv::polar(Point3d(), theta_ + sigma_ * alpha_, len);
    const Vector3d along(d.x, d.y, 0);
    Point3d v1, v2, v3, v4;
    if (parkingAngleDegrees(s_.angleIndex) <= 90) {
      const Point3d b = qv::polar(r, theta_ + sigma_ * (alpha_ + kRxHalfPi), w);
      v1 = b + along, v2 = b, v3 = r, v4 = r + along;
    } else {
      const Point3d b = qv::polar(r, theta_ + sigma_ * (alpha_ - kRxHalfPi), w);
      v1 = r + along, v2 = r, v3 = b, v4 = b + along;
    }
    if (s_.drawType == 0) {
      // The points run open, rear, rear, open, so an unclosed polyline leaves the open side
      // undrawn.
      polyline({v1, v2, v3, v4}, IsBoxedKind(s_), 0);
      if (IsBoxedKind(s_) && s_.diagonal) line(v2, v4);
    } else {
      polyline({v1, v2}, false, s_.barWidth);
      polyline({v3, v4}, false, s_.barWidth);
      wheelStop(v2, v3, unitFrom(v2, v1));
    }
    if (!s_.numbering) return;
    const Point3d at = markPoint(v1, v4, v2);
    text(s_.startNumber, at);
    s_.startNumber += s_.numberStep;
    s_.nextNumber = s_.startNumber;
    circle(at);
  }

  // `f` is an open corner of the front stall. Going back by d once reaches the shared rear line
  // b1-b2, and once more the open side g1-g2 of the stall behind.
  void pair(const Point3d& f) {
    const double w = s_.stallWidth, len = s_.stallLength;
    const Point3d dp = qv::polar(Point3d(), theta_ + sigma_ * alpha_, len);
    const Vector3d d(dp.x, dp.y, 0);
    const Point3d ep = qv::polar(Point3d(), theta_ + sigma_ * (alpha_ - kRxHalfPi), w);
    const Vector3d e(ep.x, ep.y, 0);
    const Point3d b1 = f - d, b2 = b1 + e, f2 = f + e, g1 = b1 - d, g2 = g1 + e;
    if (s_.drawType == 0) {
      const bool closed = IsBoxedKind(s_);
      polyline({f, b1, b2, f2}, closed, 0);
      polyline({g2, b2, b1, g1}, closed, 0);
      if (closed && s_.diagonal) {
        line(b1, f2);
        line(g1, b2);
      }
    } else {
      polyline({f, b1}, false, s_.barWidth);
      polyline({b2, f2}, false, s_.barWidth);
      wheelStop(b1, b2, unitFrom(b1, f));
      polyline({b1, g1}, false, s_.barWidth);
      polyline({g2, b2}, false, s_.barWidth);
      wheelStop(b1, b2, unitFrom(b1, g1));
    }
    if (!s_.numbering) return;
    const int first = s_.startNumber;
    const Point3d at1 = markPoint(f, f2, b1), at2 = markPoint(g1, g2, b1);
    text(first, at1);
    circle(at1);
    // The rear row is numbered after the whole front row: with 10 pairs, start 1 and step 1, the
    // first pair gets 1 and 11. The product is taken in 64 bits so that it cannot overflow an int.
    text(static_cast<int>(first + static_cast<long long>(s_.numberStep) * pairs_), at2);
    s_.startNumber = first + s_.numberStep;
    s_.nextNumber = static_cast<int>(first + static_cast<long long>(s_.numberStep) * pairs_ + 1);
    circle(at2);
  }

 private:
  // A C by D block across the stall between its bars, its far edge E from the rear line.
  void wheelStop(const Point3d& ra, const Point3d& rb, const Vector3d& s) {
    // `s` must point from the rear line to the open side. With A 2300, C 1700, D 100 and E 750 the
    // block leaves (2300 - 1700) / 2 = 300 to each bar and lies 650 to 750 from the rear line.
    const Vector3d b = unitFrom(ra, rb);
    const Point3d q0 = ra + b * ((s_.stallWidth - s_.stopLength) * 0.5);
    const Point3d q1 = q0 + s * s_.stopOffset;
    const Point3d q2 = q1 + b * s_.stopLength;
    const Point3d q3 = q2 - s * s_.stopDepth;
    const Point3d q4 = q3 - b * s_.stopLength;
    polyline({q1, q2, q3, q4}, true, 0);
  }

  // The open side's middle moved towards the rear along the side from `first` to `rear`.
  Point3d markPoint(const Point3d& first, const Point3d& second, const Point3d& rear) const {
    const Point3d middle = qv::polar(first, rxAngle(first, second), first.distanceTo(second) / 2);
    // The shift grows with LTSCALE as the text and the circle do: a diameter of 500 at scale 2
    // moves the mark by 700.
    return qv::polar(middle, rxAngle(first, rear), 0.7 * s_.markDiameter * scale_);
  }

  void polyline(std::initializer_list<Point3d> points, bool closed, double width) {
    RxPoint2dArray vertices;
    vertices.reserve(points.size());
    for (const Point3d& p : points)
      vertices.push_back({p.x, p.y});
    rxMakePolyline(vertices, closed, width, 0, 0, s_.stallLayer.GetLayer(),
                   s_.stallLayer.GetColor());
  }

  void line(const Point3d& a, const Point3d& b) {
    rxMakeLine(a, b, s_.stallLayer.GetLayer(), s_.stallLayer.GetColor());
  }

  void text(int number, const Point3d& at) {
    rxMakeText(s_.numberText.GetStyle(), std::to_string(number), rxWcsToUcsPoint(at),
               s_.numberText.GetSize() * scale_, 0, 9, s_.textLayer.GetLayer(),
               s_.textLayer.GetColor());
  }

  void circle(const Point3d& at) {
    if (s_.numberStyle != 1) return;
    rxMakeCircle(at, (s_.markDiameter / 2) * scale_, s_.markLayer.GetLayer(),
                 s_.markLayer.GetColor());
  }

  ParkingSettings& s_;
  double theta_, alpha_, sigma_;
  long long pairs_;
  double scale_;
};

}  // namespace

ParkingExtents getParkingExtents(const ParkingSettings& s) {
  const int degrees = parkingAngleDegrees(s.angleIndex);
  const double w = s.stallWidth, len = s.stallLength;
  ParkingExtents e;
  if (degrees == 90) {
    // At 90 degrees a1, a2 and a4 stay 0, and pairs are counted and placed by branches of their
    // own.
    e.pitch = w, e.p = 0, e.q = w, e.x = w, e.doubleStep = w;
    return e;
  }
  // 45 and 135 degrees measure with cos 45; 60 and 120 with cos 30 along the line and cos 60
  // across it.
  const bool diagonal45 = degrees == 45 || degrees == 135;
  const double cp = std::cos(rxDegToRad(diagonal45 ? 45 : 30));
  const double cq = std::cos(rxDegToRad(diagonal45 ? 45 : 60));
  // For a stall of 2300 by 5000 at 60 degrees, rounded: pitch 2656, p 1992, q 2500, a1 1328, a2
  // 664, a4 2168 and doubleStep 2656.
  const double h = s.stallWidth / 2;
  e.pitch = w / cp;
  e.p = w * cp;
  e.q = len * cq;
  e.x = degrees < 90 ? w * cp : len * cq;
  e.a1 = h / cp;
  e.a2 = e.a1 * cq;
  e.a4 = (len - e.a2) * cq;
  e.doubleStep = 2 * e.a1;
  return e;
}

// Needs a stall width above 0, which DrawParkingRow checks first. In a single row the first stall
// takes p + q and each further one a pitch: 10000 at 90 degrees with width 2300 gives trunc(7700 /
// 2300 + 1) = 4 and a leftover of 800.
long long CountParkingStalls(const ParkingSettings& s, double length, double& leftover) {
  const ParkingExtents e = getParkingExtents(s);
  double n = 0;
  if (IsSingleRowKind(s)) {
    n = std::trunc((length - e.p - e.q) / e.pitch + 1);
    leftover = (length - e.p - e.q) - (n - 1) * e.pitch;
  } else if (parkingAngleDegrees(s.angleIndex) == 90) {
    n = std::trunc(length / s.stallWidth);
    leftover = length - n * s.stallWidth;
  } else {
    n = std::trunc((length - 2 * e.a4) / e.doubleStep);
    leftover = (length - 2 * e.a4) - n * e.doubleStep;
  }
  // Put this way round, the test also turns NaN into 0; the cap below keeps the cast within the
  // range of long long.
  if (!(n >= 1)) return 0;
  return n > 1e15 ? static_cast<long long>(1e15) : static_cast<long long>(n);
}

Point3d GetFirstStallPoint(const ParkingSettings& s, const Point3d& start, const Point3d& end) {
  const ParkingExtents e = getParkingExtents(s);
  const double theta = rxAngle(start, end);
  double leftover = 0;
  CountParkingStalls(s, start.distanceTo(end), leftover);
  // The share of the leftover that goes before the row: of 800, the alignments 0, 1 and 2 take 0,
  // 400 and 800.
  const double k = s.alignment == 1 ? 0.5 : s.alignment == 2 ? 1.0 : 0.0;
  if (IsSingleRowKind(s)) {
    const double t = s.alignment == 0 ? e.pitch : e.x + k * leftover;
    return qv::polar(start, theta, t);
  }
  const int degrees = parkingAngleDegrees(s.angleIndex);
  const double sigma = s.side == 1 ? -1.0 : 1.0;
  // c0 lies on the picked line and f leads from it to the open corner, so at 90 degrees the rear
  // line shared by a pair falls on the picked line.
  const Point3d c0 = qv::polar(start, theta, (degrees == 90 ? 0 : e.a4) + k * leftover);
  const double f = degrees == 90  ? s.stallLength
                   : degrees < 90 ? s.stallLength + e.a2
                                  : s.stallLength - e.a2;
  return qv::polar(c0, theta + sigma * rxDegToRad(degrees), f);
}

// The side is a turn to the left or right of the drawing direction, so on a line run backwards the
// same side would land across the line on the screen. The swap stays in the settings, and a second
// call with the same points undoes it.
void AdjustSideForDirection(ParkingSettings& s, const Point3d& start, const Point3d& end) {
  const bool backwards = end.x < start.x || (end.x == start.x && end.y < start.y);
  if (!backwards) return;
  if (s.side == 0)
    s.side = 1;
  else if (s.side == 1)
    s.side = 0;
}

void DrawParkingRow(ParkingSettings& s, const Point3d& start, const Point3d& end) {
  if (s.drawType != 0 && s.drawType != 1) return;
  if (s.stallWidth <= 0 || s.stallLength <= 0) {
    qv::print("\n주차면의 폭과 길이는 0보다 커야 합니다.");
    return;
  }
  // Heights are dropped so that length and angle are measured in plan.
  const Point3d a(start.x, start.y, 0), b(end.x, end.y, 0);
  double leftover = 0;
  const long long n = CountParkingStalls(s, a.distanceTo(b), leftover);
  if (n < 1) return;
  if (n > kMaxParkingStalls) {
    qv::print("\n한 줄에 주차면을 65535개보다 많이 그릴 수 없습니다.");
    return;
  }
  const double theta = rxAngle(a, b);
  const ParkingExtents e = getParkingExtents(s);
  const bool single = IsSingleRowKind(s);
  const double step = single ? e.pitch : e.doubleStep;
  const Point3d first = GetFirstStallPoint(s, a, b);
  ParkingRowDrawer drawer(s, theta, n);
  // A stop request ends the row (the host takes the command back).
  for (long long i = 0; i < n && !qv::stopRequested(); ++i) {
    // Each reference point measured from the first keeps long rows free of summed rounding.
    const Point3d r = qv::polar(first, theta, step * static_cast<double>(i));
    if (single)
      drawer.single(r);
    else
      drawer.pair(r);
  }
  // For numbered pairs startNumber has only run through the front row, while nextNumber lies past
  // the rear row: 10 pairs from 1 by 1 leave 11 in the first and 21 in the second.
  s.startNumber = s.nextNumber;
}

}  // namespace qv::plan
