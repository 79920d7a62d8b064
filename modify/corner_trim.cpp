// The corner trim: the lines crossing the two sides through the first corner A, by layer, are
// joined where the walls meet; the inner pairs closed in one of four ways; with the option the
// picked wall runs through the corner.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/db/typed_value.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/os/text_columns.h"
#include "modify/wall_modify_settings.h"
#include "modify/wall_trims.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"

namespace qv::modify {

using host::db::ObjectId;

namespace {

using CornerList = FenceList;

// Holds one pick in world coordinates. In the UCS b shares a's x and c shares a's y, so wall 1 is
// the one crossing A-B and wall 2 the one crossing A-C. The lists run outward from a: index 0 is
// the line nearest the first picked point and index 1 the next. The joins below depend on that
// order.
struct Corner {
  Point3d a, b, c, p2;
  JunctionBox box;
  CornerList faces1, finishes1, inner1;  // crossing side A-B
  CornerList faces2, finishes2, inner2;  // crossing side A-C
  // The angle pointing from b back to a, used to set wall 2's inner pair back from a face of wall
  // 1. With a at (0, 0) and b at (0, 300) it is -pi/2.
  double BA() const { return std::atan2(a.y - b.y, a.x - b.x); }
  double CA() const { return std::atan2(a.y - c.y, a.x - c.x); }
};

// The lines of one layer along the side from A, nearest first.
CornerList FindCornerLines(const Point3d& a, const Point3d& e, const char* code) {
  qv::setSysInt("OSMODE", 0);
  return fenceSearch(a, e, code);
}

// An index past the end gives a null id, which CornerJoins::Read refuses. A wall with fewer lines
// than the joins ask for therefore just loses those joins.
ObjectId At(const CornerList& list, std::size_t i) {
  return i < list.size() ? list[i].line.id : ObjectId();
}

// Every operation takes ids and reads the lines again when called, so it works from what
// readTrimLine gives then, not from the copies in the lists. The object keeps only a reference to
// the Corner, which must outlive it.
class CornerJoins {
 public:
  explicit CornerJoins(const Corner& corner) : k_(corner) {}

  // a's box end moves to where a meets b.
  void ExtendJoin(ObjectId a, ObjectId b) const {
    TrimLine la, lb;
    if (!Read(a, la) || !Read(b, lb)) return;
    MoveBoxEnd(la, meet(la, lb));
  }
  // Both box ends move to where a and b meet.
  void CornerJoin(ObjectId a, ObjectId b) const {
    TrimLine la, lb;
    if (!Read(a, la) || !Read(b, lb)) return;
    // The meeting point is found once, before either line moves, so both ends land on the same
    // point.
    const Point3d x = meet(la, lb);
    MoveBoxEnd(la, x);
    MoveBoxEnd(lb, x);
  }

  // The two lines are handled apart: a missing target leaves only its own line unmoved. The tables
  // may pass one target twice, which runs both lines to it with no closing line between them.
  void InnerToLines(ObjectId c0, ObjectId c1, ObjectId t0, ObjectId t1) const {
    ExtendJoin(c0, t0);
    ExtendJoin(c1, t1);
  }
  // With `dir` >= 0 each new end is set back capThickness in that direction.
  void InnerClosed(ObjectId c0, ObjectId c1, ObjectId t, double dir = -1,
                   bool setBack = false) const {
    TrimLine l0, l1, lt;
    // All three lines must be readable before any is moved, so a pair is never left half closed.
    if (!Read(c0, l0) || !Read(c1, l1) || !Read(t, lt)) return;
    // The setBack flag decides the offset, not the sign of dir: the angles come from atan2 and may
    // well be negative. Without the flag the distance is 0 and dir has no effect.
    const double back = setBack ? wallWork.get().capThickness : 0;
    const Point3d e0 = Moved(meet(l0, lt), dir, back), e1 = Moved(meet(l1, lt), dir, back);
    MoveBoxEnd(l0, e0);
    MoveBoxEnd(l1, e1);
    Close(e0, e1);
  }
  // c0 stops at t0, c1 goes on to t1, and the closing line runs along t0. With c0 on x = 10, c1 on
  // x = 12, t0 on y = 20 and t1 on y = 30, c0 ends at (10, 20), c1 at (12, 30), and the closing
  // line joins (10, 20) and (12, 20).
  void InnerStepped(ObjectId c0, ObjectId c1, ObjectId t0, ObjectId t1) const {
    TrimLine l0, l1, lt0, lt1;
    if (!Read(c0, l0) || !Read(c1, l1) || !Read(t0, lt0) || !Read(t1, lt1)) return;
    const Point3d e0 = meet(l0, lt0);
    MoveBoxEnd(l0, e0);
    MoveBoxEnd(l1, meet(l1, lt1));
    Close(e0, meet(l1, lt0));
  }
  // As InnerStepped, but c0's end and the closing line lie back from t0 by capThickness. With t0
  // and t1 both on y = 20, dir -pi/2 and a thickness of 3, c0 on x = 10 ends at (10, 17), c1 on x
  // = 12 at (12, 20), and the closing line runs along y = 17.
  void InnerSteppedSetBack(ObjectId c0, ObjectId c1, ObjectId t0, ObjectId t1, double dir) const {
    TrimLine l0, l1, lt0, lt1;
    if (!Read(c0, l0) || !Read(c1, l1) || !Read(t0, lt0) || !Read(t1, lt1)) return;
    const double back = wallWork.get().capThickness;
    // A shifted copy of t0 is used only to find where c1 crosses the closing line; the drawn t0 is
    // not changed.
    TrimLine shifted = lt0;
    shifted.start = Moved(lt0.start, dir, back);
    shifted.end = Moved(lt0.end, dir, back);
    const Point3d e0 = Moved(meet(l0, lt0), dir, back);
    MoveBoxEnd(l0, e0);
    MoveBoxEnd(l1, meet(l1, lt1));
    Close(e0, meet(l1, shifted));
  }

 private:
  bool Read(ObjectId id, TrimLine& line) const { return !id.isNull() && readTrimLine(id, line); }
  // The start moves if it lies in the box, otherwise the end does. This counts on the line
  // crossing a side of the box, with one end inside and one outside.
  void MoveBoxEnd(const TrimLine& line, const Point3d& to) const {
    moveLineEnd(line.id, k_.box.Holds(line.start), to);
  }
  void Close(const Point3d& a, const Point3d& b) const {
    // C05 is also the code the inner lists are searched by, so a closing line goes with the pair
    // it closes.
    setlayer("C05");
    drawJunctionLine(a, b);
  }

  const Corner& k_;
};

// The finishes of both walls joined by position: near ones and far ones meet each other, a
// finish alone at its position runs to the other wall's face there.
void JoinCornerFinishes(const Corner& k, const CornerJoins& ops) {
  const CornerList* finishes[2] = {&k.finishes1, &k.finishes2};
  const CornerList* faces[2] = {&k.faces1, &k.faces2};
  ObjectId near[2], far[2];
  const bool oneEach = k.finishes1.size() == 1 && k.finishes2.size() == 1;
  for (int w = 0; w < 2; ++w) {
    const CornerList& f = *finishes[w];
    if (f.size() >= 2) {
      // With two or more finishes the order from A alone decides near and far; a third one is not
      // used.
      near[w] = f[0].line.id;
      far[w] = f[1].line.id;
    } else if (f.size() == 1) {
      const bool hasFace = !faces[w]->empty();
      const double face = hasFace ? (*faces[w])[0].distance : 0;
      // When each wall has a single finish and either lies exactly at its wall's nearest face, no
      // finish is joined at all.
      if (oneEach && hasFace && f[0].distance == face) return;
      // A lone finish is placed by its wall's nearest face: with that face at 100, a finish at 80
      // is near and one at 320 is far. With no face to compare, it counts as near.
      if (!hasFace || f[0].distance <= face)
        near[w] = f[0].line.id;
      else
        far[w] = f[0].line.id;
    }
  }
  const ObjectId* at[2] = {near, far};
  for (int pos = 0; pos < 2; ++pos) {
    const ObjectId* p = at[pos];
    // If wall 1 has only a far finish and wall 2 only a near one, they do not meet: wall 1's runs
    // to wall 2's second face, and wall 2's to wall 1's nearest face.
    if (!p[0].isNull() && !p[1].isNull())
      ops.CornerJoin(p[0], p[1]);
    else if (!p[0].isNull())
      ops.ExtendJoin(p[0], At(k.faces2, pos));
    else if (!p[1].isNull())
      ops.ExtendJoin(p[1], At(k.faces1, pos));
  }
}

// One inner-pair operation of the tables: the wall whose pair it closes, its targets and the
// set-back direction.
enum InnerKind {
  kToLines,
  kClosed,
  kClosedSetBack,
  kStepped,
  kSteppedSwapped,
  kSteppedSetBack,
  kSteppedSetBackSwapped,
  kNoOp
};
enum Ref { kF10, kF11, kF20, kF21, kI10, kI11, kI20, kI21, kNoRef };
enum Dir { kNoDir, kBA, kCA };
struct InnerOp {
  // The kNoOp default fills the second slot of rows that list one operation, and runInnerRow
  // passes over it.
  InnerKind kind = kNoOp;
  int wall = 0;
  Ref t0 = kNoRef, t1 = kNoRef;
  Dir dir = kNoDir;
};
using InnerRow = std::array<std::array<InnerOp, 2>, 4>;  // by trim type, up to two operations

// Without the option, by the counts (0, 2), (2, 0) and (2, 2).
const InnerRow kJoinedRows[3] = {
    {{{{{kToLines, 2, kF11, kF11}}},
      {{{kClosed, 2, kF10}}},
      {{{kStepped, 2, kF10, kF11}}},
      {{{kSteppedSwapped, 2, kF10, kF11}}}}},
    {{{{{kToLines, 1, kF21, kF21}}},
      {{{kClosed, 1, kF20}}},
      {{{kStepped, 1, kF20, kF21}}},
      {{{kSteppedSwapped, 1, kF20, kF21}}}}},
    {{{{{kToLines, 1, kI20, kI21}, {kToLines, 2, kI10, kI11}}},
      {{{kClosed, 1, kF20}, {kClosed, 2, kF10}}},
      {{{kStepped, 1, kF20, kI21}, {kStepped, 2, kF10, kI11}}},
      {{{kSteppedSwapped, 1, kF20, kI20}, {kSteppedSwapped, 2, kF10, kI10}}}}},
};

// With the option, by the counts (0, 2), (2, 0), (2, 2) and the kept side 1 or 2.
const InnerRow kKeptRows[3][2] = {
    {{{{{{kToLines, 2, kF10, kF10}}},
       {{{kClosedSetBack, 2, kF10, kNoRef, kBA}}},
       {{{kSteppedSetBack, 2, kF10, kF10, kBA}}},
       {{{kSteppedSetBackSwapped, 2, kF10, kF10, kBA}}}}},
     {{{{{kToLines, 2, kF11, kF11}}},
       {{{kClosed, 2, kF10}}},
       {{{kStepped, 2, kF10, kF11}}},
       {{{kSteppedSwapped, 2, kF10, kF11}}}}}},
    {{{{{{kToLines, 1, kF21, kF21}}},
       {{{kClosed, 1, kF20}}},
       {{{kStepped, 1, kF20, kF21}}},
       {{{kSteppedSwapped, 1, kF20, kF21}}}}},
     {{{{{kToLines, 1, kF20, kF20}}},
       {{{kClosedSetBack, 1, kF20, kNoRef, kCA}}},
       {{{kSteppedSetBack, 1, kF20, kF20, kCA}}},
       {{{kSteppedSetBackSwapped, 1, kF20, kF20, kCA}}}}}},
    {{{{{{kToLines, 1, kF21, kF21}, {kToLines, 2, kF10, kF10}}},
       {{{kClosedSetBack, 1, kF21, kNoRef, kCA}, {kClosedSetBack, 2, kF10, kNoRef, kBA}}},
       {{{kStepped, 1, kF20, kF21}, {kSteppedSetBack, 2, kF10, kF10, kBA}}},
       {{{kSteppedSwapped, 1, kF20, kF21}, {kSteppedSetBackSwapped, 2, kF10, kF10, kBA}}}}},
     {{{{{kToLines, 1, kF20, kF20}, {kToLines, 2, kF11, kF11}}},
       {{{kClosedSetBack, 1, kF20, kNoRef, kCA}, {kClosedSetBack, 2, kF11, kNoRef, kBA}}},
       {{{kSteppedSetBack, 1, kF20, kF20, kCA}, {kStepped, 2, kF10, kF11}}},
       {{{kSteppedSetBackSwapped, 1, kF20, kF20, kCA}, {kSteppedSwapped, 2, kF10, kF11}}}}}},
};

ObjectId resolve(const Corner& k, Ref r) {
  switch (r) {
    case kF10:
      return At(k.faces1, 0);
    case kF11:
      return At(k.faces1, 1);
    case kF20:
      return At(k.faces2, 0);
    case kF21:
      return At(k.faces2, 1);
    case kI10:
      return At(k.inner1, 0);
    case kI11:
      return At(k.inner1, 1);
    case kI20:
      return At(k.inner2, 0);
    case kI21:
      return At(k.inner2, 1);
    default:
      return ObjectId();
  }
}

void runInnerOp(const Corner& k, const CornerJoins& ops, const InnerOp& op) {
  const CornerList& pair = op.wall == 1 ? k.inner1 : k.inner2;
  ObjectId c0 = At(pair, 0), c1 = At(pair, 1);
  const ObjectId t0 = resolve(k, op.t0), t1 = resolve(k, op.t1);
  // The angle stays 0 for kNoDir, which the tables use only with kinds that ignore it.
  const double dir = op.dir == kBA ? k.BA() : op.dir == kCA ? k.CA() : 0;
  switch (op.kind) {
    case kToLines:
      ops.InnerToLines(c0, c1, t0, t1);
      break;
    case kClosed:
      ops.InnerClosed(c0, c1, t0);
      break;
    case kClosedSetBack:
      ops.InnerClosed(c0, c1, t0, dir, true);
      break;
    case kSteppedSwapped:
      // Swapping the pair changes which line stops at t0 and which goes on to t1, so the step
      // faces the other way.
      std::swap(c0, c1);
      [[fallthrough]];
    case kStepped:
      ops.InnerStepped(c0, c1, t0, t1);
      break;
    case kSteppedSetBackSwapped:
      std::swap(c0, c1);
      [[fallthrough]];
    case kSteppedSetBack:
      ops.InnerSteppedSetBack(c0, c1, t0, t1, dir);
      break;
    default:
      break;
  }
}

// The row of the counts of the two inner pairs: 0 (0, 2), 1 (2, 0), 2 (2, 2), -1 any other.
int innerCountsRow(const Corner& k) {
  const std::size_t n1 = k.inner1.size(), n2 = k.inner2.size();
  if (n1 == 0 && n2 == 2) return 0;
  if (n1 == 2 && n2 == 0) return 1;
  if (n1 == 2 && n2 == 2) return 2;
  // With any other counts the inner lines are left alone, while faces and finishes are still
  // joined.
  return -1;
}

void runInnerRow(const Corner& k, const CornerJoins& ops, const InnerRow& row) {
  const int type = wallWork.get().capTrimType;
  // Types 1 to 4 select entries 0 to 3 of the row; the check keeps any other setting from indexing
  // outside it.
  if (type < 1 || type > 4) return;
  for (const InnerOp& op : row[type - 1])
    if (op.kind != kNoOp) runInnerOp(k, ops, op);
}

void JoinCorner(const Corner& k) {
  const CornerJoins ops(k);
  // Faces pair by their order from A, nearest with nearest and second with second, which gives the
  // two corners of the joined walls.
  ops.CornerJoin(At(k.faces1, 0), At(k.faces2, 0));
  ops.CornerJoin(At(k.faces1, 1), At(k.faces2, 1));
  JoinCornerFinishes(k, ops);
  const int row = innerCountsRow(k);
  if (row >= 0) runInnerRow(k, ops, kJoinedRows[row]);
}

// 1 or 2 for a line of the lists of its layer; 0 for anything else.
int pickedSide(const Corner& k, ObjectId picked) {
  TrimLine line;
  if (!readTrimLine(picked, line)) return 0;
  const WallModifyWork& w = wallWork.get();
  auto holds = [&](const CornerList& list) {
    for (const FenceLine& l : list)
      if (l.line.id == picked) return true;
    return false;
  };
  auto onLayer = [&](const std::string& layer) {
    // An empty layer setting matches no line, and letter case is ignored.
    return !layer.empty() && host::os::compareCp949NoCase(line.layer, layer) == 0;
  };
  const struct {
    const std::string& layer;
    const CornerList& one;
    const CornerList& two;
  } kinds[] = {{w.faceLayer, k.faces1, k.faces2},
               {w.finishLayer, k.finishes1, k.finishes2},
               {w.innerLayer, k.inner1, k.inner2}};
  for (const auto& kind : kinds) {
    // The layer picks the lists to search, but the picked id must also be in one of them: a line
    // of another wall on the same layer gives 0.
    if (!onLayer(kind.layer)) continue;
    if (holds(kind.one)) return 1;
    if (holds(kind.two)) return 2;
  }
  return 0;
}

void JoinCornerDifferentWalls(const Corner& k) {
  ObjectId picked;
  Point3d at;
  if (host::editor::entSel("\n절단하지 않을 벽체 선택: ", picked, at) != host::RTNORM) return;
  const int side = pickedSide(k, picked);
  // A pick that is none of the walls' lines leaves the corner as it is.
  if (side == 0) return;
  const CornerJoins ops(k);
  const CornerList& kept = side == 1 ? k.faces1 : k.faces2;
  const CornerList& other = side == 1 ? k.faces2 : k.faces1;
  // Both kept faces run on to the other wall's far face, while the other's faces stop at the kept
  // wall's near and far face. With wall 1 kept on y = 20 and y = 30 and wall 2 on x = 10 and x =
  // 20, both wall 1 lines end at x = 20, x = 10 ends at y = 20 and x = 20 at y = 30.
  ops.ExtendJoin(At(kept, 0), At(other, 1));
  ops.ExtendJoin(At(kept, 1), At(other, 1));
  ops.ExtendJoin(At(other, 0), At(kept, 0));
  ops.ExtendJoin(At(other, 1), At(kept, 1));
  JoinCornerFinishes(k, ops);
  const int row = innerCountsRow(k);
  if (row >= 0) runInnerRow(k, ops, kKeptRows[row][side - 1]);
}

}  // namespace

void WallCornerTrimLoop() {
  startTrimLoop(false);
  for (;;) {
    Corner k;
    const int rc = host::editor::getPoint(nullptr, "\n시작점: ", k.a);
    // Enter, cancel or an error at the first point ends the command; a failed second point only
    // returns to this prompt.
    if (rc == host::RTNONE || rc == host::RTCAN || rc == host::RTERROR) return;
    if (rc != host::RTNORM) continue;
    if (host::editor::getCorner(k.a, "다음점: ", k.p2) != host::RTNORM) continue;
    // The box's corners are taken in the UCS and worked in the world.
    const Point3d a = k.a, p2 = k.p2;
    k.a = qv::toWorld(a);
    k.p2 = qv::toWorld(p2);
    // b and c mix the coordinates of the untransformed picks, so the sides follow the UCS axes
    // even when it is rotated: picks (0, 0) and (400, 300) give b (0, 300) and c (400, 0).
    k.b = qv::toWorld(Point3d(a.x, p2.y, a.z));
    k.c = qv::toWorld(Point3d(p2.x, a.y, a.z));
    k.box.pick1 = k.a;
    k.box.pick2 = k.p2;
    NormalizeJunctionBox(k.box);
    const WallModifyWork& w = wallWork.get();
    // Erasing comes before the searches, so the lists cannot hold ids of lines that are then
    // removed.
    eraseLinesInWindow(k.a, k.p2, {w.finishLayer, w.faceLayer, w.innerLayer});
    k.faces1 = FindCornerLines(k.a, k.b, "C02");
    k.finishes1 = FindCornerLines(k.a, k.b, "C12");
    k.inner1 = FindCornerLines(k.a, k.b, "C05");
    k.faces2 = FindCornerLines(k.a, k.c, "C02");
    k.finishes2 = FindCornerLines(k.a, k.c, "C12");
    k.inner2 = FindCornerLines(k.a, k.c, "C05");
    if (k.faces1.empty() && k.finishes1.empty() && k.inner1.empty() && k.faces2.empty() &&
        k.finishes2.empty() && k.inner2.empty()) {
      qv::print("\n<*WARNING*> 선택된 개체가 하나도 없습니다.");
      continue;
    }
    if (wallWork.get().differentWalls == 1)
      JoinCornerDifferentWalls(k);
    else
      JoinCorner(k);
  }
}

}  // namespace qv::modify
