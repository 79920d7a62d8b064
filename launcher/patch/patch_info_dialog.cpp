#include "launcher/patch/patch_info_dialog.h"

#include "launcher/patch/info_edit.h"
#include "launcher/patch/link_label.h"
#include "launcher/patch/patch_files.h"
#include "launcher/patch/patch_strings.h"

namespace qv::patch {

namespace {

constexpr int kHandCursor = 159;

}  // namespace

CPatchInfoDlg::CPatchInfoDlg() : Dialog(kDialogId) {
  addPicture(kIconId, 148).setSize(32, 32);
  addStatic(kGroupId, "변경 내용(PATCHINFO.TXT)");
  add(std::make_unique<CInfoEdit>(kNotesId)).setSize(450, 286);
  add(std::make_unique<CLinkLabel>(kLinkId, kMakerAddress)).setSize(190, 23);
  addButton(host::ui::IDOK, "시작(&S)", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소(&C)");
  onInit([this] { OnInitDialog(); });
}

void CPatchInfoDlg::OnInitDialog() {
  setTitle(std::string(kProductLabel) + " Patch");
  get<CInfoEdit>(kNotesId)->LoadTextFile(GetExeFolder() + "Data/PatchInfo.txt");
  CLinkLabel& link = *get<CLinkLabel>(kLinkId);
  link.SetLink(true);
  link.SetLinkCursor(kHandCursor);
  link.SetTextColor(0x00FF0000);  // RGB(0, 0, 255)
  link.SetFontUnderline(true);
}

}  // namespace qv::patch
