// Matrix3d: building, composing and inverting affine transforms.
#include "host/geom/matrix.h"

#include <algorithm>

namespace host::geom {

Matrix3d::Matrix3d() {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      m_[r][c] = r == c ? 1.0 : 0.0;
}

Matrix3d Matrix3d::translation(const Vector3d& v) {
  Matrix3d m;
  m(0, 3) = v.x;
  m(1, 3) = v.y;
  m(2, 3) = v.z;
  return m;
}

namespace {

// Conjugates a linear map so that it keeps `center` fixed.
Matrix3d aboutCenter(const Matrix3d& linear, const Point3d& center) {
  return Matrix3d::translation(center.asVector()) * linear *
         Matrix3d::translation(-center.asVector());
}

}  // namespace

Matrix3d Matrix3d::rotation(double angle, const Vector3d& axis, const Point3d& center) {
  Vector3d k = axis.normal();
  if (k.length() == 0) return {};
  double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  Matrix3d r;
  r(0, 0) = c + t * k.x * k.x;
  r(0, 1) = t * k.x * k.y - s * k.z;
  r(0, 2) = t * k.x * k.z + s * k.y;
  r(1, 0) = t * k.x * k.y + s * k.z;
  r(1, 1) = c + t * k.y * k.y;
  r(1, 2) = t * k.y * k.z - s * k.x;
  r(2, 0) = t * k.x * k.z - s * k.y;
  r(2, 1) = t * k.y * k.z + s * k.x;
  r(2, 2) = c + t * k.z * k.z;
  return aboutCenter(r, center);
}

Matrix3d Matrix3d::scaling(double factor, const Point3d& center) {
  return scaling(factor, factor, factor, center);
}

Matrix3d Matrix3d::scaling(double fx, double fy, double fz, const Point3d& center) {
  Matrix3d s;
  s(0, 0) = fx;
  s(1, 1) = fy;
  s(2, 2) = fz;
  return aboutCenter(s, center);
}

Matrix3d Matrix3d::mirroring(const Point3d& a, const Point3d& b) {
  Vector2d d = (b - a).to2d().normal();
  if (d.length() == 0) return {};
  Matrix3d m;
  m(0, 0) = 2 * d.x * d.x - 1;
  m(0, 1) = 2 * d.x * d.y;
  m(1, 0) = 2 * d.x * d.y;
  m(1, 1) = 2 * d.y * d.y - 1;
  return aboutCenter(m, a);
}

Matrix3d Matrix3d::alignCoordSys(const Point3d& origin, const Vector3d& xAxis,
                                 const Vector3d& yAxis, const Vector3d& zAxis) {
  Matrix3d m;
  const Vector3d* axes[3] = {&xAxis, &yAxis, &zAxis};
  for (int c = 0; c < 3; ++c) {
    m(0, c) = axes[c]->x;
    m(1, c) = axes[c]->y;
    m(2, c) = axes[c]->z;
  }
  m(0, 3) = origin.x;
  m(1, 3) = origin.y;
  m(2, 3) = origin.z;
  return m;
}

Matrix3d Matrix3d::operator*(const Matrix3d& o) const {
  Matrix3d r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double sum = 0;
      for (int k = 0; k < 4; ++k)
        sum += m_[i][k] * o.m_[k][j];
      r.m_[i][j] = sum;
    }
  return r;
}

Point3d Matrix3d::apply(const Point3d& p) const {
  double v[3];
  for (int r = 0; r < 3; ++r)
    v[r] = m_[r][0] * p.x + m_[r][1] * p.y + m_[r][2] * p.z + m_[r][3];
  return {v[0], v[1], v[2]};
}

Vector3d Matrix3d::applyVector(const Vector3d& p) const {
  double v[3];
  for (int r = 0; r < 3; ++r)
    v[r] = m_[r][0] * p.x + m_[r][1] * p.y + m_[r][2] * p.z;
  return {v[0], v[1], v[2]};
}

double Matrix3d::determinant() const {
  const auto& m = m_;
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

Matrix3d Matrix3d::inverse() const {
  // Affine inverse: invert the linear part by cofactors, then undo the translation.
  double det = determinant();
  double s = scale();
  if (!std::isfinite(det) || s == 0 || std::abs(det) <= 1e-12 * s * s * s) return {};
  const auto& m = m_;
  Matrix3d r;
  r(0, 0) = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
  r(0, 1) = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
  r(0, 2) = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
  r(1, 0) = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
  r(1, 1) = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
  r(1, 2) = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
  r(2, 0) = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
  r(2, 1) = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
  r(2, 2) = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
  Vector3d t = r.applyVector({m[0][3], m[1][3], m[2][3]});
  r(0, 3) = -t.x;
  r(1, 3) = -t.y;
  r(2, 3) = -t.z;
  return r;
}

namespace {

Vector3d column(const Matrix3d& m, int c) {
  return {m(0, c), m(1, c), m(2, c)};
}

}  // namespace

double Matrix3d::scale() const {
  return std::max(
      {column(*this, 0).length(), column(*this, 1).length(), column(*this, 2).length()});
}

bool Matrix3d::isUniformScaled() const {
  // Equal axis lengths and perpendicular axes: a similarity (rotation, mirror, uniform scale).
  const double eps = 1e-10;
  Vector3d x = column(*this, 0), y = column(*this, 1), z = column(*this, 2);
  double s = scale();
  if (s == 0) return false;
  double tol = eps * s;
  return std::abs(x.length() - s) <= tol && std::abs(y.length() - s) <= tol &&
         std::abs(z.length() - s) <= tol && std::abs(x.dot(y)) <= tol * s &&
         std::abs(y.dot(z)) <= tol * s && std::abs(x.dot(z)) <= tol * s;
}

bool Matrix3d::isIdentity(double tol) const {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::abs(m_[r][c] - (r == c ? 1.0 : 0.0)) > tol) return false;
  return true;
}

}  // namespace host::geom
