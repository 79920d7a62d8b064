// The cross-section of the wall to draw (WallDrawParams), where the picked path lies in it
// (PositionKind and the offset) and the picked pieces of the path (WallLineItem).
#pragma once

#include <vector>

#include "host/geom/point.h"
#include "runtime/layer_color_pair.h"

namespace qv::walls {

enum PositionKind : int {
  kPositionCentre = 0,  // "중심"
  kPositionUpper = 1,   // "윗벽체": face 1 on the path
  kPositionLower = 2,   // "아래벽체"
  kPositionUser = 3,    // "사용자"
};

// Each flag is 1 when its thickness is not 0. "Upper" is left of the drawing direction.
struct WallDrawParams {
  int outerFinishOn = 0;
  short outerFinish = 0;
  int firstLeafOn = 0;
  short firstLeaf = 0;
  short cavity = 0;  // counts only with the second leaf
  int secondLeafOn = 0;
  short secondLeaf = 0;
  int innerFinishOn = 0;
  short innerFinish = 0;
  LayerColorPair outerFinishLayer;
  LayerColorPair firstLeafLayer;
  LayerColorPair cavityLayer;
  LayerColorPair secondLeafLayer;
  LayerColorPair innerFinishLayer;
  int autoBreak = 0;     // "자동 절단"
  int confirmBreak = 0;  // "메시지 확인"
};

// One picked piece of the path: a straight segment (kind 0: start to second) or an arc through
// three points (kind 1), with the position offset in force when it was picked (the distance of
// face 1 from the path, towards the upper side).
class WallLineItem {
 public:
  int GetKind() const { return kind_; }
  host::geom::Point3d GetStart() const { return start_; }
  host::geom::Point3d GetSecond() const { return second_; }
  host::geom::Point3d GetThird() const { return third_; }
  short GetOffset() const { return offset_; }
  void SetKind(int kind) { kind_ = kind; }
  void SetStart(const host::geom::Point3d& p) { start_ = p; }
  void SetSecond(const host::geom::Point3d& p) { second_ = p; }
  void SetThird(const host::geom::Point3d& p) { third_ = p; }
  void SetOffset(short offset) { offset_ = offset; }

 private:
  int kind_ = 0;
  host::geom::Point3d start_, second_, third_;
  short offset_ = 0;
};

// The path in drawing order; the drawing methods own it, the routines only read it.
using WallPath = std::vector<WallLineItem>;

WallLineItem makeStraightItem(const host::geom::Point3d& start, const host::geom::Point3d& end,
                              short offset);

// The record from the wall settings; the kind from the settings when it is 0 to 3, the offset
// from the settings' current offset.
void LoadWallDrawParams(short& offset, int& kind, WallDrawParams& params);
// The offset a position kind gives (centre: half the wall body; upper: 0; lower: the body);
// the user kind, and the centre and lower kinds without a first leaf, leave it.
void ComputeLineOffset(WallDrawParams params, int kind, short& offset);

}  // namespace qv::walls
