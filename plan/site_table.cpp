/*
 * Draws the area table from the recorded triangles and lets the user drag it into place.
 * DrawSiteAreaTable asks for a point, derives a layout from the text height and the total's
 * digits, and has the grid, row and total helpers draw through one SiteTablePen, which gathers the
 * new entities in a selection set for the drag. The triangles must be recorded beforehand, since
 * row count, widths and texts come from them. Positions stay in the UCS until the pen makes an
 * entity.
 */
#include "plan/site_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "plan/site_settings.h"
#include "plan/site_triangles.h"
#include "runtime/host_calls.h"
#include "rxEntityMakers.h"
#include "rxGeometry.h"
#include "rxPointPrompts.h"
#include "rxSelectionSet.h"
#include "rxTransforms.h"

namespace qv::plan {

using host::geom::Point3d;

namespace {

// Bounds the decimals to 0 to 8 (-1 gives 0, 12 gives 8). Layout, rounding and formatting all pass
// through here, so they work with the same count.
int sitePrecision(int precision) {
  return std::clamp(precision, 0, 8);
}

// Makes the table's entities and collects them for the drag; positions in the current UCS, so
// that the table lies square to it.
class SiteTablePen {
 public:
  SiteTablePen(const SiteSettings& s, RxSelectionSet& set) : s_(s), set_(set) {}

  void line(const Point3d& a, const Point3d& b) {
    host::db::ObjectId id;
    if (rxMakeLineId(id, world(a), world(b), s_.areaLayer.GetLayer(), s_.areaLayer.GetColor()) ==
        host::ErrorStatus::eOk)
      set_.AddId(id);
  }
  void circle(const Point3d& c, double r) {
    host::db::ObjectId id;
    if (rxMakeCircleId(id, world(c), r, s_.areaLayer.GetLayer(), s_.areaLayer.GetColor()) ==
        host::ErrorStatus::eOk)
      set_.AddId(id);
  }
  // Passes the point on in the UCS, whereas line and circle convert theirs to world coordinates
  // first; converting here too would move the texts off the grid in a shifted UCS.
  void text(const std::string& t, const Point3d& ucs, double height, int justification) {
    host::db::ObjectId id;
    if (rxMakeTextId(id, s_.text.GetStyle(), t, ucs, height, 0, justification,
                     s_.textLayer.GetLayer(), s_.textLayer.GetColor()) == host::ErrorStatus::eOk)
      set_.AddId(id);
  }

 private:
  static Point3d world(const Point3d& ucs) {
    Point3d w;
    rxUcsToWcs(ucs, w, false);
    return w;
  }

  const SiteSettings& s_;
  RxSelectionSet& set_;
};

constexpr int kMiddleCentre = 9, kMiddleRight = 10, kTopLeft = 5;

Point3d below(const Point3d& p, double dy) {
  return {p.x, p.y - dy, p.z};
}
Point3d rightOf(const Point3d& p, double dx) {
  return {p.x + dx, p.y, p.z};
}

// Rules, borders, column lines and the header texts of a grid of n rows.
void DrawSiteTableGrid(SiteTablePen& pen, const SiteTableLayout& l, int n) {
  // The extra 0.25 h makes a double rule under the header: with h = 3 and n = 2 the two rules lie
  // 9 and 9.75 below the top, and the bottom is at 27.75.
  const double header = l.rowH + 0.25 * l.h;
  const double bottom = header + n * l.rowH;
  pen.line(l.p0, l.p3);
  pen.line(below(l.p0, l.rowH), below(l.p3, l.rowH));
  for (int k = 0; k <= n; ++k)
    pen.line(below(l.p0, header + k * l.rowH), below(l.p3, header + k * l.rowH));
  pen.line(below(l.p0, bottom), l.p0);
  pen.line(below(l.p3, bottom), l.p3);
  pen.line(l.p1, below(l.p1, bottom));
  pen.line(l.p2, below(l.p2, bottom));
  const double mid = l.rowH / 2;
  pen.text("번호", below(rightOf(l.p0, l.width1 / 2), mid), l.h, kMiddleCentre);
  pen.text("산  식", below(rightOf(l.p1, l.width2 / 2), mid), l.h, kMiddleCentre);
  pen.text("면적(M2)", below(rightOf(l.p2, l.width3 / 2), mid), l.h, kMiddleCentre);
}

// The middle of row `row` (1 the first under the header) below the top.
double rowMiddle(const SiteTableLayout& l, int row) {
  return l.rowH + 0.25 * l.h + (row - 1) * l.rowH + l.rowH / 2;
}

// Triangle numbers run on from first while rows restart at 1, so a second table can open with a
// later triangle. With last below first nothing is drawn.
void DrawSiteTableRows(SiteTablePen& pen, const SiteTableLayout& l, int first, int last) {
  const std::vector<SiteTriangleRecord>& records = siteTriangles.get();
  for (int i = first, row = 1; i <= last && !qv::stopRequested(); ++i, ++row) {
    const double y = rowMiddle(l, row);
    const Point3d number = below(rightOf(l.p0, l.width1 / 2), y);
    const Point3d formula = below(rightOf(l.p1, l.width2 / 2), y);
    // The right edge that centres a block of precision + digits characters, each taken as h wide:
    // with h = 3, five characters and width3 = 24 it lies 19.5 into the column, and the decimals
    // line up.
    const Point3d area = below(rightOf(l.p2, ((l.precision + l.digits) * l.h + l.width3) / 2), y);
    const SiteTriangleRecord& r = records[static_cast<std::size_t>(i - 1)];
    pen.circle(number, l.h);
    pen.text(std::to_string(i), number, l.h, kMiddleCentre);
    pen.text(FormatAreaValue(r.base * 0.001, l.precision) + " x " +
                 FormatAreaValue(r.height * 0.001, l.precision) + " / 2",
             formula, l.h, kMiddleCentre);
    pen.text(FormatAreaValue(roundedTriangleArea(i - 1, l.precision), l.precision), area, l.h,
             kMiddleRight);
  }
}

void DrawSiteTableTotal(SiteTablePen& pen, const SiteTableLayout& l, int row) {
  const double y = rowMiddle(l, row);
  pen.text("합계", below(rightOf(l.p0, l.width1 / 2), y), l.h, kMiddleCentre);
  pen.text(FormatAreaValue(SumRoundedTriangleAreas(l.precision), l.precision),
           below(rightOf(l.p2, l.width3 / 2), y), l.h, kMiddleCentre);
}

}  // namespace

std::string FormatAreaValue(double value, int precision) {
  const int p = sitePrecision(precision);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", p, rxRoundTo(value, p));
  std::string out = buf;
  if (p == 0) out += '.';
  return out;
}

int CountDigits(long long value) {
  int digits = 0;
  for (long long v = value < 0 ? -value : value; v > 0; v /= 10)
    ++digits;
  return digits;
}

double SumSiteTriangleAreas() {
  double sum = 0;
  for (const SiteTriangleRecord& r : siteTriangles.get())
    sum += r.area;
  return sum;
}

// Index counts from 0 and must lie within the records. Rounding the sides first matches the
// printed formula: 3456 x 2347 mm at two decimals becomes 3.46 x 2.35 / 2 = 4.07, where unrounded
// sides would give 4.06.
double roundedTriangleArea(int index, int precision) {
  const int p = sitePrecision(precision);
  const SiteTriangleRecord& r = siteTriangles.get()[static_cast<std::size_t>(index)];
  const double b = rxRoundTo(r.base * 0.001, p), h = rxRoundTo(r.height * 0.001, p);
  return rxRoundTo(b * h * 0.5, p);
}

// Adds the rows as printed, so the total agrees with the column above it; it can differ slightly
// from SumSiteTriangleAreas.
double SumRoundedTriangleAreas(int precision) {
  double sum = 0;
  for (int i = 0; i < static_cast<int>(siteTriangles.get().size()); ++i)
    sum += roundedTriangleArea(i, precision);
  return sum;
}

SiteTableLayout ComputeSiteTableLayout(const SiteSettings& s, const Point3d& topLeft) {
  SiteTableLayout l;
  l.h = s.text.GetSize() * qv::sysReal("LTSCALE");
  l.rowH = 3 * l.h;
  const double total = SumSiteTriangleAreas() * (s.unit == 1 ? kPyeongPerMm2 : kSquareMetresPerMm2);
  l.precision = sitePrecision(s.precision);
  // The digits of the total as shown: 99.9999 shown as 100.00 has three.
  const double shown = rxRoundTo(total, l.precision);
  // The cap at 1e18 keeps the cast within the range of long long.
  l.digits = shown < 1 ? 0 : CountDigits(static_cast<long long>(std::min(shown, 1e18)));
  const int pd = l.precision + l.digits;
  l.width1 = 5 * l.h;
  // A total of 250.00 at two decimals has pd = 5, so with h = 3 the three columns are 15, 51 and
  // 24 wide.
  l.width2 = (pd * 2 + 7) * l.h;
  l.width3 = std::max(pd + 3, 8) * l.h;
  l.p0 = topLeft;
  l.p1 = rightOf(l.p0, l.width1);
  l.p2 = rightOf(l.p1, l.width2);
  l.p3 = rightOf(l.p2, l.width3);
  return l;
}

void DrawSiteAreaTable(const SiteSettings& s) {
  qv::setSysInt("OSMODE", 0);
  RxPointPrompt prompt("기준점", "");
  prompt.SetAllowNone(true);
  if (prompt.Go() != kRxPromptValue) return;
  const Point3d t0 = prompt.GetPoint();
  const double h = s.text.GetSize() * qv::sysReal("LTSCALE");
  const SiteTableLayout first = ComputeSiteTableLayout(s, below(t0, 2.5 * h));

  RxSelectionSet set;
  set.MakeEmpty();
  SiteTablePen pen(s, set);
  pen.text("대지 구적표", t0, 1.8 * h, kTopLeft);
  const int n = static_cast<int>(siteTriangles.get().size());
  if (s.tableType != 1) {
    DrawSiteTableGrid(pen, first, n + 1);
    DrawSiteTableRows(pen, first, 1, n);
    DrawSiteTableTotal(pen, first, n + 1);
  } else {
    // Half of the n + 1 lines, rounded up, the total counting as one. With n = 5, w is 3:
    // triangles 1 to 3 go left, 4, 5 and the total right. With n = 4, w is also 3 and the right
    // table's last row stays empty.
    const int w = (n + 2) / 2;
    DrawSiteTableGrid(pen, first, w);
    DrawSiteTableRows(pen, first, 1, w);
    const SiteTableLayout second = ComputeSiteTableLayout(s, rightOf(first.p3, 0.25 * h));
    DrawSiteTableGrid(pen, second, w);
    DrawSiteTableRows(pen, second, w + 1, n);
    DrawSiteTableTotal(pen, second, n - w + 1);
  }
  Point3d picked;
  // The drag starts from the prompted point, which is also the title's top-left corner.
  rxDragSelectionSet(set.Name(), 0, kRxDragMove, prompt.GetPoint(), picked);
}

}  // namespace qv::plan
