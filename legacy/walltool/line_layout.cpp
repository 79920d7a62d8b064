#include "legacy/walltool/line_layout.h"

#include <numbers>

#include "host/base/ascii_case.h"
#include "legacy/walltool/engine_state.h"
#include "legacy/walltool/wall_tool.h"
#include "legacy/walltool/wfd_settings.h"
#include "runtime/host_calls.h"

namespace qv::legacy {

namespace {

bool sameName(const std::string& a, const std::string& b) {
  return host::sameIgnoringAsciiCase(a, b);
}

// The working points and offsets of positions 1 to 8 (entry 0 unused), and the entry of the
// compacted line list that holds each position last.
struct Placement {
  PositionPoints points;
  std::array<int, 9> offsets;
  std::array<int, 9> holders;
  Placement() {
    offsets.fill(-1);
    holders.fill(-1);
  }
  void give(int position, const Point3d& p, int d, int entry) {
    points[position] = p;
    offsets[position] = d;
    holders[position] = entry;
  }
};

enum class Role { kNone, kWallLine, kFinish, kOther };

Role roleOf(const std::string& layer, const WfdSettings& s) {
  if (layer.empty()) return Role::kNone;
  if (layer == s.wallLineLayer) return Role::kWallLine;
  if (layer == s.finishLayer) return Role::kFinish;
  return Role::kOther;
}

// Cases A (path at or beyond line 1's side) and C (at or beyond the far side): one walk from the
// last entry to the first, the positions mirrored in case C.
void placeOutside(const Point3d& at, int off, bool mirrored, Placement& out) {
  WallEngineState& e = wallEngine();
  const WfdSettings& s = wfdSettings();
  static constexpr int kOthers[4] = {6, 5, 4, 3};
  bool wallOn = false, finishOn = false;
  int others = 0;
  int d = -off;
  for (int i = 5; i >= 0; --i) {
    d += e.GapThicknessList[i];
    const Point3d p = qv::polar(at, e.SegAngle - std::numbers::pi / 2, d);
    e.LineOffsetPoints[i] = p;
    switch (roleOf(e.LineLayerSlots[i], s)) {
      case Role::kNone:
        break;
      case Role::kWallLine:
        out.give(wallOn != mirrored ? 7 : 2, p, d, i);
        wallOn = !wallOn;
        break;
      case Role::kFinish:
        out.give(finishOn != mirrored ? 8 : 1, p, d, i);
        finishOn = !finishOn;
        break;
      case Role::kOther:
        if (others == 4) return;
        out.give(mirrored ? 9 - kOthers[others] : kOthers[others], p, d, i);
        ++others;
        break;
    }
  }
}

// Case B: the path inside gap j, `lead` from entry j and `rem` from entry j + 1.
void placeAcross(const Point3d& at, int j, int lead, int rem, Placement& out) {
  WallEngineState& e = wallEngine();
  const WfdSettings& s = wfdSettings();
  const auto& G = e.GapThicknessList;
  const auto& S = e.LineLayerSlots;

  const double left = e.SegAngle + std::numbers::pi / 2;
  int d = lead;
  Point3d p = qv::polar(at, left, d);
  e.LineOffsetPoints[j] = p;
  int c = 0;
  switch (roleOf(S[j], s)) {
    case Role::kFinish:
      out.give(8, p, d, j);
      c = 4;
      break;
    case Role::kWallLine:
      out.give(7, p, d, j);
      c = 4;
      break;
    default:  // an empty entry counts as another layer here
      out.give(5, p, d, j);
      c = 3;
      break;
  }
  for (int i = j - 1; i >= 0; --i) {
    d += G[i];
    p = qv::polar(at, left, d);
    e.LineOffsetPoints[i] = p;
    const Role role = roleOf(S[i], s);
    if (role == Role::kNone) continue;
    if (role == Role::kWallLine) {
      out.give(7, p, d, i);
    } else if (role == Role::kFinish) {
      out.give(8, p, d, i);
    } else {
      if (--c <= 1) break;
      out.give(8 - c, p, d, i);
    }
  }

  const double right = e.SegAngle + 3 * std::numbers::pi / 2;
  d = rem;
  p = qv::polar(at, right, d);
  e.LineOffsetPoints[j + 1] = p;
  switch (roleOf(S[j + 1], s)) {
    case Role::kFinish:
      out.give(1, p, d, j + 1);
      c = 3;
      break;
    case Role::kWallLine:
      out.give(out.offsets[7] == -1 ? 7 : 2, p, d, j + 1);
      c = 3;
      break;
    default:
      out.give(4, p, d, j + 1);
      c = 4;
      break;
  }
  for (int i = j + 1; i < 5 && G[i] != 0; ++i) {
    d += G[i];
    p = qv::polar(at, right, d);
    e.LineOffsetPoints[i + 1] = p;
    const Role role = roleOf(S[i + 1], s);
    if (role == Role::kNone) continue;
    if (role == Role::kWallLine) {
      out.give(2, p, d, i + 1);
    } else if (role == Role::kFinish) {
      out.give(1, p, d, i + 1);
    } else {
      if (++c >= 6) break;
      out.give(8 - c, p, d, i + 1);
    }
  }
}

// The positions the hatch fills between: gap k between the positions of the two lines that the
// gap's thickness separates as placed, and every placed line's position across the wall. A line
// counts where it holds its position last (a later line of the same position replaces it).
void fillHatchPairs(const Placement& placed, const std::array<int, 6>& gapOf) {
  std::array<int, 6> positionOf{};  // of each compacted entry; 0 for none
  for (int k = 1; k <= 8; ++k)
    if (placed.points[k] && placed.holders[k] >= 0) positionOf[placed.holders[k]] = k;
  WallEngineState& e = wallEngine();
  e.HatchPairTable = {};
  for (int i = 0; i < 5; ++i)
    if (gapOf[i] >= 1 && positionOf[i] && positionOf[i + 1])
      e.HatchPairTable[gapOf[i] - 1] = {positionOf[i], positionOf[i + 1]};
  e.HatchLinePositions.clear();
  for (const int position : positionOf)
    if (position) e.HatchLinePositions.push_back(position);
}

}  // namespace

void ResolveWallLineLayers(const WallTypeRecord& record) {
  const WfdSettings& s = wfdSettings();
  auto& slot = wallEngine().LineLayerSlots;  // slot[k - 1] is line k
  slot.fill("");
  const std::string& wall = s.wallLineLayer;
  const std::string& finish = s.finishLayer;
  const std::string& free = s.freeWallLayer;
  for (int line = 1; line <= 6; ++line) {
    const std::string& code = record.lineLayer[line];
    std::string& mine = slot[line - 1];
    if (code.empty()) continue;
    const bool afterFinish = line >= 3 && sameName(slot[line - 2], finish);
    if (code == "0") {
      if (!afterFinish) mine = finish;
      continue;
    }
    switch (line) {
      case 3:
        if (sameName(slot[0], wall) && sameName(slot[1], wall)) slot[1] = free;
        break;
      case 4:
        if (sameName(slot[2], wall) && (sameName(slot[1], wall) || sameName(slot[1], free)))
          slot[2] = free;
        break;
      case 5:
        if (sameName(slot[3], wall) && sameName(slot[2], free)) slot[3] = free;
        break;
      case 6:
        if (afterFinish) continue;
        break;
      default:
        break;
    }
    mine = wall;
  }
}

void ComputeWallLinePoints(const host::geom::Point3d& point, int slot) {
  WfdSettings& s = wfdSettings();
  if (!s.currentWallType) return;
  const WallTypeRecord& record = *s.currentWallType;
  WallEngineState& e = wallEngine();

  e.GapThicknessList.fill(0);
  std::array<int, 6> gapOf{};  // the wall type's gap number of each entry of the list
  int n = 0;
  for (int gap = 5; gap >= 1; --gap) {
    const int g = leadingInteger(record.gapThickness[gap]);
    if (n == 0 && g <= 0) continue;
    gapOf[n] = gap;
    e.GapThicknessList[n++] = g;
  }

  ResolveWallLineLayers(record);
  std::array<std::string, 6> compact;
  n = 0;
  for (int i = 5; i >= 0; --i)
    if (!e.LineLayerSlots[i].empty()) compact[n++] = e.LineLayerSlots[i];
  e.LineLayerSlots = compact;

  const int off = leadingInteger(record.pathOffset);
  const int total = leadingInteger(record.totalThickness);
  int sum = 0, j = 0;
  for (j = 0; j < 5; ++j) {
    sum += e.GapThicknessList[j];
    if (sum >= off || j == 4) break;
  }
  const int rem = sum - off;
  const int lead = e.GapThicknessList[j] - rem;

  Placement placed;
  if (off <= 0)
    placeOutside(point, off, false, placed);
  else if (off >= total)
    placeOutside(point, off, true, placed);
  else
    placeAcross(point, j, lead, rem, placed);

  if (s.standardWall < kWallTypeRows)
    for (int k = 1; k <= 8; ++k)
      e.WallTypeTable[s.standardWall][k - 1] = placed.offsets[k];
  fillHatchPairs(placed, gapOf);

  PositionPoints* target = slot == 1   ? &e.LineStartA
                           : slot == 2 ? &e.LineEndA
                           : slot == 3 ? &e.LineStartB
                           : slot == 4 ? &e.LineEndB
                                       : nullptr;
  if (target) *target = placed.points;
}

}  // namespace qv::legacy
