// The site area table "대지 구적표": a row a triangle with its number in a circle, base x
// height / 2 in metres and its area, and the total "합계", in one table or two side by side,
// dragged into place as a whole.
#pragma once

#include <string>

#include "host/geom/point.h"

namespace qv::plan {

struct SiteSettings;

struct SiteTableLayout {
  double h = 0;     // text height
  double rowH = 0;  // 3 h
  int digits = 0;   // of the whole part of the total in the settings' unit
  int precision = 0;
  double width1 = 0, width2 = 0, width3 = 0;
  host::geom::Point3d p0, p1, p2, p3;  // top-left corner, column lines, top-right corner
};

// x rounded half away from zero to `precision` decimals, written with a point and that many
// decimals: "6.00", "6." for precision 0.
std::string FormatAreaValue(double value, int precision);
// Decimal digits of the whole number (0 for 0).
int CountDigits(long long value);
// The recorded areas as recorded, in square millimetres.
double SumSiteTriangleAreas();
// The rows' areas as shown, in square metres: base and height rounded, then each area.
double SumRoundedTriangleAreas(int precision);
double roundedTriangleArea(int index, int precision);

SiteTableLayout ComputeSiteTableLayout(const SiteSettings& s, const host::geom::Point3d& topLeft);

// Asks "\n기준점: " and draws the table of siteTriangles there, then drags it; Enter or
// Escape at the prompt draws nothing.
void DrawSiteAreaTable(const SiteSettings& s);

}  // namespace qv::plan
