// Angles, polar points, midpoints, rounding and tolerant comparisons.
#include "rxGeometry.h"

#include <cmath>

#include "host/geom/angle.h"
#include "host/geom/tolerance.h"

using host::geom::globalTolerance;
using host::geom::Point2d;
using host::geom::Point3d;
using host::geom::Vector2d;
using host::geom::Vector3d;

double rxAngle(const Point3d& from, const Point3d& to) {
  return host::geom::angleFromTo(from, to);
}

double rxAngle(const Point2d& from, const Point2d& to) {
  return host::geom::angleFromTo(from, to);
}

void rxPolar(const Point3d& base, double angle, double dist, Point3d& out) {
  out = {base.x + dist * std::cos(angle), base.y + dist * std::sin(angle), base.z};
}

void rxPolar(const Point2d& base, double angle, double dist, Point2d& out) {
  out = {base.x + dist * std::cos(angle), base.y + dist * std::sin(angle)};
}

void rxMidPoint(const Point3d& a, const Point3d& b, Point3d& out) {
  out = host::geom::midpoint(a, b);
}

void rxMidPointPolar(const Point3d& a, const Point3d& b, Point3d& out) {
  rxPolar(a, rxAngle(a, b), a.distanceTo(b) / 2, out);
}

void rxLineSegMidPoint(const host::geom::LineSeg3d& seg, Point3d& out) {
  rxMidPointPolar(seg.start, seg.end, out);
}

double rxRound(double x) {
  return x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
}

double rxRoundTo(double x, int decimals) {
  double scale = std::pow(10.0, decimals);
  return rxRound(x * scale) / scale;
}

double rxTruncate(double x) {
  return std::trunc(x);
}

double rxAngleMod2Pi(double angle) {
  return angle - kRxTwoPi * std::trunc(angle / kRxTwoPi);
}

double rxNormalizeAngle(double angle) {
  return angle - kRxTwoPi * std::trunc(angle / kRxTwoPi - (angle < 0 ? 1 : 0));
}

bool rxPointsEqual(const Point3d& a, const Point3d& b) {
  return a.distanceTo(b) <= globalTolerance().equalPoint;
}

bool rxPoints2dEqual(const Point2d& a, const Point2d& b) {
  return a.distanceTo(b) <= globalTolerance().equalPoint;
}

bool rxVectorsEqual(const Vector3d& a, const Vector3d& b) {
  return (a - b).length() <= globalTolerance().equalVector;
}

bool rxVectors2dEqual(const Vector2d& a, const Vector2d& b) {
  return (a - b).length() <= globalTolerance().equalVector;
}

bool rxRealsEqual(double a, double b) {
  return std::abs(a - b) <= globalTolerance().equalPoint;
}

bool rxDirectionsDiffer(const Point3d& a, const Point3d& b, const Point3d& c) {
  return !rxVectorsEqual((c - a).normal(), (c - b).normal());
}
