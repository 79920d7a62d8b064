/*
 * Splits the gaps' remainders into whole shares, shifts shares between a space's two ends to suit
 * the walls beside it, then turns them into point moves. The module's point list is both input and
 * output: building the gaps prunes it, and placing empties and refills it. Spaces must be
 * registered before the gaps are built, and the gaps built before placing.
 */
#include "dimensions/inside_rounding.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dimensions/dimension_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/module_state.h"

namespace qv::dim {

namespace {

ModuleState<std::vector<InsideSpace>> spaces;
ModuleState<std::vector<InsideGap>> gaps;

// Read back as printed with four decimals.
double fourDecimals(double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", x);
  return std::strtod(text, nullptr);
}

// "-0.00" is the same place as "0.00".
std::string twoDecimals(double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", x);
  std::string s = text;
  if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);
  return s;
}

// The distance from q to the line through p in direction a.
double across(const Point3d& p, const Point3d& q, double a) {
  Point3d foot = q;
  ProjectPointToAxis(p, foot, a, 2);
  return q.distanceTo(foot);
}

// `from` moved by `distance` square to the faces, toward `toward`'s face.
Point3d moveToward(const Point3d& from, const Point3d& toward, double a, double distance) {
  Point3d foot = toward;
  ProjectPointToAxis(from, foot, a, 2);
  // With both points on one face line there is no direction to take, so the point stays. A
  // negative distance moves away from `toward`.
  if (foot.distanceTo(toward) == 0) return from;
  return polar(from, lineAngle(foot, toward), distance);
}

struct WallNeed {
  bool needs = false;
  int more = 0;
};

// What a wall between two gaps lacks of whole tens.
WallNeed wallNeed(const std::vector<InsideGap>& g, std::size_t m) {
  // The outermost gaps are left to the placing step, which also keeps m - 1 and m + 1 in range.
  if (m == 0 || m + 1 >= g.size() || g[m].isSpace) return {};
  const double shown = g[m].width + g[m - 1].down + g[m + 1].up;
  const double r = roundingRemainder(shown, 10, true);
  if (r <= 0) return {};
  // A wall of 200 with shares 28 and 15 shows 243, which leaves 3, so it lacks 7.
  return {true, 10 - int(std::ceil(r))};
}

// Gives walls what they lack by shifting a neighbour's share from its far end to the end at the
// wall, so up + down of a space, and with it the rounded width, stays the same. The first sweep
// runs from the middle to the start, the second from there to the end; each first tries the
// neighbour farther from the middle.
void balance(std::vector<InsideGap>& g) {
  const std::size_t n = g.size();
  const std::size_t mid = n / 2;
  int counter = 1;
  for (bool again = true; again;) {
    again = false;
    for (std::size_t m = mid + 1; m-- > 0;) {
      const WallNeed need = wallNeed(g, m);
      if (!need.needs) continue;
      InsideGap &v = g[m - 1], &u = g[m + 1];
      const int i = need.more;
      if (i <= v.up) {
        v.down += i;
        v.up -= i;
      } else if (i <= u.down) {
        u.up += i;
        u.down -= i;
      } else if (i <= v.up + u.down) {
        // Neither neighbour has enough alone: lacking 7 with v.up 4 and u.down 5, v gives 4 and u
        // gives 3. If both together fall short, the wall stays as it is.
        u.up += i - v.up;
        u.down -= i - v.up;
        v.down += v.up;
        v.up = 0;
      }
    }
    for (std::size_t m = mid + 1; m < n && !again; ++m) {
      const WallNeed need = wallNeed(g, m);
      if (!need.needs) continue;
      InsideGap &v = g[m - 1], &u = g[m + 1];
      const int i = need.more;
      bool restart = false;
      if (i <= u.down) {
        u.up += i;
        u.down -= i;
      } else if (i <= v.up) {
        v.down += i;
        v.up -= i;
        restart = true;
      } else if (i <= u.down + v.up) {
        v.down += i - u.down;
        v.up -= i - u.down;
        u.up += u.down;
        u.down = 0;
        restart = true;
      }
      // Taking from v changes the wall two places back. Near the middle that wall belongs to the
      // first sweep, so both sweeps start over, at most ten times, which keeps the loop finite.
      if (restart && m < mid + 3 && counter < 11) {
        ++counter;
        again = true;
      }
    }
  }
}

}  // namespace

std::vector<InsideSpace>& insideSpaces() {
  return spaces.get();
}

std::vector<InsideGap>& insideGaps() {
  return gaps.get();
}

bool IsSamePoint(const Point3d& p, const Point3d& q) {
  return twoDecimals(p.x) == twoDecimals(q.x) && twoDecimals(p.y) == twoDecimals(q.y) &&
         twoDecimals(p.z) == twoDecimals(q.z);
}

// The pointer leads into the module's list and holds only until a space is added or the list is
// cleared.
const InsideSpace* FindSpaceOfPair(const Point3d& p, const Point3d& q) {
  for (const InsideSpace& s : insideSpaces()) {
    const bool pIn = IsSamePoint(p, s.p1) || IsSamePoint(p, s.p2);
    const bool qIn = IsSamePoint(q, s.p1) || IsSamePoint(q, s.p2);
    if (pIn && qIn) return &s;
  }
  return nullptr;
}

bool IsSpacePoint(const Point3d& p) {
  for (const InsideSpace& s : insideSpaces())
    if (IsSamePoint(p, s.p1) || IsSamePoint(p, s.p2)) return true;
  return false;
}

InsideGap* GetGapAt(int i) {
  std::vector<InsideGap>& g = insideGaps();
  return i < 0 || std::size_t(i) >= g.size() ? nullptr : &g[std::size_t(i)];
}

bool IsPointListed(const Point3d& p) {
  DimPointList& list = dimPointList();
  for (int i = 0; i < list.Count(); ++i)
    if (IsSamePoint(list.GetPointAt(i)->point, p)) return true;
  return false;
}

double roundingRemainder(double x, double m, bool floorQuotient) {
  // The two quotients differ only below zero: -3 by 10 leaves -3 when truncated and 7 when
  // floored.
  const double k = floorQuotient ? std::floor(x / m) : std::trunc(x / m);
  return fourDecimals(x) - fourDecimals(m * k);
}

void BuildInsideGaps(double a) {
  DimPointList& list = dimPointList();
  std::vector<DimPoint> kept;
  for (int i = 0; i < list.Count(); ++i) {
    const DimPoint& p = *list.GetPointAt(i);
    if (i == 0 || i + 1 == list.Count() || IsSpacePoint(p.point)) kept.push_back(p);
  }
  list.Clear();
  for (const DimPoint& p : kept)
    list.Add(p);

  std::vector<InsideGap>& g = insideGaps();
  g.clear();
  for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
    InsideGap gap;
    gap.a = kept[i].point;
    gap.b = kept[i + 1].point;
    gap.isSpace = FindSpaceOfPair(gap.a, gap.b) ? 1 : 0;
    gap.width = across(gap.a, gap.b, a);
    // A space under 100 has no whole hundred to be cut to, so its shares stay 0.
    if (!(gap.isSpace && gap.width < 100)) {
      // A width of 3457 leaves 57, half of it 28.5: up takes 29, down 28, and 3400 remains between
      // the moved ends.
      const double half = roundingRemainder(gap.width, 100, false) * 0.5;
      gap.up = int(std::ceil(half));
      gap.down = int(std::floor(half));
    }
    g.push_back(gap);
  }
  std::vector<InsideGap> copy = g;
  balance(copy);
  g = copy;
}

// An inner wall adds no points of its own, since the spaces beside it place its ends; a face
// shared by two spaces is listed once if both put it in the same place.
void PlaceInsideDimensionPoints(double a) {
  DimPointList& list = dimPointList();
  list.Clear();
  const std::vector<InsideGap>& g = insideGaps();
  const std::size_t n = g.size();
  for (std::size_t i = 0; i < n; ++i) {
    const InsideGap& gap = g[i];
    if (gap.isSpace) {
      for (const Point3d& p :
           {moveToward(gap.a, gap.b, a, gap.up), moveToward(gap.b, gap.a, a, gap.down)})
        if (!IsPointListed(p)) list.Add({p, 0});
      continue;
    }
    if (i == 0) {
      const double shown = gap.width + (n > 1 ? g[1].up : 0);
      const double r = roundingRemainder(shown, 10, true);
      // The outer end moves outward, by a negative distance, to the next ten: 200 + 29 shows 229,
      // leaves 9 and moves 1.
      list.Add({r > 0 ? moveToward(gap.a, gap.b, a, -(10 - r)) : gap.a, 0});
    }
    if (i + 1 == n && n > 1) {
      const double shown = gap.width + g[i - 1].down;
      const double r = roundingRemainder(shown, 10, true);
      list.Add({r > 0 ? moveToward(gap.b, gap.a, a, -(10 - r)) : gap.b, 0});
    }
  }
}

}  // namespace qv::dim
