// A generated script of 10,000 LINE commands run through a session with the host's commands
// (target: under one second), and the script reader alone.
#include <benchmark/benchmark.h>

#include <string>

#include "host/commands/host_commands.h"
#include "host/editor/script_reader.h"
#include "host/editor/session.h"

namespace {

// "line x1,y1 x2,y2 " lines: each draws one line and ends the command with the last blank.
std::string lineScript(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    int x = i % 100 * 10, y = i / 100 * 10;
    text += "line " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(x + 8) +
            "," + std::to_string(y + 5) + " \n";
  }
  return text;
}

void BM_RunLineScript(benchmark::State& state) {
  const std::string text = lineScript(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    host::editor::Session session;
    host::commands::registerHostCommands(session);
    host::editor::Document& doc = session.newDocument();
    host::editor::ScriptInput input(text, "lines.scr");
    session.pushInput(input);
    std::string error;
    if (!session.run(&error)) state.SkipWithError(error.c_str());
    session.popInput();
    if (doc.database().modelSpaceEntities().size() != static_cast<std::size_t>(state.range(0)))
      state.SkipWithError("wrong number of lines drawn");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RunLineScript)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ParseLineScript(benchmark::State& state) {
  const std::string text = lineScript(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    host::editor::ScriptText script = host::editor::parseScript(text, "lines.scr");
    benchmark::DoNotOptimize(script.answers.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseLineScript)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
