// The symbol manager dialog: set-up from the settings and the work folder, the grid's
// notification, the layer and colour, and the add, delete and edit steps.
#include "lighting/fixture_manager_dialog.h"

#include <system_error>

#include "host/db/symbol_table.h"
#include "host/os/file_search.h"
#include "host/os/paths.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/presenter.h"
#include "lighting/fixture_dialogs.h"
#include "lighting/qlm_settings.h"
#include "lighting/symbol_info_file.h"
#include "lighting/symbol_preview_list.h"
#include "runtime/acad_color_button.h"
#include "runtime/aci_color_dialog.h"
#include "runtime/color_tools.h"
#include "runtime/host_calls.h"
#include "runtime/profile_settings.h"
#include "runtime/write_failure.h"

namespace qv::lumark {

namespace {

constexpr const char* kManagerSection = "LIGHT SYMBOL DIALOG";
constexpr const char* kCaption = "조명 기기";

std::string withTrailingSeparator(std::string folder) {
  if (!folder.empty() && !host::os::isPathSeparator(folder.back())) folder += '/';
  return folder;
}

int box(const std::string& text, int flags) {
  return host::ui::messageBox(text, kCaption, flags);
}

// A stored value as a message shows it: at most 60 characters and "...".
std::string shortened(const std::string& value) {
  std::size_t end = 0;
  for (int characters = 0; end < value.size() && characters < 60; ++characters)
    do
      ++end;
    while (end < value.size() && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80);
  return end < value.size() ? value.substr(0, end) + "..." : value;
}

}  // namespace

CLightFixtureManagerDlg::CLightFixtureManagerDlg() : Dialog(kIdd, kCaption) {
  addShownTexts(*this);
  addButton(kAdd, "추가(&A)");
  addButton(kDelete, "삭제(&D)");
  addButton(kEdit, "수정(&M)");
  addCombo(kLayer, host::ui::ComboStyle::DropDownList, true);
  colorButton_ = &CAcadColorButton::Create(*this, kColor, "ByLayer", 90, 23);
  addEdit(kXScale, "X 배율 ");
  addEdit(kYScale, "Y 배율 ");
  addCheck(kRotate, "회전각 ");
  addEdit(kAngle);
  addButton(host::ui::IDOK, "삽입(&I)", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소(&C)");

  bindCheck(kRotate, rotate);
  bindDouble(kAngle, angle);
  bindDouble(kXScale, xScale);
  bindDouble(kYScale, yScale);
  bindTexts(*this);

  onInit([this] { OnInitDialog(); });
  onOK([this] { return OnOK(); });
  on(kAdd, host::ui::Notify::Clicked, [this] { OnAdd(); });
  on(kDelete, host::ui::Notify::Clicked, [this] { OnDelete(); });
  on(kEdit, host::ui::Notify::Clicked, [this] { OnEditTexts(); });
  on(kColor, host::ui::Notify::Clicked, [this] { OnColor(); });
  on(kLayer, host::ui::Notify::SelChanged, [this] { OnLayerChange(); });
  on(kPlaceholder, host::ui::Notify::ItemClick,
     [this](host::ui::Notification& n) { OnPreviewClick(n.item); });
}

CLightFixtureManagerDlg::~CLightFixtureManagerDlg() {
  layerList().clear();
}

void CLightFixtureManagerDlg::ReadSettings() {
  const std::filesystem::path ini = lumarkIni();
  int direct = 0;
  if (!ini.empty()) {
    const qv::IniSettingsFile file(ini);
    readStoredPath(file, "WORKPATH", workFolder);
    readStoredPath(file, "LASTPATH", lastFolder);
    file.read(kManagerSection, "LAYER", layerName, "0");
    file.read(kManagerSection, "COLOR", color, 256, 0, 256);
    readStoredPath(file, "SELECTFILE", selectedFile);
    file.read(kManagerSection, "INSERT DIRECT", direct, 0);
    file.read(kManagerSection, "INSERT ANGLE", angle, 0, qv::kIniDegrees);
    file.read(kManagerSection, "INSERT X SCALE", xScale, 1, qv::kIniAboveZero);
    file.read(kManagerSection, "INSERT Y SCALE", yScale, 1, qv::kIniAboveZero);
    printNotes(file);
  }
  if (!host::db::SymbolTableRecord::isValidName(layerName)) {
    print("\nLUMARK.INI [" + std::string(kManagerSection) + "] LAYER=" + shortened(layerName) +
          ": 도면층 이름이 될 수 없어 0을(를) 씁니다.");
    layerName = "0";
  }
  rotate = direct != 0;
  if (workFolder.empty()) workFolder = defaultWorkFolder();
  sayIfMissing(workFolder);
  if (lastFolder.empty()) lastFolder = withTrailingSeparator(host::os::programFolder().string());
}

void CLightFixtureManagerDlg::WriteSettings() {
  const std::filesystem::path ini = lumarkIni();
  if (ini.empty()) return;
  qv::IniSettingsFile file(ini);
  file.write(kManagerSection, "WORKPATH", storedPath(workFolder));
  file.write(kManagerSection, "LASTPATH", storedPath(lastFolder));
  file.write(kManagerSection, "LAYER", layerName);
  file.write(kManagerSection, "COLOR", color);
  file.write(kManagerSection, "SELECTFILE", storedPath(selectedFile));
  file.write(kManagerSection, "INSERT DIRECT", rotate ? 1 : 0);
  file.write(kManagerSection, "INSERT ANGLE", angle);
  file.write(kManagerSection, "INSERT X SCALE", xScale);
  file.write(kManagerSection, "INSERT Y SCALE", yScale);
  saveSettings(file);
}

void CLightFixtureManagerDlg::OnInitDialog() {
  auto* layers = get<host::ui::ComboBox>(kLayer);
  for (const LayerEntry& entry : layerList())
    layers->addString(entry.name);
  ReadSettings();
  updateData(false);
  int found = layers->findString(-1, layerName);
  if (found < 0 && layers->count() > 0) found = 0;
  layers->setCurSel(found);
  layerName = found >= 0 ? layers->itemText(found) : std::string();
  RefreshColorButton();

  preview_ = &CSymbolPreviewList::Create(*this, kPlaceholder, kGridWidth, kGridHeight, 0xFFFFFF);
  for (const std::string& path : listSymbolDrawings(workFolder))
    preview_->AddItem(path);
  preview_->Sort();
  preview_->SelectItem(host::os::toHostPath(selectedFile));
}

void CLightFixtureManagerDlg::showSymbol(const std::string& path) {
  updateData(true);
  readTexts(path);
  updateData(false);
}

void CLightFixtureManagerDlg::OnPreviewClick(int cell) {
  selectedCell = cell;
  selectedFile = preview_ ? preview_->GetItemPath(cell) : std::string();
  showSymbol(selectedFile);
}

void CLightFixtureManagerDlg::LookUpLayer(int& layerColor, int& byBlockColor) {
  layerName = get<host::ui::ComboBox>(kLayer)->text();
  layerColor = kUnknownLayerColor;
  byBlockColor = 0;
  if (const LayerEntry* entry = findLayer(layerName)) {
    layerColor = entry->color;
    byBlockColor = entry->byBlockColor;
  }
}

void CLightFixtureManagerDlg::RefreshColorButton() {
  int layerColor = 0, byBlockColor = 0;
  LookUpLayer(layerColor, byBlockColor);
  colorButton_->setText(GetAciColorName(color, true));
  colorButton_->SetColor(AciToColorref(color == 256 ? layerColor : color), color);
}

void CLightFixtureManagerDlg::OnLayerChange() {
  int layerColor = 0, byBlockColor = 0;
  LookUpLayer(layerColor, byBlockColor);
  colorButton_->SetColor(AciToColorref(layerColor), 256);
  colorButton_->setText("ByLayer");
  color = 256;
}

void CLightFixtureManagerDlg::OnColor() {
  int layerColor = 0, byBlockColor = 0;
  LookUpLayer(layerColor, byBlockColor);
  CAciColorDialog dialog(color, true, layerColor, byBlockColor);
  if (dialog.DoModal() != host::ui::IDOK) return;
  colorButton_->SetColor(dialog.GetRgb());
  color = dialog.GetColorIndex();
  RefreshColorButton();
}

bool CLightFixtureManagerDlg::OnOK() {
  layerName = get<host::ui::ComboBox>(kLayer)->text();
  if (symbolName.empty()) {
    box("심볼을 선택하시기 바랍니다.", host::ui::MB_ICONERROR);
    return false;
  }
  WriteSettings();
  return true;
}

void CLightFixtureManagerDlg::OnAdd() {
  CPreviewFileDlg files(true, "DWG", "*.DWG", 0, "Drawing(*.DWG)|*.dwg||");
  files.setInitialFolder(lastFolder);
  files.setTitle("조명 심볼 추가");
  if (files.DoModal() != host::ui::IDOK) return;
  const std::string name = files.GetFileTitle();
  const std::string source = files.GetPathName();
  const SymbolInfo info{files.GetKoreanName(), files.GetEnglishName(), files.GetRemark()};

  lastFolder = withTrailingSeparator(host::os::folderOf(source));
  if (const std::filesystem::path ini = lumarkIni(); !ini.empty()) {
    qv::IniSettingsFile file(ini);
    file.write(kManagerSection, "LASTPATH", storedPath(lastFolder));
    file.write(kManagerSection, "WORKPATH", storedPath(workFolder));
    saveSettings(file);
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(
          host::os::findCaseInsensitive(host::os::toHostPath(workFolder)), ec) &&
      !createFolderPath(workFolder)) {
    box("작업 폴더를 생성하지 못했습니다.\n" + workFolder, host::ui::MB_ICONERROR);
    return;
  }

  const std::string existing = findSymbolDrawing(workFolder, name);
  std::string extension = host::os::fileExtension(source);
  if (!isSymbolDrawingName(source)) extension = ".DWG";
  const std::string target = host::os::joinPath(
      host::os::findCaseInsensitive(host::os::toHostPath(workFolder)).string(), name + extension);
  if (!existing.empty() && box("해당 심볼이 등록되어 있습니다.\n\n갱신하시겠습니까?",
                               host::ui::MB_YESNO | host::ui::MB_ICONQUESTION) != host::ui::IDYES)
    return;

  // The drawing is written whole or not at all; a copy that fails changes nothing.
  std::string bytes;
  qv::FileErrorCause cause;
  if (!qv::ReadDrawingFile(source, bytes, cause)) {
    box("심볼 도면을 복사하지 못했습니다.\n" + source, host::ui::MB_ICONERROR);
    return;
  }
  if (!std::filesystem::equivalent(source, target, ec)) {
    qv::WriteResult written =
        qv::WriteResult::of(target, host::os::writeFileReplacing(target, bytes));
    if (!written.ok()) {
      box("심볼 도면을 복사하지 못했습니다.\n" + source + "\n" + written.message(),
          host::ui::MB_ICONERROR);
      written.shown();
      return;
    }
  }
  if (!existing.empty() && !std::filesystem::equivalent(existing, target, ec)) {
    std::filesystem::remove(existing, ec);
    preview_->RemoveItem(existing);
  }
  if (existing.empty() || !std::filesystem::equivalent(existing, target, ec)) {
    preview_->AddItem(target);
    preview_->Sort();
  }
  WriteSymbolInfo(workFolder, name, info);
  preview_->SelectItem(target);
}

void CLightFixtureManagerDlg::OnDelete() {
  const std::string path = preview_ ? preview_->GetItemPath(selectedCell) : std::string();
  if (path.empty()) return;
  const std::string name = host::os::fileTitle(path);
  if (box("심볼 [" + name + "] 삭제하시겠습니까?",
          host::ui::MB_YESNO | host::ui::MB_ICONQUESTION) != host::ui::IDYES)
    return;
  std::error_code ec;
  std::filesystem::remove(path, ec);
  std::filesystem::remove(symbolInfoPath(host::os::folderOf(path), name), ec);
  preview_->RemoveItem(path);
  selectedFile = preview_->GetItemPath(selectedCell);
  showSymbol(selectedFile);
}

void CLightFixtureManagerDlg::OnEditTexts() {
  updateData(true);
  if (findSymbolDrawing(workFolder, symbolName).empty()) {
    box("등록된 심볼이 아닙니다.", host::ui::MB_ICONERROR);
    return;
  }
  CLightFixturePropertyDlg dialog;
  dialog.symbolName = symbolName;
  dialog.korean = korean;
  dialog.english = english;
  dialog.remark = remark;
  if (dialog.DoModal() != host::ui::IDOK) return;
  if (!WriteSymbolInfo(workFolder, symbolName, {dialog.korean, dialog.english, dialog.remark}))
    return;
  korean = dialog.korean;
  english = dialog.english;
  remark = dialog.remark;
  updateData(false);
}

}  // namespace qv::lumark
