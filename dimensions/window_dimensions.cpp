/*
 * Turns the lines caught by a window or fence into a chain of rotated dimensions, with an overall
 * one on request. DrawWindowDimension asks the kind, thins the lines by direction and then by
 * layer, and hands on only their count and the angle `a`. The points themselves travel in the
 * shared dimPointList(), so nothing may change that list between CollectLineEndPoints and
 * DrawWindowDimChain.
 */
#include "dimensions/window_dimensions.h"

#include "dimensions/dimension_helpers.h"
#include "dimensions/dimension_makers.h"
#include "dimensions/line_filters.h"
#include "host/base/ascii_case.h"
#include "host/editor/prompts.h"
#include "host/geom/angle.h"
#include "runtime/host_calls.h"
#include "runtime/module_state.h"

namespace qv::dim {

namespace {

// The window tool's last kind, kept until unload.
ModuleState<std::string> windowKind;

const char* kindTextOf(const std::string& kind) {
  return kind == "H" ? "Hor" : kind == "V" ? "Ver" : "Ali";
}

}  // namespace

void DrawWindowDimension(const ChainOptions& options) {
  print("\n>> Window Dimension Draw...");
  setSysInt("OSMODE", 0);
  setSysInt("ORTHOMODE", 0);
  std::string& remembered = windowKind.get();
  const int rc = askDimKind(remembered, true);
  if (rc == host::RTCAN || rc == host::RTERROR) return;
  // `remembered` refers to the module state and keeps the answer as given; only this local copy
  // turns any other text into "A".
  const std::string kind = remembered == "H" || remembered == "V" ? remembered : "A";

  Point3d c1, c2;
  LineSelection lines;
  if (kind != "A") {
    if (host::editor::getPoint(nullptr, "\n영역 첫번째점: ", c1) != host::RTNORM) return;
    setSysInt("ORTHOMODE", 1);
    if (host::editor::getCorner(c1, "\n영역 두번째점: ", c2) != host::RTNORM) return;
    if (!selectLinesInBox(c1, c2, lines)) return;
  } else {
    if (host::editor::getPoint(nullptr, "\n첫번째점: ", c1) != host::RTNORM) return;
    if (host::editor::getPoint(&c1, "\n두번째점: ", c2) != host::RTNORM) return;
    if (!selectLinesOnFence(c1, c2, lines)) return;
  }
  auto tooFew = [&] {
    if (lines.size() > 1) return false;
    print(std::string("\n<*WARNING*> 생성할 치수선이 없습니다 !! <Option : ") + kindTextOf(kind) +
          ">");
    return true;
  };
  // The count is checked again after each filter: an upright and a level line pass the first
  // check, but kind H keeps just one and the second check warns. A filter that returns false ends
  // the command without this warning.
  if (tooFew() || !FilterLinesByDirection(lines, kind) || tooFew()) return;
  if (!FilterLinesByLayer(lines) || tooFew()) return;
  double a = 0;
  if (!CollectLineEndPoints(c1, lines, a)) return;
  DrawWindowDimChain(int(lines.size()), kindTextOf(kind), a, options);
}

void DrawWindowDimChain(int count, const std::string&, double a, const ChainOptions& options) {
  const double step = sysReal("DIMDLI") * sysReal("DIMSCALE");
  DimPointList& list = dimPointList();
  if (count < 2 || list.Count() < count) return;
  Point3d first = list.GetPointAt(0)->point, line;
  if (host::editor::getPoint(&first, "\n위치: ", line) != host::RTNORM) return;
  setSysInt("OSMODE", 0);
  ProjectPointToAxis(first, line, a, 2);
  if (options.fixedDistance) line = polar(first, a, options.distance);
  if (options.baseLine) {
    // Aligning can move the points in the list, so `first` is read again and a fixed distance
    // measured anew from it.
    AlignPointsToBase(a, line);
    first = list.GetPointAt(0)->point;
    if (options.fixedDistance) line = polar(first, a, options.distance);
  }
  // The dimension line runs square to `a`: 270 degrees gives 360, normalised to 0, and 180 gives
  // 270.
  const double rotation = host::geom::normalizeAngle(a + kPi / 2);
  Point3d previous = first;
  for (int i = 1; i < count; ++i) {
    const Point3d next = list.GetPointAt(i)->point;
    makeRotatedInUcs(previous, next, line, rotation);
    previous = next;
  }
  // Two points make a single dimension, which an overall one would only repeat.
  if (count < 3) return;
  host::editor::initGet(host::editor::kArbitraryText, "Yes No");
  std::string answer;
  const int rc = host::editor::getKword("\n합산을 하시겠습니까 ? <예(Y)>/아니오(N): ", answer);
  // Enter (RTNONE) counts as yes; arbitrary text is let through by initGet, so anything but "Yes"
  // ends here. `previous` now holds the last point of the chain.
  if (rc != host::RTNONE && (rc != host::RTNORM || !host::sameIgnoringAsciiCase(answer, "Yes")))
    return;
  makeRotatedInUcs(first, previous, polar(line, a, step), rotation);
}

}  // namespace qv::dim
