// The steps the column routines share: layer and colour, lines, finish marks, selections,
// the host's TRIM and segment crossings.
#include <cctype>
#include <cmath>

#include "host/db/database.h"
#include "host/db/line.h"
#include "host/editor/input_token.h"
#include "host/geom/intersect.h"
#include "host/geom/path2d.h"
#include "plan/column_drawing.h"
#include "runtime/autoscale_mark.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "runtime/layer_variants.h"
#include "rxCoordSystems.h"
#include "rxDatabase.h"
#include "rxSelectionSet.h"

namespace qv::plan {

using host::db::ObjectId;
using host::editor::InputToken;
using host::geom::Point3d;

namespace columndraw {

namespace {

// A selection with a nonzero status gives an empty list, so callers need no error check of their
// own.
std::vector<ObjectId> membersOf(const RxSelectionSet& set) {
  std::vector<ObjectId> ids;
  if (set.Status() != 0) return ids;
  RxIdArray all;
  set.GetIds(all);
  ids.assign(all.begin(), all.end());
  return ids;
}

}  // namespace

void useLayer(const std::string& layer, short color) {
  MakeLayerCurrent(layer.c_str());
  SetCurrentColor(color);
}

// Finds the new entity by comparing the database's last entity before and after the command. A
// command that makes several entities gives just the last one.
ObjectId Drawn(std::vector<InputToken> answers) {
  host::db::Database* db = rxWorkingDatabase();
  const ObjectId before = db ? db->lastEntity() : ObjectId();
  qv::command(std::move(answers));
  const ObjectId made = db ? db->lastEntity() : ObjectId();
  return made == before ? ObjectId() : made;
}

// The closing Enter ends the command after one segment; without it the host would go on asking for
// points.
ObjectId Line(const Point3d& a, const Point3d& b) {
  return Drawn({InputToken::typed("line"), qv::at(a), qv::at(b), InputToken::enter()});
}

void markIfFinish(ObjectId id, const std::string& layer) {
  // A null id is accepted, so the result of Drawn can be passed straight in.
  if (!id.isNull() && host::sameIgnoringAsciiCase(layer, LookupLahLayer("C12")))
    qv::addAutoScaleMark(id, "ASC_FINISH");
}

std::string layerOf(ObjectId id) {
  host::db::Database* db = rxWorkingDatabase();
  const auto* e = db ? host::db::objectCast<host::db::Entity>(db->peek(id)) : nullptr;
  return e ? e->layer() : std::string();
}

bool lineEnds(ObjectId id, Point3d& start, Point3d& end) {
  host::db::Database* db = rxWorkingDatabase();
  const auto* line = db ? dynamic_cast<const host::db::Line*>(db->peek(id)) : nullptr;
  // An erased line can still be peeked at, so it is ruled out here. On false, start and end are
  // left untouched.
  if (!line || id.isErased()) return false;
  start = line->startPoint();
  end = line->endPoint();
  return true;
}

std::vector<ObjectId> Crossing(const Point3d& a, const Point3d& b) {
  RxSelectionSet set;
  set.SelectCrossing(a, b);
  return membersOf(set);
}

std::vector<ObjectId> crossingPolygon(const std::vector<Point3d>& points) {
  RxSelectionSet set;
  set.SelectCrossingPolygon(points);
  return membersOf(set);
}

void Trim(const std::vector<ObjectId>& edges,
          const std::vector<std::pair<ObjectId, Point3d>>& picks) {
  // Without picks the command is not started at all.
  if (picks.empty()) return;
  std::vector<InputToken> answers = {InputToken::typed("TRIM")};
  // Null and erased edges are dropped before the host sees them. One edge and two picks give TRIM,
  // the edge, Enter, the two picks and Enter: the first Enter closes the edge selection, the
  // second ends the command.
  for (ObjectId e : edges)
    if (!e.isNull() && !e.isErased()) answers.push_back(InputToken::of(e));
  answers.push_back(InputToken::enter());
  for (const auto& [id, p] : picks)
    answers.push_back(InputToken::pick(id, rxWcsToUcsPoint(p)));
  answers.push_back(InputToken::enter());
  qv::command(std::move(answers));
}

namespace {
// Kept outside the single column, so that a run placing many columns prints the note once;
// PrepareColumnDrawing resets it through startCutNotes.
ModuleState<bool> nothingToCutSaid;
}

void sayNothingToCut() {
  if (nothingToCutSaid.get()) return;
  nothingToCutSaid.get() = true;
  qv::print("\n기둥과 만나는 벽체가 없어 자르지 않았습니다.");
}

void startCutNotes() {
  nothingToCutSaid.get() = false;
}

// Works in plan and gives the result the height of a1. A segment from (0,0) to (10,0) at height 5
// and one from (4,-3) to (4,3) at height 0 meet at (4,0,5).
bool segmentsMeet(const Point3d& a1, const Point3d& a2, const Point3d& b1, const Point3d& b2,
                  Point3d& out) {
  const host::geom::Point2d pa(a1.x, a1.y), pb(a2.x, a2.y), qa(b1.x, b1.y), qb(b2.x, b2.y);
  // The box spans all four ends, so the tolerance fits the extent of both segments together.
  host::geom::Extents2d box(pa, pb);
  box.addPoint(qa);
  box.addPoint(qb);
  const host::geom::Intersection2d hit =
      host::geom::intersect(host::geom::LineSeg2d{pa, pb}, host::geom::LineSeg2d{qa, qb},
                            host::geom::Extend::kNone, host::geom::toleranceFor(box));
  // Overlapping segments share a stretch and not one point, so they count as not meeting, and out
  // keeps its former value.
  if (hit.coincident || hit.points.empty()) return false;
  out = Point3d(hit.points.front().x, hit.points.front().y, a1.z);
  return true;
}

}  // namespace columndraw

}  // namespace qv::plan
