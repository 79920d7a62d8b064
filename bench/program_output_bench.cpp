// The host's transcript written to a file while a script of 10,000 LINE commands runs: with
// standard output as the C library buffers it, and as qvhost writes it (marked after each echo
// and written out by the watcher within 20 ms). The two should not differ by more than noise.
// The watcher, once started, lives as long as the process: the plain case is registered first
// and runs first.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/plan_generator.h"
#include "host/commands/host_commands.h"
#include "host/editor/script_reader.h"
#include "host/editor/session.h"
#include "host/os/program_output.h"

namespace {

// Standard output sent to a file for the life of the object; the benchmark's own report keeps
// the terminal.
class OutputToFile {
 public:
  OutputToFile() {
    std::fflush(stdout);
    saved_ = ::dup(STDOUT_FILENO);
    const int fd = ::open(path().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
  }
  ~OutputToFile() {
    std::fflush(stdout);
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
    std::filesystem::remove(path());
  }

 private:
  static std::filesystem::path path() {
    return std::filesystem::temp_directory_path() / "qv_output_bench.txt";
  }
  int saved_ = -1;
};

void runEchoed(benchmark::State& state, bool watched) {
  const std::string text = bench::lineScript(static_cast<int>(state.range(0)));
  if (watched) host::os::writeOutputWithin(std::chrono::milliseconds(20));
  OutputToFile output;
  for (auto _ : state) {
    host::editor::Session session;
    host::commands::registerHostCommands(session);
    session.newDocument();
    session.transcript().setEcho([](std::string_view echoed) {
      std::fwrite(echoed.data(), 1, echoed.size(), stdout);
      host::os::outputWritten();
    });
    host::editor::ScriptInput input(text, "lines.scr");
    session.pushInput(input);
    std::string error;
    if (!session.run(&error)) state.SkipWithError(error.c_str());
    session.popInput();
    host::os::flushOutput();
  }
}

void BM_EchoedScriptBuffered(benchmark::State& state) {
  runEchoed(state, false);
}
void BM_EchoedScriptWatched(benchmark::State& state) {
  runEchoed(state, true);
}

BENCHMARK(BM_EchoedScriptBuffered)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EchoedScriptWatched)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
