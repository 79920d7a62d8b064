// Fuzz entry: the LISP evaluator over any text, with small bounds on strings and lists and a
// watchdog that stops an evaluation as Ctrl-C would. Each evaluation ends with a value or an
// error message, its value prints, and once its symbols are cleared every list it made is
// given back (a list store that held itself would stay).
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "host/base/interrupt.h"
#include "host/lisp/document_lisp.h"
#include "host/lisp/evaluator.h"
#include "host/lisp/lisp_limits.h"
#include "host/lisp/printer.h"

namespace {

using Clock = std::chrono::steady_clock;

// When the running evaluation is stopped (0: none runs).
std::atomic<Clock::rep> stopAt{0};

void startWatchdog() {
  static std::thread watchdog([] {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      const Clock::rep at = stopAt.load();
      if (at != 0 && Clock::now().time_since_epoch().count() > at) host::requestInterrupt(SIGINT);
    }
  });
  static bool detached = (watchdog.detach(), true);
  (void)detached;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace host::lisp;
  startWatchdog();
  setLispLimits({std::size_t(64) << 10, std::size_t(1) << 20});
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  {
    Value result;
    std::string error;
    stopAt = (Clock::now() + std::chrono::milliseconds(200)).time_since_epoch().count();
    const bool done = evaluate(text, result, &error);
    stopAt = 0;
    if (!done && error.empty()) std::abort();
    if (toLispText(result).size() > (std::size_t(64) << 10) + 3) std::abort();
  }
  host::clearInterrupt();
  lispStateOf().symbols.clear();
  if (lispHeapInUse() != 0) std::abort();
  return 0;
}
