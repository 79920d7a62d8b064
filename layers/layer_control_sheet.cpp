/*
 * Builds the three-page layer sheet, runs it as a command and locates the settings file beside the
 * loaded module. The pages do their reading and saving in the activate and deactivate hooks passed
 * to addPage. The conversion itself starts only after the sheet has closed.
 */
#include "layers/layer_control_sheet.h"

#include "host/editor/document_lock.h"
#include "host/editor/modules.h"
#include "host/editor/resource_store.h"
#include "host/editor/session.h"
#include "host/os/paths.h"
#include "layers/layer_conversion.h"
#include "runtime/command_frame.h"
#include "runtime/module_frame.h"

namespace qv::layerconv {

CLayerControlDlg::CLayerControlDlg() : PropertySheet(0, "도면층 제어기") {
  addPage(convert_, "도면층 변환",
          {[this] { convert_.OnSetActive(); }, [this] { return convert_.OnKillActive(); }});
  addPage(edit_, "도면층 편집",
          {[this] { edit_.OnSetActive(); }, [this] { return edit_.OnKillActive(); }});
  addPage(setupChange_, "도면층 설정 변경", {[this] { setupChange_.OnSetActive(); }, {}});
  // Each page's tab shows its icon, in page order.
  for (int page = 0; page < pageCount(); ++page)
    get<host::ui::TabControl>(kTabId)->setTabImage(page, kFirstTabIcon + page);
  // The run button closes the sheet the same way as OK, so LayerConv needs runRequested() to tell
  // the two apart.
  convert_.setEndSheet([this] { pressOK(); });
}

void LayerConv() {
  runCommand({.guard = false, .keepVars = false, .undoStep = true}, [] {
    host::editor::ResourceModuleScope resources(qv::moduleName());
    host::editor::DocumentLockScope lock;
    CLayerControlDlg sheet;
    // The sheet and the document lock are both still in scope here, so the rows stay valid and the
    // drawing stays locked during the conversion.
    if (sheet.doModal() == host::ui::IDOK && sheet.convertPage().runRequested())
      ConvertLayers(sheet.convertPage().Rows());
  });
}

std::string GetModuleFolder(const std::string& moduleFile) {
  if (!host::editor::Session::exists()) return {};
  auto* modules = host::editor::ModuleManager::of(host::editor::Session::current());
  const std::filesystem::path file =
      modules ? modules->fileOf(host::os::fileTitle(moduleFile)) : std::filesystem::path();
  if (file.empty()) return {};
  return host::os::joinPath(file.parent_path().string(), "");
}

std::filesystem::path layerInfoFile() {
  const std::string folder = GetModuleFolder("QvLayerConv.ARX");
  // An unknown folder gives an empty path instead of the bare file name, which would resolve
  // against the working directory.
  return folder.empty() ? std::filesystem::path()
                        : std::filesystem::path(folder + "QVLayerInfo.INI");
}

}  // namespace qv::layerconv
