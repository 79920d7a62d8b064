// The door module's state and the drawing state read from its settings.
#include "openings/door/door_settings.h"

#include "openings/opening_layers.h"

namespace qv::openings {

namespace {

DoorModuleState makeDoorModuleState() {
  DoorModuleState s;
  openingSetLayer("C07", &s.LayerName);
  return s;
}

}  // namespace

ModuleState<DoorModuleState> doorModule{makeDoorModuleState};

void LoadDoorDrawState() {
  DoorModuleState* s = doorModule.current();
  if (!s) return;
  DoorDrawState& d = s->draw;
  d.TypeNumber = s->DoorType + 1;
  d.StyleNumber = s->DrawStyle == 0 ? 1 : 2;
  d.EndCapNumber = s->EndCapType + 1;
  d.FinishDepth = s->FinishThickness + (s->Gap > 0 ? s->Gap : 0);
  d.MaterialNumber = s->FrameMaterial == 0 ? 1 : 2;
  if (s->FrameMaterial == 0)
    d.WoodFrameNumber = s->FrameType + 1;
  else
    d.SteelFrameNumber = s->FrameType + 1;
  d.FrameWidthDefined = s->FrameWidthDefined;
  d.ThresholdFull = s->ThresholdMode == 0 ? 1 : 0;
  d.ThresholdEnds = s->ThresholdMode == 2 ? 1 : 0;
  if (s->Method == 0)
    d.BasePointMode = 1;
  else if (s->Method == 1)
    d.BasePointMode = 0;
  d.WidthReal = s->Width;
  d.FrameWidthReal = s->FrameWidth;
  d.WallEndDistanceReal = s->WallEndDistance;
  d.GapReal = s->Gap;
  d.FrameOffsetReal = s->FrameOffset;
  d.LayerName = s->LayerName;
  d.DoorColor = s->DoorColor;
  d.FrameColor = s->FrameColor;
  d.ThresholdColor = s->ThresholdColor;
}

}  // namespace qv::openings
