// Geometry of the drafting commands: angles, polar points, midpoints, rounding and tolerant
// comparisons; includes the line, intersection, coordinate-system and matrix helpers.
#pragma once

#include <numbers>

#include "host/geom/line.h"
#include "host/geom/point.h"
#include "rxCircArc3d.h"
#include "rxCoordSystems.h"
#include "rxIntersections.h"
#include "rxPlaneGeometry.h"
#include "rxTransforms.h"

inline constexpr double kRxHalfPi = std::numbers::pi / 2;
inline constexpr double kRxQuarterPi = std::numbers::pi / 4;
inline constexpr double kRxThreeQuarterPi = 3 * std::numbers::pi / 4;
inline constexpr double kRxPi = std::numbers::pi;
inline constexpr double kRxThreeHalfPi = 3 * std::numbers::pi / 2;
inline constexpr double kRxTwoPi = 2 * std::numbers::pi;

// Direction from one point to another in the XY plane, in [0, 2 pi).
double rxAngle(const host::geom::Point3d& from, const host::geom::Point3d& to);
double rxAngle(const host::geom::Point2d& from, const host::geom::Point2d& to);
// The point at the angle (XY plane) and distance from the base; Z of the base.
void rxPolar(const host::geom::Point3d& base, double angle, double dist, host::geom::Point3d& out);
void rxPolar(const host::geom::Point2d& base, double angle, double dist, host::geom::Point2d& out);
void rxMidPoint(const host::geom::Point3d& a, const host::geom::Point3d& b,
                host::geom::Point3d& out);
// Half their distance from the first point along their angle.
void rxMidPointPolar(const host::geom::Point3d& a, const host::geom::Point3d& b,
                     host::geom::Point3d& out);
void rxLineSegMidPoint(const host::geom::LineSeg3d& seg, host::geom::Point3d& out);

inline double rxDegToRad(double deg) {
  return deg / 180.0 * std::numbers::pi;
}
inline double rxRadToDeg(double rad) {
  return rad * 180.0 / std::numbers::pi;
}
// Half away from zero.
double rxRound(double x);
double rxRoundTo(double x, int decimals);
double rxTruncate(double x);
// Removes whole turns; the sign stays.
double rxAngleMod2Pi(double angle);
// Angles of 0 and above into [0, 2 pi); negative ones raised by whole turns.
double rxNormalizeAngle(double angle);

bool rxPointsEqual(const host::geom::Point3d& a, const host::geom::Point3d& b);
bool rxPoints2dEqual(const host::geom::Point2d& a, const host::geom::Point2d& b);
bool rxVectorsEqual(const host::geom::Vector3d& a, const host::geom::Vector3d& b);
bool rxVectors2dEqual(const host::geom::Vector2d& a, const host::geom::Vector2d& b);
bool rxRealsEqual(double a, double b);
// True when the unit vector from the first point to the third differs from the one from the
// second point to the third.
bool rxDirectionsDiffer(const host::geom::Point3d& a, const host::geom::Point3d& b,
                        const host::geom::Point3d& c);
