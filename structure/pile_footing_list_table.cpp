/*
 * Draws the pile cap schedule: the grid and the fixed captions of every row first, then one pass
 * over the records that fills the cells. DrawGrid has to run first because it sets h and w, on
 * which the positions here depend.
 */
#include "structure/list_tables.h"
#include "structure/structure_list_ini.h"

namespace qv::structure {

namespace {

constexpr const char* kPileSection = "PILE-FOOT LIST";

}  // namespace

bool PileFootingListTable::IsRatioTooSmall(double width, double height) {
  return rowsTooTall(width, height, 0.65);
}

void PileFootingListTable::DrawTable(const Point3d& c1, const Point3d& c2) {
  DrawGrid(c1, c2);
  const double left = c1.x, right = c2.x;
  for (int r = 0; r < rows; ++r) {
    const double y = c1.y - r * h;
    drawKindHeader(left, right, y, h / 12, 0.43 * h);
    DrawCentredText(Point3d(left + w / 4, y - h + h / 36, 0), "파일 길이", h / 30, 9);
    DrawCentredText(Point3d(left + w / 4, y - h + 3 * h / 36, 0), "파일 크기", h / 30, 9);
    DrawCentredText(Point3d(left + w / 4, y - h + 5 * h / 36, 0), "파일 개수", h / 30, 9);
    for (int k = 1; k <= 3; ++k) {
      // With h = 36 the lines lie 2, 4 and 6 above the row's bottom, and the captions at 1, 3 and
      // 5 sit midway in the strips; the values of fields 3, 2 and 1 use the same heights.
      const double at = y - h + k * h / 18;
      DrawLine(Point3d(left, at, 0), Point3d(right, at, 0), 5);
    }
  }
  const double scale = (c1.y - c2.y) * 0.00001;
  ForEachRecord(kPileSection, [&](int i) {
    const Point3d top = CellTop(c1, i);
    const double x = top.x, y = top.y;
    DrawCentredText(Point3d(x, y - h / 24, 0), fields[0], h / 24, kKeepColour);
    DrawCentredText(Point3d(x, y - h + 5 * h / 36, 0), fields[1], h / 36, kKeepColour);
    DrawCentredText(Point3d(x, y - h + 3 * h / 36, 0), fields[2], h / 36, kKeepColour);
    DrawCentredText(Point3d(x, y - h + h / 36, 0), fields[3], h / 36, kKeepColour);
    const std::string drawing = pileCapDrawing(fields[1], fields[2]);
    if (!drawing.empty()) InsertDetail(drawing, Point3d(x, y - 0.45 * h, 0), scale);
  });
}

}  // namespace qv::structure
