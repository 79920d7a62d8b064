// The door module's settings, histories, drawing state and placement frame.
#include "openings/door/door_settings.h"

#include "openings/opening_layers.h"
#include "runtime/module_state.h"

namespace qv::openings {

namespace {

qv::ModuleState<DoorSettings>& settings() {
  static qv::ModuleState<DoorSettings> s;
  return s;
}

}  // namespace

DoorSettings* CurrentDoorSettings() {
  return settings().current();
}

bool CreateDoorSettings() {
  DoorSettings* s = &settings().remake();
  SizeHistory() = {"900"};
  OffsetHistory() = {"0"};
  FrameWidthHistory() = {"120"};
  std::string layer;
  if (OpeningSetLayer("C07", &layer)) s->LayerName = layer;
  return true;
}

void DestroyDoorSettings() {
  settings().reset();
  SizeHistory().clear();
  OffsetHistory().clear();
  FrameWidthHistory().clear();
  // The start distance and the fold count live as long as the module.
  DrawState() = DoorDrawState();
  Placement() = DoorPlacement();
}

std::vector<std::string>& SizeHistory() {
  static std::vector<std::string> list;
  return list;
}

std::vector<std::string>& OffsetHistory() {
  static std::vector<std::string> list;
  return list;
}

std::vector<std::string>& FrameWidthHistory() {
  static std::vector<std::string> list;
  return list;
}

DoorDrawState& DrawState() {
  static DoorDrawState state;
  return state;
}

void LoadDoorDrawState() {
  const DoorSettings* s = CurrentDoorSettings();
  if (!s) return;
  DoorDrawState& d = DrawState();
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

DoorPlacement& Placement() {
  static DoorPlacement p;
  return p;
}

}  // namespace qv::openings
