// The delete command's work: the wall lines crossing the framed box's edges, paired across the
// box, the opening's lines inside erased and each pair joined back into one face.
#include <string>
#include <vector>

#include "host/db/line.h"
#include "host/db/typed_value.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/os/text_columns.h"
#include "modify/door_window_edit.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"
#include "runtime/ucs_window.h"
#include "runtime/undo_group.h"
#include "rxDatabase.h"
#include "rxEntityMakers.h"
#include "rxIntersections.h"
#include "rxPlaneGeometry.h"
#include "rxPointPrompts.h"

namespace qv::modify {

using host::db::ObjectId;
using host::geom::Point3d;

namespace {

bool sameLayer(const std::string& a, const std::string& b) {
  return !a.empty() && !b.empty() && host::os::compareCp949NoCase(a, b) == 0;
}

// One wall line met on a side of the box, with its distance from the side's corner.
struct SideLine {
  ObjectId id;
  double distance = 0;
};
using SideLines = std::vector<SideLine>;

// LINEs on the wall, finish and space-wall layers.
host::db::TypedValues wallLineFilter(const OpeningWallLayers& layers) {
  host::db::TypedValues filter = {{-4, "<or"}};
  for (const std::string* layer : {&layers.wall, &layers.finish, &layers.spaceWall}) {
    filter.push_back({-4, "<and"});
    filter.push_back({0, "LINE"});
    filter.push_back({8, *layer});
    filter.push_back({-4, "and>"});
  }
  filter.push_back({-4, "or>"});
  return filter;
}

// The wall lines crossing the edge a-b, in selection order; false when nothing crosses it.
bool selectEdge(const Point3d& a, const Point3d& b, const host::db::TypedValues& filter,
                const OpeningWallLayers& layers, SideLines& out) {
  std::string set;
  if (qv::selectInUcsWindow(qv::Window::kCrossing, a, b, &filter, set) != host::RTNORM)
    return false;
  for (ObjectId id : host::editor::selectionMembers(set)) {
    host::db::Entity* e = rxOpenEntity(id, host::db::OpenMode::kForRead);
    if (!e) continue;
    if (layers.Holds(e->layer())) out.push_back({id, 0});
    rxCloseObject(e);
  }
  host::editor::ssFree(set);
  return true;
}

// Each line's distance from `corner` to where it meets the edge's line.
void measureFrom(SideLines& lines, const Point3d& corner, const Point3d& edgeEnd) {
  for (SideLine& s : lines) {
    host::db::Line* line = nullptr;
    if (rxOpenLine(line, s.id, host::db::OpenMode::kForRead) != host::ErrorStatus::eOk) continue;
    Point3d meet = corner;
    rxIntersectLines(line->startPoint(), line->endPoint(), corner, edgeEnd, meet);
    rxCloseObject(line);
    s.distance = corner.distanceTo(meet);
  }
}

// Exchange sort: each place takes, from the last entry backwards, every later entry that
// comes strictly before it; equal distances do not swap.
void exchangeSort(SideLines& lines, bool descending) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (std::size_t j = lines.size() - 1; j > i; --j)
      if (descending ? lines[j].distance > lines[i].distance
                     : lines[j].distance < lines[i].distance)
        std::swap(lines[i], lines[j]);
}

// The line's end outside the box when its other end lies inside: `startFirst` tests the end
// point first (the outer end is then the start).
bool outerEnd(const host::db::Line& line, const std::vector<Point3d>& box, bool startFirst,
              Point3d& out) {
  const Point3d& s = line.startPoint();
  const Point3d& e = line.endPoint();
  if (rxPointInPolygon(box, startFirst ? e : s)) {
    out = startFirst ? s : e;
    return true;
  }
  if (rxPointInPolygon(box, startFirst ? s : e)) {
    out = startFirst ? e : s;
    return true;
  }
  return false;
}

// Joins the pair into one line from a's outer end to b's outer end on a's layer and colour.
void joinPair(ObjectId a, ObjectId b, const std::vector<Point3d>& box) {
  host::db::Line* first = nullptr;
  host::db::Line* second = nullptr;
  if (rxOpenLine(first, a, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk) return;
  if (rxOpenLine(second, b, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk) {
    rxCloseObject(first);
    return;
  }
  Point3d from, to;
  const bool found = outerEnd(*first, box, true, from) && outerEnd(*second, box, false, to);
  const std::string layer = first->layer();
  const short color = static_cast<short>(first->colorIndex());
  if (found) {
    first->erase();
    second->erase();
  }
  rxCloseObject(first);
  rxCloseObject(second);
  if (found) rxMakeLine(from, to, layer, color);
}

}  // namespace

bool OpeningWallLayers::Holds(const std::string& layer) const {
  return sameLayer(layer, frame) || sameLayer(layer, wall) || sameLayer(layer, finish) ||
         sameLayer(layer, spaceWall);
}

OpeningWallLayers lookupOpeningWallLayers() {
  OpeningWallLayers layers;
  layers.spaceWall = LookupLahLayer("C05");
  layers.finish = LookupLahLayer("C12");
  layers.frame = LookupLahLayer("C08");
  layers.wall = LookupLahLayer("C04");
  return layers;
}

void DeleteOpeningAndJoinWalls(const Point3d& p, const Point3d& q) {
  const Point3d up = qv::toUcs(p), uq = qv::toUcs(q);
  const Point3d p2 = qv::toWorld({up.x, uq.y, 0}), q2 = qv::toWorld({uq.x, up.y, 0});
  const std::vector<Point3d> box = {p, p2, q, q2};
  const OpeningWallLayers layers = lookupOpeningWallLayers();
  SideLines first, second;
  if (!layers.wall.empty() || !layers.finish.empty() || !layers.spaceWall.empty()) {
    const host::db::TypedValues filter = wallLineFilter(layers);
    SideLines alongYp, alongYq, alongXp, alongXq;
    const bool yp = selectEdge(p, p2, filter, layers, alongYp);
    const bool yq = selectEdge(q, q2, filter, layers, alongYq);
    const bool xp = selectEdge(p, q2, filter, layers, alongXp);
    const bool xq = selectEdge(q, p2, filter, layers, alongXq);
    if (yp && yq && !xp && !xq) {  // the wall runs along X
      first = std::move(alongYp);
      second = std::move(alongYq);
      measureFrom(first, p, p2);
      measureFrom(second, q, q2);
    } else if (xp && xq && !yp && !yq) {  // along Y
      first = std::move(alongXp);
      second = std::move(alongXq);
      measureFrom(first, p, q2);
      measureFrom(second, q, p2);
    }
  }
  if (first.empty() || second.empty()) {
    qv::print(kNoWallLinesMessage);
    return;
  }
  if (first.size() != second.size()) {
    qv::print(kUnequalSidesMessage);
    return;
  }
  // The i-th line of each list is then the i-th face from the same side of the wall.
  exchangeSort(first, false);
  exchangeSort(second, true);
  EraseWallEntitiesInBox(p, q, layers);
  for (std::size_t i = 0; i < first.size(); ++i)
    joinPair(first[i].id, second[i].id, box);
}

void EraseWallEntitiesInBox(const Point3d& p, const Point3d& q, const OpeningWallLayers& layers) {
  std::string set;
  if (qv::selectInUcsWindow(qv::Window::kInside, p, q, nullptr, set) != host::RTNORM) return;
  for (ObjectId id : host::editor::selectionMembers(set)) {
    host::db::Entity* e = rxOpenEntity(id, host::db::OpenMode::kForWrite);
    if (!e) continue;
    if (layers.Holds(e->layer())) e->erase();
    rxCloseObject(e);
  }
  host::editor::ssFree(set);
}

void RunDoorWindowDelete() {
  for (;;) {
    RxPointPrompt first("시작점", "");
    first.SetAllowNone(true);
    if (first.Go() != kRxPromptValue) return;
    RxCornerPrompt corner("다음점", "", first.GetPoint());
    if (corner.Go() != kRxPromptValue) return;
    qv::UndoGroup step;
    DeleteOpeningAndJoinWalls(qv::toWorld(first.GetPoint()), qv::toWorld(corner.GetPoint()));
  }
}

}  // namespace qv::modify
