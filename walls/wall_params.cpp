// The drawing record from the settings and the offset of a position kind.
#include "walls/wall_params.h"

#include "walls/wall_settings.h"

namespace qv::walls {

// Turns the wall settings into the values the drawing routines work with, and packs a straight
// segment with its offset. LoadWallDrawParams has to run before ComputeLineOffset, which reads the
// thicknesses and flags it fills in. The offset loaded from the settings then survives for the
// user kind, while the centre and lower kinds replace it if there is a first leaf, and the upper
// kind sets it to 0.
WallLineItem makeStraightItem(const host::geom::Point3d& start, const host::geom::Point3d& end,
                              short offset) {
  WallLineItem item;
  item.SetKind(0);
  item.SetStart(start);
  item.SetSecond(end);
  item.SetOffset(offset);
  return item;
}

void LoadWallDrawParams(short& offset, int& kind, WallDrawParams& params) {
  const WallSettings* s = wallSettings.current();
  // Without current settings all three outputs keep the caller's values.
  if (!s) return;
  if (s->positionKind >= 0 && s->positionKind <= 3) kind = s->positionKind;
  offset = static_cast<short>(s->userOffset);
  params = WallDrawParams();
  params.outerFinish = static_cast<short>(s->upperFinish);
  params.firstLeaf = static_cast<short>(s->b);
  params.cavity = static_cast<short>(s->c);
  params.secondLeaf = static_cast<short>(s->d);
  params.innerFinish = static_cast<short>(s->lowerFinish);
  // The flags test the narrowed values, so they agree with the thicknesses actually drawn.
  params.outerFinishOn = params.outerFinish != 0;
  params.firstLeafOn = params.firstLeaf != 0;
  params.secondLeafOn = params.secondLeaf != 0;
  params.innerFinishOn = params.innerFinish != 0;
  params.outerFinishLayer = s->finishLayer;
  params.firstLeafLayer = s->wallLayer;
  params.cavityLayer = s->spaceWallLayer;
  params.secondLeafLayer = s->wallLayer;
  params.innerFinishLayer = s->finishLayer;
  params.autoBreak = s->autoBreak;
  params.confirmBreak = s->messageConfirm;
}

void ComputeLineOffset(WallDrawParams params, int kind, short& offset) {
  const int body =
      params.secondLeafOn ? params.firstLeaf + params.cavity + params.secondLeaf : params.firstLeaf;
  switch (kind) {
    case kPositionCentre:
      // Integer halving: leaves of 100 and 90 with a cavity of 50 give 120, while a single leaf of
      // 95 gives 47.
      if (params.firstLeafOn) offset = static_cast<short>(body / 2);
      break;
    case kPositionUpper:
      offset = 0;
      break;
    case kPositionLower:
      if (params.firstLeafOn) offset = static_cast<short>(body);
      break;
    default:
      break;
  }
}

}  // namespace qv::walls
