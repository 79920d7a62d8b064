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

namespace qv::detail {

void RunBalconyDraw();
void RunFootingDraw();
void RunHiddenLineDraw();
void runInsulationOpenMarkDraw();
void RunGlassWallDraw();
void RunToiletDraw();

}  // namespace qv::detail
