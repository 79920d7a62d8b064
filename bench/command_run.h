// One host command run from its answers inside a benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

#include "host/editor/input_source.h"
#include "host/editor/session.h"

namespace bench {

// Runs one command from its answers as the outer input; a failed run skips the benchmark with
// the session's error.
inline void runCommand(host::editor::Session& session,
                       std::initializer_list<host::editor::InputToken> answers,
                       benchmark::State& state) {
  host::editor::QueueInput input(answers);
  session.pushInput(input);
  std::string error;
  if (!session.run(&error)) state.SkipWithError(error.c_str());
  session.popInput();
}

}  // namespace bench
