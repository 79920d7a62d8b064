// The detail drawing commands of module Qv90Draw2: the handlers the host calls (guard, banner,
// saved variables, body, restore) and the bodies, plain functions that any build can register.
#pragma once

extern "C" {
void BalconyDraw();
void FootingDraw();
void HiddenLineDraw();
void InsulationOpenMarkDraw();
void GlassWallDraw();
void ToiletDraw();
}

void RunBalconyDraw();
void RunFootingDraw();
void RunHiddenLineDraw();
void RunInsulationOpenMarkDraw();
void RunGlassWallDraw();
void RunToiletDraw();

// Every command's settings back at their defaults (the module is unloaded).
void ResetDraw2Settings();
