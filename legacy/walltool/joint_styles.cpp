/*
 * Finishes the ends of a segment's lines at a corner in one of three styles. The joint points in
 * the engine state must be set beforehand; each style first takes the face and finish lines to
 * them and then treats a pair of inner lines. Style 2 draws both back and links them with a cross
 * line, while styles 3 and 4 run one to its joint point and cut the other square. The end code
 * says which end of the lines is at the corner, 1 for the start.
 */
#include "legacy/walltool/joint_styles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/editor/session.h"
#include "host/geom/intersect.h"
#include "legacy/walltool/plain_joints.h"
#include "legacy/walltool/wall_tool.h"
#include "legacy/walltool/wfd_settings.h"
#include "runtime/host_calls.h"

namespace qv::legacy {

namespace {

const WallTypeRow& currentRow() {
  return wallEngine().WallTypeTable[std::min<int>(wfdSettings().standardWall, kUserWallType)];
}

double lengthOf(const LineNode& n) {
  return lineEnd(n, 1).distanceTo(lineEnd(n, 2));
}

double angleOf(const LineNode& n) {
  const Point3d a = lineEnd(n, 1), b = lineEnd(n, 2);
  return std::atan2(b.y - a.y, b.x - a.x);
}

// The direction from the affected end into the segment.
double inward(const LineNode& n, int endCode) {
  return endCode == 1 ? angleOf(n) : angleOf(n) + std::numbers::pi;
}

void moveEnd(LineNode& n, int endCode, const Point3d& p) {
  setLineEnd(n, endCode, p);
  writeBack(n);
}

void moveToJoint(LineNode* n, int endCode) {
  // A null line reads the unused entry 0 and is then rejected. Where no joint point was set, the
  // end stays where it is.
  const EnginePoint& j = wallEngine().JointPoint[n ? n->position : 0];
  if (n && j) moveEnd(*n, endCode, *j);
}

// The affected end moved along the line into the segment by d.
void moveInto(LineNode& n, int endCode, double d) {
  moveEnd(n, endCode, qv::polar(lineEnd(n, endCode), inward(n, endCode), d));
}

// Step common to the styles: face and finish lines to their joint points (style 2 only those of
// positions present in the wall type).
void mitreOuter(const SegLines& list, int endCode, bool presentOnly) {
  const WallTypeRow& row = currentRow();
  for (LineNode& n : *list) {
    const int k = n.position;
    if (k != 1 && k != 2 && k != 7 && k != 8) continue;
    if (presentOnly && row[k - 1] == -1) continue;
    moveToJoint(&n, endCode);
  }
}

// The first pair of present inner positions of the user-defined type.
std::optional<std::pair<int, int>> chosenPair(const WallTypeRow& row) {
  // The order decides: with positions 3, 5 and 6 present the pair is (3,5), and 6 is not treated.
  static constexpr std::pair<int, int> kPairs[] = {{3, 4}, {3, 5}, {3, 6}, {4, 5}, {4, 6}, {5, 6}};
  for (const auto& p : kPairs)
    if (row[p.first - 1] != -1 && row[p.second - 1] != -1) return p;
  return std::nullopt;
}

int pairIndex(std::pair<int, int> p) {
  // Must keep the order of chosenPair's table, as the index also picks the row in
  // referencePosition and the case in pairWidth. A pair not listed would give 6, past the last
  // row, so pass on just what chosenPair returned.
  static constexpr std::pair<int, int> kPairs[] = {{3, 4}, {3, 5}, {3, 6}, {4, 5}, {4, 6}, {5, 6}};
  return int(std::find(std::begin(kPairs), std::end(kPairs), p) - std::begin(kPairs));
}

// The joint point position the cut line is squared at: [pair][style 3, 4][end 1, 2] gives the
// position for a shortened line and for a lengthened one.
int referencePosition(std::pair<int, int> pair, int style, int endCode, bool shortened) {
  struct Ref {
    int shortened, other;
  };
  // Pair (3,4) in style 3 at end 2 reads {4, 5}: a shortened line is squared at joint point 4, a
  // lengthened one at 5.
  static constexpr Ref kTable[6][2][2] = {
      {{{2, 7}, {4, 5}}, {{2, 7}, {2, 7}}},  // (3,4)
      {{{7, 2}, {7, 2}}, {{2, 7}, {2, 7}}},  // (3,5)
      {{{7, 2}, {7, 2}}, {{2, 7}, {2, 7}}},  // (3,6)
      {{{4, 4}, {5, 5}}, {{4, 4}, {4, 4}}},  // (4,5)
      {{{7, 2}, {7, 2}}, {{2, 7}, {2, 7}}},  // (4,6)
      {{{7, 2}, {7, 2}}, {{7, 2}, {7, 2}}},  // (5,6)
  };
  const Ref& r = kTable[pairIndex(pair)][style == 3 ? 0 : 1][endCode == 1 ? 0 : 1];
  return shortened ? r.shortened : r.other;
}

// The cross distance between the lines of a pair.
int pairWidth(std::pair<int, int> p, const WallTypeRow& c) {
  // Offsets are unsigned distances from the path. Positions 3 and 4 share a side, as do 5 and 6,
  // so those widths are differences; across the path they add up, 25 and 25 giving 50.
  switch (pairIndex(p)) {
    case 0:
      return c[2] - c[3];
    case 1:
      return c[2] + c[4];
    case 2:
      return c[2] + c[5];
    case 3:
      return c[3] + c[4];
    case 4:
      return c[3] + c[5];
    default:
      return c[5] - c[4];
  }
}

// Styles 3 and 4 of the user-defined type.
void cutUserPair(const SegLines& list, int endCode, int style) {
  const WallTypeRow& row = currentRow();
  const auto pair = chosenPair(row);
  if (!pair) return;
  const int joined = style == 3 ? pair->first : pair->second;
  const int cut = style == 3 ? pair->second : pair->first;
  moveToJoint(lastLineAt(list, joined), endCode);

  LineNode* n = lastLineAt(list, cut);
  const EnginePoint& own = wallEngine().JointPoint[cut];
  if (!n || !own) return;
  // Measured before the end moves to its own joint point, because the change in length picks the
  // reference point. An unchanged length counts as shortened.
  const double before = lengthOf(*n);
  moveEnd(*n, endCode, *own);
  const bool shortened = lengthOf(*n) <= before;
  const EnginePoint& r =
      wallEngine().JointPoint[referencePosition(*pair, style, endCode, shortened)];
  if (!r) return;

  const double theta = angleOf(*n);
  const double reach = 2.0 * std::max(row[1], row[6]);
  const Point3d a = lineEnd(*n, 1), b = lineEnd(*n, 2);
  // A second point square to the line gives the perpendicular through r, so the hit is the foot of
  // r on the cut line: a line along y = 25 with r at (300,125) gives (300,25).
  const Point3d r2 = qv::polar(*r, theta + std::numbers::pi / 2, reach);
  const host::geom::Intersection2d hit =
      host::geom::intersect(host::geom::Line2d::through({a.x, a.y}, {b.x, b.y}),
                            host::geom::Line2d::through({r->x, r->y}, {r2.x, r2.y}));
  if (hit.count() != 1) return;
  const Point3d p(hit.points[0].x, hit.points[0].y, a.z);
  // The cap distance draws the end further into the segment for pair (4,5) alone.
  const int d = *pair == std::pair{4, 5} ? leadingInteger(wfdSettings().capDistance) : 0;
  const Point3d s = qv::polar(p, inward(*n, endCode), d);
  moveEnd(*n, endCode, s);
  makeCrossLine(s, qv::polar(s, theta + (style == 3 ? -std::numbers::pi / 2 : std::numbers::pi / 2),
                             pairWidth(*pair, row)));
}

// Styles 3 and 4 of the predefined kinds 0 and 1.
void cutKindPair(const SegLines& list, int endCode, int style) {
  const WallTypeRow& row = currentRow();
  const int kind = wfdSettings().standardWall % 9;
  // Kinds 2 to 8 have no inner lines, so the outer lines are all there is to join.
  if (kind > 1) return;
  // kind 0: 5 and 6, kind 1: 4 and 5; style 3 joins the first and moves the second.
  const int first = kind == 0 ? 5 : 4;
  const int joined = style == 3 ? first : first + 1;
  const int moved = style == 3 ? first + 1 : first;
  moveToJoint(lastLineAt(list, joined), endCode);
  LineNode* n = lastLineAt(list, moved);
  if (!n) return;
  // The end is drawn back by the face offset: for kind 0 that is 175, and the cross line is 75 -
  // 25 = 50 long.
  moveInto(*n, endCode, row[6]);
  const Point3d s = lineEnd(*n, endCode);
  const int width = kind == 0 ? row[5] - row[4] : row[3] + row[4];
  makeCrossLine(
      s, qv::polar(s, angleOf(*n) + (style == 3 ? -std::numbers::pi / 2 : std::numbers::pi / 2),
                   width));
}

void joinCut(const SegLines& list, int endCode, int style) {
  if (!list) return;
  mitreOuter(list, endCode, false);
  // A type above 36 matches neither branch and gets just its outer lines joined.
  if (wfdSettings().standardWall == kUserWallType)
    cutUserPair(list, endCode, style);
  else if (wfdSettings().standardWall < kUserWallType)
    cutKindPair(list, endCode, style);
}

}  // namespace

void makeCrossLine(const Point3d& a, const Point3d& b) {
  // Without a working database nothing is drawn. The new entity's id is dropped, so a cross line
  // enters no segment list and later joints do not move it.
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  if (!db) return;
  host::db::ObjectId id;
  host::db::entmake(
      *db,
      {host::db::TypedValue(0, "LINE"), host::db::TypedValue(8, wfdSettings().freeWallLayer),
       host::db::TypedValue(10, a), host::db::TypedValue(11, b)},
      id);
}

void JoinCornerStyle2(const SegLines& list, int endCode) {
  if (!list) return;
  const WallTypeRow& row = currentRow();
  const int type = wfdSettings().standardWall;
  // Must come before the face lengths are compared below, since they are read from the joined
  // ends.
  mitreOuter(list, endCode, true);
  auto faceLength = [&](int k) {
    const LineNode* n = row[k - 1] != -1 ? lastLineAt(list, k) : nullptr;
    return n ? lengthOf(*n) : 0.0;
  };
  std::optional<std::pair<int, int>> moved;  // from, to of the cross line
  double d = row[6];
  if (type == kUserWallType) {
    moved = chosenPair(row);
    // The shorter face is on the inside of the corner and its offset sets how far the pair is
    // drawn back. Equal lengths choose face 2, and an absent face counts as length 0.
    d = faceLength(2) <= faceLength(7) ? row[1] : row[6];
  } else if (type < kUserWallType && type % 9 == 0) {
    moved = std::pair{6, 5};
  } else if (type < kUserWallType && type % 9 == 1) {
    moved = std::pair{4, 5};
  }
  // Predefined kinds 2 to 8, and a user type with fewer than two inner positions, end here.
  if (!moved) return;
  LineNode* a = lastLineAt(list, moved->first);
  LineNode* b = lastLineAt(list, moved->second);
  // Each line is drawn back even if the other is missing; the cross line needs both.
  if (a) moveInto(*a, endCode, d);
  if (b) moveInto(*b, endCode, d);
  if (a && b) makeCrossLine(lineEnd(*a, endCode), lineEnd(*b, endCode));
}

void JoinCornerStyle3(const SegLines& list, int endCode) {
  joinCut(list, endCode, 3);
}

void JoinCornerStyle4(const SegLines& list, int endCode) {
  joinCut(list, endCode, 4);
}

}  // namespace qv::legacy
