// Points and vectors in two and three dimensions.
#pragma once

#include <cmath>

namespace host::geom {

struct Vector2d {
  double x = 0, y = 0;
  constexpr Vector2d() = default;
  constexpr Vector2d(double x_, double y_) : x(x_), y(y_) {}
  double length() const { return std::hypot(x, y); }
  double angle() const { return std::atan2(y, x); }  // radians from +X, in (-pi, pi]
  Vector2d normal() const;                            // unit vector; zero stays zero
  Vector2d perp() const { return {-y, x}; }           // turned +90 degrees
  double dot(const Vector2d& o) const { return x * o.x + y * o.y; }
  double cross(const Vector2d& o) const { return x * o.y - y * o.x; }
  Vector2d operator+(const Vector2d& o) const { return {x + o.x, y + o.y}; }
  Vector2d operator-(const Vector2d& o) const { return {x - o.x, y - o.y}; }
  Vector2d operator-() const { return {-x, -y}; }
  Vector2d operator*(double f) const { return {x * f, y * f}; }
  Vector2d operator/(double f) const { return {x / f, y / f}; }
  bool operator==(const Vector2d&) const = default;
};

struct Point2d {
  double x = 0, y = 0;
  constexpr Point2d() = default;
  constexpr Point2d(double x_, double y_) : x(x_), y(y_) {}
  Vector2d operator-(const Point2d& o) const { return {x - o.x, y - o.y}; }
  Point2d operator+(const Vector2d& v) const { return {x + v.x, y + v.y}; }
  Point2d operator-(const Vector2d& v) const { return {x - v.x, y - v.y}; }
  Vector2d asVector() const { return {x, y}; }
  double distanceTo(const Point2d& o) const { return (*this - o).length(); }
  bool operator==(const Point2d&) const = default;
};

struct Vector3d {
  double x = 0, y = 0, z = 0;
  constexpr Vector3d() = default;
  constexpr Vector3d(double x_, double y_, double z_ = 0) : x(x_), y(y_), z(z_) {}
  static constexpr Vector3d xAxis() { return {1, 0, 0}; }
  static constexpr Vector3d yAxis() { return {0, 1, 0}; }
  static constexpr Vector3d zAxis() { return {0, 0, 1}; }
  double length() const { return std::sqrt(x * x + y * y + z * z); }
  Vector3d normal() const;  // unit vector; zero stays zero
  double dot(const Vector3d& o) const { return x * o.x + y * o.y + z * o.z; }
  Vector3d cross(const Vector3d& o) const {
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
  }
  Vector3d operator+(const Vector3d& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3d operator-(const Vector3d& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3d operator-() const { return {-x, -y, -z}; }
  Vector3d operator*(double f) const { return {x * f, y * f, z * f}; }
  Vector3d operator/(double f) const { return {x / f, y / f, z / f}; }
  Vector2d to2d() const { return {x, y}; }
  bool operator==(const Vector3d&) const = default;
};

struct Point3d {
  double x = 0, y = 0, z = 0;
  constexpr Point3d() = default;
  constexpr Point3d(double x_, double y_, double z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Point3d(const Point2d& p, double z_ = 0) : x(p.x), y(p.y), z(z_) {}
  static constexpr Point3d origin() { return {0, 0, 0}; }
  Vector3d operator-(const Point3d& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Point3d operator+(const Vector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  Point3d operator-(const Vector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  Vector3d asVector() const { return {x, y, z}; }
  Point2d to2d() const { return {x, y}; }
  double distanceTo(const Point3d& o) const { return (*this - o).length(); }
  bool operator==(const Point3d&) const = default;
};

inline Vector2d Vector2d::normal() const {
  double l = length();
  return l == 0 ? Vector2d{} : Vector2d{x / l, y / l};
}
inline Vector3d Vector3d::normal() const {
  double l = length();
  return l == 0 ? Vector3d{} : Vector3d{x / l, y / l, z / l};
}

inline Point3d midpoint(const Point3d& a, const Point3d& b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

}  // namespace host::geom
