// What the host command benchmarks run in: a session with the host's commands and one new
// drawing, and one command run from its answers.
#pragma once

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

#include "host/commands/host_commands.h"
#include "host/db/database.h"
#include "host/editor/input_source.h"
#include "host/editor/session.h"

namespace bench {

class CommandSession {
 public:
  CommandSession() : db_(newDrawing(session_)) {}

  host::db::Database& db() { return db_; }

  // Runs one command from its answers as the outer input; a failed run skips the benchmark
  // with the session's error.
  void run(std::initializer_list<host::editor::InputToken> answers, benchmark::State& state) {
    host::editor::QueueInput input(answers);
    session_.pushInput(input);
    std::string error;
    if (!session_.run(&error)) state.SkipWithError(error.c_str());
    session_.popInput();
  }

 private:
  static host::db::Database& newDrawing(host::editor::Session& session) {
    host::commands::registerHostCommands(session);
    return session.newDocument().database();
  }

  host::editor::Session session_;
  host::db::Database& db_;
};

}  // namespace bench
