// Fuzz entry: script directive lines over any bytes. A line either queues exactly one step or
// is refused with a message and queues none; the queued steps then answer whatever asks for
// them (message boxes, file and colour dialogs) without failing the program.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/ui/script_directives.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace host::ui;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ScriptedPresenter presenter;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string line(text.substr(start, end - start));
    start = end + 1;
    const std::size_t before = presenter.pending();
    std::string error;
    if (applyDirective(presenter, line, error)) {
      if (presenter.pending() != before + 1 || !error.empty()) std::abort();
      const ScriptStep& step = presenter.steps().back();
      if (step.kind == ScriptStep::Color && !step.cancel && (step.code < 0 || step.code > 256))
        std::abort();
    } else if (error.empty() || presenter.pending() != before) {
      std::abort();
    }
  }
  while (presenter.pending() > 0) {
    const std::size_t before = presenter.pending();
    std::string path;
    int color = 0;
    switch (presenter.steps().front().kind) {
      case ScriptStep::File:
        presenter.fileDialog(FileDialogRequest{}, path);
        break;
      case ScriptStep::Color:
        presenter.colorDialog(7, true, color);
        break;
      default:
        presenter.messageBox("text", "caption", 0);
        break;
    }
    if (presenter.pending() >= before) break;
  }
  return 0;
}
