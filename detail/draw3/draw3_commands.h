// The commands of module Qv90Draw3: the handlers the host calls (guard, saved variables,
// banner, body, restore) and the bodies, plain functions that any build can register.
#pragma once

extern "C" {
void LeaderDraw();
void LeaderPhrasebin();
void Phrasebin();
void UnitPlanDraw();
}

void RunLeaderDraw();
void RunLeaderPhrasebin();
void RunPhrasebin();
void RunUnitPlanDraw();

namespace draw3 {
// Where a handler prints its banner: right after the guard (before the variables are saved)
// or after the save.
enum class Banner { kAfterGuard, kAfterSave };
// The guard against the same command in another open drawing, SaveCommandVars and the banner
// in the order given, the body, RestoreCommandVars.
void RunFramed(const char* banner, Banner when, void (*body)());
}  // namespace draw3
