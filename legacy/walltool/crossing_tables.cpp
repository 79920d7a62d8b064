/*
 * Turns crossed entities into wall segments by way of two shared tables. A caller collects records
 * into a table, sorts it by distance, then has walls drawn or crossed entities broken for
 * neighbouring records. The pairwise drawing and breaking routines first load a pair into the
 * engine state as points and an angle, so each pair overwrites the one before. Collecting, sorting
 * and drawing need the same count, as records past it keep what an earlier collection left.
 */
#include "legacy/walltool/crossing_tables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "host/base/status.h"
#include "host/db/entity_data.h"
#include "host/editor/selection.h"
#include "host/geom/angle.h"
#include "host/geom/intersect.h"
#include "legacy/walltool/engine_state.h"
#include "legacy/walltool/line_layout.h"
#include "legacy/walltool/segment_lines.h"
#include "legacy/walltool/wfd_settings.h"
#include "runtime/drawing_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/module_state.h"

namespace qv::legacy {

namespace {

using host::geom::Point3d;
using Table = std::array<CrossingRecord, kCrossingRecords>;

// The count the tables can hold; more are ignored with a message.
int bounded(int count) {
  if (count <= kCrossingRecords) return std::max(count, 0);
  qv::print("\n<*ERROR*> 교차점은 50개까지만 다룹니다.");
  return kCrossingRecords;
}

bool readGroup(host::db::ObjectId id, int code, host::db::TypedValue& out) {
  host::db::TypedValues data;
  if (host::db::entget(id, data) != host::ErrorStatus::eOk) return false;
  const host::db::TypedValue* v = host::db::findGroup(data, code);
  if (!v) return false;
  out = *v;
  return true;
}

Point3d groupPoint(host::db::ObjectId id, int code) {
  host::db::TypedValue v;
  return readGroup(id, code, v) ? v.point() : Point3d();
}

void collectStarts(Table& table, const std::string& set, int count, const Point3d& from) {
  count = bounded(count);
  for (int i = 0; i < count; ++i) {
    CrossingRecord& r = table[i];
    host::editor::ssName(set, i, r.ename);
    // Group 10 is the start of a LINE but the centre of a CIRCLE, so for a round column the record
    // holds the centre.
    r.point = groupPoint(r.ename, 10);
    r.distance = from.distanceTo(r.point);
  }
}

void collectCrossings(Table& table, const Point3d& from, const Point3d& to, const std::string& set,
                      int count, bool unbounded) {
  count = bounded(count);
  for (int i = 0; i < count; ++i) {
    CrossingRecord& r = table[i];
    host::editor::ssName(set, i, r.ename);
    const Point3d a = groupPoint(r.ename, 10), b = groupPoint(r.ename, 11);
    Point3d at;
    bool crossed = false;
    if (unbounded) {
      const host::geom::Intersection2d hit =
          host::geom::intersect(host::geom::Line2d::through(from.to2d(), to.to2d()),
                                host::geom::Line2d::through(a.to2d(), b.to2d()));
      crossed = hit.count() == 1;
      // The hit is flat, so it takes the height of from and the distance below is measured in
      // plan.
      if (crossed) at = Point3d(hit.points[0].x, hit.points[0].y, from.z);
    } else {
      crossed = IntersectLinesExtended(from, to, a, b, 1, at) == host::RTNORM;
    }
    r.point = crossed ? at : from;
    r.distance = crossed ? from.distanceTo(at) : std::numeric_limits<double>::infinity();
  }
}

void sortTable(Table& table, int count) {
  count = bounded(count);
  std::stable_sort(
      table.begin(), table.begin() + count,
      [](const CrossingRecord& a, const CrossingRecord& b) { return a.distance < b.distance; });
}

// Loads records i and i + 1 as segment A, slot 1 its start and slot 2 its end. Clearing comes
// first so that a position not placed for this pair stays unset instead of keeping the last pair's
// point.
void setUpSegment(const Table& table, int i) {
  ClearSegmentPoints();
  SetSegAngle(table[i].point, table[i + 1].point);
  ComputeWallLinePoints(table[i].point, 1);
  ComputeWallLinePoints(table[i + 1].point, 2);
}

// Finish group of the current type: 0 none, 1 outer, 2 inner, 3 both; -1 above 36.
int finishGroup() {
  const int type = wfdSettings().standardWall;
  if (type > kUserWallType) return -1;
  // Nine kinds per finish variant: type 20 gives 20 / 9 = 2, the inner finish. The user type has
  // no such numbering, so its group comes from columns 0 and 7, where 200 and -1 give 1.
  if (type < kUserWallType) return type / 9;
  const WallTypeRow& row = wallEngine().WallTypeTable[kUserWallType];
  return (row[0] != -1 ? 1 : 0) + (row[7] != -1 ? 2 : 0);
}

// BREAK removes from a circle the arc running counterclockwise from the first point to the second,
// so the order of a and b decides which part is lost.
void sendBreak(host::db::ObjectId id, const Point3d& a, const Point3d& b) {
  qv::command({qv::word("break"), qv::entity(id), qv::at(a), qv::at(b)});
}

// The point where the line from p towards q enters the circle; false when p lies outside it.
bool entryPoint(host::db::ObjectId circle, const Point3d& p, const Point3d& q, Point3d& out) {
  host::db::TypedValue radius;
  if (!readGroup(circle, 40, radius)) return false;
  const Point3d c = groupPoint(circle, 10);
  const double r = radius.real();
  // Half the chord through p, by Pythagoras: radius 500 with p 300 from the centre gives 400. It
  // reaches the circle along p-q only if p is the foot of the perpendicular from the centre, as
  // with ends offset square from a centre.
  const double d2 = r * r - std::pow(c.x - p.x, 2) - std::pow(c.y - p.y, 2);
  if (d2 < 0) return false;
  out = qv::polar(p, host::geom::angleFromTo(p, q), std::sqrt(d2));
  return true;
}

void breakCircles(const Table& table, const Point3d& p, const Point3d& q, const Point3d& r,
                  const Point3d& s, int i) {
  if (i < 0 || i + 1 >= kCrossingRecords) return;
  Point3d a, b;
  // Circle i is left towards q and s, circle i + 1 is met looking back from them. The swapped
  // point order makes both breaks remove the arc facing the wall, provided p-q lies to the left of
  // r-s.
  if (entryPoint(table[i].ename, p, q, a) && entryPoint(table[i].ename, r, s, b))
    sendBreak(table[i].ename, b, a);
  if (entryPoint(table[i + 1].ename, q, p, a) && entryPoint(table[i + 1].ename, s, r, b))
    sendBreak(table[i + 1].ename, a, b);
}

// One trim of the two entities at the listed positions' start and end points.
void trimAt(host::db::ObjectId e1, host::db::ObjectId e2, const std::vector<int>& positions,
            const PositionPoints& starts, const PositionPoints& ends) {
  // The two entities are the cutting edges and the first Enter closes their selection; the points
  // after it pick the line ends to cut away.
  std::vector<host::editor::InputToken> answers = {qv::word("trim"), qv::entity(e1), qv::entity(e2),
                                                   qv::enter()};
  for (const int k : positions) {
    if (starts[k]) answers.push_back(qv::at(*starts[k]));
    if (ends[k]) answers.push_back(qv::at(*ends[k]));
  }
  answers.push_back(qv::enter());
  qv::command(std::move(answers));
}

}  // namespace

CrossingTables& crossingTables() {
  static qv::ModuleState<CrossingTables> tables;
  return tables.get();
}

void CollectStartPoints1(const std::string& set, int count, const Point3d& from) {
  collectStarts(crossingTables().CrossingTable1, set, count, from);
}

void CollectStartPoints2(const std::string& set, int count, const Point3d& from) {
  collectStarts(crossingTables().CrossingTable2, set, count, from);
}

void CollectSegmentCrossings(const Point3d& from, const Point3d& to, const std::string& set,
                             int count) {
  collectCrossings(crossingTables().CrossingTable1, from, to, set, count, false);
}

void CollectLineCrossings(const Point3d& from, const Point3d& to, const std::string& set,
                          int count) {
  collectCrossings(crossingTables().CrossingTable2, from, to, set, count, true);
}

void SortCrossingTable1(int count) {
  sortTable(crossingTables().CrossingTable1, count);
}

void SortCrossingTable2(int count) {
  sortTable(crossingTables().CrossingTable2, count);
}

void DrawWallsBetweenCrossings(int count) {
  count = bounded(count);
  // Steps by two, leaving the stretch between records 1 and 2 open; with 5 records the last one
  // starts no wall.
  for (int i = 0; i + 1 < count; i += 2) {
    setUpSegment(crossingTables().CrossingTable1, i);
    const int group = finishGroup();
    // Comes after setUpSegment, which would clear these ends, and before the lines are drawn.
    // Groups 0 and -1 are left alone.
    if (group > 0) PlaceFinishEnds(group, i);
    DrawSegmentLines(1);
  }
}

void PlaceFinishEnds(int side, int i) {
  if (i < 0 || i + 1 >= kCrossingRecords) return;
  const Table& t = crossingTables().CrossingTable2;
  WallEngineState& e = wallEngine();
  const WallTypeRow& row = e.WallTypeTable[std::min<int>(wfdSettings().standardWall, 36)];
  const Point3d p = t[i].point, q = t[i + 1].point;
  SetSegAngle(p, q);
  const double angle = e.SegAngle;
  if (side == 1 || side == 3) {
    e.LineStartA[1] = qv::polar(p, angle + std::numbers::pi / 2, row[0]);
    e.LineEndA[1] = qv::polar(q, angle + std::numbers::pi / 2, row[0]);
  }
  if (side == 2 || side == 3) {
    e.LineStartA[8] = qv::polar(p, angle + 3 * std::numbers::pi / 2, row[7]);
    e.LineEndA[8] = qv::polar(q, angle + 3 * std::numbers::pi / 2, row[7]);
  }
  // SegAngle is left pointing from q back to p; the next setUpSegment sets it afresh.
  SetSegAngle(q, p);
}

void DrawTrimmedWallsBetweenCrossings(int count, const std::string& breakFirst) {
  count = bounded(count);
  for (int i = 0; i + 1 < count; ++i) {
    setUpSegment(crossingTables().CrossingTable1, i);
    DrawSegmentLines(1);
    TrimSegmentAtCrossings(i, breakFirst);
  }
}

void TrimSegmentAtCrossings(int i, const std::string& breakFirst) {
  const int type = wfdSettings().standardWall;
  if (type >= kUserWallType || i < 0 || i + 1 >= kCrossingRecords) return;
  PositionPoints s, e;
  const SegLines& lines = wallEngine().FirstSegLines;
  for (int k = 1; k <= 8; ++k) {
    // The newest line of a position counts, so earlier segments in the same list do not matter.
    // The ends are copied before trimming, and the picks and circle breaks below work from these
    // untrimmed ends.
    if (const LineNode* n = lastLineAt(lines, k)) {
      const host::db::TypedValue* a = host::db::findGroup(n->data, 10);
      const host::db::TypedValue* b = host::db::findGroup(n->data, 11);
      if (a) s[k] = a->point();
      if (b) e[k] = b->point();
    }
  }
  const CrossingTables& t = crossingTables();
  const int group = type / 9, kind = type % 9;
  std::vector<int> second;
  if (group == 1 || group == 3) second.push_back(1);
  if (group == 2 || group == 3) second.push_back(8);
  if (!second.empty())
    trimAt(t.CrossingTable2[i].ename, t.CrossingTable2[i + 1].ename, second, s, e);
  const std::vector<int> first = kind == 0   ? std::vector<int>{2, 5, 6, 7}
                                 : kind == 1 ? std::vector<int>{2, 4, 5, 7}
                                             : std::vector<int>{2, 7};
  trimAt(t.CrossingTable1[i].ename, t.CrossingTable1[i + 1].ename, first, s, e);

  // The outermost line on each side bounds the opening: the finish line where there is one,
  // otherwise the face. Breaking waits for the trims, which use the unbroken circles as cutting
  // edges.
  const int a = group == 1 || group == 3 ? 1 : 2;
  const int b = group == 2 || group == 3 ? 8 : 7;
  auto at = [](const PositionPoints& p, int k) { return p[k].value_or(Point3d()); };
  BreakCirclesOfTable2(at(s, a), at(e, a), at(s, b), at(e, b), i);
  if (kind >= 2) BreakCirclesOfTable1(breakFirst, at(s, 2), at(e, 2), at(s, 7), at(e, 7), i);
}

void BreakCirclesOfTable2(const Point3d& p, const Point3d& q, const Point3d& r, const Point3d& s,
                          int i) {
  breakCircles(crossingTables().CrossingTable2, p, q, r, s, i);
}

void BreakCirclesOfTable1(const std::string& flag, const Point3d& p, const Point3d& q,
                          const Point3d& r, const Point3d& s, int i) {
  if (flag == "Y") breakCircles(crossingTables().CrossingTable1, p, q, r, s, i);
}

int BreakCrossedLines1(int count) {
  const int n = bounded(count);
  const Table& t = crossingTables().CrossingTable1;
  const WallEngineState& e = wallEngine();
  for (int i = 0; i + 1 < n; i += 2) {
    setUpSegment(t, i);
    if (e.LineStartA[2] && e.LineStartA[7])
      sendBreak(t[i].ename, *e.LineStartA[2], *e.LineStartA[7]);
    if (e.LineEndA[2] && e.LineEndA[7]) sendBreak(t[i + 1].ename, *e.LineEndA[2], *e.LineEndA[7]);
  }
  // Rounds up the count as given, not the capped one: 5 gives 6, 4 stays 4, 53 gives 54.
  return count + (count % 2 != 0 ? 1 : 0);
}

void BreakCrossedLines2(int count, int mode) {
  count = bounded(count);
  const Table& t = crossingTables().CrossingTable2;
  const WallEngineState& e = wallEngine();
  static constexpr int kOutermost[4][2] = {{2, 7}, {1, 7}, {8, 2}, {1, 8}};
  for (int i = 0; i + 1 < count; i += 2) {
    setUpSegment(t, i);
    const int group = finishGroup();
    // With another mode nothing is broken, yet the segment points and SegAngle have already been
    // replaced.
    if (group < 0 || mode != 100) continue;
    const int a = kOutermost[group][0], b = kOutermost[group][1];
    if (e.LineStartA[a] && e.LineStartA[b])
      sendBreak(t[i].ename, *e.LineStartA[a], *e.LineStartA[b]);
    if (e.LineEndA[a] && e.LineEndA[b]) sendBreak(t[i + 1].ename, *e.LineEndA[a], *e.LineEndA[b]);
  }
}

}  // namespace qv::legacy
