/*
 * Asks for the settings of a new drawing and remembers them in an ini file between runs. Opening
 * loads the file into the public members, lets the caller's folder and scale override it, and then
 * fills the controls. The members are bound to the controls, so the pick handlers read the
 * controls first and write them back after a choice. The result is read from exitCode and the
 * members; both manager buttons leave through the OK path with a code of their own.
 */
#include "forms/ddstart_dialog.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "forms/dir_pick.h"
#include "forms/form_pick_dialog.h"
#include "forms/planvel_call.h"
#include "host/base/ascii_case.h"
#include "host/os/paths.h"
#include "host/ui/host_dialogs.h"
#include "runtime/ini_table.h"
#include "runtime/profile_settings.h"

namespace qv::forms {

namespace ui = host::ui;

namespace {

constexpr const char* kDDStartSection = "DDSTART";

// The keys in the order written files hold them: the paper before the folder and scale.
constexpr auto kDDStartIni = qv::iniTable(kDDStartSection, [](auto& s, auto&& f) {
  f("MAKE FORM", s.makeForm);
  f("FORM NAME", s.formName);
  f("AUTOSAVE", s.overwrite);
  f("MenuCheck", s.menuCheck);
  f("PAPER KINDS", s.paper);
  // The caller's folder and scale, when given, stand in for these: neither read nor stored.
  if (s.givenWorkFolder.empty()) f("WORK PATH", s.workFolder);
  if (s.givenScale.empty()) f("SCALE", s.scale);
});

// Role numbers handed to the caller's folder callback: the install folder for the form library,
// the Info folder for the ini file.
constexpr int kInstallRole = 2, kInfoRole = 8;
// The callback's buffer: more than the 260 bytes it fills.
constexpr int kLocationSize = 2048;
// Red in the COLORREF order, where the lowest byte is red and the third is blue.
constexpr std::uint32_t kTransparentRed = 0x0000FF;

}  // namespace

void makeWorkFolder(const std::string& folder) {
  std::string path = folder;
  // The separator goes before the test, so that "plans\" counts as the bare name "plans" and makes
  // nothing.
  if (!path.empty() && host::os::isPathSeparator(path.back())) path.pop_back();
  if (path.empty() || host::os::folderOf(path).empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(host::os::toHostPath(path), ec);
}

CDDStartDlg::CDDStartDlg(DDStartFolders folders) : Dialog(kIdd, "도면 시작"), folders_(folders) {
  addPicture(kTopPicture, kTopBitmap);
  addEdit(kDrawingFile, "작성 파일");
  addCheck(kOverwrite, "파일 존재시 덮어쓰기");
  addCheck(kMenuCheck, "메뉴 검사");
  addEdit(kWorkFolder, "작업 경로");
  addButton(kPickFolder, "");
  addStatic(-1, "작업 용지");
  // The paper is bound and stored as an index, A0 being 0 and A4 being 4. Changing the order of
  // these entries would change the meaning of stored settings.
  ui::ComboBox& paperBox = addCombo(kPaper, ui::ComboStyle::DropDownList);
  for (const char* p : {"A0", "A1", "A2", "A3", "A4"})
    paperBox.addString(p);
  addStatic(-1, "축척 1 /");
  ui::ComboBox& scaleBox = addCombo(kScale, ui::ComboStyle::DropDown);
  for (const char* s : {"30", "50", "100", "150", "200", "사용자 정의"})
    scaleBox.addString(s);
  addCheck(kMakeForm, "도면 폼 올리기");
  addEdit(kFormName);
  addButton(kPickForm, "");
  addButton(ui::IDOK, "확인", ui::ButtonStyle::Default);
  addButton(ui::IDCANCEL, "취소");
  addButton(kProjectManager, "프로젝트 관리기");
  addButton(kFormManager, "도면 폼 관리기");
  addPicture(kStripPicture, kStripBitmap);

  bindCheck(kMakeForm, makeForm);
  bindString(kWorkFolder, workFolder);
  bindString(kFormName, formName);
  bindString(kDrawingFile, drawingFile);
  bindString(kScale, scale);
  bindCheck(kOverwrite, overwrite);
  bindCheck(kMenuCheck, menuCheck);
  bindIndex(kPaper, paper);

  onInit([this] { OnInitDialog(); });
  on(kPickFolder, ui::Notify::Clicked, [this] { OnPickFolder(); });
  on(kPickForm, ui::Notify::Clicked, [this] { OnPickForm(); });
  // exitCode is set before pressOK(), because OnOK() reads it to decide whether to store the
  // settings.
  on(kProjectManager, ui::Notify::Clicked, [this] {
    exitCode = kToProjectManager;
    pressOK();
  });
  on(kFormManager, ui::Notify::Clicked, [this] {
    exitCode = kToFormManager;
    pressOK();
  });
  // Keys go to the scale box only while it has the focus; elsewhere they keep their usual effect.
  onKey([this](int focusId, const ui::KeyEvent& key) {
    return focusId == kScale && scaleBox_.preTranslateKey(key);
  });
  onOK([this] { return OnOK(); });
}

std::string CDDStartDlg::Location(int role) const {
  // The buffer starts as an empty string, so without a callback the result is an empty path.
  char folder[kLocationSize] = "";
  if (folders_) folders_(role, folder);
  return folder;
}

std::string CDDStartDlg::settingsFile() const {
  return host::os::joinPath(host::os::toHostPath(Location(kInfoRole)), "DDStart.ini");
}

void CDDStartDlg::ReadSettings() {
  // A missing key keeps the member's first value, its default.
  const std::string file = settingsFile();
  kDDStartIni.load(*this, file);
  // The menu file is the caller's to store: read, never written.
  ReadIniString(kDDStartSection, "MenuFile", menuFile, "", file);
}

void CDDStartDlg::WriteSettings() {
  kDDStartIni.save(*this, settingsFile());
}

void CDDStartDlg::OnInitDialog() {
  struct Face {
    CBButton& button;
    int id, bitmap;
    const char* tip;
  } faces[] = {
      {pickFolder_, kPickFolder, kFolderBitmap, "작업 경로 지정"},
      {pickForm_, kPickForm, kFolderBitmap, "자동으로 올릴 도면 폼 지정"},
      {overwriteButton_, kOverwrite, kOverwriteBitmap, "작업 파일 존재시 묻지 말고 덮어씀"},
      {menuButton_, kMenuCheck, kMenuBitmap, "쿼벤트 폴더 내의 메뉴인지 검사"}};
  for (Face& f : faces) {
    f.button.SetTransparentColor(kTransparentRed);
    f.button.AttachWithBitmap(f.id, *this, f.bitmap, false);
    f.button.SetToolTip(f.tip);
  }
  scaleBox_.SubclassItem(kScale, *this);

  // The stored values come first and the caller's replace them, so the folder test below sees the
  // folder that will be used.
  ReadSettings();
  if (!givenWorkFolder.empty()) workFolder = givenWorkFolder;
  if (!givenScale.empty()) scale = givenScale;
  std::error_code ec;
  if (!workFolder.empty() &&
      !std::filesystem::is_directory(host::os::findCaseInsensitive(workFolder), ec)) {
    ui::messageBox("작업 경로 위치가 존재하지 않습니다.\n" + workFolder, {},
                   ui::MB_OK | ui::MB_ICONERROR);
    // A folder that no longer exists is reported and cleared, so the dialog opens with the field
    // empty.
    workFolder.clear();
  }
  updateData(false);
  ui::ComboBox* box = scaleBox_.Window();
  // A scale outside the list, such as "75", is added as an entry, so that it can be selected like
  // the others.
  int found = box->findStringExact(-1, scale);
  if (found < 0) found = box->insertString(-1, scale);
  box->setCurSel(found);
}

void CDDStartDlg::OnPickFolder() {
  // Takes what was typed in the other fields too, since updateData(false) at the end writes them
  // all back.
  updateData(true);
  char folder[CDirPick::kFolderSize];
  std::snprintf(folder, sizeof folder, "%s", workFolder.c_str());
  CDirPick pick;
  if (pick.PickFolder(this, "쿼벤트 7ks 작업 경로", folder) != ui::IDOK) return;
  if (host::sameIgnoringAsciiCase(folder, workFolder)) {
    givenWorkFolder.clear();
    workFolderFlag = true;
  }
  workFolder = folder;
  updateData(false);
}

std::string CDDStartDlg::formPickStart() const {
  if (!formName.empty()) return formPickStartFolder(formName);
  return formLibraryFolder(Location(kInstallRole));
}

void CDDStartDlg::OnPickForm() {
  // Comes before formPickStart(), so that a form name just typed decides where the picker opens.
  // Leaving the picker without a choice keeps that name.
  updateData(true);
  const std::string start = formPickStart();
  std::string chosen;
  if (!pickFormWithPlanvel(Location(kInstallRole), start, chosen)) return;
  formName = chosen;
  updateData(false);
}

bool CDDStartDlg::OnOK() {
  // The project manager button stores nothing.
  if (exitCode != kToProjectManager) WriteSettings();
  return true;
}

}  // namespace qv::forms
