// The first half of the opening cut: the wall lines between the picks, the fit of the opening
// and its corners, with the side asked for when the wall runs on both sides of the pick.
#include <cmath>
#include <numbers>
#include <vector>

#include "host/db/database.h"
#include "host/db/solid.h"
#include "host/editor/prompts.h"
#include "openings/opening_cut.h"
#include "openings/opening_helpers.h"
#include "runtime/entity_helpers.h"
#include "runtime/host_calls.h"
#include "rxDatabase.h"
#include "rxGeometry.h"
#include "rxResbufList.h"
#include "rxScaleTolerance.h"
#include "rxSelectionSet.h"
#include "rxSysVarStack.h"

namespace qv::openings {

using host::db::ObjectId;
using host::geom::Point3d;

namespace {

// Ten degrees: the most two wall-end directions may differ.
constexpr double kDirectionSpread = 0.17453292519943295;

// A selection filter from (group code, text) items.
struct OpeningFilter {
  RxResbufList list;
  OpeningFilter(std::initializer_list<std::pair<int, const char*>> items) {
    // The order of the items is kept because the "<or" and "or>" entries bracket the ones between
    // them. Conditions outside a bracket must all hold.
    for (const auto& [code, text] : items)
      list.AddTail(rxNewResbuf(code, std::string(text)));
  }
};

Point3d markPoint(const Point3d& a, const Point3d& b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

ObjectId makeMarkerSolid(const OpeningPoints& c, int color) {
  // A solid takes its third and fourth points crosswise: p0-p1 and p2-p3 are opposite edges. The
  // corners therefore go in as they are numbered and fill a plain rectangle.
  auto solid = std::make_unique<host::db::Solid>(c.p0, c.p1, c.p2, c.p3);
  if (host::db::Database* db = rxWorkingDatabase()) solid->setLayer(db->layerZero());
  solid->setColorIndex(color);
  ObjectId id;
  AppendEntityToModelSpace(std::move(solid), id);
  return id;
}

ObjectId makeMarkerLine(const Point3d& a, const Point3d& b, int color) {
  auto line = std::make_unique<host::db::Line>(a, b);
  if (host::db::Database* db = rxWorkingDatabase()) line->setLayer(db->layerZero());
  line->setColorIndex(color);
  ObjectId id;
  AppendEntityToModelSpace(std::move(line), id);
  return id;
}

// Both distances run along the same angle from each face's foot point. With 100 and 1000, p0 and
// p1 lie 100 along the wall and p2 and p3 lie 1000 along it, an opening 900 wide.
OpeningPoints candidate(const Point3d& f1, const Point3d& f2, double angle, double from,
                        double to) {
  return {qv::polar(f1, angle, from), qv::polar(f2, angle, from), qv::polar(f1, angle, to),
          qv::polar(f2, angle, to)};
}

// 1 or 2 as the user chose; 0 when cancelled.
int askSide(const Point3d& base, const OpeningPoints& one, const OpeningPoints& two) {
  // p0 and p3 are diagonal corners, so their midpoint is the centre of the opening.
  const Point3d mark1 = markPoint(one.p0, one.p3), mark2 = markPoint(two.p0, two.p3);
  for (;;) {
    // The keywords hold for one prompt only, so they are set again on each pass.
    host::editor::initGet(0, "1 2");
    Point3d pick;
    const int rc = qv::getWorldPoint(&base, "\n선택(1)/선택(2)/<방향>: ", pick);
    if (rc == host::RTCAN) return 0;
    // A picked point takes the side whose centre is nearer; an exact tie gives 2.
    if (rc == host::RTNORM) return pick.distanceTo(mark1) < pick.distanceTo(mark2) ? 1 : 2;
    if (rc == host::RTKWORD) {
      std::string word;
      host::editor::getInput(word);
      if (word == "1") return 1;
      if (word == "2") return 2;
    }
    // Enter, another word or a refused answer ask again.
  }
}

// The four corners, or false when the side choice was cancelled or a face cannot be read.
bool ComputeOpeningPoints(const WallLineIdList& lines, const Point3d& p1, bool fromWallEnd,
                          double startDistance, double width, double direction, int kind,
                          OpeningPoints& out) {
  Point3d s1, e1, s2, e2;
  // The ends are read before any marker is drawn, so this failure leaves nothing to erase.
  if (!GetLineEndPoints(lines.Head(), s1, e1) || !GetLineEndPoints(lines.Tail(), s2, e2))
    return false;
  // The lines are sorted nearest-first, so the head and tail are the outer faces, and the distance
  // between the two feet is the thickness measured at the pick.
  const Point3d f1 = footOnLine(s1, e1, p1), f2 = footOnLine(s2, e2, p1);
  const double t = f1.distanceTo(f2);
  // The marker line overshoots each face by a fifth of the thickness. For a 200 wall it starts 40
  // before the first face and ends 40 past the last, 280 in all.
  const Point3d a = qv::polar(f1, rxAngle(f2, f1), 0.2 * t);
  const Point3d b = qv::polar(f2, rxAngle(f1, f2), 0.2 * t);
  double viewSize = 0;
  if (rxGetVarReal("VIEWSIZE", viewSize) != host::ErrorStatus::eOk || viewSize <= 0)
    viewSize = 10000;
  // The "B" stands clear of the line by a distance tied to the view height, so it looks alike at
  // any zoom. With the fallback height of 10000 that is 187.5.
  const Point3d c = qv::polar(a, rxAngle(b, a), 1.5 * viewSize * 0.0125);

  std::vector<ObjectId> markers;
  markers.push_back(MakeMarkerText(c, "B", 1));
  OpeningPoints one, two;
  if (fromWallEnd)
    one = candidate(f1, f2, direction, startDistance, startDistance + width);
  else if (kind == 1)
    one = candidate(f1, f2, direction, 0, width);
  else {
    // With room both ways, the two candidates start at the pick and run in opposite directions
    // along the first face. The pick is an edge of the opening, not its middle.
    const double toStart = rxAngle(f1, s1);
    one = candidate(f1, f2, toStart, 0, width);
    two = candidate(f1, f2, toStart + std::numbers::pi, 0, width);
  }
  markers.push_back(makeMarkerSolid(one, 2));
  markers.push_back(MakeMarkerText(markPoint(one.p0, one.p3), "1", 5));
  // The second candidate is filled only in the last branch above, which is the same condition as
  // this one.
  const bool ask = kind == 2 && !fromWallEnd;
  if (ask) {
    markers.push_back(makeMarkerSolid(two, 2));
    markers.push_back(MakeMarkerText(markPoint(two.p0, two.p3), "2", 5));
  }
  markers.push_back(makeMarkerLine(a, b, 1));

  const int side = ask ? askSide(a, one, two) : 1;
  // The markers go before the answer is looked at, so a cancelled choice leaves none in the
  // drawing.
  for (ObjectId id : markers)
    eraseEntity(id);
  if (side == 0) return false;
  out = side == 1 ? one : two;
  return true;
}

}  // namespace

void ExplodeWallPolylinesInWindow(const Point3d& p1, const Point3d& p2) {
  // An entity must match one of the layer patterns and also be one of the two polyline types.
  OpeningFilter filter{{-4, "<or"}, {8, "WAL*"},       {8, "COL*"},     {8, "FIN*"}, {-4, "or>"},
                       {-4, "<or"}, {0, "LWPOLYLINE"}, {0, "POLYLINE"}, {-4, "or>"}};
  RxSelectionSet set;
  if (set.SelectCrossing(p1, p2, filter.list.Head()) != 0) return;
  RxIdArray ids;
  set.GetIds(ids);
  // The ids are already copied out, so the set can be released before the explode commands run.
  set.Free();
  for (ObjectId id : ids)
    qv::command({host::editor::InputToken::typed("_explode"), host::editor::InputToken::of(id)});
}

int CheckOpeningFits(const WallLineIdList& lines, Point3d& p1, bool fromWallEnd,
                     double startDistance, double width, double& direction) {
  Point3d s, e;
  if (!GetLineEndPoints(lines.Head(), s, e)) return 0;
  const Point3d q = footOnLine(s, e, p1);
  Point3d r = q;
  double m = width;
  if (fromWallEnd) {
    // Measuring from the wall end replaces the foot of the pick with the nearer end of the first
    // face. The wall must then be long enough for both parts: a start distance of 100 and a width
    // of 900 need 1000.
    r = q.distanceTo(s) < q.distanceTo(e) ? s : e;
    m = startDistance + width;
  }
  // The point is moved before the lines are checked, so it has changed even when the result is 0.
  p1 = r;
  int kind = 0;
  bool haveDirection = false;
  for (ObjectId id : lines.Ids()) {
    Point3d ls, le;
    if (!GetLineEndPoints(id, ls, le)) return 0;
    const Point3d f = footOnLine(ls, le, r);
    const double tol = rxToleranceAt({ls, le, f});
    // The tolerance lets a line that is exactly as long as needed pass despite rounding at large
    // coordinates.
    const bool longS = f.distanceTo(ls) >= m - tol, longE = f.distanceTo(le) >= m - tol;
    if (!longS && !longE) return 0;
    if (longS && longE) {
      // A line with room both ways never overrides one that has room on one side only, whatever
      // their order.
      if (kind != 1) kind = 2;
      continue;
    }
    // The direction points from the foot to the end that has room. When measuring from the wall
    // end, the first face has no length on one side, so for any real width it sets a direction.
    double angle = rxAngle(f, longS ? ls : le);
    NormalizeAngle(angle);
    if (!haveDirection) {
      direction = angle;
      haveDirection = true;
    } else if (angleBetweenDirections(angle, direction) > kDirectionSpread) {
      return 0;
    }
    kind = 1;
  }
  return kind;
}

OpeningResult FindOpeningInWall(Point3d p1, const Point3d& p2, bool fromWallEnd,
                                double startDistance, double width, WallLineIdList& lines,
                                OpeningPoints& points) {
  lines.RemoveAll();
  // This must come before the selection, which takes plain lines only; the segments of exploded
  // polylines are then picked up with the rest.
  ExplodeWallPolylinesInWindow(p1, p2);
  OpeningFilter filter{{-4, "<or"}, {8, "WAL*"}, {8, "COL*"},
                       {8, "FIN*"}, {-4, "or>"}, {0, "LINE"}};
  RxSelectionSet set;
  if (set.SelectCrossing(p1, p2, filter.list.Head()) != 0) return OpeningResult::kNoWall;
  if (set.Length() <= 0) return OpeningResult::kNothingFound;
  RxIdArray ids;
  set.GetIds(ids);
  set.Free();
  for (ObjectId id : ids)
    lines.AddByName(id);
  // Sorting uses the original pick, before CheckOpeningFits() moves it, and both later steps rely
  // on the first and last lines being the outer faces.
  lines.SortByDistanceFrom(p1);
  // One face gives no wall to open.
  if (lines.Count() < 2) return OpeningResult::kUnsuitable;
  double direction = 0;
  // The pick was passed by value, so moving it here does not reach the caller, while the corner
  // step below works from the moved point.
  const int kind = CheckOpeningFits(lines, p1, fromWallEnd, startDistance, width, direction);
  if (kind == 0) return OpeningResult::kUnsuitable;
  if (!ComputeOpeningPoints(lines, p1, fromWallEnd, startDistance, width, direction, kind, points))
    return OpeningResult::kCancelled;
  return OpeningResult::kFound;
}

}  // namespace qv::openings
