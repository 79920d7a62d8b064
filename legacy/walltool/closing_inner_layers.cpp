/*
 * Finishes the inner layers where a closed run's last segment meets its first. The wall type
 * selects one pair of inner positions, and the same pass then runs twice with the roles swapped,
 * so each segment has its own lines moved and its own cross line drawn. Moved ends go into the
 * shared line nodes and are written back at once.
 */
#include "legacy/walltool/closing_inner_layers.h"

#include <optional>
#include <utility>

#include "legacy/walltool/engine_points.h"
#include "legacy/walltool/joint_styles.h"
#include "legacy/walltool/plain_joints.h"
#include "legacy/walltool/wfd_settings.h"

namespace qv::legacy {

namespace {

using InnerPair = std::pair<int, int>;

double lengthOf(const LineNode* n) {
  return n ? lineEnd(*n, 1).distanceTo(lineEnd(*n, 2)) : 0;
}

// Where the node's line meets the reference, both unbounded; none when parallel.
std::optional<Point3d> meet(const LineNode& node, const LineNode& ref) {
  return linesMeet(lineEnd(node, 1), lineEnd(node, 2), lineEnd(ref, 1), lineEnd(ref, 2));
}

// One pass: the inner lines of `moved` (their starts for end code 1, ends for 2) brought to the
// face of `other` opposite the shorter face of `moved`, then the cross line.
void joinPass(const SegLines& moved, const SegLines& other, InnerPair pair, int endCode) {
  if (!moved || !other) return;
  // A missing face counts as length 0 and a tie selects position 2. With 3000 at position 2 and
  // 2800 at position 7, the reference is position 7 of `other`.
  const double face2 = lengthOf(lastLineAt(moved, 2)), face7 = lengthOf(lastLineAt(moved, 7));
  const LineNode* ref = lastLineAt(other, face2 > face7 ? 7 : 2);
  if (!ref) return;
  const int style = wfdSettings().ctmMode;
  // Style 2 moves both lines, 3 the second of the pair, 4 the first; under any other style the
  // pass changes nothing.
  const bool moveLo = style == 2 || style == 4, moveHi = style == 2 || style == 3;
  std::optional<Point3d> lo, hi;
  for (LineNode& node : *moved) {
    const bool isLo = node.position == pair.first, isHi = node.position == pair.second;
    if (!(isLo && moveLo) && !(isHi && moveHi)) continue;
    const std::optional<Point3d> p = meet(node, *ref);
    if (!p) continue;
    setLineEnd(node, endCode, *p);
    writeBack(node);
    (isLo ? lo : hi) = p;
  }
  if (lo && hi) {
    makeCrossLine(*lo, *hi);
    return;
  }
  if (!lo && !hi) return;
  // The line that was not moved keeps its end; its meeting point only supplies the second end of
  // the cross line.
  const LineNode* still = lastLineAt(moved, lo ? pair.second : pair.first);
  const std::optional<Point3d> end = still ? meet(*still, *ref) : std::nullopt;
  if (end) makeCrossLine(lo ? *lo : *hi, *end);
}

void joinBoth(const SegLines& first, const SegLines& last, InnerPair pair) {
  joinPass(first, last, pair, 1);
  joinPass(last, first, pair, 2);
}

}  // namespace

void JoinInnerLayersAtClose(const SegLines& first, const SegLines& last) {
  const int type = wfdSettings().standardWall;
  if (type >= kUserWallType) return;
  const int kind = type % 9;
  if (kind == 0) joinBoth(first, last, {5, 6});
  if (kind == 1) joinBoth(first, last, {4, 5});
}

void JoinInnerLayersAtCloseUserType(const SegLines& first, const SegLines& last) {
  static constexpr InnerPair kPairs[] = {{3, 4}, {3, 5}, {3, 6}, {4, 5}, {4, 6}, {5, 6}};
  const WallTypeRow& row = wallEngine().WallTypeTable[kUserWallType];
  // Position p is read from column p - 1. With positions 3, 5 and 6 present, 3-5 is taken and 6
  // stays untouched.
  for (const InnerPair& p : kPairs)
    if (row[p.first - 1] != -1 && row[p.second - 1] != -1) {
      joinBoth(first, last, p);
      return;
    }
}

}  // namespace qv::legacy
