// The view picture (qvhost --view) on a drawing of 100,000 short lines far outside an A2 view:
// a command with the picture against the same command without it (target: within 0.2 s), and
// the open with the picture against the open without it (target: within 1.5 x).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "apps/qvhost/host_program.h"
#include "host/db/database.h"
#include "host/editor/document.h"
#include "host/editor/input_source.h"
#include "host/editor/session.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFarLines = 100000;

fs::path folder() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("qv_view_bench_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

bool type(qvhost::HostProgram& host, const std::vector<std::string>& answers) {
  host::editor::QueueInput input;
  for (const std::string& a : answers)
    input.push(a);
  host.session().pushInput(input);
  const bool ok = host.session().run();
  host.session().popInput();
  return ok;
}

// The drawing, saved once: a frame of an A2 sheet at the origin, shown by the saved view, and
// 100,000 lines of 30 far to the right of it.
fs::path drawing() {
  static const fs::path file = [] {
    const fs::path path = folder() / "far_lines.dxf";
    qvhost::HostProgram host;
    qvhost::SessionOptions options;
    options.quiet = true;
    host.start(options);
    type(host, {"line", "0,0", "594,0", "594,420", "0,420", "c",
                "(repeat " + std::to_string(kFarLines) +
                    " (setq x (+ 1000000 (* 50 (rem (setq i (1+ (if i i 0))) 1000))) "
                    "y (+ 1000000 (* 50 (/ i 1000)))) (entmake (list '(0 . \"LINE\") (list 10 x y "
                    "0) (list 11 (+ x 30) y 0))))",
                "zoom", "w", "-10,-10", "604,430", "saveas", path.string()});
    return path;
  }();
  return file;
}

qvhost::SessionOptions optionsFor(bool view) {
  qvhost::SessionOptions options;
  options.open = drawing().string();
  options.quiet = true;
  if (view) options.view = (folder() / "view.svg").string();
  return options;
}

// range(0): 1 with the view picture, 0 without.
void BM_OpenFarLines(benchmark::State& state) {
  const qvhost::SessionOptions options = optionsFor(state.range(0) != 0);
  for (auto _ : state) {
    auto host = std::make_unique<qvhost::HostProgram>();
    if (!host->start(options)) state.SkipWithError("the drawing did not open");
    state.PauseTiming();
    host.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenFarLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// A LINE drawn in view, and a command that changes nothing (ID), each with the picture and
// without it.
void BM_CommandInFarLines(benchmark::State& state) {
  qvhost::HostProgram host;
  if (!host.start(optionsFor(state.range(0) != 0))) state.SkipWithError("the drawing did not open");
  if (host.session().currentDocument()->database().modelSpaceEntities().size() < kFarLines)
    state.SkipWithError("the far lines are missing");
  double y = 10;
  for (auto _ : state) {
    const std::string from = "10," + std::to_string(y), to = "500," + std::to_string(y);
    if (!type(host, {"line", from, to, ""})) state.SkipWithError("the line failed");
    if (!type(host, {"id", "0,0"})) state.SkipWithError("ID failed");
    y += 1;
  }
  if (state.range(0) != 0)
    state.counters["picture_bytes"] = double(fs::file_size(folder() / "view.svg"));
}
BENCHMARK(BM_CommandInFarLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(folder(), ec);
  return 0;
}
