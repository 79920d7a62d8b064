/*
 * Draws a chain of aligned dimensions and, on request, a total set aside from it. The automatic
 * way gathers the crossings of the selected lines with the drafter's path in the module's point
 * list and dimensions them by distance; the manual way dimensions from point to point as they are
 * picked. Both read DIMDLI and LTSCALE before changing anything, since their product is the
 * total's offset, and a guard object restores the dimension variables on every return.
 */
#include "dimensions/line_dimensions.h"

#include <string>

#include "dimensions/dimension_helpers.h"
#include "dimensions/dimension_makers.h"
#include "dimensions/line_filters.h"
#include "host/base/ascii_case.h"
#include "host/editor/prompts.h"
#include "runtime/entity_helpers.h"
#include "runtime/host_calls.h"
#include "rxIntersections.h"

namespace qv::dim {

namespace {

constexpr const char* kNothing = "\n<*WARNING*> 생성할 치수선이 없습니다 !!";
constexpr const char* kTotal = "\n합산을 하시겠습니까 ? <예(Y)>/아니오(N): ";

// DIMDLI, DIMSE1 and DIMSE2 put back as they were, whichever way the drawing ends; the
// dimensions keep their suppressed extension lines as their own values.
class LineDimVarsBack {
 public:
  LineDimVarsBack()
      : dimdli_(sysReal("DIMDLI")), dimse1_(sysInt("DIMSE1")), dimse2_(sysInt("DIMSE2")) {}
  ~LineDimVarsBack() {
    setSysReal("DIMDLI", dimdli_);
    setSysInt("DIMSE1", dimse1_);
    setSysInt("DIMSE2", dimse2_);
  }
  LineDimVarsBack(const LineDimVarsBack&) = delete;
  LineDimVarsBack& operator=(const LineDimVarsBack&) = delete;

 private:
  double dimdli_;
  int dimse1_, dimse2_;
};

void suppressExtensionLines() {
  setSysInt("DIMSE1", 1);
  setSysInt("DIMSE2", 1);
}

// The total question; true for "Yes" (Enter).
bool wantsTotal() {
  host::editor::initGet(0, "Yes No");
  std::string answer;
  const int rc = host::editor::getKword(kTotal, answer);
  // Cancel and "No" both give false, so callers cannot tell them apart.
  return rc == host::RTNONE || (rc == host::RTNORM && host::sameIgnoringAsciiCase(answer, "Yes"));
}

// The total dimension from `first` to `last`, `offset` aside: to the left of first-to-last, or
// toward the point the drafter shows. False on cancel.
bool drawTotal(const Point3d& first, const Point3d& last, double offset) {
  setSysInt("OSMODE", 0);
  Point3d toward;
  const int rc = host::editor::getPoint(&first, "생성방향: ", toward);
  if (rc == host::RTCAN || rc == host::RTERROR) return false;
  // Starts from the left side, which Enter keeps. A shown point counts only by its side of the
  // line, since it is first projected onto the perpendicular through `first`; a point on the line
  // itself leaves the left side.
  double t = lineAngle(first, last) + kPi / 2;
  if (rc == host::RTNORM) {
    ProjectPointToAxis(first, toward, t, 2);
    if (toward.distanceTo(first) > 0) t = lineAngle(first, toward);
  }
  // Both measured points shift alike, so the length is unchanged: (0, 0) to (6000, 0) with offset
  // 800 is dimensioned from (0, 800) to (6000, 800).
  const Point3d end = polar(last, t, offset);
  makeAlignedInUcs(polar(first, t, offset), end, end);
  return true;
}

}  // namespace

int DrawLineDimension() {
  print("\n>> Line Dimension Draw...");
  host::editor::initGet(0, "A M");
  std::string answer;
  int rc = host::editor::getKword("\n수동(M)/<자동(A)>: ", answer);
  if (rc == host::RTCAN || rc == host::RTERROR) return 0;
  // Enter does not match here and goes on to the automatic way.
  if (rc == host::RTNORM && answer == "M") {
    DrawLineDimensionManual();
    return 1;
  }
  Point3d first, next;
  setSysInt("OSMODE", 512);
  rc = host::editor::getPoint(nullptr, "\n첫점: ", first);
  if (rc != host::RTNORM) return rc == host::RTCAN ? 0 : 1;
  setSysInt("OSMODE", 128);
  setSysInt("ORTHOMODE", 1);
  rc = host::editor::getPoint(&first, "\n다음점: ", next);
  if (rc != host::RTNORM) return rc == host::RTCAN ? 0 : 1;
  setSysInt("OSMODE", 0);

  LineSelection lines;
  if (!selectLinesInBox(first, next, lines)) {
    print(kNothing);
    return 1;
  }
  if (!FilterLinesByLayer(lines)) return 1;
  if (lines.size() < 2) {
    print(kNothing);
    return 1;
  }
  DimPointList& list = dimPointList();
  list.Clear();
  for (ObjectId id : lines) {
    Point3d start, end, crossing;
    if (!readSelectedLine(id, start, end)) continue;
    // The box can also catch lines that the path from `first` to `next` does not cross; those are
    // skipped.
    if (IntersectInsideSegment(first, next, start, end) < 0 ||
        !rxIntersectLinesInPlan(first, next, start, end, crossing))
      continue;
    // The distance from the first point is the sort key, since the selection's order need not
    // follow the path.
    list.Add({crossing, first.distanceTo(crossing)});
  }
  if (list.Count() >= 2) DrawLineDimensionChain(list.Count());
  return host::RTNORM;
}

int DrawLineDimensionChain(int count) {
  const double ltscale = sysReal("LTSCALE"), dimdli = sysReal("DIMDLI");
  LineDimVarsBack back;
  setSysReal("DIMDLI", 0);
  suppressExtensionLines();
  DimPointList& list = dimPointList();
  list.SortPointsByKey();
  if (count < 2 || list.Count() < count) return 1;
  for (int i = 1; i < count; ++i) {
    const Point3d& to = list.GetPointAt(i)->point;
    makeAlignedInUcs(list.GetPointAt(i - 1)->point, to, to);
  }
  // With two points the total would only repeat the single dimension.
  if (count < 3) return 1;
  if (!wantsTotal()) return 0;
  if (!drawTotal(list.GetPointAt(0)->point, list.GetPointAt(count - 1)->point, dimdli * ltscale))
    return 0;
  return 1;
}

void DrawLineDimensionManual() {
  const double ltscale = sysReal("LTSCALE"), dimdli = sysReal("DIMDLI");
  LineDimVarsBack back;
  setSysInt("ORTHOMODE", 1);
  setSysInt("OSMODE", 512);
  Point3d start;
  if (host::editor::getPoint(nullptr, "\n시작점:", start) != host::RTNORM) return;
  Point3d previous = start;
  int drawn = 0;
  for (;;) {
    // Set again on each turn, because the drawing step below switches the snaps off.
    setSysInt("OSMODE", 128);
    setSysInt("ORTHOMODE", 0);
    Point3d next;
    const int rc = host::editor::getPoint(&start, "\n다음점:", next);
    if (rc == host::RTNONE) break;
    // Enter has left the loop for the total question; any other answer without a point ends the
    // command here, and the dimensions already drawn stay.
    if (rc != host::RTNORM) return;
    setSysInt("OSMODE", 0);
    setSysReal("DIMDLI", dimdli);
    suppressExtensionLines();
    makeAlignedInUcs(previous, next, next);
    previous = next;
    ++drawn;
  }
  // Unlike the automatic chain, the total is offered after a single dimension too. It runs from
  // the very first point to the last one picked.
  if (drawn == 0 || !wantsTotal()) return;
  drawTotal(start, previous, dimdli * ltscale);
}

}  // namespace qv::dim
