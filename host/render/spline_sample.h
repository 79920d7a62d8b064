// Points along a B-spline (rational or not) for drawing.
#pragma once

#include <vector>

#include "host/geom/point.h"

namespace host::render {

// `weights` empty or one per control point; knots as stored (count = controls + degree + 1).
// Falls back to the control polygon when the data does not form a spline.
std::vector<geom::Point2d> sampleSpline(int degree, const std::vector<double>& knots,
                                        const std::vector<geom::Point2d>& controls,
                                        const std::vector<double>& weights,
                                        int samplesPerSpan = 16);

}  // namespace host::render
