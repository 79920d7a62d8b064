/*
 * Finds the entities that bound a room, bridges its door and window openings, and has the boundary
 * command trace the result. A search window around the point grows while trial traces run on
 * in-memory curves, so nothing is drawn until the window is settled. Real closing lines are then
 * made, passed to the command with the other entities, and erased afterwards. Distances are in
 * millimetres and the search works in world coordinates, while the command takes its point in the
 * UCS.
 */
#include "runtime/room_boundary.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "host/commands/module_services.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/entity_data.h"
#include "host/db/line.h"
#include "host/db/spatial_index.h"
#include "host/editor/input_token.h"
#include "host/editor/selection.h"
#include "host/editor/selection_query.h"
#include "host/editor/session.h"
#include "host/geom/boundary_trace.h"
#include "host/os/text_columns.h"
#include "runtime/host_calls.h"
#include "runtime/lah_table.h"
#include "rxCoordSystems.h"
#include "rxEntityMakers.h"
#include "rxPointPrompts.h"

namespace qv {

namespace {

using host::db::ObjectId;
using host::editor::InputToken;
using host::geom::Point2d;
using host::geom::Point3d;

// The search starts with a window this far either side of the inside point (mm) and doubles
// it until the room found lies well inside it.
constexpr double kFirstReach = 16000;
// Openings are never wider than this (mm).
constexpr double kWidestOpening = 12000;
// A door or window of an opening stands within this of the face's line (mm): the walls' depth.
constexpr double kWallDepth = 400;

struct RoomLayers {
  std::vector<std::string> openings, faces;
};

RoomLayers roomLayers() {
  RoomLayers out;
  // The table is read on each call. If it can't be read both lists stay empty: no entity is left
  // out as an opening and no gap is bridged.
  const auto rows = readLahTable(infoLahPath());
  if (!rows) return out;
  auto add = [&](std::vector<std::string>& to, const char* code) {
    if (const LahRow* row = findLahRow(*rows, code))
      if (std::string name = firstWord(row->layer); !name.empty()) to.push_back(name);
  };
  for (const char* code : {"C07", "C08"})
    add(out.openings, code);
  for (const char* code : {"C02", "C04", "C05", "C12"})
    add(out.faces, code);
  return out;
}

bool onOneOf(const std::string& layer, const std::vector<std::string>& names) {
  for (const std::string& n : names)
    if (host::os::compareCp949NoCase(layer, n) == 0) return true;
  return false;
}

// The direction from a to b matters, since a piece is only searched for a gap beyond its b end.
struct FaceLine {
  Point2d a, b;
  std::string layer;
};

struct Gap {
  Point2d from, to;
  std::string layer;
};

// The distance of p from the line through a. This holds only for a unit vector d: with a (0,0), d
// (1,0) and p (500,3) the cross product is 3.
double offLine(const Point2d& p, const Point2d& a, const Point2d& d) {
  return std::abs(d.x * (p.y - a.y) - d.y * (p.x - a.x));
}

// The gaps between collinear pieces of one face that an opening stands in.
std::vector<Gap> openingGaps(const std::vector<FaceLine>& faces,
                             const std::vector<host::geom::Extents2d>& openings, double tol) {
  std::vector<Gap> gaps;
  std::set<std::pair<std::pair<double, double>, std::pair<double, double>>> seen;
  for (const FaceLine& p : faces) {
    const double length = p.a.distanceTo(p.b);
    // A piece this short has no reliable direction, and a zero length would divide by zero below.
    if (length <= tol) continue;
    const Point2d d((p.b.x - p.a.x) / length, (p.b.y - p.a.y) / length);
    // Position along p's line: p.a is 0 and p.b is length. Intervals, gaps and opening boxes are
    // all compared on this scale.
    auto along = [&](const Point2d& x) { return (x.x - p.a.x) * d.x + (x.y - p.a.y) * d.y; };
    // The collinear pieces of the same layer, as intervals along p.
    std::vector<std::pair<double, double>> pieces;
    for (const FaceLine& q : faces)
      if (&q != &p && q.layer == p.layer && offLine(q.a, p.a, d) <= tol &&
          offLine(q.b, p.a, d) <= tol)
        pieces.emplace_back(std::min(along(q.a), along(q.b)), std::max(along(q.a), along(q.b)));
    // The nearest piece that starts beyond p's end. For p at 0..3000 and pieces at 3900..6000 and
    // 8000..9000, next is 3900 and the gap is 900 wide.
    double next = 0;
    bool found = false;
    for (const auto& [lo, hi] : pieces)
      if (lo > length + tol && (!found || lo < next)) next = lo, found = true;
    if (!found || next - length > kWidestOpening) continue;
    // A piece that overlaps the gap means the face doesn't really stop at p.b. With the gap at
    // 3000..3900, a piece at 2500..3500 rules it out here, and the remaining 3500..3900 is found
    // when that piece has its own turn.
    bool covered = false;
    for (const auto& [lo, hi] : pieces)
      covered = covered || (lo < next - tol && hi > length + tol);
    if (covered) continue;
    const Point2d from = p.b, to(p.a.x + d.x * next, p.a.y + d.y * next);
    // The doors and windows across the wall from the gap span most of it (a leaf and its
    // swing, the frames and sills); one that only passes by (a door of a crossing wall) makes
    // no opening of a longer gap.
    double lo = next, hi = length;
    // The span starts inverted, from next down to length, so without a matching opening hi - lo is
    // negative and the gap is dropped.
    for (const host::geom::Extents2d& o : openings) {
      double a0 = 1e300, a1 = -1e300, c0 = 1e300, c1 = -1e300;
      // All four corners are projected because the wall may run at a slant, where min and max
      // alone can miss the box's true reach.
      for (const Point2d& c :
           {o.min(), o.max(), Point2d(o.min().x, o.max().y), Point2d(o.max().x, o.min().y)}) {
        const double t = along(c), across = d.x * (c.y - p.a.y) - d.y * (c.x - p.a.x);
        a0 = std::min(a0, t), a1 = std::max(a1, t);
        c0 = std::min(c0, across), c1 = std::max(c1, across);
      }
      // Boxes that end before the gap, start after it, or lie wholly more than the wall depth to
      // one side don't count.
      if (a1 < length - tol || a0 > next + tol || c1 < -kWallDepth || c0 > kWallDepth) continue;
      // Each box is clipped to the gap, and the span runs from the lowest to the highest of them,
      // so two frames at opposite ends count as filling it.
      lo = std::min(lo, std::max(a0, length));
      hi = std::max(hi, std::min(a1, next));
    }
    // At least half must be spanned. In a gap of 900, a door covering 800 passes the limit of 450,
    // while a box covering 100 fails it.
    if (hi - lo < (next - length) / 2) continue;
    // The ends are sorted for the key, so a gap met again from the piece on its other side with
    // the same coordinates is entered once.
    const std::pair<double, double> a{from.x, from.y}, b{to.x, to.y};
    if (seen.insert(a < b ? std::pair{a, b} : std::pair{b, a}).second)
      gaps.push_back({from, to, p.layer});
  }
  return gaps;
}

struct RoomSet {
  std::vector<ObjectId> kept;
  std::vector<Gap> gaps;
};

// What bounds the room within the square of half size `reach` about the point.
RoomSet roomSetWithin(host::db::Database& db, const RoomLayers& layers, const Point2d& p,
                      double reach) {
  host::editor::SelectionQuery query(db, db.modelSpaceId(), nullptr);
  // The tolerance grows with the coordinates, as double precision gets coarser away from the
  // origin: 0.000001 near it, 0.005 at 5,000,000.
  const double tol = std::max(1e-6, 1e-9 * std::max(std::abs(p.x), std::abs(p.y)));
  RoomSet out;
  std::vector<FaceLine> faces;
  std::vector<host::geom::Extents2d> openings;
  for (ObjectId id : query.crossing({p.x - reach, p.y - reach}, {p.x + reach, p.y + reach})) {
    const auto* e = host::db::objectCast<host::db::Entity>(db.peek(id));
    if (!e) continue;
    if (onOneOf(e->layer(), layers.openings)) {
      host::geom::Extents3d box;
      // An opening without extents is still left out of the boundary set, but it can't justify
      // closing a gap.
      if (e->extents(box)) {
        host::geom::Extents2d flat;
        flat.addPoint(box.min().to2d());
        flat.addPoint(box.max().to2d());
        openings.push_back(flat);
      }
      continue;
    }
    // Everything that isn't an opening may bound the room. Only plain lines on the face layers go
    // on to the gap search, so a polyline wall bounds but is never bridged.
    out.kept.push_back(id);
    if (const auto* line = dynamic_cast<const host::db::Line*>(e);
        line && onOneOf(e->layer(), layers.faces))
      faces.push_back({line->startPoint().to2d(), line->endPoint().to2d(), e->layer()});
  }
  out.gaps = openingGaps(faces, openings, tol);
  return out;
}

// The trial boundary, with gaps as bare paths, so growing the window adds no entities to the
// drawing.
std::vector<host::geom::Path2d> curvesOf(host::db::Database& db, const RoomSet& set) {
  std::vector<host::geom::Path2d> curves;
  for (ObjectId id : set.kept)
    for (host::geom::Path2d& path : host::commands::boundaryPaths(db, id))
      curves.push_back(std::move(path));
  for (const Gap& g : set.gaps)
    curves.push_back(host::geom::Path2d::line(g.from, g.to));
  return curves;
}

}  // namespace

std::vector<ObjectId> roomBoundarySet(const Point3d& inside, std::vector<ObjectId>& closings) {
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  if (!db) return {};
  const RoomLayers layers = roomLayers();
  const Point2d p = inside.to2d();
  const host::db::SpatialIndex& index = db->spatialIndex();
  // The window grows until the room found lies well inside it, or holds the whole drawing.
  RoomSet set;
  // The set is rebuilt for each size, 16000, 32000, 64000 and so on, because a wider window can
  // bring in both new walls and the far side of a gap.
  for (double reach = kFirstReach;; reach *= 2) {
    set = roomSetWithin(*db, layers, p, reach);
    const Point2d lo(p.x - reach, p.y - reach), hi(p.x + reach, p.y + reach);
    // Once the window holds every indexed entity, or passes the size limit, growing can't help, so
    // the set is used without a trial trace.
    if (reach > 1e12 || index.candidates(lo, hi).size() >= index.size()) break;
    const host::geom::TracedBoundary found = host::geom::traceBoundary(curvesOf(*db, set), p);
    // The point lies on a curve, which no larger window would change.
    if (found.status == host::geom::TracedBoundary::Status::kOnCurve) break;
    if (found.status == host::geom::TracedBoundary::Status::kFound) {
      // The room must fit in the inner half, 8000 each way for a reach of 16000. One that comes
      // nearer the edge might be bounded by something still outside the window, so it is traced
      // again.
      host::geom::Extents2d inner({p.x - reach / 2, p.y - reach / 2},
                                  {p.x + reach / 2, p.y + reach / 2});
      if (inner.contains(found.extents())) break;
    }
  }
  std::vector<ObjectId> ids = std::move(set.kept);
  for (const Gap& g : set.gaps) {
    ObjectId id;
    // Closing lines take the inside point's height. One that can't be made is left out of both
    // lists.
    if (rxMakeLineId(id, Point3d(g.from, inside.z), Point3d(g.to, inside.z), g.layer, 256) ==
        host::ErrorStatus::eOk) {
      ids.push_back(id);
      closings.push_back(id);
    }
  }
  return ids;
}

void roomBoundaryCommand(const Point3d& insideUcs) {
  Point3d inside;
  rxUcsToWcs(insideUcs, inside, false);
  std::vector<ObjectId> closings;
  const std::vector<ObjectId> ids = roomBoundarySet(inside, closings);
  std::string set;
  for (ObjectId id : ids) {
    std::string grown;
    // The name is replaced only when the add succeeds, so an entity that can't be added doesn't
    // lose the set built so far.
    if (host::editor::ssAdd(id, set, grown) == host::RTNORM) set = grown;
  }
  // The command still needs a selection to answer its prompt, so an empty set is made when nothing
  // was added.
  if (set.empty()) host::editor::ssAdd(ObjectId(), {}, set);
  // The answers follow the prompts in order: advanced options, a new boundary set, the selection
  // and its end, out of the options, the point, and an empty answer to finish.
  qv::command({InputToken::typed("-BOUNDARY"), InputToken::typed("A"), InputToken::typed("B"),
               InputToken::typed("N"), InputToken::selection(set), InputToken::enter(),
               InputToken::typed("X"), InputToken::of(insideUcs), InputToken::enter()});
  host::editor::ssFree(set);
  // The closing lines have to exist while the command runs, so they are erased only now.
  for (ObjectId id : closings)
    host::db::entdel(id);
}

}  // namespace qv

bool GetBoundaryByPoint(PolygonVertexList& out, bool prompt, host::geom::Point3d& inside,
                        host::db::ObjectId* made) {
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  if (!db) return false;
  const host::db::ObjectId before = host::db::entlast(*db);
  if (prompt) {
    // Object snap would pull the pick onto a wall instead of leaving it inside the room.
    qv::setSysInt("OSMODE", 0);
    RxPointPrompt ask("내부점", "");
    ask.SetAllowNone(true);
    if (ask.Go() != kRxPromptValue) return false;
    rxUcsToWcs(ask.GetPoint(), inside, false);
  }
  host::geom::Point3d insideUcs;
  rxWcsToUcs(inside, insideUcs, false);
  // Up to the wall faces, the openings closed along the walls' lines.
  qv::roomBoundaryCommand(insideUcs);
  // The closing lines are gone by now, so an unchanged last entity means that no boundary was
  // made.
  const host::db::ObjectId boundary = host::db::entlast(*db);
  if (boundary == before) {
    qv::print("\n<*ERROR*> 경계를 찾을 수가 없습니다.");
    return false;
  }
  if (made) *made = boundary;
  return ReadPolylineVertices(boundary, out);
}
