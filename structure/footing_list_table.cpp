#include "structure/list_tables.h"
#include "structure/structure_list_ini.h"

namespace qv::structure {

namespace {

constexpr const char* kFootingSection = "FOOTING LIST";

struct FootingColumn {
  double centre;  // in units u
  const char* title;
};
constexpr FootingColumn kFootingColumns[] = {
    {1.5, "부재"},  {3.5, "종류"},  {4.5, "Lx"},     {5.5, "Ly"},     {6.5, "D"},
    {7.9, "배근1"}, {9.7, "배근2"}, {11.5, "배근3"}, {13.3, "배근4"}, {15.1, "배근5"},
};
constexpr double kFootingColumnLines[] = {3, 4, 5, 6, 7, 8.8, 10.6, 12.4, 14.2};

}  // namespace

bool FootingListTable::IsRatioTooSmall(double width, double height) {
  const int n = RecordCount(kFootingSection);
  return width < height * 30 / (n + 15);
}

void FootingListTable::DrawTable(const Point3d& c1, const Point3d& c2) {
  const int n = RecordCount(kFootingSection);
  const double left = c1.x, top = c1.y, right = c2.x, bottom = c2.y;
  h = (top - bottom) / (n + 15);
  u = (right - left) / 16;

  DrawRectangle(c1, c2, 5);
  for (int j = 1; j <= n; ++j)
    DrawLine(Point3d(left, bottom + j * h, 0), Point3d(right, bottom + j * h, 0), 5);
  const double headerTop = bottom + (n + 1.5) * h;
  DrawLine(Point3d(left, headerTop, 0), Point3d(right, headerTop, 0), 5);
  for (double at : kFootingColumnLines)
    DrawLine(Point3d(left + at * u, headerTop, 0), Point3d(left + at * u, bottom, 0), 5);
  DrawLine(Point3d(left, top - 1.5 * h, 0), Point3d(right, top - 1.5 * h, 0), 5);
  DrawLine(Point3d(left + 8 * u, top, 0), Point3d(left + 8 * u, headerTop, 0), 5);

  for (const FootingColumn& c : kFootingColumns)
    DrawCentredText(Point3d(left + c.centre * u, top - 14.25 * h, 0), c.title, 0.4 * h, 2);
  DrawCentredText(Point3d(left + 4 * u, top - 0.75 * h, 0), "I-기초", 0.6 * h, 9);
  DrawCentredText(Point3d(left + 12 * u, top - 0.75 * h, 0), "L-기초", 0.6 * h, 9);

  const double scale = (top - bottom) * 0.0001;
  InsertDetail("L_FOOT.DWG", Point3d(left + 12 * u, top - 7.5 * h, 0), scale);
  InsertDetail("I_FOOT.DWG", Point3d(left + 4 * u, top - 7.5 * h, 0), scale);

  ForEachRecord(kFootingSection, [&](int i) {
    const double y = top - (i + 15.5) * h;
    for (std::size_t f = 0; f < std::size(kFootingColumns); ++f)
      DrawCentredText(Point3d(left + kFootingColumns[f].centre * u, y, 0), fields[f], 0.4 * h,
                      kKeepColour);
  });
}

}  // namespace qv::structure
