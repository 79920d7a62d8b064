// Running a program's command lines from a script or a terminal, its dialogs answered by the
// script's directives or shown to the person.
#include "host/ui/program_front_end.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>

#include "host/base/blanks.h"
#include "host/editor/script_reader.h"
#include "host/os/codepage.h"
#include "host/ui/presenter.h"
#include "host/ui/script_directives.h"
#include "host/ui/scripted_presenter.h"
#include "host/ui/terminal_presenter.h"

namespace host::ui {
namespace {

// The front end reads one script per run: its steps are this script's.
constexpr int kScript = -1;

bool startsWithWord(const std::string& line, const std::string& word) {
  if (line.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != word[i]) return false;
  return line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == '\t';
}

// A command line of the script, or a "#window" block.
struct ScriptItem {
  std::string text;
  std::string where;
  std::vector<editor::DirectiveLine> block;
  bool closed = true;
};

// Where the run of runProgram under way says the failures its program reports, and whether
// there were any.
struct FailureRoute {
  std::mutex mutex;
  std::ostream* to = nullptr;
  std::string prefix;
  bool any = false;
};
FailureRoute& failureRoute() {
  static FailureRoute route;
  return route;
}

// The failures of one run go to `to`, each after `prefix`.
class FailuresSaid {
 public:
  FailuresSaid(std::ostream& to, std::string prefix) {
    std::lock_guard<std::mutex> hold(failureRoute().mutex);
    failureRoute().to = &to;
    failureRoute().prefix = std::move(prefix);
    failureRoute().any = false;
  }
  ~FailuresSaid() {
    std::lock_guard<std::mutex> hold(failureRoute().mutex);
    failureRoute().to = nullptr;
  }
  FailuresSaid(const FailuresSaid&) = delete;
  FailuresSaid& operator=(const FailuresSaid&) = delete;
  bool any() const {
    std::lock_guard<std::mutex> hold(failureRoute().mutex);
    return failureRoute().any;
  }
};

// Runs the program's finish once, on every way out of a run that started.
class Finish {
 public:
  explicit Finish(const Program& program) : program_(program) {}
  ~Finish() { run(); }
  Finish(const Finish&) = delete;
  Finish& operator=(const Finish&) = delete;
  void run() {
    if (done_) return;
    done_ = true;
    if (program_.finish) program_.finish();
  }

 private:
  const Program& program_;
  bool done_ = false;
};

struct PresenterInstall {
  explicit PresenterInstall(Presenter& p) { setPresenter(&p); }
  ~PresenterInstall() {
    installScriptDirectives(nullptr);
    setPresenter(nullptr);
  }
};

int runScript(const Program& program, const std::vector<std::string>& args, std::istream& in,
              const std::string& name, std::ostream& out, std::ostream& err) {
  ScriptedPresenter presenter;
  PresenterInstall install(presenter);
  installScriptDirectives(&presenter);
  editor::DirectiveHandler& directives = *editor::directiveHandler();
  // Here a dialog or box without its step stops the script too.
  auto failed = [&](const std::string& where) {
    if (!presenter.failed()) return false;
    const std::string& at = presenter.firstFailureWhere();
    err << program.name << ": " << (at.empty() ? where : at) << ": "
        << presenter.firstFailureMessage() << "\n";
    return true;
  };

  // Directives queue as the script is read, as in the host's scripts.
  std::vector<ScriptItem> items;
  ScriptItem* block = nullptr;
  bool unreadable = false;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = name + ":" + std::to_string(number);
    // Scripts are saved in code page 949 as well as in UTF-8; each line is taken in its own
    // coding, so that one piped in a line at a time reads as a file does.
    line = os::utf8OrCp949ToUtf8(line);
    const std::string t = trimmedLine(line);
    if (t.empty() || t[0] == ';') continue;
    if (t[0] != '#') {
      if (block) block->closed = false;
      block = nullptr;
      items.push_back({t, where, {}, true});
      continue;
    }
    if (startsWithWord(t, "#window")) {
      if (block) block->closed = false;
      items.push_back({{}, where, {{t, where}}, true});
      block = &items.back();
    } else if (block && startsWithWord(t, "#end") && t.size() == 4) {
      block = nullptr;
    } else if (block) {
      block->block.push_back({t, where});
    } else {
      std::string error;
      if (!directives.read({t, where}, kScript, error)) {
        err << program.name << ": " << where << ": " << error << "\n";
        unreadable = true;
      }
    }
  }
  if (block) block->closed = false;
  if (unreadable) return 1;

  std::string error;
  FailuresSaid said(err, program.name + ": ");
  if (program.start && !program.start(args, error)) {
    err << program.name << ": " << error << "\n";
    return 1;
  }
  Finish finish(program);
  std::string last = name;
  for (const ScriptItem& item : items) {
    last = item.where;
    if (!item.block.empty()) {
      directives.runBlock(item.block, item.closed, kScript);
    } else if (item.text == "quit") {
      break;
    } else {
      out << program.name << "> " << item.text << "\n";
      if (!program.command(item.text, out, error)) {
        err << program.name << ": " << item.where << ": " << error << "\n";
        return 1;
      }
    }
    if (failed(item.where)) return 1;
    if (program.ended && program.ended()) break;
  }
  finish.run();
  directives.scriptEnded(kScript);
  return failed(last) || said.any() ? 1 : 0;
}

int runTerminal(const Program& program, const std::vector<std::string>& args, std::istream& in,
                std::ostream& out) {
  TerminalPresenter terminal(in, out);
  PresenterInstall install(terminal);
  FailuresSaid said(out, "");
  std::string error;
  if (program.start && !program.start(args, error)) {
    out << program.name << ": " << error << "\n";
    return 1;
  }
  Finish finish(program);
  std::string line;
  for (;;) {
    out << program.name << "> " << std::flush;
    if (!std::getline(in, line)) break;
    const std::string t = trimmedLine(line);
    if (t.empty()) continue;
    if (t == "quit" || t == "exit") break;
    if (startsWithWord(t, "window")) {
      std::string name = trimmedLine(t.substr(6));
      if (name.empty())
        terminal.chooseWindow();
      else if (!terminal.actOnWindow(name))
        out << "No window " << name << " is open.\n";
      continue;
    }
    if (!program.command(t, out, error)) out << error << "\n";
    if (program.ended && program.ended()) break;
  }
  finish.run();
  out << "\n";
  return said.any() ? 1 : 0;
}

}  // namespace

void reportProgramFailure(const std::string& message) {
  FailureRoute& route = failureRoute();
  std::lock_guard<std::mutex> hold(route.mutex);
  if (!route.to) return;
  route.any = true;
  *route.to << route.prefix << message << "\n" << std::flush;
}

int runProgram(const Program& program, const std::vector<std::string>& arguments, std::istream& in,
               std::ostream& out, std::ostream& err) {
  std::vector<std::string> args;
  bool scripted = false;
  std::string script;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--script") {
      scripted = true;
      if (i + 1 < arguments.size()) script = arguments[++i];
    } else if (a.rfind("--script=", 0) == 0) {
      scripted = true;
      script = a.substr(9);
    } else {
      args.push_back(a);
    }
  }
  if (!scripted) return runTerminal(program, args, in, out);
  if (script.empty() || script == "-") return runScript(program, args, in, "stdin", out, err);
  std::ifstream file(script, std::ios::binary);
  if (!file) {
    err << program.name << ": " << script
        << (std::filesystem::exists(script) ? ": cannot be read" : ": no such script") << "\n";
    return 1;
  }
  return runScript(program, args, file, std::filesystem::path(script).filename().string(), out,
                   err);
}

int runProgram(const Program& program, int argc, const char* const* argv) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return runProgram(program, arguments, std::cin, std::cout, std::cerr);
}

}  // namespace host::ui
