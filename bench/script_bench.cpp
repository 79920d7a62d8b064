// A generated script of 10,000 LINE commands run through a session with the host's commands
// (target: under one second), the same script in an empty drawing and in one of 1,000,000
// entities (the cost of a command must not grow with the drawing), and the script reader alone.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/plan_generator.h"
#include "host/commands/host_commands.h"
#include "host/db/database.h"
#include "host/db/object_pool.h"
#include "host/db/spatial_index.h"
#include "host/editor/script_reader.h"
#include "host/editor/session.h"

namespace {

void BM_RunLineScript(benchmark::State& state) {
  const std::string text = bench::lineScript(static_cast<int>(state.range(0)));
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

// Bytes the heap and the object pool hold now.
double heapBytes() {
  struct mallinfo2 m = mallinfo2();
  return double(m.uordblks + m.hblkhd + host::db::objectPoolUsage().inUse);
}

// The 10,000-line script run again and again into one drawing that starts with range(0)
// generated entities: seconds per run, heap growth per LINE command (the drawing's new lines,
// the undo journal and all), and for the big drawing its time over the empty one's.
void BM_LineScriptInDrawing(benchmark::State& state) {
  constexpr int kLines = 10000;
  static double emptySeconds = 0;
  const std::string text = bench::lineScript(kLines);
  auto session = std::make_unique<host::editor::Session>();
  host::commands::registerHostCommands(*session);
  host::editor::Document& doc = session->newDocument();
  if (state.range(0) > 0) {
    bench::generatePlan(doc.database(), std::size_t(state.range(0)));
    doc.database().spatialIndex().size();  // packs the index, which each line then goes into
  }
  double seconds = 0, grown = 0;
  for (auto _ : state) {
    double before = heapBytes();
    auto start = std::chrono::steady_clock::now();
    {
      host::editor::ScriptInput input(text, "lines.scr");
      session->pushInput(input);
      std::string error;
      if (!session->run(&error)) state.SkipWithError(error.c_str());
      session->popInput();
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The drawing's growth: the script's own text and answers are gone by now.
    grown += heapBytes() - before;
  }
  const double runs = double(state.iterations());
  state.counters["heap_bytes_per_line"] = grown / runs / kLines;
  if (state.range(0) == 0) emptySeconds = seconds / runs;
  if (state.range(0) > 0 && emptySeconds > 0)
    state.counters["time_over_empty"] = seconds / runs / emptySeconds;
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_LineScriptInDrawing)
    ->Arg(0)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_ParseLineScript(benchmark::State& state) {
  const std::string text = bench::lineScript(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    host::editor::ScriptText script = host::editor::parseScript(text, "lines.scr");
    benchmark::DoNotOptimize(script.answers.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseLineScript)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
