#include <cmath>
#include <cstdlib>
#include <numbers>

#include "structure/list_tables.h"

namespace qv::structure {

namespace {

constexpr const char* kColumnSection = "COLUMN LIST";

}  // namespace

bool ColumnListTable::IsRatioTooSmall(double width, double height) {
  return rowsTooTall(width, height, 0.7);
}

void ColumnListTable::DrawTable(const Point3d& c1, const Point3d& c2) {
  DrawGrid(c1, c2);
  const double left = c1.x, right = c2.x;
  for (int r = 0; r < rows; ++r) {
    const double y = c1.y - r * h;
    drawKindHeader(left, right, y, 0.1 * h, 0.45 * h);
    const double x = left + w / 4;
    DrawCentredText(Point3d(x, y - h + h / 30, 0), "부대근", h / 30, 9);
    DrawCentredText(Point3d(x, y - h + 3 * h / 30, 0), "대근", h / 30, 9);
    DrawCentredText(Point3d(x, y - h + 5 * h / 30, 0), "주근", h / 30, 9);
    for (double at : {0.2, 0.1333, 0.0667})
      DrawLine(Point3d(left, y - h + at * h, 0), Point3d(right, y - h + at * h, 0), 5);
  }
  SetUpListDimStyle(c1, c2);
  ForEachRecord(kColumnSection, [&](int i) { DrawCell(CellTop(c1, i)); });
}

void ColumnListTable::DrawCell(const Point3d& top) {
  const double x = top.x, y = top.y;
  DrawCentredText(Point3d(x, y - 0.05 * h, 0), fields[0], 0.05 * h, 2);
  DrawCentredText(Point3d(x, y - h + h / 6, 0), fields[5] + "-" + fields[4], h / 30, kKeepColour);
  DrawCentredText(Point3d(x, y - h + 0.1 * h, 0), fields[7], h / 30, kKeepColour);
  DrawCentredText(Point3d(x, y - h + h / 30, 0), fields[8], h / 30, kKeepColour);
  const Point3d centre(x, y - 0.45 * h, 0);
  const double k = h * 7 / 15000;
  const std::string& type = fields[1];
  if (type == "B") {
    DrawRectangularSection(centre, k);
  } else if (type == "C") {
    DrawCircularSection(centre, k);
  } else if (type == "S") {
    DrawSteel(centre, k, 0.04 * h);
  }
}

void ColumnListTable::DrawRectangularSection(const Point3d& c, double k) {
  const int across = arrangementDigit(fields[6], 0), along = arrangementDigit(fields[6], 1);
  if (across < 2) return;
  const double b = fieldNumber(fields[2]) * k, d = fieldNumber(fields[3]) * k;
  const double r = 10 * k;
  const double left = c.x - b / 2, right = c.x + b / 2, top = c.y + d / 2, bottom = c.y - d / 2;
  DrawRectangle(Point3d(left, top, 0), Point3d(right, bottom, 0), 4);
  DrawRotatedDimension(Point3d(left, top, 0), Point3d(right, top, 0),
                       Point3d(c.x, top + 0.1 * h, 0), 0, fields[2], 3);
  DrawRotatedDimension(Point3d(left, top, 0), Point3d(left, bottom, 0),
                       Point3d(left - 0.1 * h, c.y, 0), std::numbers::pi / 2, fields[3], 3);
  // Bar centres and the hoop, 50 k and 40 k inside the outline.
  const double xl = left + 50 * k, xr = right - 50 * k, yt = top - 50 * k, yb = bottom + 50 * k;
  for (const Point3d& p :
       {Point3d(xl, yt, 0), Point3d(xr, yt, 0), Point3d(xr, yb, 0), Point3d(xl, yb, 0)})
    DrawCircle(p, r);
  const double hl = left + 40 * k, hr = right - 40 * k, ht = top - 40 * k, hb = bottom + 40 * k;
  DrawLine(Point3d(xl, ht, 0), Point3d(xr, ht, 0), 2);
  DrawLine(Point3d(xl, hb, 0), Point3d(xr, hb, 0), 2);
  DrawLine(Point3d(hl, yt, 0), Point3d(hl, yb, 0), 2);
  DrawLine(Point3d(hr, yt, 0), Point3d(hr, yb, 0), 2);
  if (across != 2 || along != 2) {
    // Intermediate bars: top and bottom left to right, the sides bottom to top.
    std::vector<double> xs, ys;
    for (int i = 1; i < across - 1; ++i)
      xs.push_back(xl + i * (xr - xl) / (across - 1));
    for (int j = 1; j < along - 1; ++j)
      ys.push_back(yb + j * (yt - yb) / (along - 1));
    for (double bx : xs) {
      DrawCircle(Point3d(bx, yt, 0), r);
      DrawCircle(Point3d(bx, yb, 0), r);
    }
    for (double by : ys) {
      DrawCircle(Point3d(xl, by, 0), r);
      DrawCircle(Point3d(xr, by, 0), r);
    }
    if (fields[9] == "A") {
      for (std::size_t i = 0; i < xs.size(); ++i) {
        const double tx = static_cast<int>(i + 1) <= (across - 1) / 2 ? xs[i] - r : xs[i] + r;
        DrawLine(Point3d(tx, yt, 0), Point3d(tx, yb, 0), 2);
      }
      for (std::size_t j = 0; j < ys.size(); ++j) {
        const double ty = static_cast<int>(j + 1) <= (along - 1) / 2 ? ys[j] - r : ys[j] + r;
        DrawLine(Point3d(xl, ty, 0), Point3d(xr, ty, 0), 2);
      }
    } else if (fields[9] == "B" && across >= 3 && along >= 3) {
      // Clockwise from the top: each tie joins the last bar of a side to the first of the next
      // and lies outside both, moved off the centre square to itself.
      const Point3d firstOf[4] = {Point3d(xs.front(), yt, 0), Point3d(xr, ys.back(), 0),
                                  Point3d(xs.back(), yb, 0), Point3d(xl, ys.front(), 0)};
      const Point3d lastOf[4] = {Point3d(xs.back(), yt, 0), Point3d(xr, ys.front(), 0),
                                 Point3d(xs.front(), yb, 0), Point3d(xl, ys.back(), 0)};
      for (int side = 0; side < 4; ++side) {
        const Point3d a = lastOf[side], e = firstOf[(side + 1) % 4];
        double nx = -(e.y - a.y), ny = e.x - a.x;
        const double len = std::hypot(nx, ny);
        if (len == 0) continue;
        nx /= len, ny /= len;
        if (nx * ((a.x + e.x) / 2 - c.x) + ny * ((a.y + e.y) / 2 - c.y) < 0) nx = -nx, ny = -ny;
        DrawLine(Point3d(a.x + nx * r, a.y + ny * r, 0), Point3d(e.x + nx * r, e.y + ny * r, 0), 2);
      }
    }
  }
  DrawSteel(c, k, h / 30);
}

void ColumnListTable::DrawCircularSection(const Point3d& c, double k) {
  const double diameter = fieldNumber(fields[2]);
  const double radius = diameter * k / 2;
  DrawCircle(c, radius, 4);
  DrawCircle(c, (diameter / 2 - 20) * k, 2);
  DrawRotatedDimension(Point3d(c.x - radius, c.y, 0), Point3d(c.x + radius, c.y, 0),
                       Point3d(c.x, c.y + radius + 0.1 * h, 0), 0, fields[2], 3);
  const int bars = std::atoi(fields[5].c_str());
  const double ring = (diameter / 2 - 30) * k;
  for (int j = 0; j < bars; ++j) {
    const double a = j * 2 * std::numbers::pi / bars;
    DrawCircle(Point3d(c.x + ring * std::cos(a), c.y + ring * std::sin(a), 0), 10 * k);
  }
}

void ColumnListTable::DrawSteel(const Point3d& c, double k, double hTextHeight) {
  const std::string& shape = fields[10];
  if (!DrawSteelShape(shape, c, k, fieldNumber(fields[11]), fieldNumber(fields[12]),
                      fieldNumber(fields[13]), fieldNumber(fields[14]), true))
    return;
  std::string text;
  double height = h / 30;
  if (shape == "H") {
    text = fields[11] + "*" + fields[12] + "*" + fields[13] + "*" + fields[14];
    height = hTextHeight;
  } else if (shape == "B") {
    text = fields[11] + "*" + fields[12] + "*" + fields[13];
  } else {
    text = fields[11] + "*" + fields[13];
  }
  DrawCentredText(Point3d(c.x, c.y - 0.3 * h, 0), text, height, kKeepColour);
}

}  // namespace qv::structure
