#include <algorithm>

#include "runtime/host_calls.h"
#include "structure/list_tables.h"
#include "structure/structure_list_ini.h"

namespace qv::structure {

namespace {

constexpr const char* kSlabSection = "SLAB LIST";

struct SlabColumn {
  double centre;  // in units u
  const char* title;
};
constexpr SlabColumn kSlabColumns[] = {
    {1.5, "부재"}, {3.5, "종류"}, {4.5, "두께"}, {6, "배근1"},  {8, "배근2"},
    {10, "배근3"}, {12, "배근4"}, {14, "배근5"}, {16, "배근A"}, {18, "배근B"},
    {20, "배근C"}, {22, "배근D"}, {24, "배근E"},
};
constexpr double kSlabColumnLines[] = {3, 4, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23};
// The share of its slot a legend detail may take, so that neighbours keep apart.
constexpr double kSlotShare = 0.9;

}  // namespace

void collectType(std::vector<std::string>& types, const std::string& type, const char* last) {
  if (type.empty() || type < "A" || type > last) return;
  if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
}

bool SlabListTable::IsRatioTooSmall(double width, double height) {
  const int n = RecordCount(kSlabSection);
  return n <= 0 || width < height * 25 / n;
}

bool SlabListTable::ReadyToDraw() {
  if (RecordCount(kSlabSection) > 0) return true;
  print("\n그릴 슬래브 목록이 없습니다.");
  return false;
}

void SlabListTable::OnRecordType(const std::string& type) {
  collectType(typeNames, type, "L");
}

void SlabListTable::DrawTable(const Point3d& c1, const Point3d& c2) {
  const int n = RecordCount(kSlabSection);
  const double left = c1.x, top = c1.y, right = c2.x, bottom = c2.y;
  const double height = top - bottom;
  h = height / (n + 1);
  u = (right - left) * 0.04;

  DrawRectangle(c1, c2, 5);
  for (int j = 1; j <= n; ++j)
    DrawLine(Point3d(left, top - j * h, 0), Point3d(right, top - j * h, 0), 5);
  for (double at : kSlabColumnLines)
    DrawLine(Point3d(left + at * u, top, 0), Point3d(left + at * u, bottom, 0), 5);
  for (const SlabColumn& c : kSlabColumns)
    DrawCentredText(Point3d(left + c.centre * u, top - 0.5 * h, 0), c.title, 0.3 * h, 2);

  typeNames.clear();
  ForEachRecord(kSlabSection, [&](int i) {
    const double y = top - (i + 1.5) * h;
    for (std::size_t f = 0; f < std::size(kSlabColumns); ++f)
      DrawCentredText(Point3d(left + kSlabColumns[f].centre * u, y, 0), fields[f], 0.3 * h,
                      kKeepColour);
  });

  // The legend, four to a line, in letter order. A detail keeps to its slot: a quarter of the
  // width, and 3 h above its point (to the table or the captions above) and 2.5 h below it (to
  // its caption); the scale H x 0.005 fits only tables some ten times wider than high.
  const DetailRoom room{kSlotShare * 3.125 * u, kSlotShare * 3.125 * u, kSlotShare * 2.5 * h,
                        kSlotShare * 3 * h};
  int entry = 0;
  for (char letter = 'A'; letter <= 'L'; ++letter) {
    const std::string type(1, letter);
    if (std::find(typeNames.begin(), typeNames.end(), type) == typeNames.end()) continue;
    const int line = entry / 4, j = entry % 4 + 1;
    const double x = left + (j - 0.5) * 6.25 * u;
    const std::string drawing = "SLAB_" + type + ".DWG";
    InsertDetail(drawing, Point3d(x, top - (n + 4 + 6 * line) * h, 0),
                 ScaleWithinRoom(drawing, height * 0.005, room));
    DrawCentredText(Point3d(x, top - (n + 6.5 + 6 * line) * h, 0), "종류" + type, 0.3 * h,
                    kKeepColour);
    ++entry;
  }
}

}  // namespace qv::structure
