// The old wall line engine's state from load to unload, shared by every drawing: the points of
// the eight line positions on two segments, the wall type table, the lists of lines drawn per
// segment, the undo histories, the centre-line method's lists, and the small operations that
// fill and empty them.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/db/object_id.h"
#include "host/db/typed_value.h"
#include "host/geom/point.h"

namespace qv::legacy {

using host::geom::Point3d;

// A point of the engine: set when computed, unset where nothing was placed, wherever it lies.
using EnginePoint = std::optional<Point3d>;
// One point per line position 1 to 8 (entry 0 unused).
using PositionPoints = std::array<EnginePoint, 9>;

inline constexpr int kWallTypeRows = 37;
inline constexpr int kUserWallType = 36;
// Offsets in millimetres of positions 1 to 8 from the path (column k - 1 for position k); -1
// where the position is absent.
using WallTypeRow = std::array<int, 8>;

// One drawn LINE: its data list as read back after it was made, which the joints edit.
struct LineNode {
  host::db::TypedValues data;
  host::db::ObjectId ename;
  int position = 0;
};
using LineList = std::vector<LineNode>;
// A segment's lines in drawing order. The methods hand one list on under another name
// (`PrevSegLines` := `LastSegLines`), so lists are shared; a list is freed with its last holder.
using SegLines = std::shared_ptr<LineList>;

struct SegPointsRecord {
  PositionPoints LineStartA, LineEndA;
};

struct CentreLineNode {
  Point3d start, end, foot;
};

struct WallEngineState {
  WallEngineState();

  PositionPoints LineStartA, LineEndA;  // segment A, slots 1 and 2
  PositionPoints LineStartB, LineEndB;  // segment B, slots 3 and 4
  PositionPoints JointPoint;            // where the lines of A and B meet
  double SegAngle = 0;

  Point3d RunStart, SegFrom, SegTo, RunSecondPoint, CapSecondPoint, PrevPoint, LastPoint;
  Point3d LastSegFrom, LastSegTo, NextSegFrom, NextSegTo;
  EnginePoint CapStartFace1, CapStartFace2;
  EnginePoint CapEndFace1, CapEndFace2, CapEndFinish1, CapEndFinish2;

  std::array<WallTypeRow, kWallTypeRows> WallTypeTable;

  SegLines FirstSegLines, LastSegLines, PrevSegLines;
  std::vector<Point3d> RunPointList;
  std::vector<SegLines> SegLinesHistory;
  std::vector<SegPointsRecord> SegPointsHistory;
  // The centre-line method's corners (unset where two picked lines are parallel) and lines.
  std::vector<EnginePoint> CornerList;
  std::vector<CentreLineNode> CentreLineList;

  // The layout at a point: each wall line's layer, the gaps in placing order, the points placed
  // last; the positions of the two lines of each gap of the wall type (row k - 1 for gap k,
  // 0, 0 where the gap has no two placed lines), and the placed lines' positions in placing
  // order, one side of the wall to the other, that the hatch fills between.
  std::array<std::string, 6> LineLayerSlots;
  std::array<int, 6> GapThicknessList{};
  std::array<Point3d, 6> LineOffsetPoints;
  std::array<std::array<int, 2>, 7> HatchPairTable{};
  std::vector<int> HatchLinePositions;
};

WallEngineState& wallEngine();

// The initial wall type table: rows 0 to 35 from nine compositions and four finish variants
// (row = 9 x finish + kind), row 36 all -1.
std::array<WallTypeRow, kWallTypeRows> initialWallTypeTable();

// The lines of a list; an empty list for none.
const LineList& linesOf(const SegLines& list);
// A list's last line of a position; null when it has none.
LineNode* lastLineAt(const SegLines& list, int position);

// BLIPMODE 0, PICKBOX 4; each empty layer setting from the table's code ("C12" finish, "C02"
// wall line, "C05" free wall), which also makes that layer and puts it current.
void InitWallLayers();
// 0 when the text starts with a blank, else 1 when it holds no ASCII letter (empty gives 1).
int IsNumericText(std::string_view text);

// Every point of segments A and B unset; the joint points stay.
void ClearSegmentPoints();
// `SegAngle` := the angle from p to q.
void SetSegAngle(const Point3d& p, const Point3d& q);
void PushSegLines(const SegLines& list);
// The current points of segment A onto the history.
void PushSegPoints();
// Registers the LINE the "line" command just made (`lineStatus` its answer, `lastBefore` the
// drawing's last entity before it) under `position`: into the position's work set while lines
// are collected, and for side 1 or 2 into `FirstSegLines` or `LastSegLines`. When the command
// failed or made no new LINE nothing is recorded and an error is printed. The entity, or null.
host::db::ObjectId RecordLastLine(int position, int side, int lineStatus,
                                  host::db::ObjectId lastBefore);
void AppendCorner(const EnginePoint& p);
void AppendCentreLine(const Point3d& start, const Point3d& end, const Point3d& foot);

}  // namespace qv::legacy
