// The commands of module Qv90Draw3: the handlers the host calls (guard, saved variables,
// banner, body, restore) and the bodies, plain functions that any build can register.
#pragma once

extern "C" {
void LeaderDraw();
void LeaderPhrasebin();
void Phrasebin();
void UnitPlanDraw();
// The leader type dialog alone, then LEADERDRAW queued whatever the dialog gave; registered by
// the single-module build only.
void LeaderTypeSelect();
}

namespace qv::detail {

void runLeaderDraw();
void runLeaderPhrasebin();
void runPhrasebin();
void runUnitPlanDraw();

}  // namespace qv::detail
