/*
 * Opens existing walls where a new wall segment meets them and trims the segment's own lines to
 * fit. A fence along the segment finds the face lines it crosses, and their number, one to four,
 * picks the handler. A handler trims and breaks the faces first, then collects the crossed finish
 * lines, trims the segment's finishes, and sets its inner lines back last. The two crossing tables
 * are shared state, and the face table is filled again along the finish lines on the way. An entry
 * needed after that must therefore be held as a copy, while an index refers to whatever the table
 * then contains.
 */
#include "legacy/walltool/wall_breaks.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "host/base/status.h"
#include "host/db/entity_data.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/geom/angle.h"
#include "legacy/walltool/engine_points.h"
#include "legacy/walltool/plain_joints.h"
#include "legacy/walltool/wfd_settings.h"
#include "runtime/drawing_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "runtime/module_state.h"

namespace qv::legacy {

namespace {

using host::db::ObjectId;

// Serves both as the length of the probe behind a segment's start and as the gap below which two
// crossed faces count as close together.
constexpr double kProbe = 400;

bool lineOfEntity(ObjectId id, Point3d& a, Point3d& b) {
  host::db::TypedValues data;
  if (id.isNull() || host::db::entget(id, data) != host::ErrorStatus::eOk) return false;
  const host::db::TypedValue* s = host::db::findGroup(data, 10);
  const host::db::TypedValue* e = host::db::findGroup(data, 11);
  if (!s || !e) return false;
  a = s->point();
  b = e->point();
  return true;
}

// Lines a-b and c-d taken unbounded.
bool meetUnbounded(const Point3d& a, const Point3d& b, const Point3d& c, const Point3d& d,
                   Point3d& out) {
  const std::optional<Point3d> p = linesMeet(a, b, c, d);
  if (p) out = *p;
  return p.has_value();
}

bool meetsEntity(const LineNode& node, const CrossingRef& e, bool asSegments, Point3d& out) {
  Point3d c, d;
  // The crossed line is read from the drawing at each call, so earlier changes to it count. A null
  // or unreadable entity simply gives no meeting.
  if (!lineOfEntity(e.get().ename, c, d)) return false;
  const Point3d a = lineEnd(node, 1), b = lineEnd(node, 2);
  if (asSegments) return IntersectLinesExtended(a, b, c, d, 1, out) == host::RTNORM;
  return meetUnbounded(a, b, c, d, out);
}

// The LINEs of a layer the fence p-q selects; false when none.
bool fenceLines(const Point3d& p, const Point3d& q, const std::string& layer,
                std::vector<ObjectId>& out) {
  const host::db::TypedValues filter = {{0, "LINE"}, {8, layer}};
  std::string set;
  if (host::editor::ssGet("F", std::vector<Point3d>{p, q}, &filter, set) != host::RTNORM)
    return false;
  out = host::editor::selectionMembers(set);
  host::editor::ssFree(set);
  return true;
}

int collect(std::vector<BreakCrossing>& table, const Point3d& p, const Point3d& q,
            const std::string& layer) {
  std::vector<ObjectId> ids;
  if (!fenceLines(p, q, layer, ids)) return 0;
  std::vector<BreakCrossing> found;
  for (const ObjectId id : ids) {
    Point3d a, b, at;
    // A selected line without a computed crossing keeps an infinite distance and so sorts behind
    // the real crossings, but it still counts.
    double d = std::numeric_limits<double>::infinity();
    if (lineOfEntity(id, a, b) && IntersectLinesExtended(p, q, a, b, 1, at) == host::RTNORM)
      d = p.distanceTo(at);
    found.push_back({id, d});
  }
  std::stable_sort(found.begin(), found.end(), [](const BreakCrossing& x, const BreakCrossing& y) {
    return x.distance < y.distance;
  });
  // The table grows but does not shrink: after four entries, a collection of two replaces entries
  // 0 and 1 and leaves 2 and 3 as they were. When the fence finds nothing, the whole table stays.
  // Callers must go by the returned count, not by the table's size.
  if (table.size() < found.size()) table.resize(found.size());
  std::copy(found.begin(), found.end(), table.begin());
  return static_cast<int>(found.size());
}

void breakLine(const CrossingRef& e, const EnginePoint& a, const EnginePoint& b) {
  const ObjectId id = e.get().ename;
  if (id.isNull() || !a || !b) return;
  qv::command({qv::word("_.break"), qv::entity(id), qv::at(*a), qv::at(*b)});
}

// The question before a face break when "msg" is on; true to break.
bool confirmBreak(const char* prompt) {
  if (wfdSettings().msgFlag != "1") return true;
  std::string answer = "Y";
  // An empty answer counts as yes; a cancelled prompt or another word keeps the crossed line
  // whole.
  if (host::editor::getString(false, prompt, answer) != host::RTNORM) return false;
  for (char& c : answer)
    c = char(std::toupper(static_cast<unsigned char>(c)));
  return answer.empty() || answer == "Y";
}

// End code 1 moves starts, 2 ends.
void wallBreak(const SegLines& list, const CrossingRef& e, int endCode, const char* prompt) {
  // The points where the two faces meet the crossed line also bound the gap to be broken in it, so
  // both faces must meet it or `breakLine` does nothing.
  EnginePoint at2, at7;
  for (LineNode& node : *list) {
    if (node.position != 2 && node.position != 7) continue;
    Point3d p;
    if (!meetsEntity(node, e, true, p)) continue;
    setLineEnd(node, endCode, p);
    writeBack(node);
    (node.position == 2 ? at2 : at7) = p;
  }
  // The new wall's faces are already trimmed at this point; the answer decides only about the
  // break in the crossed line.
  if (!confirmBreak(prompt)) return;
  breakLine(e, at2, at7);
}

void moveFinish(const SegLines& list, int position, int endCode, const CrossingRef& e,
                EnginePoint& out) {
  if (!list) return;
  for (LineNode& node : *list) {
    if (node.position != position) continue;
    Point3d p;
    // The lines are taken unbounded, so a finish that stops short is lengthened to the crossing.
    // Without a meeting `out` keeps its value, which lets callers fall back on a point of the
    // face.
    if (!meetsEntity(node, e, false, p)) continue;
    setLineEnd(node, endCode, p);
    writeBack(node);
    out = p;
  }
}

// Faces re-collected along the finish line of a position; false when the type has none.
bool recollectAlong(const SegLines& list, int position) {
  Point3d a, b;
  if (FindFinishLine(list, position, a, b) != 2) return false;
  // From here on face indexes follow the order of crossing along this finish line, measured from
  // its start, and no longer that along the segment itself.
  CollectFaceCrossings(a, b);
  return true;
}

// Position 1 and 8: re-collect, then their start (end code 1) or end (2) onto E.
void finishEndsTo(const SegLines& list, const CrossingRef& e, int endCode) {
  EnginePoint unused;
  for (const int k : {1, 8})
    if (recollectAlong(list, k)) moveFinish(list, k, endCode, e, unused);
}

// One crossed finish line opened: the points on the faces from E1 and E2, the finish lines'
// chosen end moved to `to` in their place, then `b` broken between the outermost points.
void breakAtOneFinish(const SegLines& list, const CrossingRef& e1, const CrossingRef& e2,
                      const CrossingRef& to, int endCode, const CrossingRef& b) {
  EnginePoint a2, c2, a7, c7;
  IntersectPositionWithTwo(2, list, e1, e2, a2, c2);
  if (recollectAlong(list, 1)) moveFinish(list, 1, endCode, to, a2);
  IntersectPositionWithTwo(7, list, e1, e2, a7, c7);
  if (recollectAlong(list, 8)) moveFinish(list, 8, endCode, to, a7);
  breakLine(b, a2, a7);
}

void trimBoth(const SegLines& list, const CrossingRef& e1, const CrossingRef& e2, EnginePoint& a2,
              EnginePoint& c2, EnginePoint& a7, EnginePoint& c7) {
  // The face points are found first and stand where the type has no finish on that side; otherwise
  // the finish line's points replace them. `a2` and `a7` lie on `e1`, `c2` and `c7` on `e2`.
  IntersectPositionWithTwo(2, list, e1, e2, a2, c2);
  if (recollectAlong(list, 1)) {
    moveFinish(list, 1, 1, e1, a2);
    moveFinish(list, 1, 2, e2, c2);
  }
  IntersectPositionWithTwo(7, list, e1, e2, a7, c7);
  if (recollectAlong(list, 8)) {
    moveFinish(list, 8, 1, e1, a7);
    moveFinish(list, 8, 2, e2, c7);
  }
}

void setBack(const SegLines& list, const CrossingRef& e, const Point3d& from, const Point3d& to,
             int endCode) {
  if (!list) return;
  const double distance = std::atoi(wfdSettings().capDistance.c_str());
  // The shift leads from the crossing into the new wall. With a segment running from x = 0 to
  // 1000, a crossing at 300 and a distance of 50, a start goes to 350 and an end to 250.
  const double angle =
      endCode == 1 ? host::geom::angleFromTo(from, to) : host::geom::angleFromTo(to, from);
  auto place = [&](int position, EnginePoint& out) {
    for (LineNode& node : *list) {
      if (node.position != position) continue;
      Point3d p;
      if (!meetsEntity(node, e, false, p)) continue;
      p = qv::polar(p, angle, distance);
      setLineEnd(node, endCode, p);
      writeBack(node);
      out = p;
    }
  };
  EnginePoint s4, s5;
  place(4, s4);
  place(5, s5);
  if (!s4 || !s5) {
    if (s4) place(3, s5);
    if (s5) place(6, s4);
  }
  if (!s4 || !s5) return;
  MakeLayerCurrent(wfdSettings().freeWallLayer.c_str());
  qv::command({qv::word("_.line"), qv::at(*s4), qv::at(*s5), qv::enter()});
}

void setBackBoth(const SegLines& list, const BreakCrossing& a, const BreakCrossing& b,
                 const Point3d& from, const Point3d& to) {
  SetBackInnerLinesAtStart(list, CrossingRef::held(a), from, to);
  SetBackInnerLinesAtEnd(list, CrossingRef::held(b), from, to);
}

BreakCrossing entryOf(const std::vector<BreakCrossing>& table, int i) {
  // An index past the end gives an empty entry instead of reading outside the table.
  return i < static_cast<int>(table.size()) ? table[i] : BreakCrossing{};
}

// Distances of the entries as they stand when the finish rules are read.
struct Distances {
  // A snapshot of the distances, so that comparisons do not depend on later collections. An index
  // past the end reads as 0. `mid` is the point halfway between two faces: 300 and 500 give 400.
  std::vector<double> f, n;
  double F(int i) const { return i < static_cast<int>(f.size()) ? f[i] : 0; }
  double N(int i) const { return i < static_cast<int>(n.size()) ? n[i] : 0; }
  double mid(int i, int j) const { return F(i) + (F(j) - F(i)) / 2; }
};

Distances distances() {
  Distances d;
  for (const BreakCrossing& e : wallBreaks().FaceCrossings)
    d.f.push_back(e.distance);
  for (const BreakCrossing& e : wallBreaks().FinishCrossings)
    d.n.push_back(e.distance);
  return d;
}

CrossingRef F(int i) {
  // This holds only the index. The entry is looked up when it is used, so after a new collection
  // the same reference may name another line.
  return CrossingRef::face(i);
}
CrossingRef N(int i) {
  return CrossingRef::finish(i);
}

void flipToggle() {
  short& t = wallBreaks().BreakSideToggle;
  t = static_cast<short>(1 - t);
}

int finishCount(const Point3d& from, const Point3d& to) {
  int m = 0;
  // Besides counting, this fills the finish table, so it must run before an `N(i)` is used.
  CollectFinishCrossings(from, to, m);
  return m;
}

void oneFace(const SegLines& list, const Point3d& from, const Point3d& to) {
  const BreakCrossing f0 = entryOf(wallBreaks().FaceCrossings, 0);
  const CrossingRef held = CrossingRef::held(f0);
  // With no face close behind the start, the segment comes from open space and its end is trimmed
  // at the face. Otherwise the toggle chooses: 1 trims the start, 0 the end, and it flips
  // afterwards so that the next such case takes the other side. With two or more crossed finishes,
  // only the faces are treated.
  if (FaceBehindStart(from, to) == 1) {
    SecondWallBreak(list, held);
    const int m = finishCount(from, to);
    if (m == 0) {
      finishEndsTo(list, F(0), 2);
      SetBackInnerLinesAtEnd(list, held, from, to);
    } else if (m == 1) {
      breakAtOneFinish(list, N(0), F(0), N(0), 2, N(0));
      SetBackInnerLinesAtEnd(list, held, from, to);
    }
    return;
  }
  const bool atStart = wallBreaks().BreakSideToggle != 0;
  const int endCode = atStart ? 1 : 2;
  if (atStart)
    FirstWallBreak(list, held);
  else
    SecondWallBreak(list, held);
  const int m = finishCount(from, to);
  if (m == 0) {
    finishEndsTo(list, F(0), endCode);
    setBack(list, held, from, to, endCode);
  } else if (m == 1) {
    breakAtOneFinish(list, F(0), N(0), N(0), endCode, N(0));
    setBack(list, held, from, to, endCode);
  }
  flipToggle();
}

void twoFaces(const SegLines& list, const Point3d& from, const Point3d& to) {
  const WallBreakState& s = wallBreaks();
  // Faces less than 400 apart are handled as one crossing at one end of the segment. With the
  // toggle on, the start is trimmed at the farther face; with it off, the end at the nearer one.
  if (FaceGapClass(from, to) == 1) {
    const bool on = s.BreakSideToggle != 0;
    const int endCode = on ? 1 : 2;
    const CrossingRef r = CrossingRef::held(entryOf(s.FaceCrossings, on ? 1 : 0));
    if (on)
      FirstWallBreak(list, r);
    else
      SecondWallBreak(list, r);
    const int m = finishCount(from, to);
    const Distances d = distances();
    if (m == 0) {
      finishEndsTo(list, on ? F(1) : F(0), endCode);
      setBack(list, r, from, to, endCode);
    } else if (m == 1) {
      if (on) {
        // A finish before both faces is on the side away from the trimmed start, so the segment's
        // finishes just go to the face. One beyond the second face lies on the start's side and is
        // itself crossed, so it is opened too. The other branch mirrors this.
        if (d.N(0) < d.F(0))
          finishEndsTo(list, F(1), 1);
        else if (d.N(0) > d.F(1))
          breakAtOneFinish(list, F(0), N(0), N(0), 1, N(0));
      } else {
        if (d.N(0) < d.F(0))
          breakAtOneFinish(list, F(0), N(0), N(0), 2, N(0));
        else if (d.N(0) > d.F(1))
          finishEndsTo(list, F(0), 2);
      }
      setBack(list, r, from, to, endCode);
    } else if (m == 2) {
      breakAtOneFinish(list, N(0), N(1), on ? N(1) : N(0), endCode, on ? N(1) : N(0));
      setBack(list, r, from, to, endCode);
    }
    flipToggle();
    return;
  }
  // Faces farther apart bound the segment on both sides: its start goes to the first and its end
  // to the second. Copies are taken because the finish steps fill the face table again.
  const BreakCrossing a = entryOf(s.FaceCrossings, 0), b = entryOf(s.FaceCrossings, 1);
  FirstWallBreak(list, CrossingRef::held(a));
  SecondWallBreak(list, CrossingRef::held(b));
  const int m = finishCount(from, to);
  const Distances d = distances();
  if (m == 0) {
    TrimFinishLines(list, F(0), F(1));
  } else if (m == 1) {
    // The halfway point tells which end a single finish belongs to. With faces at 100 and 900 the
    // middle is 500: a finish at 120 takes the start of the finish lines, one at 880 their end.
    if (d.N(0) > d.F(0) && d.N(0) < d.mid(0, 1))
      TrimAndBreakOnce(list, N(0), F(1), N(0));
    else if (d.N(0) > d.F(0) && d.N(0) > d.mid(0, 1))
      TrimAndBreakOnce(list, F(0), N(0), N(0));
  } else if (m == 2) {
    TrimAndBreakTwice(list, N(0), N(1), N(0), N(1));
  } else {
    // With more than two finishes the inner lines are left alone as well.
    return;
  }
  setBackBoth(list, a, b, from, to);
}

void threeFaces(const SegLines& list, const Point3d& from, const Point3d& to) {
  const int k = FaceBehindStart(from, to);
  // With no face behind the start, the segment first passes through a whole wall, so it is kept
  // between the second and third face. Otherwise it starts inside a wall and is kept between the
  // first and second.
  const int ia = k == 1 ? 1 : 0, ib = ia + 1;
  const CrossingRef A = F(ia), B = F(ib);
  const BreakCrossing a = A.get(), b = B.get();
  FirstWallBreak(list, CrossingRef::held(a));
  SecondWallBreak(list, CrossingRef::held(b));
  const int m = finishCount(from, to);
  if (m > 3) return;
  const Distances d = distances();
  const double mid = d.mid(ia, ib);
  if (k == 1) {
    if (m == 0) {
      TrimFinishLines(list, A, B);
    } else if (m == 1) {
      // A finish before the first face lies on the outer side of the wall passed through, so it
      // does not bound the kept part and the finish lines go to the faces.
      if (d.N(0) < d.F(0))
        TrimFinishLines(list, A, B);
      else if (d.N(0) > d.F(1) && d.N(0) < mid)
        TrimAndBreakOnce(list, N(0), B, N(0));
      else if (d.N(0) > d.F(1) && d.N(0) > mid)
        TrimAndBreakOnce(list, A, N(0), N(0));
    } else if (m == 2) {
      if (d.N(0) < d.F(0) && d.N(1) < mid)
        TrimAndBreakOnce(list, N(1), B, N(1));
      else if (d.N(0) < d.F(0) && d.N(1) > mid)
        TrimAndBreakOnce(list, A, N(1), N(1));
      else if (d.N(0) > d.F(1) && d.N(1) < d.F(2))
        TrimAndBreakTwice(list, N(0), N(1), N(0), N(1));
    } else {
      TrimAndBreakTwice(list, N(1), N(2), N(1), N(2));
    }
  } else {
    if (m == 0) {
      TrimFinishLines(list, A, B);
    } else if (m == 1) {
      if (d.N(0) > d.F(2))
        TrimFinishLines(list, A, B);
      else if (d.N(0) > d.F(0) && d.N(0) < mid)
        TrimAndBreakOnce(list, N(0), B, N(0));
      else if (d.N(0) > d.F(0) && d.N(0) > mid)
        TrimAndBreakOnce(list, A, N(0), N(0));
    } else if (m == 2) {
      if (d.N(0) > d.F(0) && d.N(1) < d.F(1))
        TrimAndBreakTwice(list, N(0), N(1), N(0), N(1));
      else if (d.N(1) > d.F(2) && d.N(0) < mid)
        TrimAndBreakOnce(list, N(0), B, N(0));
      else if (d.N(1) > d.F(2) && d.N(0) > mid)
        TrimAndBreakOnce(list, A, N(0), N(0));
    } else {
      TrimAndBreakTwice(list, N(0), N(1), N(0), N(1));
    }
  }
  setBackBoth(list, a, b, from, to);
}

void fourFaces(const SegLines& list, const Point3d& from, const Point3d& to) {
  // The segment passes through a wall at each end, so the kept part lies between the second and
  // third face. Finishes before the first or after the fourth face are on the outer sides.
  const CrossingRef A = F(1), B = F(2);
  const BreakCrossing a = A.get(), b = B.get();
  FirstWallBreak(list, CrossingRef::held(a));
  SecondWallBreak(list, CrossingRef::held(b));
  const int m = finishCount(from, to);
  if (m > 4) return;
  const Distances d = distances();
  const double mid = d.mid(1, 2);
  if (m == 0) {
    TrimFinishLines(list, A, B);
  } else if (m == 1) {
    if (d.N(0) < d.F(0) || d.N(0) > d.F(3))
      TrimFinishLines(list, A, B);
    else if (d.N(0) < mid)
      TrimAndBreakOnce(list, N(0), B, N(0));
    else
      TrimAndBreakOnce(list, A, N(0), N(0));
  } else if (m == 2) {
    if (d.N(0) < d.F(0) && d.N(1) > d.F(3))
      TrimFinishLines(list, A, B);
    else if (d.N(0) < d.F(0) && d.N(1) < mid)
      TrimAndBreakOnce(list, N(1), B, N(1));
    else if (d.N(0) < d.F(0) && d.N(1) > mid)
      TrimAndBreakOnce(list, A, N(1), N(1));
    else if (d.N(0) > d.F(1) && d.N(1) < d.F(2))
      TrimAndBreakTwice(list, N(0), N(1), N(0), N(1));
    else if (d.N(1) > d.F(3) && d.N(0) < mid)
      TrimAndBreakOnce(list, N(0), B, N(0));
    else if (d.N(1) > d.F(3) && d.N(0) > mid)
      TrimAndBreakOnce(list, A, N(0), N(0));
  } else if (m == 3) {
    // Two finishes between the inner faces are both used, whichever pair they are. With faces at
    // 100, 300, 900 and 1100, finishes at 80, 320 and 880 give the pair 1 and 2, while 320, 880
    // and 1120 give 0 and 1.
    if (d.N(1) > d.F(1) && d.N(2) < d.F(2))
      TrimAndBreakTwice(list, N(1), N(2), N(1), N(2));
    else if (d.N(0) < d.F(0) && d.N(1) < mid)
      TrimAndBreakOnce(list, N(1), B, N(1));
    else if (d.N(0) < d.F(0) && d.N(1) > mid)
      TrimAndBreakOnce(list, A, N(1), N(1));
    else if (d.N(0) > d.F(1) && d.N(1) < d.F(2))
      TrimAndBreakTwice(list, N(0), N(1), N(0), N(1));
  } else {
    TrimAndBreakTwice(list, N(1), N(2), N(1), N(2));
  }
  setBackBoth(list, a, b, from, to);
}

}  // namespace

WallBreakState& wallBreaks() {
  static qv::ModuleState<WallBreakState> state;
  return state.get();
}

BreakCrossing CrossingRef::get() const {
  // Face and finish references are resolved at each call against the table as it then stands; a
  // held one returns its own copy and is not touched by new collections.
  switch (kind_) {
    case Kind::Face:
      return entryOf(wallBreaks().FaceCrossings, index_);
    case Kind::Finish:
      return entryOf(wallBreaks().FinishCrossings, index_);
    case Kind::Held:
      break;
  }
  return held_;
}

int CountFaceLinesCrossed(const Point3d& from, const Point3d& to) {
  std::vector<ObjectId> ids;
  // Only counts: the face table is left as it is, so the probe behind a start does not disturb
  // entries already collected.
  return fenceLines(from, to, wfdSettings().wallLineLayer, ids) ? static_cast<int>(ids.size()) : 0;
}

void CollectFaceCrossings(const Point3d& p, const Point3d& q) {
  collect(wallBreaks().FaceCrossings, p, q, wfdSettings().wallLineLayer);
}

void CollectFinishCrossings(const Point3d& p, const Point3d& q, int& count) {
  WallBreakState& s = wallBreaks();
  s.finishCount = collect(s.FinishCrossings, p, q, wfdSettings().finishLayer);
  count = s.finishCount;
}

int FaceBehindStart(const Point3d& from, const Point3d& to) {
  // The probe runs opposite to the segment: for one from x = 0 to 1000 it covers -400 to 0. The
  // result is 1 when no face is hit there and 2 otherwise.
  const Point3d behind = qv::polar(from, host::geom::angleFromTo(to, from), kProbe);
  return CountFaceLinesCrossed(behind, from) == 0 ? 1 : 2;
}

int FaceGapClass(const Point3d& from, const Point3d& to) {
  const std::vector<BreakCrossing>& t = wallBreaks().FaceCrossings;
  Point3d a0, b0, a1, b1, p0, p1;
  // The gap is measured along the segment, so slanting faces count with their distance on its
  // line. If it cannot be measured, the faces are treated as far apart; exactly 400 is far apart
  // too.
  if (!lineOfEntity(entryOf(t, 0).ename, a0, b0) || !lineOfEntity(entryOf(t, 1).ename, a1, b1) ||
      !meetUnbounded(from, to, a0, b0, p0) || !meetUnbounded(from, to, a1, b1, p1))
    return 2;
  return p0.distanceTo(p1) < kProbe ? 1 : 2;
}

void FirstWallBreak(const SegLines& list, const CrossingRef& e) {
  if (list) wallBreak(list, e, 1, "\n>> First Wall Break <Yes> ? [Y]es/[N]o : ");
}

void SecondWallBreak(const SegLines& list, const CrossingRef& e) {
  if (list) wallBreak(list, e, 2, "\n>> Second Wall Break <Yes> ? [Y]es/[N]o : ");
}

int FindFinishLine(const SegLines& list, int position, Point3d& start, Point3d& end) {
  int found = 1;
  for (const LineNode& node : linesOf(list)) {
    if (node.position != position) continue;
    start = lineEnd(node, 1);
    end = lineEnd(node, 2);
    // If several lines share the position, the last one is returned. With a result of 1 the two
    // points are left unset.
    found = 2;
  }
  return found;
}

void MoveOuterFinishStart(const SegLines& list, const CrossingRef& e, EnginePoint& out) {
  moveFinish(list, 1, 1, e, out);
}
void MoveOuterFinishEnd(const SegLines& list, const CrossingRef& e, EnginePoint& out) {
  moveFinish(list, 1, 2, e, out);
}
void MoveInnerFinishStart(const SegLines& list, const CrossingRef& e, EnginePoint& out) {
  moveFinish(list, 8, 1, e, out);
}
void MoveInnerFinishEnd(const SegLines& list, const CrossingRef& e, EnginePoint& out) {
  moveFinish(list, 8, 2, e, out);
}

void IntersectPositionWithTwo(int position, const SegLines& list, const CrossingRef& e1,
                              const CrossingRef& e2, EnginePoint& out1, EnginePoint& out2) {
  for (const LineNode& node : linesOf(list)) {
    if (node.position != position) continue;
    Point3d p;
    // Nothing is moved here, and a point keeps its former value when its line has no meeting.
    if (meetsEntity(node, e1, false, p)) out1 = p;
    if (meetsEntity(node, e2, false, p)) out2 = p;
  }
}

void TrimFinishLines(const SegLines& list, const CrossingRef& e1, const CrossingRef& e2) {
  EnginePoint unused;
  for (const int k : {1, 8}) {
    // `e1` and `e2` are looked up after this collection, so face indexes passed in mean the faces
    // in their order along the finish line being trimmed.
    if (!recollectAlong(list, k)) continue;
    moveFinish(list, k, 1, e1, unused);
    moveFinish(list, k, 2, e2, unused);
  }
}

void TrimAndBreakOnce(const SegLines& list, const CrossingRef& e1, const CrossingRef& e2,
                      const CrossingRef& b) {
  EnginePoint a2, c2, a7, c7;
  trimBoth(list, e1, e2, a2, c2, a7, c7);
  breakLine(b, a2, a7);
}

void TrimAndBreakTwice(const SegLines& list, const CrossingRef& e1, const CrossingRef& e2,
                       const CrossingRef& b1, const CrossingRef& b2) {
  EnginePoint a2, c2, a7, c7;
  trimBoth(list, e1, e2, a2, c2, a7, c7);
  // The first line is broken between the points at the segment's start, the second between those
  // at its end.
  breakLine(b1, a2, a7);
  breakLine(b2, c2, c7);
}

void SetBackInnerLinesAtStart(const SegLines& list, const CrossingRef& e, const Point3d& from,
                              const Point3d& to) {
  setBack(list, e, from, to, 1);
}

void SetBackInnerLinesAtEnd(const SegLines& list, const CrossingRef& e, const Point3d& from,
                            const Point3d& to) {
  setBack(list, e, from, to, 2);
}

void BreakWallsAtCrossing(const SegLines& list, const Point3d& from, const Point3d& to) {
  if (!list) return;
  const int n = CountFaceLinesCrossed(from, to);
  // The limit fits the handlers below, which know one to four faces; with none or more than four,
  // neither the segment nor the crossed walls are changed.
  if (n < 1 || n > 4) return;
  CollectFaceCrossings(from, to);
  switch (n) {
    case 1:
      oneFace(list, from, to);
      break;
    case 2:
      twoFaces(list, from, to);
      break;
    case 3:
      threeFaces(list, from, to);
      break;
    default:
      fourFaces(list, from, to);
      break;
  }
}

}  // namespace qv::legacy
