// The box cut loop: a boundary picked (two corners, or a polyline closed with "C"), the lines
// crossing it broken one unit either side of each crossing, then what lies inside erased or
// moved and scaled.
#include <cstdio>
#include <set>

#include "host/db/entity_data.h"
#include "host/db/line.h"
#include "host/editor/command_calls.h"
#include "host/editor/display.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/geom/intersect.h"
#include "host/os/text_columns.h"
#include "modify/box_cut.h"
#include "runtime/drawing_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "runtime/layer_variants.h"
#include "runtime/ucs_window.h"
#include "runtime/undo_group.h"
#include "rxDatabase.h"
#include "rxSelectionSet.h"

namespace qv::modify {

using host::RTKWORD;
using host::RTNORM;
using host::editor::InputToken;
using host::geom::Point3d;

namespace {

constexpr const char* kNotClosed = "\n<*ERROR*> 닫혀진 폴리선이 아닙니다.";

// One boundary and what the loop needs of it.
struct BoxRun {
  BoxBoundary boundary;
  bool rectangle = true;
  double margin = 5;  // LTSCALE x 5: how far the two offset polygons lie from the boundary
};

InputToken setToken(const RxSelectionSet& set) {
  return InputToken::selection(set.Name());
}

// Window (a rectangle square to the world: through the polygon's vertices 0 and 2) or window
// polygon.
int selectInside(RxSelectionSet& set, const BoxBoundary& polygon, bool rectangle) {
  return rectangle && !qv::ucsTurned() ? set.SelectWindow(polygon[0], polygon[2])
                                       : set.SelectWindowPolygon(polygon);
}

int selectCrossing(RxSelectionSet& set, const BoxRun& run) {
  return run.rectangle && !qv::ucsTurned() ? set.SelectCrossing(run.boundary[0], run.boundary[2])
                                           : set.SelectCrossingPolygon(run.boundary);
}

// Entities on the centre-line layer (code C01) leave the set.
void ExcludeCenterLineEntities(RxSelectionSet& set) {
  if (boxCutSettings.get().excludeCenterLines != "1" || set.Status() != 0) return;
  const std::string center = LookupLahLayer("C01");
  if (center.empty()) {
    qv::print("\n<*ERROR*> 중심선(CEN) 레이어가 올려지지 않았습니다.");
    return;
  }
  RxIdArray ids;
  set.GetIds(ids);
  host::db::Database* db = rxWorkingDatabase();
  for (host::db::ObjectId id : ids) {
    const auto* e = host::db::objectCast<host::db::Entity>(db->peek(id));
    if (e && host::os::compareCp949NoCase(e->layer(), center) == 0) set.RemoveId(id);
  }
}

void removeMembers(RxSelectionSet& set, const RxSelectionSet& other) {
  if (other.Status() != 0) return;
  RxIdArray ids;
  other.GetIds(ids);
  for (host::db::ObjectId id : ids)
    if (set.ContainsId(id)) set.RemoveId(id);
}

// What lies wholly inside the interior polygon leaves the set.
void RemoveInteriorObjects(RxSelectionSet& set, const BoxRun& run) {
  RxSelectionSet inner;
  selectInside(inner, interiorPolygon(run.boundary, run.margin), run.rectangle);
  ExcludeCenterLineEntities(inner);
  removeMembers(set, inner);
}

// What lies wholly inside the selection polygon, less centre lines and, with "i_obj" "0",
// less what lies wholly inside the interior polygon.
void selectContents(RxSelectionSet& set, const BoxRun& run) {
  selectInside(set, selectionPolygon(run.boundary, run.margin), run.rectangle);
  ExcludeCenterLineEntities(set);
  if (boxCutSettings.get().insideObjects == "0") RemoveInteriorObjects(set, run);
}

// Each line crossing an edge is broken one unit either side of the crossing; after each edge
// the crossing set is read again without what was cut off inside. False when a break failed.
bool CutLinesAtBoundary(RxSelectionSet& crossing, const BoxRun& run) {
  host::db::Database* db = rxWorkingDatabase();
  std::set<host::db::ObjectId> reported;
  const std::size_t n = run.boundary.size();
  for (std::size_t k = 0; k < n; ++k) {
    const host::geom::LineSeg2d edge{run.boundary[k].to2d(), run.boundary[(k + 1) % n].to2d()};
    RxIdArray ids;
    crossing.GetIds(ids);
    for (host::db::ObjectId id : ids) {
      const auto* e = host::db::objectCast<host::db::Entity>(db->peek(id));
      if (!e) return false;
      const auto* line = dynamic_cast<const host::db::Line*>(e);
      if (!line) {
        if (reported.insert(id).second) qv::print("\n<*ERROR*> 선만 선택하세요.");
        continue;
      }
      const Point3d s = line->startPoint(), t = line->endPoint();
      const host::geom::Intersection2d hit =
          host::geom::intersect(edge, host::geom::LineSeg2d{s.to2d(), t.to2d()});
      if (hit.count() != 1 || s.distanceTo(t) == 0) continue;
      const host::geom::Vector3d along = (t - s).normal();
      const double at = (Point3d(hit.points[0].x, hit.points[0].y, s.z) - s).dot(along);
      const Point3d x = s + along * at;
      if (qv::command({InputToken::typed("BREAK"), InputToken::of(id), qv::at(x + along),
                       qv::at(x - along)}) != RTNORM)
        return false;
    }
    selectCrossing(crossing, run);
    ExcludeCenterLineEntities(crossing);
    RxSelectionSet cutOff;
    selectInside(cutOff, selectionPolygon(run.boundary, run.margin), run.rectangle);
    removeMembers(crossing, cutOff);
  }
  return true;
}

void EraseBoxContents(const BoxRun& run) {
  RxSelectionSet contents;
  selectContents(contents, run);
  if (contents.Status() == 0 && contents.Length() > 0)
    qv::command({InputToken::typed("ERASE"), setToken(contents), InputToken::enter()});
}

void MoveBoxContents(const BoxRun& run) {
  Point3d base;
  if (host::editor::getPoint(nullptr, "\n이동 기준점: ", base) != RTNORM) return;
  RxSelectionSet contents;
  selectContents(contents, run);
  if (contents.Status() != 0 || contents.Length() == 0) return;
  qv::command({InputToken::typed("move"), setToken(contents), InputToken::enter(),
               InputToken::of(base), InputToken::pause()});
  const double factor = boxCutSettings.get().scale;
  if (factor == 1) return;
  Point3d center;
  if (host::editor::getPoint(nullptr, "\n축척 기준점: ", center) != RTNORM) return;
  // The moved set itself rather than "previous", which the selections above may have replaced.
  qv::command({InputToken::typed("scale"), setToken(contents), InputToken::enter(),
               InputToken::of(center), qv::number(factor)});
}

// Temporary boundary lines are drawn hidden when the drawing has that linetype.
class HiddenLinetype {
 public:
  HiddenLinetype() : kept_(qv::sysString("CELTYPE")) {
    if (qv::linetypeLoaded("HIDDEN")) qv::command({"-linetype", "s", "hidden", ""});
  }
  ~HiddenLinetype() { qv::setSysString("CELTYPE", kept_); }
  HiddenLinetype(const HiddenLinetype&) = delete;
  HiddenLinetype& operator=(const HiddenLinetype&) = delete;

 private:
  std::string kept_;
};

// A PLINE from `first`, its vertices asked by this command; true with the boundary when it
// was closed with "C". Otherwise the polyline, if one was made, is erased.
bool DrawPolylineBoundary(const Point3d& first, BoxBoundary& boundary) {
  HiddenLinetype hidden;
  host::db::Database* db = rxWorkingDatabase();
  const host::db::ObjectId before = host::db::entlast(*db);
  if (qv::command({InputToken::typed("PLINE"), InputToken::of(first)}) != RTNORM) return false;
  Point3d last = first;
  bool closed = false;
  for (;;) {
    Point3d next;
    host::editor::initGet(0, "C");
    const int rc = host::editor::getPoint(&last, "\n>> 닫기(C)/<다음점>: ", next);
    if (rc == RTNORM) {
      if (qv::command({InputToken::of(next)}) != RTNORM) break;
      last = next;
      continue;
    }
    if (rc == RTKWORD) closed = qv::command({InputToken::typed("C")}) == RTNORM;
    break;
  }
  if (host::editor::Session::current().commandCalls().pending()) qv::command({InputToken::enter()});
  const host::db::ObjectId made = host::db::entlast(*db);
  if (made == before) return false;
  if (closed && GetPolylineVertexList(made) >= 0)
    for (const host::lisp::ResBuf& v : qv::polylineVertexList())
      boundary.push_back(v.pointValue());
  host::db::entdel(made);
  host::editor::redraw();
  return closed && boundary.size() >= 3;
}

// One boundary: false when the loop ends.
bool boxCutStep() {
  BoxRun run;
  run.rectangle = boxCutSettings.get().polyline != "1";
  run.margin = qv::sysReal("LTSCALE") * 5;
  Point3d first;
  if (host::editor::getPoint(nullptr, "\n시작점: ", first) != RTNORM) return false;
  RxSelectionSet crossing;
  if (run.rectangle) {
    Point3d second;
    if (host::editor::getCorner(first, "\n다음점: ", second) != RTNORM) return false;
    // The rectangle is square to the UCS, its corners worked in the world.
    for (const Point3d& corner : rectangleBoundary(first, second))
      run.boundary.push_back(qv::toWorld(corner));
    selectCrossing(crossing, run);
  } else {
    if (!DrawPolylineBoundary(first, run.boundary)) {
      qv::print(kNotClosed);
      return false;
    }
    crossing.SelectCrossingPolygon(run.boundary);
  }
  if (crossing.Status() != 0 || crossing.Length() == 0) {
    qv::print("\n<*ERROR*> 엔티티를 찾을 수 없습니다.");
    return false;
  }
  qv::UndoGroup undo;
  ExcludeCenterLineEntities(crossing);
  if (!CutLinesAtBoundary(crossing, run)) return false;
  RxSelectionSet inside;
  selectInside(inside, run.boundary, false);
  if (inside.Status() != 0 || inside.Length() == 0) {
    qv::print("\n<*ERROR*> 엔티티를 다시 선택하세요.");
    return false;
  }
  if (boxCutSettings.get().erase == "1")
    EraseBoxContents(run);
  else
    MoveBoxContents(run);
  return true;
}

}  // namespace

void RunBoxCutLoop() {
  while (boxCutStep()) {
  }
}

}  // namespace qv::modify
