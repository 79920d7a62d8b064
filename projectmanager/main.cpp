// QvProject: the project manager program, run at a terminal or on a script.
#include "host/editor/modules.h"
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
  qv::pm::CProjectApp app;
  const int status = host::ui::runProgram(qv::pm::projectProgram(app), argc, argv);
  app.ExitInstance();
  return status;
}
