/*
 * Runs the modeless window in which a drawing form is registered, inserted and given its titles.
 * The registry list, the combo box and currentForm_ are kept in step, and currentForm_ with scale_
 * decides which title boxes are found, so both must be current before the checks are read.
 * Handlers take the controls into the members first, change the members, then show them again.
 * Picking a box is left to a posted command, which reads its field from the state shared through
 * borderixState(). Drawing details come from the .dwi file or the drawing's object at opening and
 * go to both when saved.
 */
#include "forms/borderix_dialog.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "forms/borderix.h"
#include "forms/borderix_settings.h"
#include "forms/drawing_info_sync.h"
#include "forms/dwg_info_object.h"
#include "forms/form_box_file.h"
#include "forms/form_insert.h"
#include "forms/planvel_call.h"
#include "forms/title_position_dialog.h"
#include "forms/title_text_style.h"
#include "forms/title_writing.h"
#include "host/base/ascii_case.h"
#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/editor/file_search.h"
#include "host/editor/session.h"
#include "host/os/paths.h"
#include "host/ui/host_dialogs.h"
#include "runtime/host_calls.h"
#include "runtime/install_record.h"
#include "runtime/profile_settings.h"
#include "runtime/undo_group.h"

namespace qv::forms {

namespace ui = host::ui;

namespace {

// Holds "Count", "CurForm" and one "FormN" value for each slot from 0 to Count - 1. A slot whose
// form was removed stays as an empty string.
constexpr const char* kFormList = "FormList";
constexpr const char* kInfoSection = "도면정보";

// The status texts follow the state of the current form: none registered, registered but not
// inserted, inserted with some boxes unset, or inserted with a box for each title field.
constexpr const char* kRegisterPrompt = "   [폼 도면 등록] 버튼을 누르고 폼을 등록 하십시요.!";
constexpr const char* kInsertPrompt = "   [도면폼올리기] 버튼을 누르고 폼을 insert하십시요.!";
constexpr const char* kUncheckedNote =
    "   CheckBox에 check되지 않은 것은 아직 글자 위치가 설정되지 않은 것 입니다.";
constexpr const char* kFillInPrompt =
    "   EditBox에 필요한 정보를 입력 하시고 [타이틀쓰기] 버튼을 누르세요.!";
constexpr const char* kFillInAfterInsert =
    "   EditBox에 필요한 정보를 입력 하시고 [타이틀쓰기] 버튼을 누르세요 !";
constexpr const char* kUncheckedAfterInsert =
    "   CheckBox에 check되지 않은 것은 아직 글자 위치가 설정되지 않은 것 입니다";
constexpr const char* kNotInsertedAfterInsert =
    "   [도면폼올리기] 버튼을 누르고 폼을 insert 하십시요!";

constexpr const char* kNoLinkMessage =
    "\n<*WARNING*> 프로젝트 연결 모듈이 로드되지 않아 도면정보 객체는 읽거나 쓰지 않습니다.";

CRegistrySettings& store() {
  return borderixSettings();
}

// Slots count from 0, so slot 0 is "Form0" and, with a Count of 3, the last one is "Form2".
std::string slotName(int slot) {
  return "Form" + std::to_string(slot);
}

bool drawingFileExists(const std::string& path) {
  return !path.empty() && !host::editor::findDrawingFile(path).empty();
}

// tm_year counts from 1900 and tm_mon from 0, hence the two additions. The precision pads month
// and day to two digits, so 7 March 2024 gives "2024-03-07".
std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d-%.2d-%.2d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday);
  return buf;
}

// A drawing never saved has no folder of its own for a .dwi.
bool drawingIsSaved() {
  return qv::sysInt("DWGTITLED") != 0 && !qv::sysString("DWGPREFIX").empty();
}

// The record's text of a field key (the nine the object and .dwi carry).
std::string* recordText(DrawingInfoRecord& r, const std::string& key) {
  // Pairs each key with a pointer to its record member, so that loading and saving share one
  // mapping. The result points into r and lives no longer than r; a key outside the nine, such as
  // "Date", gives null.
  struct Row {
    const char* key;
    std::string DrawingInfoRecord::*member;
  };
  static const Row kRows[] = {
      {"ProjCode", &DrawingInfoRecord::projCode}, {"Project", &DrawingInfoRecord::project},
      {"Building", &DrawingInfoRecord::building}, {"Title", &DrawingInfoRecord::title},
      {"Designer", &DrawingInfoRecord::designer}, {"Inspector", &DrawingInfoRecord::inspector},
      {"Approval", &DrawingInfoRecord::approval}, {"DwgNo", &DrawingInfoRecord::dwgNo},
      {"SheetNo", &DrawingInfoRecord::sheetNo},
  };
  for (const Row& row : kRows)
    if (key == row.key) return &(r.*row.member);
  return nullptr;
}

// The nine texts in the order of the .dwi.
constexpr const char* kInfoKeys[] = {"ProjCode",  "Project",  "Building", "Title",  "Designer",
                                     "Inspector", "Approval", "DwgNo",    "SheetNo"};

// The form drawing of the install's form library that a block placed in model space is named
// after (a form DDSTART inserted); empty when there is none.
std::string placedLibraryForm() {
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  const std::string install = GetInstallFolder();
  if (!db || install.empty()) return {};
  const std::filesystem::path library = std::filesystem::path(install) / "Libr" / "FORM";
  // The first match in model space order wins. A reference to a block "A1" is looked up as
  // Libr/FORM/A1.dwg below the install folder; names starting with '*' are the host's anonymous
  // blocks and can't come from a form file.
  for (host::db::ObjectId id : db->modelSpaceEntities()) {
    const auto* ref = dynamic_cast<const host::db::BlockReference*>(db->peek(id));
    if (!ref) continue;
    const std::string name = db->recordName(ref->blockTableRecord());
    if (name.empty() || name.front() == '*') continue;
    const std::filesystem::path form =
        host::editor::findDrawingFile((library / (name + ".dwg")).string());
    if (!form.empty()) return form.string();
  }
  return {};
}

}  // namespace

CBorderixDlg::CBorderixDlg() : Dialog(kIdd, "QuarVent Drawing Form Dialog") {
  addCombo(kForms, ui::ComboStyle::DropDownList);
  addButton(kPreview, "").setSize(147, 148);
  addButton(kRegister, "폼 도면 등록");
  addButton(kUnregister, "등록 삭제");
  // Field codes start at 1 and the arrays at 0, so code 4 is bound to fields_[3]. The scale is
  // bound to the number scale_ instead. The click handler keeps a reference to the table's row, so
  // the table must outlive the window.
  for (const TitleField& f : titleFields()) {
    // The check only shows whether a box is stored for the field; the user can't set it.
    addCheck(f.check, "").setEnabled(false);
    addButton(f.button, f.name);
    addEdit(f.edit, f.name);
    if (f.code == kScaleField)
      bindDouble(f.edit, scale_);
    else
      bindString(f.edit, fields_[std::size_t(f.code - 1)]);
    on(f.button, ui::Notify::Clicked, [this, &f] { OnFieldButton(f); });
  }
  addButton(kStyles, "환경 설정");
  addButton(kPositions, "위치 삭제");
  addButton(ui::IDOK, "도면폼올리기", ui::ButtonStyle::Default);
  addButton(kUpdate, "내용 갱신");
  addButton(ui::IDCANCEL, "닫기");
  addStatic(kStatus, "");

  onInit([this] { OnInitDialog(); });
  on(kRegister, ui::Notify::Clicked, [this] { OnRegister(); });
  on(kUnregister, ui::Notify::Clicked, [this] { OnUnregister(); });
  on(kForms, ui::Notify::SelChanged, [this] { OnFormChanged(); });
  on(kUpdate, ui::Notify::Clicked, [this] { OnWriteTitles(); });
  on(kStyles, ui::Notify::Clicked, [this] { OnStyles(); });
  on(kPositions, ui::Notify::Clicked, [this] { OnPositions(); });
  onMessage(1001, [](std::uintptr_t, std::intptr_t) -> std::intptr_t { return 1; });
  // Inserting does not end the window's work: the titles are filled in afterwards, as the status
  // texts ask.
  onOK([this] {
    OnInsert();
    return false;
  });
  // Closing goes through CloseFormWindow so that a waiting box prompt is cancelled and the
  // placement stored before the window goes.
  onCancel([] {
    CloseFormWindow();
    return false;
  });
}

// Overwrites what stands in the controls with the members. A handler that must keep text the user
// has typed calls takeValues() before anything that ends up here, UpdateFieldButtons included.
void CBorderixDlg::showValues() {
  for (const TitleField& f : titleFields())
    setChecked(f.check, checks_[std::size_t(f.code - 1)]);
  if (auto* combo = get<ui::ComboBox>(kForms)) combo->setCurSel(selected_);
  updateData(false);
  setItemText(kStatus, status_);
}

void CBorderixDlg::OnInitDialog() {
  preview_.SubclassItem(kPreview, *this);
  UpdateFieldButtons(false);
  currentForm_.clear();
  LoadDrawingInfo();
  // Sets currentForm_, on which the preview and the choice of status below depend, so it has to
  // come before them.
  LoadFormList();
  ShowFormPreview();
  if (currentForm_.empty()) {
    status_ = kRegisterPrompt;
    // A form placed by the drawing start is not on the list until it is registered here.
    if (const std::string placed = placedLibraryForm(); !placed.empty())
      qv::print("\n<*알림*> 이 도면에 올린 폼 " + host::os::fileTitle(placed) +
                "은(는) 폼 목록에 없습니다. [폼 도면 등록] 버튼을 누르고 " +
                host::os::folderOf(placed) + " 폴더의 " + host::os::fileNameOf(placed) +
                "을(를) 고르면 제목을 쓸 수 있습니다.");
  } else if (IsFormBlockOnDrawing(currentForm_)) {
    UpdateFieldButtons(true);
    status_ = kUncheckedNote;
  } else {
    status_ = kInsertPrompt;
    UpdateFieldButtons(false);
  }
  // OnInsert writes the form's scale to LTSCALE, so a drawing whose form went in at 100 opens here
  // with 100 again.
  scale_ = qv::sysReal("LTSCALE");
  showValues();
}

// The key must be in the title field table, as the lookup's result is used without a null test.
std::string& CBorderixDlg::Field(const char* key) {
  return fields_[std::size_t(titleFieldByKey(key)->code - 1)];
}

// The .dwi beside the drawing goes before the object inside it, and the object is read only when
// its class is present. The date is today's in each case, whatever was stored. An unsaved drawing
// gets the date alone.
void CBorderixDlg::LoadDrawingInfo() {
  std::string& date = Field("Date");
  if (!drawingIsSaved()) {
    date = today();
    return;
  }
  const std::string file = dwgInfoFileOf(GetCurrentDrawingPath());
  std::error_code ec;
  if (std::filesystem::is_regular_file(host::os::findCaseInsensitive(file), ec)) {
    for (const char* key : kInfoKeys)
      ReadIniString(kInfoSection, key, Field(key), "", file);
  } else if (!findQvDwgInfoClass()) {
    qv::print(kNoLinkMessage);
  } else {
    DrawingInfoRecord record;
    record.scale = 1.0;
    // Empty texts in the object leave the field as it is.
    if (ReadQvDwgInfoObject(record))
      for (const char* key : kInfoKeys)
        if (const std::string* text = recordText(record, key); text && !text->empty())
          Field(key) = *text;
  }
  date = today();
}

void CBorderixDlg::LoadFormList() {
  auto* combo = get<ui::ComboBox>(kForms);
  combo->resetContent();
  selected_ = -1;
  const int count = store().ReadInt(kFormList, "Count", 0);
  if (count <= 0) return;
  // Empty slots are skipped, so a combo position is not a slot number: with Form0 empty, the first
  // entry added carries slot 1 as its item data. A slot whose drawing can't be found is emptied in
  // the store; if that write fails, loading the list stops there.
  for (int i = 0; i < count; ++i) {
    const std::string path = store().ReadString(kFormList, slotName(i), "");
    if (path.empty()) continue;
    if (drawingFileExists(path))
      combo->setItemData(combo->addString(host::os::fileTitle(path)), i);
    else if (!store().WriteString(kFormList, slotName(i), "").report())
      break;
  }
  currentForm_ = store().ReadString(kFormList, "CurForm", "");
  if (!currentForm_.empty() && drawingFileExists(currentForm_)) {
    selected_ = combo->findString(-1, host::os::fileTitle(currentForm_));
    if (selected_ < 0) {
      selected_ = combo->count() > 0 ? 0 : -1;
      currentForm_.clear();
    }
  } else if (!currentForm_.empty()) {
    // The stored current form no longer exists as a file, so the stored choice is dropped as well
    // and not tried at the next opening.
    store().WriteString(kFormList, "CurForm", "").report();
    currentForm_.clear();
  } else {
    // Nothing was stored as current: the first entry, if there is one, becomes the choice.
    selected_ = combo->count() > 0 ? 0 : -1;
    currentForm_ = selected_ < 0 ? "" : slotPath(0);
  }
  combo->setCurSel(selected_);
}

// Takes a combo position and goes through the item data to the slot. A position out of range,
// including -1 for no selection, gives an empty path.
std::string CBorderixDlg::slotPath(int entry) const {
  const auto* combo = get<ui::ComboBox>(kForms);
  if (entry < 0 || entry >= combo->count()) return {};
  return store().ReadString(kFormList, slotName(int(combo->itemData(entry))), "");
}

void CBorderixDlg::ShowFormPreview() {
  if (currentForm_.empty())
    preview_.FreePreview();
  else
    preview_.LoadPreview(currentForm_, true);
}

// The argument governs the buttons alone; the checks and positionCount_ come from the box file for
// the current form and scale. It shows the values itself, so a caller that sets status_ afterwards
// must call showValues() again.
void CBorderixDlg::UpdateFieldButtons(bool on) {
  positionCount_ = 0;
  for (const TitleField& f : titleFields()) {
    enable(f.button, on);
    host::geom::Point3d a, b;
    const bool has = ReadFieldBox(currentForm_, scale_, f.key, a, b);
    checks_[std::size_t(f.code - 1)] = has;
    if (has) ++positionCount_;
  }
  showValues();
}

// Reads the checks without touching the buttons, as removing a box does not change whether the
// form stands on the drawing.
void CBorderixDlg::refreshChecks() {
  for (const TitleField& f : titleFields()) {
    host::geom::Point3d a, b;
    checks_[std::size_t(f.code - 1)] = ReadFieldBox(currentForm_, scale_, f.key, a, b);
  }
}

void CBorderixDlg::OnRegister() {
  std::string chosen;
  // The first form is looked for where the product's forms lie.
  const std::string install = GetInstallFolder();
  if (!pickFormWithPlanvel(
          install, currentForm_.empty() ? formLibraryFolder(install) : currentForm_, chosen))
    return;
  auto* combo = get<ui::ComboBox>(kForms);
  int entry = combo->findString(-1, host::os::fileTitle(chosen));
  if (entry < 0) {
    // The new slot is the old Count: with Count 3 the path goes to "Form3" and Count becomes 4.
    // The path is written first, so a failed Count leaves a value that LoadFormList never reaches.
    // Emptied slots are not used again.
    const int slot = store().ReadInt(kFormList, "Count", 0);
    // A store that takes no writes registers nothing: said once, the list as it was.
    if (!store().WriteString(kFormList, slotName(slot), chosen).report() ||
        !store().WriteInt(kFormList, "Count", slot + 1).report())
      return;
    entry = combo->addString(host::os::fileTitle(chosen));
    combo->setItemData(entry, slot);
    currentForm_ = chosen;
    // Stored at once, so the next opening starts with the form just registered.
    store().WriteString(kFormList, "CurForm", currentForm_).report();
  } else if (host::sameIgnoringAsciiCase(slotPath(entry), chosen)) {
    currentForm_ = chosen;
  }
  selected_ = entry;
  ShowFormPreview();
  status_.clear();
  showValues();
  UpdateFieldButtons(IsFormBlockOnDrawing(currentForm_));
}

void CBorderixDlg::OnUnregister() {
  if (selected_ < 0 || currentForm_.empty()) return;
  char question[1024];
  std::snprintf(question, sizeof question, "[ %s ] 폼을 등록에서 삭제하겠습니까 ?",
                currentForm_.c_str());
  if (ui::messageBox(question, {}, ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
  auto* combo = get<ui::ComboBox>(kForms);
  // The slot is emptied but Count stays, so the slot numbers held by the other entries remain
  // valid. The combo changes only after the write succeeded, which keeps the list and the store
  // alike.
  if (!store().WriteString(kFormList, slotName(int(combo->itemData(selected_))), "").report())
    return;
  combo->deleteString(selected_);
  selected_ = combo->count() > 0 ? 0 : -1;
  combo->setCurSel(selected_);
  currentForm_ = selected_ < 0 ? "" : slotPath(0);
  ShowFormPreview();
  store().WriteString(kFormList, "CurForm", currentForm_).report();
  OnFormChanged();
}

void CBorderixDlg::OnFormChanged() {
  selected_ = get<ui::ComboBox>(kForms)->curSel();
  if (selected_ < 0) {
    currentForm_.clear();
    return;
  }
  currentForm_ = slotPath(selected_);
  ShowFormPreview();
  UpdateFieldButtons(IsFormBlockOnDrawing(currentForm_));
  // positionCount_ was counted afresh by the call above, so this choice has to follow it.
  status_ = positionCount_ == kTitleFieldCount ? kFillInPrompt : kUncheckedNote;
  showValues();
}

void CBorderixDlg::OnFieldButton(const TitleField& field) {
  if (!takeValues()) return;
  host::editor::Session& session = host::editor::Session::current();
  session.focusCommandLine();
  BorderixState& pending = borderixState();
  // The field must be set before the command is posted, since QvBorderixBoxPoint reads it when it
  // runs. The space after the command's name enters it, as on the command line.
  pending.pendingField = field.code;
  pending.pendingWord = field.promptWord;
  session.postCommand("QvBorderixBoxPoint ");
}

void CBorderixDlg::OnInsert() {
  if (!takeValues()) return;
  if (currentForm_.empty()) {
    ui::messageBox("선택된 Form이 없습니다 !");
    return;
  }
  host::editor::Session& session = host::editor::Session::current();
  session.focusCommandLine();
  store().WriteString(kFormList, "CurForm", currentForm_).report();
  // A reference of scale 0 or less would be degenerate or mirrored, and LTSCALE refuses it.
  if (!(scale_ > 0)) {
    ui::messageBox("도면 축척은 0보다 커야 합니다.", {}, ui::MB_OK | ui::MB_ICONERROR);
    setFocus(kScaleEdit);
    return;
  }
  // Scale 1 is allowed but asked about; unless the answer is yes, nothing is inserted and the
  // focus goes to the scale.
  if (scale_ == 1.0 &&
      ui::messageBox("현재 도면 축척이 1 입니다. 이 축척으로 도면폼을 Insert 할까요?", {},
                     ui::MB_YESNO) != ui::IDYES) {
    setFocus(kScaleEdit);
    return;
  }
  // The form, the settings and the titles are one step for U, as a command's drawing is.
  qv::UndoGroup step;
  // A failed insertion returns before the last form, LTSCALE, DIMSCALE or a title is touched.
  if (!InsertFormBlock(currentForm_, "0", {0, 0, 0}, scale_)) return;
  session.postCommand("zoom e ");
  BorderixState& last = borderixState();
  // Kept for the QvBorderixInsert command, which inserts this form again at this scale.
  last.lastForm = currentForm_;
  last.lastScale = scale_;
  qv::setSysReal("LTSCALE", scale_);
  qv::setSysReal("DIMSCALE", scale_);
  UpdateFieldButtons(true);
  WriteAllTitles(*this, false);
  // The drawing is asked whether the form is really there before the buttons stay enabled and the
  // status invites filling in.
  if (IsFormBlockOnDrawing(currentForm_)) {
    UpdateFieldButtons(true);
    status_ = positionCount_ == kTitleFieldCount ? kFillInAfterInsert : kUncheckedAfterInsert;
  } else {
    status_ = kNotInsertedAfterInsert;
    UpdateFieldButtons(false);
  }
  showValues();
}

void CBorderixDlg::OnWriteTitles() {
  host::editor::Session::current().focusCommandLine();
  // Values are taken before the undo group opens, so a bad number ends the handler with no step
  // begun.
  if (!takeValues()) return;
  qv::UndoGroup step;
  WriteAllTitles(*this, true);
}

void CBorderixDlg::OnStyles() {
  CTitleTextStyleDlg dialog;
  dialog.DoModal();
}

void CBorderixDlg::OnPositions() {
  CTitlePositionDlg dialog(currentForm_);
  dialog.DoModal();
  // The typed values are taken before showValues() writes the members back, or they would be lost.
  if (!takeValues()) return;
  refreshChecks();
  showValues();
}

void CBorderixDlg::RefreshAfterInsert() {
  // The INSERT ran outside this window, so typed text is taken first; UpdateFieldButtons would
  // overwrite it.
  takeValues();
  UpdateFieldButtons(true);
  status_ = positionCount_ == kTitleFieldCount ? kFillInAfterInsert : kUncheckedNote;
  showValues();
}

void CBorderixDlg::SaveDrawingInfo() {
  if (!drawingIsSaved()) return;
  DrawingInfoRecord record;
  record.version = 1.0;
  // The result is used without a null test, so each key in kInfoKeys needs a row in recordText.
  for (const char* key : kInfoKeys)
    *recordText(record, key) = Field(key);
  record.scale = scale_;
  // The note is printed only when the class is absent, not for other failures; the .dwi is written
  // in either case.
  if (!WriteQvDwgInfoObject(record) && !findQvDwgInfoClass()) qv::print(kNoLinkMessage);
  const std::string file = dwgInfoFileOf(GetCurrentDrawingPath());
  WriteIniString(kInfoSection, "Version", "1", file);
  for (const char* key : kInfoKeys)
    WriteIniString(kInfoSection, key, *recordText(record, key), file);
  char scale[64];
  // "%g" drops trailing zeros, so 100.0 is stored as "100", and keeps six significant digits.
  std::snprintf(scale, sizeof scale, "%g", scale_);
  WriteIniString(kInfoSection, "Scale", scale, file);
  // Posted last, so that the save takes in the object written above.
  host::editor::Session::current().postCommand("_qsave ");
}

}  // namespace qv::forms
