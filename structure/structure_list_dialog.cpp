/*
 * Runs the schedule editor: one report list is refilled for whichever tab is current, edited in
 * place and written back to the settings file. The list control itself holds the rows while they
 * are edited, and section_ names the file section they belong to, so the rows must be saved before
 * currentTab and section_ move on. Changing tabs goes through data exchange, save, reload and
 * preview in that order. "Draw" checks the table's capacity, closes the dialog through the OK path
 * and leaves a flag, and DrawRequestedTable then hands the settings to the tab's drawer.
 */
#include "structure/structure_list_dialog.h"

#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/symbol_table.h"
#include "host/ui/host_dialogs.h"
#include "runtime/host_calls.h"
#include "runtime/profile_settings.h"
#include "runtime/write_failure.h"
#include "rxDatabase.h"
#include "structure/list_tables.h"
#include "structure/structure_list_ini.h"

namespace qv::structure {

namespace {

using host::ui::Notify;

// Indexed by ListTab, as are the section names in the settings file, so the two orders must stay
// alike.
constexpr const char* kTabTitles[kListTabCount] = {"Footing",    "Pile-Footing", "Column",
                                                   "BeamGirder", "Slab",         "Wall"};

struct ListColumn {
  const char* title;
  int width;
};
using Columns = std::vector<ListColumn>;

// The column order is also the field order of a stored record: rows are filled and saved from left
// to right. A column put in the middle would shift the fields of rows already stored. Columns 1
// and 2 are also read by position to find the detail drawing.
Columns columnsOf(int tab) {
  switch (tab) {
    case kFootingTab:
      return {{"Name", 80}, {"Type", 46}, {"Short(Lx)", 50}, {"Long(Ly)", 50}, {"Thick", 46},
              {"Bar①", 70}, {"Bar②", 70}, {"Bar③", 70},      {"Bar④", 70},     {"Bar⑤", 70}};
    case kPileFootingTab:
      return {{"Name", 80}, {"Num", 56}, {"Size", 56}, {"Length", 56}};
    case kColumnTab:
      return {{"Name", 80},  {"Type", 46},     {"Short", 46},   {"Long", 56},  {"MainB", 56},
              {"M-Num", 56}, {"M-Array", 56},  {"Hoop", 64},    {"SHoop", 64}, {"SH-Type", 56},
              {"Steel", 56}, {"S-Height", 56}, {"S-Width", 56}, {"S-Web", 56}, {"S-Flange", 56}};
    case kGirderTab:
      return {{"Name", 80},     {"Type", 46},     {"Width", 46},    {"Height", 56},
              {"MainB", 56},    {"M-Array1", 56}, {"M-Array2", 56}, {"M-Array3", 56},
              {"Stirrup", 56},  {"St-Gap1", 56},  {"St-Gap2", 56},  {"St-Gap3", 56},
              {"SupportB", 56}, {"Sp-Num1", 56},  {"Sp-Num2", 56},  {"Sp-Num3", 56},
              {"Steel", 56},    {"S-Height", 56}, {"S-Width", 56},  {"S-Web", 56},
              {"S-Flange", 56}};
    case kSlabTab:
      return {{"Name", 80},   {"Type", 46},   {"Thick", 46},  {"Short1", 70}, {"Short2", 70},
              {"Short3", 70}, {"Short4", 70}, {"Short5", 70}, {"Long1", 70},  {"Long2", 70},
              {"Long3", 70},  {"Long4", 70},  {"Long5", 70}};
    case kWallTab:
      return {{"Name", 80},  {"Type", 46},  {"Thick", 46}, {"VerB1", 70},
              {"VerB2", 70}, {"VerB3", 70}, {"VerB4", 70}, {"VerB5", 70},
              {"HorB1", 70}, {"HorB2", 70}, {"HorB3", 70}};
    default:
      return {};
  }
}

// The tabs without a picture give its room to the list, see ShowTab.
bool hasPreview(int tab) {
  return tab != kColumnTab && tab != kGirderTab;
}

// These tabs use the row and column settings: their boxes are enabled, and OnDraw checks that the
// rows fit. The pile-footing tab is in this group and has a preview too.
bool isGridTable(int tab) {
  return tab == kPileFootingTab || tab == kColumnTab || tab == kGirderTab;
}

// The detail drawing of a row ("I_FOOT.DWG"); "" when its type has none.
std::string detailDrawingOf(int tab, const host::ui::ReportList& list, int row) {
  // Cell 1 is the type on most tabs but the pile count on the pile-footing tab, where "4" with a
  // size of "350" in cell 2 leads to PF350_4.DWG.
  const std::string type = list.itemText(row, 1);
  // Tested before type[0] is read, so an empty cell is never indexed and "AB" is turned down; "B"
  // on the slab tab gives SLAB_B.DWG.
  const bool oneLetter = type.size() == 1;
  switch (tab) {
    case kFootingTab:
      return type == "I" || type == "L" ? type + "_FOOT.DWG" : std::string();
    case kPileFootingTab:
      return pileCapDrawing(list.itemText(row, 1), list.itemText(row, 2));
    case kSlabTab:
      return oneLetter && type[0] >= 'A' && type[0] <= 'L' ? "SLAB_" + type + ".DWG"
                                                           : std::string();
    case kWallTab:
      return oneLetter && type[0] >= 'A' && type[0] <= 'D' ? "WALL_" + type + ".DWG"
                                                           : std::string();
    default:
      return {};
  }
}

constexpr int kListWidth = 560, kPreviewWidth = 150;

}  // namespace

// Runs before the caller can set currentTab, so it only builds controls and ties up handlers.
// Whatever depends on the tab or the file waits for OnInitDialog.
StructureListDlg::StructureListDlg() : Dialog(kIdd, "Structure List") {
  addTab(kTab);
  host::ui::ReportList& list = addReport(kList);
  list.setSize(kListWidth, 300);
  list.setEditLabels(true);
  addPicture(kPreview).setSize(kPreviewWidth, 150);
  addButton(kAdd, "Add");
  addButton(kDelete, "Del");
  addButton(kDraw, "Draw");
  addStatic(-1, "Row");
  addEdit(kRow).setDigitsOnly(true);
  addStatic(-1, "Column");
  addEdit(kColumn);
  addStatic(-1, "Style");
  addCombo(kStyle, host::ui::ComboStyle::DropDownList);
  addStatic(-1, "Size");
  addEdit(kFontSize);
  addButton(host::ui::IDOK, "OK", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "Cancel");
  bindInt(kColumn, column_);
  bindInt(kRow, row_);
  bindDouble(kFontSize, fontSize_);
  onInit([this] { OnInitDialog(); });
  onOK([this] { return OnOK(); });
  on(kTab, Notify::SelChanged, [this] { OnTabChange(); });
  // A cell edit begun while "Add"'s editor is open ends that editor first, as leaving it does:
  // left open, it wrote its text back later, over this edit or into another row.
  on(kList, Notify::BeginLabelEdit, [this] {
    if (list_.Editor()) list_.SetFocus();
  });
  on(kList, Notify::EndLabelEdit, [this](host::ui::Notification& n) { OnCellEdited(n); });
  on(kAdd, Notify::Clicked, [this] { OnAdd(); });
  on(kDelete, Notify::Clicked, [this] { OnDelete(); });
  on(kDraw, Notify::Clicked, [this] { OnDraw(); });
}

// The same control is also reached through list_, which is attached to it in OnInitDialog. Rows
// and cells go through this reference, focus and the cell editor through list_.
host::ui::ReportList& StructureListDlg::List() const {
  return *get<host::ui::ReportList>(kList);
}

void StructureListDlg::OnInitDialog() {
  auto* tabs = get<host::ui::TabControl>(kTab);
  for (const char* title : kTabTitles)
    tabs->addTab(title);
  // A tab outside 0 to 5 falls back to the first, so ShowTab gets a real section name and not
  // null.
  if (currentTab < 0 || currentTab >= kListTabCount) currentTab = 0;
  tabs->setCurSel(currentTab);
  // Must be set before ShowTab, which reads the rows from this path.
  ini_ = structureIniPath();
  list_.SubclassItem(kList, *this);
  list_.SetFullRowSelect(true);
  // The list has no check boxes: a row picked only changes the preview.
  on(kList, Notify::SelChanged, [this] { OnRowChanged(); });
  listWidth_ = kListWidth;
  // 560 - 150 - 16 = 394, the list's width when the picture stands beside it.
  besidePreviewWidth_ = kListWidth - kPreviewWidth - 16;
  preview_.SubclassItem(kPreview, *this);
  preview_.SetBackColor(0xFFFFFF);
  enable(kFontSize, false);
  ShowTab();
  std::string note;
  const TableSetting setting = readTableSetting(ini_, &note);
  if (!note.empty()) print("\n" + note);
  row_ = setting.rows;
  column_ = setting.columns;
  fontSize_ = setting.fontSize;
  fontStyle_ = setting.fontStyle;
  // Needs fontStyle_ already set, since it selects the entry of that name.
  FillFontStyles();
  // Carries the members just read into their boxes, so it has to follow the assignments above.
  updateData(false);
  if (List().count() > 0) List().selectRow(0);
  ShowPreview(List().selectedRow());
  list_.SetFocus();
}

// Throws away the rows shown and loads those of currentTab. It saves nothing itself, so a caller
// leaving a tab must have stored its rows first.
void StructureListDlg::ShowTab() {
  section_ = listSectionOf(currentTab);
  const bool preview = hasPreview(currentTab);
  show(kPreview, preview);
  enable(kRow, isGridTable(currentTab));
  enable(kColumn, isGridTable(currentTab));
  host::ui::ReportList& list = List();
  list.setSize(preview ? besidePreviewWidth_ : listWidth_, list.clientRect().height());
  list.deleteAllItems();
  // The remaining columns move down after each deletion, so index 0 is right until none is left.
  while (list.columnCount() > 0)
    list.deleteColumn(0);
  const Columns columns = columnsOf(currentTab);
  for (std::size_t c = 0; c < columns.size(); ++c) {
    list.insertColumn(static_cast<int>(c), columns[c].title, columns[c].width);
    list.setColumnFormat(static_cast<int>(c), 2);
  }
  std::string note;
  for (const std::string& record : readRecords(section_, ini_, &note)) {
    if (stopRequested()) break;
    // The current count as position appends the row, which keeps the file's order.
    if (!record.empty()) AddRowFromRecord(list.count(), record);
  }
  if (!note.empty()) print("\n" + note);
}

// A record with too few fields leaves the last cells blank, and fields beyond the last column are
// dropped. On the four-column pile-footing tab "P1_4_350_20_" fills P1, 4, 350 and 20.
void StructureListDlg::AddRowFromRecord(int at, const std::string& record) {
  const std::vector<std::string> cells = splitRecordFields(record);
  if (cells.empty()) return;
  host::ui::ReportList& list = List();
  const int row = list.insertItem(at, cells[0]);
  for (std::size_t c = 1; c < cells.size() && static_cast<int>(c) < list.columnCount(); ++c)
    list.setItemText(row, static_cast<int>(c), cells[c]);
}

void StructureListDlg::FillFontStyles() {
  auto* combo = get<host::ui::ComboBox>(kStyle);
  combo->resetContent();
  host::db::Database* db = rxWorkingDatabase();
  const auto* table =
      db ? host::db::objectCast<host::db::SymbolTable>(db->peek(db->textStyleTableId())) : nullptr;
  if (!table) {
    host::ui::messageBox("ComboBox Initialization Error", "Error", host::ui::MB_ICONERROR);
    return;
  }
  for (host::db::ObjectId id : table->records()) {
    const host::db::DbObject* record = db->peek(id);
    // Erased styles can still be listed in the table and must not be offered.
    if (!record || record->isErased()) continue;
    const std::string name = db->recordName(id);
    if (!name.empty()) combo->addString(name);
  }
  // Clears the choice first, so a stored style that the drawing lacks leaves nothing selected. The
  // comparison below is exact, including case.
  combo->setCurSel(-1);
  for (int i = 0; i < combo->count(); ++i)
    if (combo->itemText(i) == fontStyle_) combo->setCurSel(i);
}

// Takes the numbers from the bound members, so the boxes must have been exchanged into them
// before; the style is read straight from the combo box. The rows go under section_, which must
// still be the section of the rows shown.
void StructureListDlg::SaveSettingsAndRows() {
  const auto* combo = get<host::ui::ComboBox>(kStyle);
  TableSetting setting;
  setting.rows = row_;
  setting.columns = column_;
  setting.fontSize = fontSize_;
  setting.fontStyle = combo->curSel() >= 0 ? combo->itemText(combo->curSel()) : std::string();
  fontStyle_ = setting.fontStyle;
  // One write of the file for the settings and every row.
  IniSettingsFile file(ini_);
  writeTableSetting(setting, file);
  const host::ui::ReportList& list = List();
  std::vector<std::string> records;
  for (int r = 0; r < list.count(); ++r) {
    std::vector<std::string> cells;
    // Blank cells are collected too, so that each value keeps its place in the record.
    for (int c = 0; c < list.columnCount(); ++c)
      cells.push_back(list.itemText(r, c));
    records.push_back(joinRecord(cells));
  }
  file.writeList(section_, "DATA", records);
  if (!file.save()) reportWriteFailure(file.failure());
}

void StructureListDlg::OnTabChange() {
  // What was typed on the tab left is kept before the new tab's rows are read. A setting the
  // data exchange refuses keeps the old tab, whose rows the list still shows and "Draw" draws.
  if (!updateData(true)) {
    get<host::ui::TabControl>(kTab)->setCurSel(currentTab);
    return;
  }
  // currentTab and section_ still describe the tab being left, while the tab control already shows
  // the new one. Going from "Footing" to "Slab", the rows are stored under "FOOTING LIST" before
  // ShowTab switches to "SLAB LIST".
  SaveSettingsAndRows();
  currentTab = get<host::ui::TabControl>(kTab)->curSel();
  ShowTab();
  if (List().count() > 0) List().selectRow(0);
  // Called for an empty list as well, where it clears the picture of the former tab.
  ShowPreview(List().selectedRow());
  list_.SetFocus();
}

void StructureListDlg::OnRowChanged() {
  ShowPreview(List().selectedRow());
}

void StructureListDlg::ShowPreview(int row) {
  if (!hasPreview(currentTab)) return;
  const host::ui::ReportList& list = List();
  // An index outside the list counts as no drawing, so callers may pass selectedRow() unchecked.
  const std::string drawing =
      row >= 0 && row < list.count() ? detailDrawingOf(currentTab, list, row) : std::string();
  const std::filesystem::path folder = structureLibraryFolder();
  if (drawing.empty() || folder.empty())
    preview_.FreePreview();
  else
    preview_.SetDwgFile(kPreview, *this, folder / drawing, true);
}

void StructureListDlg::OnCellEdited(host::ui::Notification& n) {
  if (n.endState == 2 || n.noText) return;
  // Set ahead of the checks, so the typed text is not taken over as it stands. An accepted text is
  // written below by setItemText, and a refused one leaves the old cell.
  n.refuse = true;
  // "_" ends a field in the stored record: it would shift the fields after it.
  if (n.text.find('_') != std::string::npos) {
    host::ui::messageBox(kUnderscoreRefused, "Structure List", host::ui::MB_ICONERROR);
    return;
  }
  host::ui::ReportList& list = List();
  if (n.item < 0 || n.item >= list.count()) return;
  // Types are matched in capitals, so "i" is stored as "I" and finds I_FOOT.DWG. A negative column
  // index means the first column.
  list.setItemText(n.item, n.subItem < 0 ? 0 : n.subItem, host::upperAscii(n.text));
  ShowPreview(n.item);
}

// The new row is a copy of the record DATA0 in the file, not of the selected row, so edits made
// since the last save do not show in it. Without such a record nothing is added.
void StructureListDlg::OnAdd() {
  const std::string record = readRecord(section_, 0, ini_);
  if (splitRecordFields(record).empty()) return;
  host::ui::ReportList& list = List();
  const int selected = list.selectedRow();
  // Below the selected row, or at the top when none is selected: with row 2 selected the new one
  // becomes row 3.
  const int at = selected >= 0 && selected < list.count() ? selected + 1 : 0;
  AddRowFromRecord(at, record);
  list.selectRow(at);
  ShowPreview(at);
  list_.EditCell(at, 0);
}

void StructureListDlg::OnDelete() {
  host::ui::ReportList& list = List();
  const int row = list.selectedRow();
  if (row < 0 || row >= list.count()) return;
  list.deleteItem(row);
  // The row that moved up is selected, or the new last one: of five rows, deleting row 1 selects
  // row 1 again, while deleting row 4 selects row 3.
  if (list.count() > 0) list.selectRow(row < list.count() ? row : row - 1);
  ShowPreview(list.selectedRow());
  list_.SetFocus();
}

void StructureListDlg::OnDraw() {
  // A setting that is no whole number keeps the dialog open, and nothing is drawn.
  if (!updateData(true)) return;
  const int count = List().count();
  // Four rows of four columns hold 16 items, so 17 are refused. The product is taken as long long
  // because two large int settings could overflow.
  if (isGridTable(currentTab) && static_cast<long long>(column_) * row_ < count) {
    host::ui::messageBox("Sells in a table are less than items to draw", "Error",
                         host::ui::MB_ICONERROR);
    return;
  }
  // Goes the same way as the OK button, so OnOK stores the rows and settings. The flag is set only
  // if the dialog really ended with IDOK.
  pressOK();
  if (!isEnded() || endCode() != host::ui::IDOK) return;
  drawRequested_ = true;
  drawnRows_ = count;
}

bool StructureListDlg::OnOK() {
  SaveSettingsAndRows();
  return true;
}

void StructureListDlg::DrawRequestedTable() const {
  if (!drawRequested_) return;
  std::unique_ptr<StructureListTable> table = makeListTable(currentTab);
  if (!table) return;
  // The drawer gets the number of rows and the settings, not the rows themselves.
  table->itemCount = drawnRows_;
  table->rows = row_;
  table->columns = column_;
  table->fontStyle = fontStyle_;
  table->fontSize = fontSize_;
  table->PickAreaAndDraw();
}

}  // namespace qv::structure
