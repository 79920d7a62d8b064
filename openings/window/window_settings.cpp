// The window module's state and the drawing state read from its settings.
#include "openings/window/window_settings.h"

#include "openings/opening_layers.h"

namespace qv::openings {

namespace {

WindowModuleState makeWindowModuleState() {
  WindowModuleState s;
  OpeningSetLayer("C07", &s.layer);
  return s;
}

}  // namespace

ModuleState<WindowModuleState> windowModule{makeWindowModuleState};

std::string PaneSizeProblem(const WindowSettings& s) {
  if (s.windowType != 10) return "";
  if (s.slideSize1 <= 0) return "슬라이드 크기1은 0보다 커야 합니다.";
  if (s.slideSize1 > s.size) return "슬라이드 크기1은 창문 크기보다 클 수 없습니다.";
  return "";
}

void LoadWindowDrawState() {
  WindowModuleState* s = windowModule.current();
  if (!s) return;
  WindowDrawState& d = s->draw;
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

}  // namespace qv::openings
