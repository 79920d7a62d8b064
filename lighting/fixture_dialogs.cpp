// The property dialog of one lighting symbol and the add-symbol file dialog.
#include "lighting/fixture_dialogs.h"

#include <system_error>

#include "host/os/paths.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/presenter.h"
#include "lighting/qlm_settings.h"

namespace qv::lumark {

CLightFixturePropertyDlg::CLightFixturePropertyDlg() : Dialog(kIdd, "조명 기기 속성 수정") {
  addEdit(kSymbolName, "심볼 이름 ").setReadOnly(true);
  addEdit(kKorean, "한글 명칭 ");
  addEdit(kEnglish, "영문 명칭 ");
  addEdit(kRemark, "비       고 ").setMultiline(true);
  addButton(host::ui::IDOK, "확인(&O)", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소(&C)");
  bindTexts(*this);
}

CPreviewFileDlg::CPreviewFileDlg(bool, const std::string& defaultExtension,
                                 const std::string& fileName, int, const std::string&)
    : Dialog(kIdd, "열기"), defaultExtension_(defaultExtension) {
  addEdit(kFileName, "파일 이름").setText(fileName);
  addButton(kPreview, "Button1");
  addEdit(kSymbolName, "심볼 이름 ").setReadOnly(true);
  addEdit(kKorean, "한글 명칭 ");
  addEdit(kEnglish, "영문 명칭 ");
  addEdit(kRemark, "비       고 ").setMultiline(true);
  addButton(host::ui::IDOK, "열기(&O)", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소");
  onInit([this] { OnInit(); });
  on(kFileName, host::ui::Notify::Changed, [this] { OnFileNameChange(); });
  onOK([this] { return OnOK(); });
}

void CPreviewFileDlg::OnInit() {
  preview_.SubclassItem(kPreview, *this);
  preview_.SetBackColor(0xFFFFFF);
}

std::string CPreviewFileDlg::GetFileTitle() const {
  return host::os::fileTitle(path_);
}

std::string CPreviewFileDlg::namedPath() const {
  std::string name = host::os::toHostPath(itemText(kFileName));
  if (name.empty() || name.find('*') != std::string::npos || name.find('?') != std::string::npos)
    return {};
  if (name.front() != '/') name = host::os::joinPath(host::os::toHostPath(folder_), name);
  return name;
}

void CPreviewFileDlg::OnFileNameChange() {
  const std::string named = namedPath();
  std::error_code ec;
  const std::filesystem::path found = host::os::findCaseInsensitive(named);
  if (!found.empty() && std::filesystem::is_directory(found, ec)) {
    OnFolderChange();
    return;
  }
  if (found.empty() || !std::filesystem::is_regular_file(found, ec)) return;
  preview_.LoadPreview(found, true);
  setItemText(kSymbolName, host::os::fileTitle(named));
}

void CPreviewFileDlg::OnFolderChange() {
  folder_ = host::os::findCaseInsensitive(namedPath()).string();
  setItemText(kSymbolName, "");
  preview_.FreePreview();
}

bool CPreviewFileDlg::OnOK() {
  std::string named = namedPath();
  std::error_code ec;
  std::filesystem::path found = host::os::findCaseInsensitive(named);
  if (found.empty() && !defaultExtension_.empty() && host::os::fileExtension(named).empty())
    found = host::os::findCaseInsensitive(named + "." + defaultExtension_);
  if (!found.empty() && std::filesystem::is_directory(found, ec)) {
    OnFolderChange();
    setItemText(kFileName, "");
    return false;
  }
  if (found.empty() || !std::filesystem::is_regular_file(found, ec)) {
    host::ui::messageBox(named + "\n파일을 찾을 수 없습니다.", title(), host::ui::MB_ICONWARNING);
    return false;
  }
  path_ = found.string();
  remark_ = itemText(kRemark);
  english_ = itemText(kEnglish);
  korean_ = itemText(kKorean);
  return true;
}

}  // namespace qv::lumark
