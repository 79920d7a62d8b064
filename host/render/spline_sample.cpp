#include "host/render/spline_sample.h"

namespace host::render {

namespace {

struct Homogeneous {
  double x, y, w;
};

// de Boor's evaluation at u in the span [knots[span], knots[span + 1]).
Homogeneous deBoor(int p, const std::vector<double>& knots, const std::vector<Homogeneous>& c,
                   std::size_t span, double u) {
  std::vector<Homogeneous> d(c.begin() + std::ptrdiff_t(span - p),
                             c.begin() + std::ptrdiff_t(span + 1));
  for (int r = 1; r <= p; ++r) {
    for (int j = p; j >= r; --j) {
      std::size_t i = span - std::size_t(p) + std::size_t(j);
      double denom = knots[i + std::size_t(p) + 1 - std::size_t(r)] - knots[i];
      double a = denom == 0 ? 0 : (u - knots[i]) / denom;
      d[j] = {(1 - a) * d[j - 1].x + a * d[j].x, (1 - a) * d[j - 1].y + a * d[j].y,
              (1 - a) * d[j - 1].w + a * d[j].w};
    }
  }
  return d[p];
}

}  // namespace

std::vector<geom::Point2d> sampleSpline(int degree, const std::vector<double>& knots,
                                        const std::vector<geom::Point2d>& controls,
                                        const std::vector<double>& weights, int samplesPerSpan) {
  std::size_t n = controls.size();
  if (degree < 1 || n < std::size_t(degree) + 1 || knots.size() != n + std::size_t(degree) + 1)
    return controls;
  std::vector<Homogeneous> c;
  for (std::size_t i = 0; i < n; ++i) {
    double w = weights.size() == n && weights[i] > 0 ? weights[i] : 1;
    c.push_back({controls[i].x * w, controls[i].y * w, w});
  }
  std::vector<geom::Point2d> out;
  std::size_t p = std::size_t(degree);
  for (std::size_t span = p; span < n; ++span) {
    double u0 = knots[span], u1 = knots[span + 1];
    if (!(u1 > u0)) continue;
    for (int k = out.empty() ? 0 : 1; k <= samplesPerSpan; ++k) {
      double u = u0 + (u1 - u0) * k / samplesPerSpan;
      Homogeneous h = deBoor(degree, knots, c, span, u);
      out.push_back({h.x / h.w, h.y / h.w});
    }
  }
  return out.empty() ? controls : out;
}

}  // namespace host::render
