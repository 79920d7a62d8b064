// The window module's state and the drawing state read from its settings.
#include "openings/window/window_settings.h"

#include "openings/opening_layers.h"

namespace qv::openings {

namespace {

WindowModuleState makeWindowModuleState() {
  WindowModuleState s;
  openingSetLayer("C07", &s.layer);
  return s;
}

}  // namespace

ModuleState<WindowModuleState> windowModule{makeWindowModuleState};

std::string paneSizeProblem(const WindowSettings& s) {
  if (s.windowType != 10) return "";
  if (s.slideSize1 <= 0) return "슬라이드 크기1은 0보다 커야 합니다.";
  // Equal sizes pass: the Simple drawing divides size by slideSize1, so 1200 over 300 gives 4
  // panes and 1200 over 1200 gives one.
  if (s.slideSize1 > s.size) return "슬라이드 크기1은 창문 크기보다 클 수 없습니다.";
  return "";
}

void LoadWindowDrawState() {
  WindowModuleState* s = windowModule.current();
  if (!s) return;
  WindowDrawState& d = s->draw;
  d.TypeNumber = s->windowType;
  d.StyleNumber = s->drawStyle;
  // A side or end cap outside its range is skipped, so the drawing state keeps the value it had.
  if (s->sideType == 0 || s->sideType == 1) d.SideType = s->sideType;
  if (s->endCapType >= 1 && s->endCapType <= 4) d.EndCapNumber = s->endCapType;
  d.FinishDepth = s->finishThickness + s->gap;
  d.WoodFrameOff = s->woodFrameOff;
  d.SteelFrameOff = s->steelFrameOff;
  d.WoodFrameWidthReal = s->woodFrameWidth;
  d.SteelFrameWidthReal = s->steelFrameWidth;
  d.FrameOffsetReal = s->frameOffset;
  d.GapReal = s->gap;
  if (s->sill == 1)
    d.SillDrawn = 1;
  else if (s->sill == 2)
    d.SillDrawn = 0;
  // The gap counts at both jambs: size 1200 with gap 10 opens 1220; a gap of zero or less adds
  // nothing.
  d.OpeningWidthReal = s->size + (s->gap > 0 ? 2.0 * s->gap : 0.0);
  // Methods 1 and 2 fix the flag themselves; only another method passes the stored fromWallEnd
  // through.
  d.FromWallEnd = s->method == 1 ? 1 : s->method == 2 ? 0 : s->fromWallEnd;
  d.WallEndDistanceReal = s->distanceFromEnd;
  d.LayerName = s->layer;
  d.WindowColor = s->windowColor;
  d.FrameColor = s->frameColor;
  d.SillColor = s->sillColor;
  d.SlideSize1 = s->slideSize1;
  d.SlideSize2 = s->slideSize2;
}

}  // namespace qv::openings
