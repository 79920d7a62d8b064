// The window drawing's pen.
#include "openings/window/window_pen.h"

#include <cmath>

#include "openings/opening_helpers.h"
#include "runtime/command_environment.h"

namespace qv::openings {

using host::geom::Point3d;

WindowPen::WindowPen(const Point3d& origin, double along, double across, bool fromFarFace)
    : origin_(origin),
      ux_(std::cos(along)),
      uy_(std::sin(along)),
      vx_(std::cos(across)),
      vy_(std::sin(across)),
      vSign_(fromFarFace ? 1 : -1) {}

Point3d WindowPen::At(WindowPoint p) const {
  const double r = vSign_ * p.t;
  return {origin_.x + p.s * ux_ + r * vx_, origin_.y + p.s * uy_ + r * vy_, origin_.z};
}

void WindowPen::Color(int color) const {
  SetCurrentColor(color);
}

void WindowPen::Line(WindowPoint a, WindowPoint b) const {
  sendCommandAnswers({"line", At(a), At(b), ""});
}

void WindowPen::Run(WindowPoint a, double length) const {
  Line(a, {a.s + length, a.t});
}

void WindowPen::Polyline(const std::vector<WindowPoint>& points, bool closed) const {
  std::vector<CommandAnswer> answers{"pline"};
  for (const WindowPoint& p : points)
    answers.emplace_back(At(p));
  answers.emplace_back(closed ? "c" : "");
  sendCommandAnswers(answers);
}

void WindowPen::Box(double s0, double s1, double t0, double t1) const {
  Polyline({{s0, t0}, {s1, t0}, {s1, t1}, {s0, t1}}, true);
}

}  // namespace qv::openings
