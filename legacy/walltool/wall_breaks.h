// Automatic breaks where a new wall segment crosses existing walls: the new wall's lines end on
// the crossed faces, the crossed faces and finish lines are opened between the new wall's
// lines, and the inner lines are set back from the crossed face and closed by a cross line.
// Walls are recognised by layer only: faces on the wall-line layer, finish lines on the finish
// layer.
#pragma once

#include <vector>

#include "host/db/object_id.h"
#include "legacy/walltool/engine_state.h"

namespace qv::legacy {

// A crossed LINE and the distance from the fence's start to where the fence crosses it.
struct BreakCrossing {
  host::db::ObjectId ename;
  double distance = 0;
};

// The two crossing tables, ascending by distance. A collection overwrites its first entries and
// grows the table when it finds more; entries past the count keep what they held.
struct WallBreakState {
  std::vector<BreakCrossing> FaceCrossings, FinishCrossings;
  int finishCount = 0;
  // 1: a wall closer than 400 is taken at the new wall's start, 0: at its end.
  short BreakSideToggle = 1;
};
WallBreakState& wallBreaks();

// An entry handed to the break steps: a slot of a table, read when it is used (so after the
// re-collections along finish lines), or an entry remembered before them.
class CrossingRef {
 public:
  static CrossingRef face(int i) { return CrossingRef(Kind::Face, i, {}); }
  static CrossingRef finish(int i) { return CrossingRef(Kind::Finish, i, {}); }
  static CrossingRef held(const BreakCrossing& e) { return CrossingRef(Kind::Held, 0, e); }
  // The entry now; a slot the table has never reached gives a null entity.
  BreakCrossing get() const;

 private:
  enum class Kind { Face, Finish, Held };
  CrossingRef(Kind kind, int index, BreakCrossing held) : kind_(kind), index_(index), held_(held) {}
  Kind kind_;
  int index_;
  BreakCrossing held_;
};

// The segment's lines shortened to the walls it crosses and those walls opened; 1 to 4 faces
// crossed, any other count leaves the drawing as it is.
void BreakWallsAtCrossing(const SegLines& list, const Point3d& from, const Point3d& to);

// Wall-face LINEs the fence from-to selects (0 when none).
int CountFaceLinesCrossed(const Point3d& from, const Point3d& to);
// The faces, or the finish lines (their count into `count`), crossed by segment p-q, sorted by
// the distance from p; equal distances keep the selection's order.
void CollectFaceCrossings(const Point3d& p, const Point3d& q);
void CollectFinishCrossings(const Point3d& p, const Point3d& q, int& count);

// 1 when no face lies within 400 behind the start point, else 2.
int FaceBehindStart(const Point3d& from, const Point3d& to);
// 1 when the line from-to meets F0 and F1 less than 400 apart (one wall), else 2.
int FaceGapClass(const Point3d& from, const Point3d& to);

// The starts (first) or ends (second) of the faces 2 and 7 moved onto E's line, then E broken
// between them, after a question when "msg" is on.
void FirstWallBreak(const SegLines& list, const CrossingRef& e);
void SecondWallBreak(const SegLines& list, const CrossingRef& e);

// 2 with the start and end of the list's last line of a finish position (1 or 8), else 1.
int FindFinishLine(const SegLines& list, int position, Point3d& start, Point3d& end);
// One end of every finish line of a position moved onto E's line taken unbounded, the point
// handed out; a line parallel to E keeps its end.
void MoveOuterFinishStart(const SegLines& list, const CrossingRef& e, EnginePoint& out);
void MoveOuterFinishEnd(const SegLines& list, const CrossingRef& e, EnginePoint& out);
void MoveInnerFinishStart(const SegLines& list, const CrossingRef& e, EnginePoint& out);
void MoveInnerFinishEnd(const SegLines& list, const CrossingRef& e, EnginePoint& out);
// Where the lines of a position meet E1's and E2's lines, all unbounded.
void IntersectPositionWithTwo(int position, const SegLines& list, const CrossingRef& e1,
                              const CrossingRef& e2, EnginePoint& out1, EnginePoint& out2);

// Finish lines from E1 to E2; then B broken between them (once), and B2 too (twice).
void TrimFinishLines(const SegLines& list, const CrossingRef& e1, const CrossingRef& e2);
void TrimAndBreakOnce(const SegLines& list, const CrossingRef& e1, const CrossingRef& e2,
                      const CrossingRef& b);
void TrimAndBreakTwice(const SegLines& list, const CrossingRef& e1, const CrossingRef& e2,
                       const CrossingRef& b1, const CrossingRef& b2);

// The inner lines' starts (or ends) set back the cap distance from E's line into the new wall,
// closed by a cross line on the free-wall layer.
void SetBackInnerLinesAtStart(const SegLines& list, const CrossingRef& e, const Point3d& from,
                              const Point3d& to);
void SetBackInnerLinesAtEnd(const SegLines& list, const CrossingRef& e, const Point3d& from,
                            const Point3d& to);

}  // namespace qv::legacy
