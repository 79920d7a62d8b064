// The fixture selection dialog: the grid filled from the work folder, the first selection,
// the texts of the clicked symbol, and a confirm that needs a symbol.
#include "lighting/fixture_select_dialog.h"

#include <cctype>

#include "host/base/ascii_case.h"
#include "host/os/paths.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/presenter.h"
#include "lighting/qlm_settings.h"
#include "lighting/symbol_info_file.h"
#include "lighting/symbol_preview_list.h"

namespace qv::lumark {

CLightFixtureSelectDlg::CLightFixtureSelectDlg() : Dialog(kIdd, "조명 기기 선택") {
  addShownTexts(*this);
  addButton(host::ui::IDOK, "확인(&O)", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소(&C)");
  bindTexts(*this);
  onInit([this] { OnInitDialog(); });
  onOK([this] { return OnOK(); });
  on(kPlaceholder, host::ui::Notify::ItemClick,
     [this](host::ui::Notification& n) { OnPreviewClick(n.item); });
}

void CLightFixtureSelectDlg::OnInitDialog() {
  preview_ = &CSymbolPreviewList::Create(*this, kPlaceholder, kGridWidth, kGridHeight, 0xFFFFFF);
  for (const std::string& path : listSymbolDrawings(workFolderSetting()))
    preview_->AddItem(path);
  preview_->Sort();
  // The first selection names a ".dwg"; the folder may hold our ".dxf" of that name.
  const std::string wanted = host::os::toHostPath(selectedFile);
  const std::string title = host::os::fileTitle(wanted);
  for (const std::string& item : preview_->items()) {
    if (host::sameIgnoringAsciiCase(host::os::fileTitle(item), title)) {
      preview_->SelectItem(item);
      break;
    }
  }
}

void CLightFixtureSelectDlg::OnPreviewClick(int cell) {
  selectedFile = preview_ ? preview_->GetItemPath(cell) : std::string();
  updateData(true);
  readTexts(selectedFile);
  updateData(false);
}

bool CLightFixtureSelectDlg::OnOK() {
  if (symbolName.empty()) {
    host::ui::messageBox("심볼을 선택하시기 바랍니다.", "조명 기기 선택", host::ui::MB_ICONERROR);
    return false;
  }
  return true;
}

}  // namespace qv::lumark
