// QVPatch: shows the patch notes over a backdrop and copies the medium's Data tree into the
// install folder. "--medium DIR" names the medium; by default it is the program's own folder.
#include <cstdio>
#include <string>
#include <vector>

#include "host/editor/modules.h"
#include "host/editor/resource_store.h"
#include "host/os/atomic_file.h"
#include "host/os/file_search.h"
#include "host/os/program_output.h"
#include "launcher/common/program_presenter.h"
#include "launcher/patch/patch_files.h"
#include "launcher/patch/patch_main_dialog.h"
#include "runtime/module_frame.h"

int main(int argc, char** argv) {
  host::os::failWritesPastSizeLimit();
  // Output sent to a file has every line that ended, whatever ends the program.
  host::os::writeOutputByLine();
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--medium" && i + 1 < args.size()) {
      qv::patch::setPatchMedium(args[++i]);
      continue;
    }
    std::fprintf(stderr, "QVPatch: 알 수 없는 인수 %s (사용법: QVPatch [--medium 폴더])\n",
                 args[i].c_str());
    return 1;
  }
  qv::launch::ProgramPresenter presenter;
  if (!presenter.ok()) {
    std::fprintf(stderr, "%s\n", presenter.error().c_str());
    return 1;
  }
  // The program's pictures lie in bitmaps/QVPatch/ beside it.
  qv::registerModuleBitmaps({"QVPatch", host::os::programFolder() / "QVPatch"}, "bitmaps/QVPatch");
  host::editor::ResourceModuleScope pictures("QVPatch");
  int status = qv::patch::CPatchApp::InitInstance();
  if (!presenter.report(true)) status = 1;
  return status;
}
