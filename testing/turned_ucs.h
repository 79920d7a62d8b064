// A drafting command run in the world and again in a turned UCS, or with ortho on: the second
// drawing (turned back) must hold the same entities as the first.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "testing/headless_host.h"

namespace qvtest {

// One drafting command of a module: `prepare` draws its fixture in world numbers (may be
// empty), `script` runs the command as a drafter types it.
struct DraftingRow {
  const char* name;
  std::function<void()> prepare;
  std::string script;
};

// Runs each row twice, each time on a new drawing of `host`: in the world, and in the UCS with
// its origin at (1e6, 1e6) turned 30 degrees. Under the turned UCS the fixture is turned with
// it, so that the script's points (given in the UCS) meet it where they met it in the world.
void expectSameInTurnedUcs(HeadlessHost& host, const std::vector<DraftingRow>& rows);

// Runs each row on a new drawing with ORTHOMODE 0 and on another with ORTHOMODE 1: the points a
// script types and a command hands over are never bent, so both drawings must be the same.
void expectSameWithOrtho(HeadlessHost& host, const std::vector<DraftingRow>& rows);

}  // namespace qvtest
