/*
 * Selects LINE entities by box or fence, narrows the selection by direction and layer, and turns
 * what is left into points for a chain of dimensions. Points come in and go out in the UCS, while
 * the select calls are given world points. Both filters build a new vector and replace the
 * caller's only once every line has been read, so a failure leaves the selection as it was.
 * CollectLineEndPoints refills the point list shared through dimPointList, and AlignPointsToBase
 * then moves the points of that same list, so it has to run second.
 */
#include "dimensions/line_filters.h"

#include <cmath>
#include <cstdio>

#include "dimensions/dimension_helpers.h"
#include "host/base/ascii_case.h"
#include "host/db/line.h"
#include "host/editor/resource_store.h"
#include "runtime/host_calls.h"
#include "runtime/layer_select_dialog.h"
#include "runtime/module_frame.h"
#include "rxDatabase.h"
#include "rxResbufList.h"
#include "rxSelectionSet.h"

namespace qv::dim {

namespace {

constexpr const char* kNoId = "\n<*ERROR*> 해당 개체에 대한 Object ID를 얻지 못했습니다.";
constexpr const char* kNotOpened = "\n<*ERROR*> 해당 개체 정보를 열지 못했습니다.";
constexpr int kLayerPickDialog = 161;

struct LineFilter {
  RxResbufList list;
  LineFilter() { list.AddTail(rxNewResbuf(0, std::string("LINE"))); }
};

// The output is emptied before the status is looked at, so a failed select never leaves ids from
// an earlier one.
bool membersOf(RxSelectionSet& set, int status, LineSelection& out) {
  out.clear();
  if (status != 0) return false;
  set.GetIds(out);
  return !out.empty();
}

// The direction of a line in whole degrees as "%.0lf" writes it, from 0 to 360.
std::string roundedDegrees(const Point3d& start, const Point3d& end) {
  // A line at 359.7 degrees gives "360" and one at 0.3 gives "0", which is why keepsDirection has
  // to accept both.
  char text[32];
  std::snprintf(text, sizeof text, "%.0lf", lineAngle(start, end) * 180 / kPi);
  return text;
}

// The texts must match exactly: 89.6 degrees was rounded to "90" and passes "H", 89.4 became "89"
// and does not.
bool keepsDirection(const std::string& kind, const std::string& degrees) {
  if (kind == "H") return degrees == "90" || degrees == "270";
  if (kind == "V") return degrees == "0" || degrees == "180" || degrees == "360";
  return true;
}

}  // namespace

bool selectLinesInBox(const Point3d& c1, const Point3d& c2, LineSelection& out) {
  const Point3d w1 = toWorld(c1), w3 = toWorld(c2);
  const Point3d w2 = toWorld({c2.x, c1.y, c1.z}), w4 = toWorld({c1.x, c2.y, c1.z});
  // Grows with the size of the coordinates, as the rounding error of the UCS transform does: for
  // w1 at (1000, 2000) it is about 3e-6.
  const double tolerance = 1e-9 * (1 + std::abs(w1.x) + std::abs(w1.y));
  LineFilter filter;
  RxSelectionSet set;
  int status;
  // When the first side is level and the second upright in world axes, a plain crossing window
  // covers the box, even one without width. In a turned UCS the four corners go in as a polygon,
  // but a box without width would collapse to a segment, so that case is selected as a fence.
  if (std::abs(w2.y - w1.y) <= tolerance && std::abs(w2.x - w3.x) <= tolerance)
    status = set.SelectCrossing(w1, w3, filter.list.Head());
  else if (c1.x == c2.x || c1.y == c2.y)
    status = set.SelectFence({w1, w3}, filter.list.Head());
  else
    status = set.SelectCrossingPolygon({w1, w2, w3, w4}, filter.list.Head());
  return membersOf(set, status, out);
}

bool selectLinesOnFence(const Point3d& c1, const Point3d& c2, LineSelection& out) {
  LineFilter filter;
  RxSelectionSet set;
  return membersOf(set, set.SelectFence({toWorld(c1), toWorld(c2)}, filter.list.Head()), out);
}

bool readSelectedLine(ObjectId id, Point3d& start, Point3d& end, std::string* layer) {
  if (id.isNull()) {
    print(kNoId);
    return false;
  }
  host::db::Line* line = nullptr;
  if (rxOpenDbObjectOf(line, id, host::db::OpenMode::kForRead) != host::ErrorStatus::eOk || !line) {
    print(kNotOpened);
    return false;
  }
  // Everything needed is copied out here, because the line must not be used once it is closed.
  start = toUcs(line->startPoint());
  end = toUcs(line->endPoint());
  if (layer) *layer = line->layer();
  rxCloseObject(line);
  return true;
}

// An empty result still returns true, so the caller has to test the count itself.
bool FilterLinesByDirection(LineSelection& lines, const std::string& kind) {
  if (kind != "H" && kind != "V") return true;
  LineSelection kept;
  for (ObjectId id : lines) {
    Point3d start, end;
    if (!readSelectedLine(id, start, end)) return false;
    if (keepsDirection(kind, roundedDegrees(start, end))) kept.push_back(id);
  }
  lines = std::move(kept);
  return true;
}

bool FilterLinesByLayer(LineSelection& lines) {
  // layerOf runs parallel to lines, index by index; names holds each layer once, in the spelling
  // met first.
  std::vector<std::string> layerOf, names;
  for (ObjectId id : lines) {
    Point3d start, end;
    std::string layer;
    if (!readSelectedLine(id, start, end, &layer)) return false;
    bool known = false;
    for (const std::string& name : names)
      known = known || host::sameIgnoringAsciiCase(name, layer);
    if (!known) names.push_back(layer);
    layerOf.push_back(layer);
  }
  // With a single layer, or no lines, there is nothing to choose and the dialog is not shown.
  if (names.size() < 2) return true;
  std::vector<std::string> picked;
  {
    host::editor::ResourceModuleScope resources(moduleName());
    CLayerSelectDlg dialog(kLayerPickDialog);
    dialog.SetLayerNames(names);
    if (dialog.DoModal() != host::ui::IDOK) return false;
    dialog.GetPickedLayers(picked);
  }
  if (picked.empty()) return false;
  LineSelection kept;
  // Going through the lines on the outside keeps their order, and the break keeps a line from
  // being added twice.
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (const std::string& name : picked)
      if (host::sameIgnoringAsciiCase(name, layerOf[i])) {
        kept.push_back(lines[i]);
        break;
      }
  lines = std::move(kept);
  return true;
}

bool CollectLineEndPoints(const Point3d& first, const LineSelection& lines, double& a) {
  DimPointList& list = dimPointList();
  // Cleared before the first read, so after a failure the list holds just the lines read up to
  // then, unsorted.
  list.Clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Point3d start, end;
    if (!readSelectedLine(lines[i], start, end)) return false;
    const bool startNearer = first.distanceTo(start) < first.distanceTo(end);
    const Point3d& nearEnd = startNearer ? start : end;
    const Point3d& farEnd = startNearer ? end : start;
    // Taken from the first line in selection order, before the sort, so it need not belong to the
    // point that ends up first in the list.
    if (i == 0) a = lineAngle(farEnd, nearEnd);
    // DropPerpendicular moves the point it is given, hence the copy. The key ignores how far along
    // the line its end lies: seen from (0, 0), an upright line at x = 30 gets key 30 at whatever
    // height it stands.
    Point3d foot = first;
    DropPerpendicular(start, end, foot);
    list.Add({nearEnd, first.distanceTo(foot)});
  }
  list.SortPointsByKey();
  return true;
}

void AlignPointsToBase(double a, const Point3d& line) {
  DimPointList& list = dimPointList();
  // The 1000 only fixes a second point to give the base line its direction.
  const Point3d along = polar(line, a + kPi / 2, 1000);
  std::vector<Point3d> feet;
  double nearest = INFINITY;
  for (int i = 0; i < list.Count(); ++i) {
    Point3d foot = list.GetPointAt(i)->point;
    DropPerpendicular(line, along, foot);
    // The smallest depth has to be known before a point is moved, hence two passes.
    nearest = std::min(nearest, foot.distanceTo(list.GetPointAt(i)->point));
    feet.push_back(foot);
  }
  for (int i = 0; i < list.Count(); ++i) {
    Point3d& p = list.GetPointAt(i)->point;
    const Point3d& foot = feet[std::size_t(i)];
    const double depth = foot.distanceTo(p);
    // A point already on the base line would divide by zero below. It also makes nearest 0, which
    // brings the other points onto the line.
    if (depth == 0) continue;
    // Scales the offset from the foot, so each point stays on its own side. With a base along X
    // through (0, 0), points (10, 5) and (20, 8) have depths 5 and 8, and the second moves to y =
    // 8 * 5 / 8 = 5.
    p = {foot.x + (p.x - foot.x) * nearest / depth, foot.y + (p.y - foot.y) * nearest / depth, p.z};
  }
}

}  // namespace qv::dim
