// The window module's settings, value lists, drawing state and placement frame.
#include "openings/window/window_settings.h"

#include "openings/opening_layers.h"
#include "runtime/module_state.h"

namespace qv::openings {

namespace {

qv::ModuleState<WindowSettings>& windowSettings() {
  static qv::ModuleState<WindowSettings> s;
  return s;
}

}  // namespace

WindowSettings* CurrentWindowSettings() {
  return windowSettings().current();
}

bool CreateWindowSettings() {
  WindowSettings* s = &windowSettings().remake();
  WindowSizeList() = {"1200"};
  WindowOffsetList() = {"0"};
  WoodWidthList() = {"100"};
  SteelWidthList() = {"80"};
  std::string layer;
  if (OpeningSetLayer("C07", &layer)) s->layer = layer;
  return true;
}

void DestroyWindowSettings() {
  windowSettings().reset();
  WindowSizeList().clear();
  WindowOffsetList().clear();
  WoodWidthList().clear();
  SteelWidthList().clear();
  WindowState() = WindowDrawState();
  WindowFrame() = WindowPlacement();
  KeptAdjustment() = 0;
  AppliedAdjustment() = 0;
}

std::vector<std::string>& WindowSizeList() {
  static std::vector<std::string> list;
  return list;
}

std::vector<std::string>& WindowOffsetList() {
  static std::vector<std::string> list;
  return list;
}

std::vector<std::string>& WoodWidthList() {
  static std::vector<std::string> list;
  return list;
}

std::vector<std::string>& SteelWidthList() {
  static std::vector<std::string> list;
  return list;
}

std::string PaneSizeProblem(const WindowSettings& s) {
  if (s.windowType != 10) return "";
  if (s.slideSize1 <= 0) return "슬라이드 크기1은 0보다 커야 합니다.";
  if (s.slideSize1 > s.size) return "슬라이드 크기1은 창문 크기보다 클 수 없습니다.";
  return "";
}

WindowDrawState& WindowState() {
  static WindowDrawState state;
  return state;
}

void LoadWindowDrawState() {
  const WindowSettings* s = CurrentWindowSettings();
  if (!s) return;
  WindowDrawState& d = WindowState();
  d.type = s->windowType;
  d.style = s->drawStyle;
  if (s->sideType == 0 || s->sideType == 1) d.side = s->sideType;
  if (s->endCapType >= 1 && s->endCapType <= 4) d.endCap = s->endCapType;
  d.finishBand = s->finishThickness + s->gap;
  d.woodOff = s->woodFrameOff;
  d.steelOff = s->steelFrameOff;
  d.woodWidth = s->woodFrameWidth;
  d.steelWidth = s->steelFrameWidth;
  d.frameOffset = s->frameOffset;
  d.gap = s->gap;
  if (s->sill == 1)
    d.sillDrawn = 1;
  else if (s->sill == 2)
    d.sillDrawn = 0;
  d.openingWidth = s->size + (s->gap > 0 ? 2.0 * s->gap : 0.0);
  d.fromWallEnd = s->method == 1 ? 1 : s->method == 2 ? 0 : s->fromWallEnd;
  d.distanceFromEnd = s->distanceFromEnd;
  d.layer = s->layer;
  d.colorA = s->windowColor;
  d.colorB = s->frameColor;
  d.colorC = s->sillColor;
  d.slide1 = s->slideSize1;
  d.slide2 = s->slideSize2;
}

WindowPlacement& WindowFrame() {
  static WindowPlacement frame;
  return frame;
}

double& KeptAdjustment() {
  static double value = 0;
  return value;
}

double& AppliedAdjustment() {
  static double value = 0;
  return value;
}

}  // namespace qv::openings
