#include "launcher/common/program_presenter.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "host/os/atomic_file.h"
#include "host/ui/script_directives.h"
#include "host/ui/scripted_presenter.h"
#include "host/ui/terminal_presenter.h"

namespace qv::launch {

namespace {

std::string trimmed(const std::string& line) {
  const std::size_t b = line.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return line.substr(b, line.find_last_not_of(" \t\r") - b + 1);
}

// The answers file's presenter. A box's text is written out as the terminal shows it: what the
// program told the person stays in its output whatever answered the box.
class AnswersPresenter : public host::ui::ScriptedPresenter {
 public:
  int messageBox(const std::string& text, const std::string& caption, int flags) override {
    if (!caption.empty()) std::cout << "-- " << caption << " --\n";
    std::cout << text << std::endl;
    return ScriptedPresenter::messageBox(text, caption, flags);
  }
};

}  // namespace

ProgramPresenter::ProgramPresenter() {
  const char* answers = std::getenv("QV_ANSWERS");
  if (!answers || !*answers) {
    // Read from the terminal directly, so that a dialog keeps running its work between lines.
    terminal_ = std::make_unique<host::ui::TerminalPresenter>(0, std::cout);
    host::ui::setPresenter(terminal_.get());
    return;
  }
  scripted_ = std::make_unique<AnswersPresenter>();
  host::ui::setPresenter(scripted_.get());
  std::string text;
  if (host::os::readTextFile(answers, text) != host::ErrorStatus::eOk) {
    error_ = std::string(answers) + ": 응답 파일을 열 수 없습니다.";
    return;
  }
  // Written by hand as a host script is: code page 949 or UTF-8, with or without its mark.
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    line = trimmed(line);
    if (line.empty() || line[0] == ';') continue;
    std::string why;
    if (line[0] != '#')
      why = "not a directive";
    else if (!host::ui::applyDirective(*scripted_, line, why) && why.empty())
      why = "unreadable directive";
    if (!why.empty()) {
      error_ = std::string(answers) + ":" + std::to_string(number) + ": " + why;
      return;
    }
  }
}

ProgramPresenter::~ProgramPresenter() {
  host::ui::setPresenter(nullptr);
}

bool ProgramPresenter::report(bool atEnd) {
  if (!scripted_) return true;
  const auto& errors = scripted_->errors();
  for (; reported_ < errors.size(); ++reported_)
    std::fprintf(stderr, "%s\n", errors[reported_].c_str());
  bool ok = errors.empty();
  if (atEnd)
    for (const host::ui::ScriptStep& step : scripted_->steps()) {
      std::fprintf(stderr, "unused answer: %s\n", step.describe().c_str());
      ok = false;
    }
  std::fflush(stderr);
  return ok;
}

}  // namespace qv::launch
