// The pick box of a wall junction and the wall lines it holds: the box asked for, short
// leftovers erased, the lines of the wall layers taken, each wall's lines ordered across the
// wall from a corner, and the roles (finishes, faces, inner pair) the order gives them.
#pragma once

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace qv::modify {

using host::geom::Point3d;

// One wall line of a junction.
struct TrimLine {
  host::db::ObjectId id;
  std::string layer;
  Point3d start, end;
  Point3d foot;  // where the line meets the measuring line through the corner
  double distance = 0;
};
using TrimLineList = std::vector<TrimLine>;

// The picked box, square to the UCS, in world coordinates: p1 its lower-left, p2 upper-right,
// ul and lr the other corners.
struct JunctionBox {
  Point3d pick1, pick2;
  Point3d p1, p2, ul, lr;
  Point3d Centre() const { return {(p1.x + p2.x) / 2, (p1.y + p2.y) / 2, p1.z}; }
  // True when the point lies strictly inside (X and Y only; the box is square to the UCS).
  bool Holds(const Point3d& p) const {
    const double ux = lr.x - p1.x, uy = lr.y - p1.y, vx = ul.x - p1.x, vy = ul.y - p1.y;
    const double dx = p.x - p1.x, dy = p.y - p1.y;
    const double t = dx * ux + dy * uy, s = dx * vx + dy * vy;
    return t > 0 && t < ux * ux + uy * uy && s > 0 && s < vx * vx + vy * vy;
  }
};

struct Junction {
  JunctionBox box;
  TrimLineList candidates;
  TrimLineList wall1, wall2;
};

// Where each role stands in an ordered wall list (-1 when absent), from its finish code.
struct WallRoles {
  int code = 0;  // 1 a finish on the first side, 2 on the last side, 3 both
  int f1 = -1, c1 = -1, i1 = -1, i2 = -1, c2 = -1, f2 = -1;
  bool hasInnerPair() const { return i1 >= 0; }
  // The outermost line of each side: the finish when there is one, else the face.
  int Outer1() const { return f1 >= 0 ? f1 : c1; }
  int Outer2() const { return f2 >= 0 ? f2 : c2; }
};

inline constexpr const char* kWrongWallsMessage = "\n<*ERROR*> 벽체를 정확하게 선택하세요.";

// One pass's pick: the box asked for, leftovers erased, the lines selected.
enum class JunctionPick { kEnd, kNothingSelected, kSelected };
JunctionPick pickJunction(Junction& junction);
// "\n시작점: " and "\n다음점: "; false when the user ends the loop.
bool PromptJunctionBox(Junction& junction);
// Erases what lies wholly inside the box on the layers of codes C12, C04 and C05.
void EraseJunctionLeftovers(const Junction& junction);
// The LINEs crossing the box on the working wall layers (never the centre-line layer) become
// the candidates, in selection order. False, with its message, when nothing crosses the box.
bool SelectJunctionLines(Junction& junction);
// "erase" on what lies wholly inside the window on one of the layers.
void eraseLinesInWindow(const Point3d& a, const Point3d& b, const std::vector<std::string>& layers);
void NormalizeJunctionBox(JunctionBox& box);
// Each line's foot and distance on the line through `corner` across the list's first line.
void MeasureLinesFromCorner(TrimLineList& lines, const Point3d& corner);
// Ascending distance.
void SortTrimLines(TrimLineList& lines);
bool IsFinishLine(const TrimLine& line);
WallRoles rolesOf(const TrimLineList& lines);
// Fewer than two lines, a two-line wall with a finish, a three-line wall with finishes on
// both sides: false.
bool CheckWallLayers(const TrimLineList& lines);

// A line a fence crossed: where, and how far from the fence's start.
struct FenceLine {
  TrimLine line;
  Point3d crossing;
  double distance = 0;
};
using FenceList = std::vector<FenceLine>;

// The LINEs of the code's layer (made current by setlayer) crossing the fence from `from` to
// `to`, nearest `from` first; the two nearest are kept.
FenceList fenceSearch(const Point3d& from, const Point3d& to, const char* code);

// The side's corner (0 bottom: p1, 1 left: ul, 2 top: p2, 3 right: lr).
enum BoxSide : int { kBottom = 0, kLeft = 1, kTop = 2, kRight = 3 };
Point3d sideCorner(const JunctionBox& box, int side);
// Which sides of the box the line crosses (both taken as bounded), by BoxSide bit.
int crossedSides(const JunctionBox& box, const TrimLine& line);
// The side a line enters through: exactly one of bottom and top, else exactly one of left and
// right; -1 for a line through two opposite sides or none.
int entrySide(int sides);
inline bool Crosses(int sides, int side) {
  return (sides >> side) & 1;
}

// Geometry shared by the trims.
// Where the unbounded lines a1-a2 and b1-b2 meet; false when parallel.
bool meetLines(const Point3d& a1, const Point3d& a2, const Point3d& b1, const Point3d& b2,
               Point3d& out);
// The crossing of two junction lines; a parallel pair gives a's start.
Point3d meet(const TrimLine& a, const TrimLine& b);
// True when the bounded segments a1-a2 and b1-b2 meet.
bool SegmentsCross(const Point3d& a1, const Point3d& a2, const Point3d& b1, const Point3d& b2);
Point3d Moved(const Point3d& from, double angle, double distance);
// Moved `distance` along the direction from `from` to `toward`.
Point3d movedToward(const Point3d& from, const Point3d& toward, double distance);
// The line read from the drawing (false when it is no LINE).
bool readTrimLine(host::db::ObjectId id, TrimLine& line);
// Breaks the line between two points on it; a point off the line leaves it whole, a point on
// it past an end is taken at that end, and a piece of no length (the cut reaching the line's
// end) is erased.
void breakTrimLine(const TrimLine& line, const Point3d& a, const Point3d& b);
// Moves one end of the line (the start when `atStart`) to the point.
void moveLineEnd(host::db::ObjectId id, bool atStart, const Point3d& to);
// "line" from a to b (world points) on the current layer; the new line's id (null when none
// was made).
host::db::ObjectId drawJunctionLine(const Point3d& a, const Point3d& b);

}  // namespace qv::modify
