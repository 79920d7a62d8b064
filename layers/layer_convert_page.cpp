/*
 * Lets the user assign drawing layers as sources to the rows of a layer list, and asks for the
 * conversion. rows_ is the working copy: ReadRows loads it for listName_, the buttons change its
 * layerFrom texts, and SaveSources writes them to the settings file. The second list shows the
 * layers that no row uses yet, so it is refilled after each change to rows_. Leaving the page,
 * changing the list, OK and the run button all save first, because the next activation reads
 * everything again.
 */
#include "layers/layer_convert_page.h"

#include <algorithm>
#include <iterator>

#include "host/db/layer_table_record.h"
#include "host/os/ini_file.h"
#include "host/os/text_columns.h"
#include "host/ui/host_dialogs.h"
#include "layers/layer_control_sheet.h"
#include "layers/layer_conversion.h"
#include "layers/layer_drawing.h"
#include "layers/layer_list_combo.h"
#include "layers/layer_row_list.h"
#include "runtime/write_failure.h"

namespace qv::layerconv {

namespace {

// The low byte is red, so the leading E0 is the blue part, 224.
constexpr std::uint32_t kLightYellow = 0xE0FFFF;  // RGB(255, 255, 224)

void convertError(const std::string& text) {
  host::ui::messageBox(text, "도면층 변환", host::ui::MB_ICONERROR);
}

bool sameName(const std::string& a, const std::string& b) {
  return host::os::compareCp949NoCase(a, b) == 0;
}

// By column id.
constexpr RowColumn kConvertColumns[] = {{"", 0, 384, RowField::kNone},
                                         {"코드", 40, 32, RowField::kCode},
                                         {"설명", 210, 36, RowField::kDescription},
                                         {"LayerTo", 70, 36, RowField::kLayer},
                                         {"LayerFrom", 80, 4, RowField::kLayerFrom},
                                         {"색", 30, 0, RowField::kColor},
                                         {"선종류", 110, 0, RowField::kLinetype}};

}  // namespace

CLayerConvertDlg::CLayerConvertDlg() : Dialog(kIdd, "도면층 변환") {
  addStatic(-1, "도면층 목록");
  addCombo(kListCombo, host::ui::ComboStyle::DropDownList, true);
  addReport(kRowList).setSize(460, 220);
  addReport(kDrawingLayers).setSize(120, 220);
  addButton(kAssign, "변환할 도면층에 등록", host::ui::ButtonStyle::Bitmap).setSize(24, 24);
  addButton(kUnassign, "변환할 도면층에서 제거", host::ui::ButtonStyle::Bitmap).setSize(24, 24);
  addButton(kClearAll, "변환할 도면층 정보 모두 삭제", host::ui::ButtonStyle::Bitmap)
      .setSize(24, 24);
  addButton(kRun, "도면층 변환 수행");
  on(kListCombo, host::ui::Notify::SelChanged, [this] { OnListChange(); });
  on(kAssign, host::ui::Notify::Clicked, [this] { OnAssign(); });
  on(kUnassign, host::ui::Notify::Clicked, [this] { OnUnassign(); });
  on(kClearAll, host::ui::Notify::Clicked, [this] { OnClearAll(); });
  on(kRun, host::ui::Notify::Clicked, [this] { OnRun(); });
  onOK([this] {
    SaveSources();
    return true;
  });
}

void CLayerConvertDlg::initDialog() {
  Dialog::initDialog();
  const struct {
    int id, bitmap;
    const char* tip;
  } pictures[] = {{kAssign, 140, "변환할 도면층에 등록"},
                  {kUnassign, 141, "변환할 도면층에서 제거"},
                  {kClearAll, 144, "변환할 도면층 정보 모두 삭제"}};
  for (int i = 0; i < 3; ++i) {
    pictures_[i].AttachWithBitmap(pictures[i].id, *this, pictures[i].bitmap, false);
    pictures_[i].SetToolTip(pictures[i].tip);
  }
  setUpRowList(rowList_, kRowList, *this, kConvertColumns);
  // The cells take their text from rows_ on request, with the item value used as the row index.
  // rows_ and the list must therefore have the same length, which is why ReadRows ends with
  // RefillRows.
  rowList_.SetTextCallback([this](int, int column, std::intptr_t item) {
    return CellText(static_cast<int>(item), column);
  });
  // The page keeps no edited text: the cells always show the rows.
  rowList_.SetCellQueryCallback([](qv::GfxCellQuery&) { return 0; });

  drawingLayers_.SubclassItem(kDrawingLayers, *this);
  drawingLayers_.Window()->insertColumn(0, "도면층", 100);
  drawingLayers_.SetBkColor(kLightYellow);
  drawingLayers_.SetTextBkColor(kLightYellow);
  on(kDrawingLayers, host::ui::Notify::SelChanged, [this](host::ui::Notification& n) {
    host::ui::ReportList* list = drawingLayers_.Window();
    // Notifications for no row, or for an index past the end, are ignored before the state is
    // read.
    if (n.item < 0 || n.item >= list->count()) return;
    const bool selected = list->itemState(n.item, qv::LVIS_SELECTED) != 0;
    // Inverts the selected state of the notified row and, through the mask, leaves its other state
    // bits alone.
    list->setItemState(n.item, selected ? 0u : unsigned(qv::LVIS_SELECTED), qv::LVIS_SELECTED);
  });
}

std::string CLayerConvertDlg::CellText(int row, int column) const {
  return rowCellText(kConvertColumns, rows_, row, column);
}

void CLayerConvertDlg::OnSetActive() {
  fillListCombo(*get<host::ui::ComboBox>(kListCombo), listName_);
  // The rows must be read before the drawing's layers are listed, because Taken decides from rows_
  // which layers to leave out.
  ReadRows();
  FillDrawingLayers();
}

bool CLayerConvertDlg::OnKillActive() {
  SaveSources();
  return true;
}

void CLayerConvertDlg::ReadRows() {
  rows_ = ReadLayerList(listName_, true);
  const std::filesystem::path ini = layerInfoFile();
  if (!ini.empty())
    for (LayerListRow& row : rows_) {
      // The list name is the section and the row's code the key. A stored "A,B" replaces the
      // sources that came with the list; a missing or empty entry leaves them as read.
      std::string sources = host::os::getProfileString(listName_, row.code, "", ini);
      if (!sources.empty()) row.layerFrom = std::move(sources);
    }
  RefillRows();
}

void CLayerConvertDlg::RefillRows() {
  refillRowList(rowList_, rows_.size());
}

void CLayerConvertDlg::SaveSources() const {
  const std::filesystem::path ini = layerInfoFile();
  // Without a known module folder there is no file to write, and the sources last only as long as
  // rows_ does.
  if (ini.empty()) return;
  // Only what changed is written, so that a read-only install opened and closed stays quiet;
  // the first row the file does not take is said with the file and why, the others would fail
  // the same way.
  for (const LayerListRow& row : rows_) {
    // A missing key reads as empty, so a row without sources and without an entry counts as
    // unchanged.
    if (host::os::getProfileString(listName_, row.code, "", ini) == row.layerFrom) continue;
    if (!qv::WriteResult::of(ini,
                             host::os::writeProfileString(listName_, row.code, row.layerFrom, ini))
             .report())
      return;
  }
}

// A layer is taken if it is the target of a row or one of its sources, ignoring case. Targets
// count too, so a layer is not offered as a source once it is the goal of a conversion.
bool CLayerConvertDlg::Taken(const std::string& name) const {
  for (const LayerListRow& row : rows_) {
    if (sameName(row.layer, name)) return true;
    for (const std::string& source : splitLayerNames(row.layerFrom))
      if (sameName(source, name)) return true;
  }
  return false;
}

void CLayerConvertDlg::FillDrawingLayers() {
  host::ui::ReportList* list = drawingLayers_.Window();
  if (!list) return;
  list->deleteAllItems();
  if (!layers::drawing()) {
    convertError("도면층 정보를 열지 못했습니다.");
    return;
  }
  std::vector<std::string> names;
  for (host::db::ObjectId id : layers::layerIds()) {
    const std::string& name = layers::peekLayer(id)->name();
    // Layer "0" and DEFPOINTS are never offered as sources, whatever the rows say.
    if (sameName(name, "0") || sameName(name, "DEFPOINTS") || Taken(name)) continue;
    names.push_back(name);
  }
  // The control sorts its rows in descending order.
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    // A positive result puts the greater name first, so A, b, C becomes C, b, A. Each name is then
    // appended at the end, which keeps that order.
    return host::os::compareCp949NoCase(a, b) > 0;
  });
  for (const std::string& name : names)
    list->insertItem(list->count(), name);
}

std::vector<std::string> CLayerConvertDlg::DrawingLayerNames() const {
  std::vector<std::string> names;
  const host::ui::ReportList* list = drawingLayers_.Window();
  for (int r = 0; list && r < list->count(); ++r)
    names.push_back(list->itemText(r, 0));
  return names;
}

int CLayerConvertDlg::SelectedRow() const {
  // Gives a negative value when no usable row is selected; the callers test for it before indexing
  // rows_.
  return selectedRowIndex(rowList_, rows_.size());
}

void CLayerConvertDlg::OnListChange() {
  const std::string chosen = get<host::ui::ComboBox>(kListCombo)->text();
  // Choosing the list already shown changes nothing, so the save and the reload are skipped.
  if (chosen.empty() || sameListName(chosen, listName_)) return;
  // Must come before listName_ changes: SaveSources writes under that name, and the old rows would
  // otherwise land in the new list's section.
  SaveSources();
  listName_ = chosen;
  ReadRows();
  FillDrawingLayers();
}

void CLayerConvertDlg::OnAssign() {
  const int row = SelectedRow();
  if (row < 0) return convertError("대상을 선택하십시요.");
  // A reference into rows_, so the additions below change the row itself.
  std::string& sources = rows_[static_cast<std::size_t>(row)].layerFrom;
  host::ui::ReportList* list = drawingLayers_.Window();
  for (int r = 0; r < list->count(); ++r) {
    if (!list->itemState(r, qv::LVIS_SELECTED)) continue;
    // The comma is the separator splitLayerNames cuts at: a row holding "A" with B and C selected
    // becomes "A,B,C".
    if (!sources.empty()) sources += ",";
    sources += list->itemText(r, 0);
  }
  // The layers just assigned now count as taken and drop out of the list.
  FillDrawingLayers();
}

void CLayerConvertDlg::OnUnassign() {
  const int row = SelectedRow();
  if (row < 0) return convertError("대상을 선택하십시요.");
  std::string& sources = rows_[static_cast<std::size_t>(row)].layerFrom;
  if (sources.empty()) return;
  // Removes all sources of the row at once, not a single name. The refill then offers those layers
  // again, unless another row still uses them.
  sources.clear();
  FillDrawingLayers();
}

void CLayerConvertDlg::OnClearAll() {
  if (host::ui::messageBox("변환 정보를 다 소각하시겠습니까?", "도면층 변환",
                           host::ui::MB_YESNO | host::ui::MB_ICONQUESTION) != host::ui::IDYES)
    return;
  // Only the rows in memory are cleared here; the settings file follows at the next SaveSources.
  for (LayerListRow& row : rows_)
    row.layerFrom.clear();
  FillDrawingLayers();
}

void CLayerConvertDlg::OnRun() {
  const bool any = std::any_of(rows_.begin(), rows_.end(),
                               [](const LayerListRow& row) { return !row.layerFrom.empty(); });
  // With no source in any row the sheet stays open and run_ is left unset.
  if (!any) return convertError("변환할 도면층 정보가 없습니다.");
  SaveSources();
  // Set before the sheet is ended, because LayerConv asks for the run as soon as doModal returns.
  run_ = true;
  if (endSheet_) endSheet_();
}

}  // namespace qv::layerconv
