// QvProject: the project manager program, run at a terminal or on a script.
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "host/editor/modules.h"
#include "host/editor/resource_store.h"
#include "host/os/atomic_file.h"
#include "host/os/file_search.h"
#include "host/os/program_output.h"
#include "projectmanager/project_terminal.h"
#include "runtime/module_frame.h"

int main(int argc, char** argv) {
  host::os::failWritesPastSizeLimit();
  // A transcript sent to a file has every line that ended, whatever ends the program.
  host::os::writeOutputByLine();
  // The program's pictures lie in bitmaps/QvProject/ beside it.
  qv::registerModuleBitmaps(
      host::editor::ModuleAppId{"QvProject", host::os::programFolder() / "QvProject"},
      "bitmaps/QvProject");
  host::editor::ResourceModuleScope pictures("QvProject");
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Lines piped in are a script: a box they leave unanswered fails it, naming the line, instead
  // of taking every later line as a wrong answer.
  const bool scripted = std::any_of(arguments.begin(), arguments.end(), [](const std::string& a) {
    return a == "--script" || a.starts_with("--script=");
  });
  if (!scripted && !::isatty(STDIN_FILENO)) arguments.insert(arguments.end(), {"--script", "-"});
  qv::pm::CProjectApp app;
  const int status =
      host::ui::runProgram(qv::pm::projectProgram(app), arguments, std::cin, std::cout, std::cerr);
  app.ExitInstance();
  return status;
}
