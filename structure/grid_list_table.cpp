#include <cstdlib>

#include "host/db/line.h"
#include "structure/list_tables.h"

namespace qv::structure {

int arrangementDigit(const std::string& text, std::size_t i) {
  return i < text.size() && text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : 0;
}

double fieldNumber(const std::string& text) {
  return std::atof(text.c_str());
}

void GridListTable::DrawGrid(const Point3d& c1, const Point3d& c2) {
  const double left = c1.x, top = c1.y, right = c2.x, bottom = c2.y;
  h = rows > 0 ? (top - bottom) / rows : 0;
  w = (right - left) / (columns + 0.5);
  DrawParallelLines(c1, true, right - left, rows + 1, h);
  host::db::Line border(Point3d(left, top, 0), Point3d(left, bottom, 0));
  DrawLine(border.startPoint(), border.endPoint(), 5);
  SetDefaults(border);
  if (auto copy = CopyLineMoved(border, 1, 0, w / 2)) AppendWithColour(std::move(copy), 5);
  DrawParallelLines(Point3d(left + w / 2, top, 0), false, top - bottom, columns + 1, w);
}

Point3d GridListTable::CellTop(const Point3d& c1, int index) const {
  const int row = columns > 0 ? index / columns : 0;
  const int column = columns > 0 ? index % columns : 0;
  return Point3d(c1.x + (column + 1) * w, c1.y - row * h, 0);
}

bool GridListTable::rowsTooTall(double width, double height, double rowShare) const {
  return rows <= 0 || height * rowShare / rows > width / (columns + 0.5);
}

void GridListTable::drawKindHeader(double left, double right, double y, double band,
                                   double kindAt) {
  const double x = left + w / 4;
  DrawLine(Point3d(left, y - band, 0), Point3d(right, y - band, 0), 5);
  DrawCentredText(Point3d(x, y - band / 2, 0), "부재", band / 2, 9);
  DrawCentredText(Point3d(x, y - kindAt, 0), "종류", band / 2, 9);
}

}  // namespace qv::structure

namespace qv::structure {

bool GridListTable::DrawSteelShape(const std::string& shape, const Point3d& c, double k,
                                   double height, double width, double web, double flange,
                                   bool webAcross) {
  const double hh = height * k / 2, hw = width * k / 2;
  if (shape == "H") {
    if (webAcross) {
      const double fx = hw - flange * k / 2;
      DrawBar(Point3d(c.x - hw, c.y, 0), Point3d(c.x + hw, c.y, 0), web * k);
      DrawBar(Point3d(c.x - fx, c.y - hh, 0), Point3d(c.x - fx, c.y + hh, 0), flange * k);
      DrawBar(Point3d(c.x + fx, c.y - hh, 0), Point3d(c.x + fx, c.y + hh, 0), flange * k);
    } else {
      DrawBar(Point3d(c.x, c.y - hh, 0), Point3d(c.x, c.y + hh, 0), flange * k);
      DrawBar(Point3d(c.x - hw, c.y + hh, 0), Point3d(c.x + hw, c.y + hh, 0), web * k);
      DrawBar(Point3d(c.x - hw, c.y - hh, 0), Point3d(c.x + hw, c.y - hh, 0), web * k);
    }
    return true;
  }
  if (shape == "B") {
    const double t = web * k;
    DrawRectangle(Point3d(c.x - hw, c.y + hh, 0), Point3d(c.x + hw, c.y - hh, 0), kKeepColour);
    DrawRectangle(Point3d(c.x - hw + t, c.y + hh - t, 0), Point3d(c.x + hw - t, c.y - hh + t, 0),
                  kKeepColour);
    return true;
  }
  if (shape == "C") {
    DrawCircle(c, hh);
    DrawCircle(c, (height / 2 - web) * k);
    return true;
  }
  return false;
}

}  // namespace qv::structure
