// The commands of module Qv90SymDraw1: the handlers the host calls (frame around the body),
// the bodies and the routines they run, plain functions that any build can link, and the
// module's settings.
#pragma once

extern "C" {
void StructMarkDraw();
void WaterRibLineDraw();
}

// The bodies inside the frame.
void RunStructMarkDraw();
void RunWaterRibLineDraw();

// Structural member marks, one routine a kind of the dialog (1 to 7).
void DrawGirderMarks();
void DrawSlabMarks();
void DrawWallMarks();
void DrawColumnMarks();
void DrawFootingMarks();
void DrawBeamMarks();
void DrawTypedGirderMarks();

// The line tools of the water and rib line command; each returns the host status of its last
// step.
int DrawOrthoLines();
int DrawDoubleLines();
int DrawOffsetLines();
int DrawCentredDoubleLines();
int DrawPipeLines(char kind);  // 'W' waste, 'R' rain water, 'X' crosses
int DrawRibLine();
int DrawCircleCentreLines();

// Module settings: zero at load, kept until unload.
extern int StructMarkKind;  // 1 to 7, the picture chosen last
extern int SelectedLineTool;
extern double DoubleLineWidth;
extern double OffsetDistance;
extern double CentredLineWidth;
struct RibSettings {
  double leftDistance = 0, rightDistance = 0;
  double firstThickness = 0, secondThickness = 0;
  double upperDistance = 0, lowerDistance = 0;
};
extern RibSettings RibLineSettings;

// Every setting back at zero (the module is unloaded).
void ResetSymDraw1Settings();
