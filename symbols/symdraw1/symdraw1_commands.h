// The commands of module Qv90SymDraw1: the handlers the host calls (frame around the body),
// the bodies and the routines they run, plain functions that any build can link, and the
// module's settings.
#pragma once

#include "runtime/module_state.h"

namespace qv::symbols {

// The bodies inside the frame; the tag symbol body gives RTERROR when its dialog cannot be made.
int runTagSymbolDraw();
void runStructMarkDraw();
void runWaterRibLineDraw();

// Structural member marks, one routine a kind of the dialog (1 to 7).
void drawGirderMarks();
void drawSlabMarks();
void drawWallMarks();
void drawColumnMarks();
void drawFootingMarks();
void drawBeamMarks();
void drawTypedGirderMarks();

// The line tools of the water and rib line command; each returns the host status of its last
// step.
int DrawOrthoLines();
int DrawDoubleLines();
int DrawOffsetLines();
int DrawCentredDoubleLines();
int DrawPipeLines(char kind);  // 'W' waste, 'R' rain water, 'X' crosses
int DrawRibLine();
int DrawCircleCentreLines();

// Tag symbols, one routine a kind of the dialog (1 to 19).
void DrawSlopeLineMark();
void DrawStairArrow();
void DrawEiMark();
void DrawBreakLine();
void DrawDoubleBreakLine();
void DrawRoomNameBox();
void DrawPlainRoomNameBox();
void DrawRoomTag();
void DrawDrawingReference();
void DrawSectionMark();
void DrawHalfArrowNote();
void DrawGradientMark();
void DrawViewMark();
void DrawWindowMark();
void DrawElevationMark();
void DrawLevelMarks();
void DrawRoomAreaBox();
void DrawRoomAreaBoxM2();
void DrawRoomAreaBoxPyeong();
// The room's area in mm2 by picked corners or a boundary around an inside point; `kind` (17 to
// 19) chooses the messages. False when nothing was measured.
bool MeasureRoomArea(int kind, double& area);

// Module settings: zero when first used, kept until unload.
// The tag symbol dialog: the page shown (1 or 2), the kind picked last (0 none), and 1 while
// the dialog is to be shown again.
struct TagDialogState {
  short page = 1;
  int kind = 0;
  int again = 0;
};
struct RibSettings {
  double leftDistance = 0, rightDistance = 0;
  double firstThickness = 0, secondThickness = 0;
  double upperDistance = 0, lowerDistance = 0;
};
struct SymDraw1Settings {
  TagDialogState tagDialog;
  int structMarkKind = 0;  // 1 to 7, the picture chosen last
  int selectedLineTool = 0;
  double doubleLineWidth = 0;
  double offsetDistance = 0;
  double centredLineWidth = 0;
  RibSettings rib;
};
extern ModuleState<SymDraw1Settings> symDraw1Settings;

}  // namespace qv::symbols

extern "C" {
void TagSymbolDraw();
void StructMarkDraw();
void WaterRibLineDraw();
}
