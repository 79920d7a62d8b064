#include <cstdlib>
#include <numbers>

#include "structure/list_tables.h"

namespace qv::structure {

namespace {

constexpr const char* kGirderSection = "GIRDER LIST";

// `count` bar centres spread evenly from `from` to `to` (one lies at `from`).
std::vector<double> spread(double from, double to, int count) {
  std::vector<double> at;
  for (int i = 0; i < count; ++i)
    at.push_back(count > 1 ? from + i * (to - from) / (count - 1) : from);
  return at;
}

}  // namespace

bool GirderListTable::IsRatioTooSmall(double width, double height) {
  return rowsTooTall(width, height, 1.2);
}

void GirderListTable::DrawTable(const Point3d& c1, const Point3d& c2) {
  DrawGrid(c1, c2);
  const double left = c1.x, right = c2.x;
  for (int r = 0; r < rows; ++r) {
    const double y = c1.y - r * h;
    drawKindHeader(left, right, y, h / 12, 0.43 * h);
    const double x = left + w / 4;
    const char* titles[] = {"보조근", "늑근", "하부근", "상부근"};
    for (int k = 0; k < 4; ++k)
      DrawCentredText(Point3d(x, y - h + (2 * k + 1) * h / 36, 0), titles[k], h / 30, 9);
    for (int k = 4; k >= 1; --k)
      DrawLine(Point3d(left, y - h + k * h / 18, 0), Point3d(right, y - h + k * h / 18, 0), 5);
  }
  SetUpListDimStyle(c1, c2);
  ForEachRecord(kGirderSection, [&](int i) { DrawCell(CellTop(c1, i)); });
}

void GirderListTable::DrawCell(const Point3d& top) {
  const double x = top.x, y = top.y;
  DrawCentredText(Point3d(x, y - h / 24, 0), fields[0], h / 24, 2);
  const double k = h * 7 / 18000;
  const double cy = y - 0.43 * h;
  const std::string& type = fields[1];
  if (type == "1") {
    DrawSection(Point3d(x, cy, 0), 1, "ALL", true, k);
  } else if (type == "2") {
    DrawSection(Point3d(x - 0.2 * w, cy, 0), 2, "END", true, k);
    DrawSection(Point3d(x + 0.2 * w, cy, 0), 1, "CEN", false, k);
  } else if (type == "3") {
    DrawSection(Point3d(x - 0.2857 * w, cy, 0), 2, "INT", true, k);
    DrawSection(Point3d(x, cy, 0), 1, "CEN", false, k);
    DrawSection(Point3d(x + 0.2857 * w, cy, 0), 3, "EXT", false, k);
  }
}

void GirderListTable::DrawSection(const Point3d& c, int set, const char* label, bool dimensioned,
                                  double k) {
  const std::string& arrangement = fields[4 + set];
  const int d1 = arrangementDigit(arrangement, 0), d2 = arrangementDigit(arrangement, 1);
  const int d3 = arrangementDigit(arrangement, 2), d4 = arrangementDigit(arrangement, 3);
  const std::string& mainBar = fields[4];
  const double base = c.y - 0.57 * h, th = h / 36;
  DrawCentredText(Point3d(c.x, base + 0.25 * h, 0), label, th, kKeepColour);
  DrawCentredText(Point3d(c.x, base + 7 * h / 36, 0), std::to_string(d1 + d2) + "-" + mainBar, th,
                  kKeepColour);
  DrawCentredText(Point3d(c.x, base + 5 * h / 36, 0), std::to_string(d4 + d3) + "-" + mainBar, th,
                  kKeepColour);
  DrawCentredText(Point3d(c.x, base + 3 * h / 36, 0), fields[8] + "@" + fields[8 + set], th,
                  kKeepColour);
  DrawCentredText(Point3d(c.x, base + h / 36, 0), fields[12 + set] + "-" + fields[12], th,
                  kKeepColour);
  if (d1 < 2) return;

  const double b = fieldNumber(fields[2]) * k, d = fieldNumber(fields[3]) * k;
  const double left = c.x - b / 2, right = c.x + b / 2, top = c.y + d / 2, bottom = c.y - d / 2;
  const double slab = top - 120 * k;
  DrawLine(Point3d(left - 100 * k, top, 0), Point3d(right + 100 * k, top, 0), 4);
  DrawLine(Point3d(left - 100 * k, slab, 0), Point3d(left, slab, 0), 4);
  DrawLine(Point3d(right, slab, 0), Point3d(right + 100 * k, slab, 0), 4);
  DrawLine(Point3d(left, slab, 0), Point3d(left, bottom, 0), 4);
  DrawLine(Point3d(right, slab, 0), Point3d(right, bottom, 0), 4);
  DrawLine(Point3d(left, bottom, 0), Point3d(right, bottom, 0), 4);
  if (dimensioned) {
    DrawRotatedDimension(Point3d(left, top, 0), Point3d(right, top, 0),
                         Point3d(c.x, top + h / 12, 0), 0, fields[2], 3);
    DrawRotatedDimension(Point3d(left, top, 0), Point3d(left, bottom, 0),
                         Point3d(left - 0.1 * h, c.y, 0), std::numbers::pi / 2, fields[3], 3);
  }
  const double r = 10 * k;
  const double xl = left + 30 * k, xr = right - 30 * k, yt = top - 30 * k, yb = bottom + 30 * k;
  for (const Point3d& p :
       {Point3d(xl, yt, 0), Point3d(xr, yt, 0), Point3d(xr, yb, 0), Point3d(xl, yb, 0)})
    DrawCircle(p, r);
  const double sl = left + 20 * k, sr = right - 20 * k, st = top - 20 * k, sb = bottom + 20 * k;
  DrawLine(Point3d(xl, st, 0), Point3d(xr, st, 0), 2);
  DrawLine(Point3d(xl, sb, 0), Point3d(xr, sb, 0), 2);
  DrawLine(Point3d(sl, yt, 0), Point3d(sl, yb, 0), 2);
  DrawLine(Point3d(sr, yt, 0), Point3d(sr, yb, 0), 2);
  const std::vector<double> top1 = spread(xl, xr, d1), bottom1 = spread(xl, xr, d4);
  for (std::size_t i = 1; i + 1 < top1.size(); ++i)
    DrawCircle(Point3d(top1[i], yt, 0), r);
  if (d2 > 1)
    for (double bx : spread(xl, xr, d2))
      DrawCircle(Point3d(bx, yt - 50 * k, 0), r);
  if (d3 > 1)
    for (double bx : spread(xl, xr, d3))
      DrawCircle(Point3d(bx, yb + 50 * k, 0), r);
  if (d4 > 2)
    for (std::size_t i = 1; i + 1 < bottom1.size(); ++i)
      DrawCircle(Point3d(bottom1[i], yb, 0), r);
  if (fields[12 + set] > "0") {
    DrawCentredText(Point3d(left, c.y, 0), "X", 20 * k, kKeepColour);
    DrawCentredText(Point3d(right, c.y, 0), "X", 20 * k, kKeepColour);
  }
  const std::string& shape = fields[16];
  if (DrawSteelShape(shape, c, k, fieldNumber(fields[17]), fieldNumber(fields[18]),
                     fieldNumber(fields[19]), fieldNumber(fields[20]), false)) {
    std::string text = fields[17] + "*" + fields[18];
    if (shape == "H")
      text += "*" + fields[19] + "*" + fields[20];
    else if (shape == "B")
      text += "*" + fields[19];
    else
      text = fields[17] + "*" + fields[19];
    DrawCentredText(Point3d(c.x, base + 0.3056 * h, 0), text, th, kKeepColour);
  }
}

}  // namespace qv::structure
