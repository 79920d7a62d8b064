/*
 * Runs the elevator dialog from its stored settings to the values its caller reads after OK. On
 * opening, options, layer and colour come from the INI file, and the size list is built from the
 * current type's own section, or from built-in rows when that section is empty. Section, column
 * count and defaults all follow `type`, so it must match the rows on show whenever they are read
 * or saved. Rows are inserted in the order of their first column's text. OK copies the chosen row
 * into the public fields, then stores the options, the rows and the row's place.
 */
#include "detail/Elvion/elevator_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/db/symbol_table.h"
#include "host/ui/host_dialogs.h"
#include "runtime/color_tools.h"
#include "runtime/drawing_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/ini_table.h"
#include "runtime/lah_table.h"
#include "runtime/profile_settings.h"
#include "runtime/system_colors.h"
#include "runtime/write_failure.h"
#include "rxSymbolTables.h"

namespace qv::detail {

using host::ui::Notify;

namespace {

constexpr int kCentred = 2;

// One table serves both load and save, so a key added here is read and written alike. The size
// rows are stored apart, in a section per type.
constexpr auto kElevatorIni = iniTable("ELEVATOR DIALOG", [](auto& s, auto&& f) {
  f("TYPE", s.type);
  f("DRAWTYPE", s.drawType);
  f("DRAWMODE", s.drawMode);
  f("ANCHOR", s.anchor);
  f("LAYER", s.layer);
  f("COLOR", s.color);
  f("SELECT", s.select);
});

struct ColumnDef {
  const char* title;
  int width;
};
// Type 0 shows the first four columns and type 1 all six. The order is also that of the cells in a
// stored row and of the fields OnOK fills, so the three must change together.
constexpr ColumnDef kColumns[] = {{"인원", 40}, {"A", 60}, {"B", 60},
                                  {"입구", 60}, {"W", 60}, {"D", 60}};

// "06,1450,1032,800" is capacity 06, A 1450, B 1032 and entrance 800. The leading zero matters:
// rows are ordered as text, where "6" would land after "24".
constexpr const char* kStandardRows[] = {
    "06,1450,1032,800",  "08,1450,1212,800",  "09,1450,1282,800",  "10,1450,1432,800",
    "11,1450,1532,800",  "13,1650,1532,900",  "15,1650,1682,900",  "17,1890,1700,1000",
    "17,2090,1547,1100", "20,1890,1897,1000", "20,2090,1700,1100", "24,2090,1947,1100",
    "24,2240,1797,1100"};
constexpr const char* kTrunkRows[] = {"08,1450,1212,800,800,750", "11,1450,1532,800,800,750",
                                      "13,1650,1532,900,800,750", "15,1650,1682,900,800,600",
                                      "17,1890,1700,1000,800,600"};

// Pictures by drawType + 2 anchor + 4 type.
constexpr int kPictures[] = {133, 135, 132, 134, 130, 136, 131, 137};

bool allDigits(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// A row's text cut at commas and blanks (runs of them one separator), as the list reads it.
std::vector<std::string> cellsOf(const std::string& text) {
  std::vector<std::string> pieces;
  std::string piece;
  // The added comma closes the last piece. Empty pieces are dropped, so "06, 1450,,800" gives the
  // three cells 06, 1450 and 800.
  for (char c : text + ",") {
    if (c == ',' || c == ' ' || c == '\t') {
      if (!piece.empty()) pieces.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  return pieces;
}

}  // namespace

std::string FindLahLayerByCode(const std::filesystem::path& lah, const char* code) {
  const auto rows = qv::readLahTable(lah);
  if (!rows) return {};
  const qv::LahRow* row = qv::findLahRow(*rows, code);
  return row ? row->layer : std::string();
}

bool DrawingHasLayer(const std::string& layer) {
  return !layer.empty() && rxHasLayer(layer);
}

// The sign is dropped so that a negative layer colour cannot be taken for the -1 of a missing
// layer: -3 answers 3.
int GetDrawingLayerColor(const std::string& layer) {
  if (!DrawingHasLayer(layer)) return -1;
  return std::abs(rxGetLayerColor(layer));
}

CElevatorDlg::CElevatorDlg(std::filesystem::path ini, const std::filesystem::path& lah)
    : Dialog(kIdd, "엘리베이터 그리기"), ini_(std::move(ini)) {
  // This is only the default: LoadSettings runs later and replaces it when the INI file has a
  // LAYER key.
  layer = FindLahLayerByCode(lah, "C15");
  addPicture(kPicture, 133).setSize(104, 143);
  addStatic(-1, "설정");
  addRadio(kSimple, "간단히 그리기", true);
  addRadio(kDetailed, "자세히 그리기");
  addRadio(kDirect, "직접 그리기", true);
  addRadio(kBlock, "블럭 삽입");
  addRadio(kStandard, "일반형", true);
  addRadio(kTrunk, "운구형");
  addRadio(kPlainFrame, "일반형 틀", true);
  addRadio(kFineFrame, "고급형 틀");
  addCombo(kLayer, host::ui::ComboStyle::DropDownList, true).setSize(72, 159);
  addButton(kColor, "").setSize(41, 21);
  addStatic(kColorName, "COLOR");
  host::ui::ReportList& list = addReport(kSizeList);
  list.setSize(287, 150);
  list.setEditLabels(true);
  addButton(kAdd, "추가", host::ui::ButtonStyle::Bitmap).setSize(29, 47);
  addButton(kDelete, "삭제", host::ui::ButtonStyle::Bitmap).setSize(29, 47);
  addButton(host::ui::IDOK, "확인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소");
  // Each pair is bound through its first button, and the member holds the position in the pair:
  // drawType is 0 for kSimple and 1 for kDetailed.
  bindRadio(kSimple, drawType);
  bindRadio(kDirect, drawMode);
  bindRadio(kStandard, type);
  bindRadio(kPlainFrame, anchor);
  onInit([this] { OnInitDialog(); });
  onOK([this] { return OnOK(); });
  // Relies on the eight option ids being consecutive; an id placed between them would get this
  // handler too.
  for (int id = kSimple; id <= kFineFrame; ++id)
    on(id, Notify::Clicked, [this] { OnOptionClicked(); });
  on(kAdd, Notify::Clicked, [this] { OnAddRow(); });
  on(kDelete, Notify::Clicked, [this] { OnDeleteRow(); });
  on(kColor, Notify::Clicked, [this] { OnColorButton(); });
  on(kLayer, Notify::SelChanged, [this] { OnSelchangeLayer(); });
  on(kSizeList, Notify::BeginLabelEdit, [this] { DropCellEdit(); });
  on(kSizeList, Notify::EndLabelEdit,
     [this](host::ui::Notification& n) { OnEndLabelEditSizeList(n); });
}

host::ui::ReportList& CElevatorDlg::List() const {
  return *get<host::ui::ReportList>(kSizeList);
}

void CElevatorDlg::OnInitDialog() {
  addButton_.AttachWithBitmap(kAdd, *this, 138, false);
  addButton_.SetToolTip("자료 추가");
  deleteButton_.AttachWithBitmap(kDelete, *this, 139, false);
  deleteButton_.SetToolTip("자료 삭제");
  colorButton_.Attach(kColor, *this, GetSwatchColor(color), qv::GetSysColor(qv::COLOR_WINDOWTEXT),
                      0, 2);
  sizeList_.SubclassItem(kSizeList, *this);
  sizeList_.SetFullRowSelect(true);
  LoadSettings();
  // The loaded options must reach the radio buttons before LoadSizeList, which reads the buttons
  // back and would otherwise overwrite them with the buttons' old state.
  updateData(false);
  // A stored or table layer may not exist in this drawing; layer "0" then takes its place before
  // the combo and the swatch use the name.
  if (!DrawingHasLayer(layer)) layer.assign(1, '0');
  LoadSizeList();
  FillLayerCombo();
  ShowColor();
  // The type has not changed here, so this only sets the picture and leaves the list just loaded
  // alone.
  OnOptionClicked();
}

void CElevatorDlg::LoadSettings() {
  select = 0;  // unlike the other keys, a missing SELECT gives row 0, not the row held
  kElevatorIni.load(*this, ini_);
  // The options are radio pairs: anything else read from a damaged file is the first.
  for (int* option : {&type, &drawType, &drawMode, &anchor})
    if (*option != 0 && *option != 1) *option = 0;
  if (color < 0 || color > 256) color = 256;
}

void CElevatorDlg::SaveSettings() {
  kElevatorIni.save(*this, ini_);
}

// Rebuilds columns as well as rows, because the column count differs by type. Any row not yet
// saved is lost, so OnOptionClicked saves first. A stored selection outside the list selects
// nothing, and the default rows come with none selected.
void CElevatorDlg::LoadSizeList() {
  updateData(true);
  host::ui::ReportList& list = List();
  list.deleteAllItems();
  while (list.columnCount() > 0)
    list.deleteColumn(0);
  for (int c = 0; c < Columns(); ++c) {
    list.insertColumn(c, kColumns[c].title, kColumns[c].width);
    list.setColumnFormat(c, kCentred);
  }
  // Every row the file holds, whatever its COUNT says.
  const IniList stored = ReadIniList(Section(), "DATA", ini_);
  if (!stored.note.empty()) print("\n" + stored.note);
  if (!stored.items.empty()) {
    for (const auto& [index, row] : stored.items)
      if (!row.empty()) AddSizeRow(row);
    if (select >= 0 && select < list.count()) list.selectRow(select);
  } else {
    FillDefaultSizes();
  }
}

std::string CElevatorDlg::RowText(int row) const {
  std::string text;
  for (int c = 0; c < Columns(); ++c) {
    if (c) text += ',';
    text += List().itemText(row, c);
  }
  return text;
}

// Section and cell count both come from `type`, so the rows on show must belong to it when this is
// called.
bool CElevatorDlg::SaveSizeList() {
  std::vector<std::string> rows;
  for (int i = 0; i < List().count(); ++i)
    rows.push_back(RowText(i));
  // Written under the folder's lock over what another session saved meanwhile: rows it added
  // or took out stay so; the numbers past the list go, so that no row comes back with a larger
  // count.
  IniSettingsFile file(ini_);
  file.writeList(Section(), "DATA", rows);
  if (file.save()) return true;
  reportWriteFailure(file.failure());
  return false;
}

// Repeats the list's own reading of the file without touching the control. Cells are compared
// rather than raw text, so spacing and cells beyond the shown columns make no difference. With
// sorted rows 06, 08, 08, 10, where both 08 rows are alike, `repeat` 1 passes index 1 and returns
// 2; `repeat` 5 also returns 2, the last match.
int CElevatorDlg::PlaceInFile(const std::string& row, int repeat) const {
  const auto cut = [this](std::vector<std::string> cells) {
    if (static_cast<int>(cells.size()) > Columns()) cells.resize(std::size_t(Columns()));
    return cells;
  };
  std::vector<std::vector<std::string>> rows;
  for (const auto& [index, text] : ReadIniList(Section(), "DATA", ini_).items)
    if (std::vector<std::string> cells = cut(cellsOf(text)); !cells.empty())
      rows.push_back(std::move(cells));
  // In the order the list puts them when read: by the capacity's text, equal ones as they come.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) {
    return std::strcmp(x[0].c_str(), y[0].c_str()) < 0;
  });
  const std::vector<std::string> wanted = cut(cellsOf(row));
  int found = -1;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    if (rows[std::size_t(i)] == wanted) {
      found = i;
      if (repeat-- == 0) break;
    }
  return found;
}

void CElevatorDlg::FillDefaultSizes() {
  if (type == 1)
    for (const char* row : kTrunkRows)
      AddSizeRow(row);
  else
    for (const char* row : kStandardRows)
      AddSizeRow(row);
}

// The new row goes before the first one that is strictly greater, so equal texts keep their order
// of arrival, as the stable sort in PlaceInFile expects. "11" put into 08, 10, 13 gets index 2.
int CElevatorDlg::insertSortedRow(const std::string& first) {
  host::ui::ReportList& list = List();
  int at = list.count();
  for (int r = 0; r < list.count(); ++r)
    if (std::strcmp(list.itemText(r, 0).c_str(), first.c_str()) > 0) {
      at = r;
      break;
    }
  return list.insertItem(at, first);
}

// Missing cells stay blank and extra ones are ignored; a text made only of separators adds no row.
void CElevatorDlg::AddSizeRow(const std::string& text) {
  const std::vector<std::string> pieces = cellsOf(text);
  if (pieces.empty()) return;
  const int row = insertSortedRow(pieces[0]);
  for (int c = 1; c < Columns() && c < static_cast<int>(pieces.size()); ++c)
    List().setItemText(row, c, pieces[static_cast<std::size_t>(c)]);
}

void CElevatorDlg::OnOptionClicked() {
  EndCellEdit();
  const int oldType = type;
  updateData(true);
  // For example, drawType 1, anchor 0 and type 1 give 1 + 0 + 4 = 5, which picks picture 136.
  const int index = drawType + 2 * anchor + 4 * type;
  if (index >= 0 && index < 8)
    get<host::ui::Picture>(kPicture)->setBitmap(kPictures[static_cast<std::size_t>(index)]);
  if (type == oldType) return;
  const int newType = type;
  // The list still shows the old type's rows, so `type` is put back while they are saved;
  // otherwise they would go into the new type's section with its column count. This write happens
  // at once, so a later Cancel does not undo it.
  type = oldType;
  SaveSizeList();
  type = newType;
  select = 0;
  LoadSizeList();
}

void CElevatorDlg::OnAddRow() {
  EndCellEdit();
  // "0" sorts before "06" and the other default capacities, so a new row starts near the top until
  // its capacity is entered.
  const int row = insertSortedRow("0");
  for (int c = 1; c < Columns(); ++c)
    List().setItemText(row, c, "0");
  List().selectRow(row);
  sizeList_.EditCell(row, 0);
}

void CElevatorDlg::OnDeleteRow() {
  EndCellEdit();
  host::ui::ReportList& list = List();
  const int row = list.selectedRow();
  if (row < 0 || row >= list.count()) return;
  list.deleteItem(row);
  // The row above the deleted one is selected, or the new first row when row 0 went, so repeated
  // deletes always have a target while rows remain.
  if (list.count() > 0) list.selectRow(row > 0 ? row - 1 : 0);
}

// The cells are copied before the row is deleted, and the row is gone before its place is sought,
// so it is never compared with itself. In 08, 10, 13, changing 08 to 11 leaves 10, 13 and
// reinserts it at index 1.
int CElevatorDlg::moveRowIntoOrder(int row) {
  host::ui::ReportList& list = List();
  std::vector<std::string> cells;
  for (int c = 0; c < Columns(); ++c)
    cells.push_back(list.itemText(row, c));
  const bool selected = list.selectedRow() == row;
  list.deleteItem(row);
  const int at = insertSortedRow(cells[0]);
  for (int c = 1; c < Columns(); ++c)
    list.setItemText(at, c, cells[static_cast<std::size_t>(c)]);
  if (selected) list.selectRow(at);
  return at;
}

void CElevatorDlg::OnEndLabelEditSizeList(host::ui::Notification& n) {
  // Only Enter or a lost focus keep an edit, and only digits are taken.
  if (n.endState == 2 || n.noText || !allDigits(n.text)) {
    n.refuse = true;
    return;
  }
  const int column = n.subItem < 0 ? 0 : n.subItem;
  // An edit in another column leaves the row where it is, so the list's own write may follow; only
  // a new first cell needs the move below.
  if (!List().setItemText(n.item, column, n.text) || column != 0) return;
  // A new capacity puts the row where the list's order puts it, so that the place OK stores is
  // the row's place when the list is read again. The text is set here: the row may have moved,
  // and the list's own write would land on the row now in its old place.
  moveRowIntoOrder(n.item);
  n.refuse = true;
}

void CElevatorDlg::FillLayerCombo() {
  auto* combo = get<host::ui::ComboBox>(kLayer);
  combo->resetContent();
  CollectLayerNames();
  for (const std::string& name : qv::layerNameTable())
    combo->addString(name);
  if (combo->count() == 0) return;
  if (layer.empty())
    combo->setCurSel(0);
  else
    combo->selectString(-1, layer);
}

void CElevatorDlg::OnSelchangeLayer() {
  const auto* combo = get<host::ui::ComboBox>(kLayer);
  if (combo->curSel() < 0) return;
  layer = combo->itemText(combo->curSel());
  // A colour chosen for the previous layer is not carried over; 256 makes the swatch follow the
  // new layer.
  color = 256;
  ShowColor();
}

void CElevatorDlg::OnColorButton() {
  int picked = color;
  if (!host::ui::colorDialog(color, true, picked)) return;
  color = picked;
  ShowColor();
}

// Indexes 0 and 256 have no colour of their own here, so the swatch shows the layer's, or colour 7
// when the layer is missing or has no positive colour.
std::uint32_t CElevatorDlg::GetSwatchColor(int index) const {
  if (index != 0 && index != 256) return AciToColorref(index);
  const int own = GetDrawingLayerColor(layer);
  return AciToColorref(own > 0 ? own : 7);
}

void CElevatorDlg::ShowColor() {
  colorButton_.SetColor(GetSwatchColor(color), color);
  setItemText(kColorName, qv::koreanColorName(color));
}

void CElevatorDlg::EndCellEdit() {
  if (sizeList_.Editor()) sizeList_.SetFocus();
}

void CElevatorDlg::DropCellEdit() {
  if (CReportCellEdit* editor = sizeList_.Editor()) editor->OnChar(qv::kEscapeKey);
}

bool CElevatorDlg::OnOK() {
  // A cell still being edited must write its text into the row before the row is read.
  EndCellEdit();
  updateData(true);
  const host::ui::ReportList& list = List();
  const int row = list.selectedRow();
  if (row < 0 || row >= list.count()) {
    host::ui::messageBox("작업할 엘리베이터 정보를 선택하십시요.", "엘리베이터 그리기",
                         host::ui::MB_ICONERROR);
    return false;
  }
  select = row;
  int* const fields[] = {&persons, &a, &b, &entrance, &w, &d};
  // With type 0 the last two fields are set to 0, so `w` and `d` never keep values from an earlier
  // choice.
  for (int c = 0; c < 6; ++c)
    *fields[c] = c < Columns() ? std::atoi(list.itemText(row, c).c_str()) : 0;
  // The rows another session saved meanwhile are merged into the file's list, which may put
  // the chosen row elsewhere: SELECT is its place in the list as written.
  const std::string chosen = RowText(row);
  // Counts the equal rows above the chosen one, so that PlaceInFile can tell duplicates apart.
  int repeat = 0;
  for (int r = 0; r < row; ++r)
    repeat += cellsOf(RowText(r)) == cellsOf(chosen) ? 1 : 0;
  SaveSettings();
  // SELECT is written again only when the merge moved the row. If the list cannot be written, the
  // first SELECT stands and the dialog still closes with the chosen values.
  if (SaveSizeList()) {
    const int place = PlaceInFile(chosen, repeat);
    if (place != select) {
      select = place;
      SaveSettings();
    }
  }
  return true;
}

}  // namespace qv::detail
