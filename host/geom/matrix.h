// 4x4 affine transforms of 3-D space (row-major, points as columns).
#pragma once

#include <array>

#include "host/geom/point.h"

namespace host::geom {

class Matrix3d {
 public:
  Matrix3d();  // identity
  static Matrix3d identity() { return {}; }
  static Matrix3d translation(const Vector3d& v);
  // Rotation by `angle` radians about the axis through `center` (counter-clockwise seen from +axis).
  static Matrix3d rotation(double angle, const Vector3d& axis = Vector3d::zAxis(),
                           const Point3d& center = Point3d::origin());
  static Matrix3d scaling(double factor, const Point3d& center = Point3d::origin());
  static Matrix3d scaling(double fx, double fy, double fz, const Point3d& center);
  // Mirror in the plane through a and b that holds the Z axis (a 2-D mirror line).
  static Matrix3d mirroring(const Point3d& a, const Point3d& b);
  // Maps the world frame onto the frame (origin, xAxis, yAxis, zAxis).
  static Matrix3d alignCoordSys(const Point3d& origin, const Vector3d& xAxis,
                                const Vector3d& yAxis, const Vector3d& zAxis);

  double operator()(int row, int col) const { return m_[row][col]; }
  double& operator()(int row, int col) { return m_[row][col]; }

  Matrix3d operator*(const Matrix3d& o) const;  // (a*b) applies b first
  Point3d apply(const Point3d& p) const;
  Vector3d applyVector(const Vector3d& v) const;  // no translation
  Matrix3d inverse() const;                       // identity when singular
  double determinant() const;                     // of the 3x3 linear part
  double scale() const;                           // largest axis scale factor
  bool isUniformScaled() const;
  bool isIdentity(double tol = 1e-12) const;
  bool operator==(const Matrix3d&) const = default;

 private:
  std::array<std::array<double, 4>, 4> m_;
};

}  // namespace host::geom
