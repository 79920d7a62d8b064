// Quarvent: checks the installation, lets the user choose the host to start and replaces
// itself by that host's qvhost with the product's folders on its search path.
#include <cstdio>
#include <string>
#include <vector>

#include "host/editor/modules.h"
#include "host/editor/resource_store.h"
#include "host/os/atomic_file.h"
#include "host/os/file_search.h"
#include "host/os/program_output.h"
#include "launcher/common/acad_start.h"
#include "launcher/common/program_presenter.h"
#include "runtime/module_frame.h"

int main(int argc, char** argv) {
  host::os::failWritesPastSizeLimit();
  // Output sent to a file has every line that ended, whatever ends the program.
  host::os::writeOutputByLine();
  qv::launch::ProgramPresenter presenter;
  if (!presenter.ok()) {
    std::fprintf(stderr, "%s\n", presenter.error().c_str());
    return 1;
  }
  // The program's pictures lie in bitmaps/Quarvent/ beside it.
  qv::registerModuleBitmaps({"Quarvent", host::os::programFolder() / "Quarvent"},
                            "bitmaps/Quarvent");
  host::editor::ResourceModuleScope pictures("Quarvent");

  qv::launch::CStartApp app(std::vector<std::string>(argv + 1, argv + argc));
  app.beforeStart = [&presenter] { presenter.report(false); };
  int status = app.InitInstance();
  if (!presenter.report(true)) status = 1;
  return status;
}
