/*
 * Lays out the wall schedule between two corners: a band of bar details on top, then a title row
 * and one row per record. The row height h comes from the table height and the record count, the
 * unit u from the width, and positions are multiples of them. Type letters gathered during the
 * record pass choose the details, so the rows are drawn first.
 */
#include <algorithm>

#include "structure/list_tables.h"
#include "structure/structure_list_ini.h"

namespace qv::structure {

namespace {

constexpr const char* kWallSection = "WALL LIST";

struct WallColumn {
  double centre;  // in units u
  const char* title;
};
// Kept in the order of a record's fields, which DrawTable pairs by index; a centre lies midway
// between its column lines, as 7 between 6 and 8.
constexpr WallColumn kWallColumns[] = {
    {2, "부재"},    {4.5, "종류"},  {5.5, "두께"},  {7, "V_BAR1"},  {9, "V_BAR2"},  {11, "V_BAR3"},
    {13, "V_BAR4"}, {15, "V_BAR5"}, {17, "H_BAR1"}, {19, "H_BAR2"}, {21, "H_BAR3"},
};
constexpr double kWallColumnLines[] = {4, 5, 6, 8, 10, 12, 14, 16, 18, 20};

}  // namespace

// The least width is 30 row heights: 3 records in a height of 1500 need 3000.
bool WallListTable::IsRatioTooSmall(double width, double height) {
  const int n = RecordCount(kWallSection);
  return width < height * 30 / (n + 12);
}

void WallListTable::OnRecordType(const std::string& type) {
  collectType(typeNames, type, "D");
}

void WallListTable::DrawTable(const Point3d& c1, const Point3d& c2) {
  const int n = RecordCount(kWallSection);
  const double left = c1.x, top = c1.y, right = c2.x, bottom = c2.y;
  const double height = top - bottom;
  h = height / (n + 12);
  u = (right - left) / 22;

  DrawRectangle(c1, c2, 5);
  for (int j = 0; j <= n; ++j) {
    const double y = top - (11 + j) * h;
    DrawLine(Point3d(left, y, 0), Point3d(right, y, 0), 5);
  }
  DrawLine(Point3d(left, top - 2 * h, 0), Point3d(right, top - 2 * h, 0), 5);
  for (double at : kWallColumnLines)
    DrawLine(Point3d(left + at * u, top - 11 * h, 0), Point3d(left + at * u, bottom, 0), 5);
  for (const WallColumn& c : kWallColumns)
    DrawCentredText(Point3d(left + c.centre * u, top - 11.5 * h, 0), c.title, 0.3 * h, 2);

  // Letters left from an earlier draw would otherwise add slots.
  typeNames.clear();
  ForEachRecord(kWallSection, [&](int i) {
    // Record 0 is centred 12.5 h down: 11 rows of details, the title row and half its own.
    const double y = top - (i + 12.5) * h;
    for (std::size_t f = 0; f < std::size(kWallColumns); ++f)
      DrawCentredText(Point3d(left + kWallColumns[f].centre * u, y, 0), fields[f], 0.4 * h,
                      kKeepColour);
  });

  // Scanning A to D puts the details in letter order, whatever the record order, and passes over
  // other letters.
  std::vector<std::string> used;
  for (char letter = 'A'; letter <= 'D'; ++letter)
    if (std::find(typeNames.begin(), typeNames.end(), std::string(1, letter)) != typeNames.end())
      used.emplace_back(1, letter);
  const int m = static_cast<int>(used.size());
  if (m < 2) return;
  const double slot = 22 * u / m;
  for (int s = 1; s < m; ++s)
    DrawLine(Point3d(left + s * slot, top - 11 * h, 0), Point3d(left + s * slot, top, 0), 5);
  for (int s = 0; s < m; ++s) {
    const double x = left + (s + 0.5) * slot;
    // 6.5 h is the middle of the band between the lines at 2 h and 11 h.
    InsertDetail("WALL_" + used[s] + ".DWG", Point3d(x, top - 6.5 * h, 0), height * 0.0001);
    DrawCentredText(Point3d(x, top - h, 0), "종류" + used[s], 0.5 * h, 9);
  }
}

}  // namespace qv::structure
