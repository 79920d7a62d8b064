/*
 * Runs the area list beside the drawing. A row stores no text: it carries the index of a record in
 * g_AreaList, and the callbacks set in initDialog look up text and colour there, so an edit
 * changes the record and the cell follows. Measuring and table drawing are posted as commands
 * instead of being called. Opening notes the current layer, text style and OSMODE before the
 * settings are loaded, and closing puts them back. Hiding keeps window and records, while closing
 * empties the records and destroys the window.
 */
#include "area/area_list_dialog.h"
#include "host/base/ascii_case.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "area/area_config.h"
#include "area/area_records.h"
#include "area/expr_evaluator.h"
#include "host/db/database.h"
#include "host/db/text.h"
#include "host/editor/document.h"
#include "host/editor/document_lock.h"
#include "host/editor/resource_store.h"
#include "host/editor/session.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/window_keeper.h"
#include "runtime/host_calls.h"
#include "runtime/module_frame.h"
#include "runtime/pyeong.h"
#include "runtime/registry_settings.h"
#include "runtime/window_position.h"

namespace qv::area {

// Stays set while the window is merely hidden; null means there is nothing to refill, hide or
// close.
CAreaListDlg* g_pAreaListDlg = nullptr;

namespace {

constexpr const char* kBaseKey = "Software\\Velnox\\QuarVENT\\ARX\\QvArvex";
constexpr const char* kPlacementSection = "Settings";
constexpr std::uint32_t kRed = 0x0000FF;   // COLORREF of RGB(255, 0, 0)
constexpr std::uint32_t kBlue = 0xFF0000;  // RGB(0, 0, 255)

// What the window's opening found current, made current again when it closes.
struct KeptEnvironment {
  std::string layer, textStyle;
  int osmode = 0;
};
KeptEnvironment kept;

// The window's one owner; g_pAreaListDlg names its open window.
host::ui::WindowKeeper<CAreaListDlg> windows;

std::string printed(double value, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits < 0 ? 0 : digits, value);
  return buf;
}

// The open drawing whose database holds `id`; null when it was closed.
host::editor::Document* documentOf(host::db::ObjectId id) {
  if (!host::editor::Session::exists() || id.isNull()) return nullptr;
  host::db::Database* db = id.database();
  for (host::editor::Document* doc : host::editor::Session::current().documents())
    if (db && &doc->database() == db) return doc;
  return nullptr;
}

// Writes to an entity in its own drawing, under that drawing's lock; false when it does not open.
template <class T, class F>
bool writeEntity(host::db::ObjectId id, F&& change) {
  host::editor::Document* doc = documentOf(id);
  if (!doc) return false;
  host::editor::lockDocument(*doc);
  T* e = nullptr;
  const bool opened =
      doc->database().open(e, id, host::db::OpenMode::kForWrite) == host::ErrorStatus::eOk;
  if (opened) {
    change(*e);
    e->close();
  }
  host::editor::unlockDocument(*doc);
  return opened;
}

// Empty names are skipped, but OSMODE has no such mark and is written each time, so `kept` must
// have been filled by CreateAreaListDialog before this runs.
void restoreKeptEnvironment() {
  if (!kept.layer.empty()) qv::setSysString("CLAYER", kept.layer);
  if (!kept.textStyle.empty()) qv::setSysString("TEXTSTYLE", kept.textStyle);
  qv::setSysInt("OSMODE", kept.osmode);
}

void focusCommandLine() {
  if (host::editor::Session::exists()) host::editor::Session::current().focusCommandLine();
}

void postToCommandLine(const char* text) {
  if (host::editor::Session::exists()) host::editor::Session::current().postCommand(text);
}

}  // namespace

CAreaListDlg::CAreaListDlg() : Dialog(kDialogId, "면적계산") {
  addButton(kPointing, "면적지정하기");
  addButton(kSettings, "환경설정");
  addButton(kTable, "면적표그리기");
  addButton(kEraseAll, "").setSize(24, 24);
  addButton(kExit, "Exit", host::ui::ButtonStyle::Default).setVisible(false);
  addReport(kList).setSize(420, 200);
  on(kPointing, host::ui::Notify::Clicked, [this] { queueCommand("QvPointingArea "); });
  on(kTable, host::ui::Notify::Clicked, [this] { queueCommand("QvDrawAreaBox "); });
  on(kSettings, host::ui::Notify::Clicked, [] {
    host::editor::ResourceModuleScope scope(qv::moduleName());
    areaConfig.get().DoModal();
  });
  on(kEraseAll, host::ui::Notify::Clicked, [this] { OnEraseAll(); });
  on(kList, host::ui::Notify::EndLabelEdit, [this](host::ui::Notification& n) {
    // The notification gives a row and an on-screen column, while OnEndEdit wants a record index
    // and a column id, so both are translated here.
    if (n.item < 0 || n.item >= list_.Window()->count()) return;
    OnEndEdit(static_cast<int>(list_.Window()->itemData(n.item)), list_.GetColumnSubItem(n.subItem),
              n.text);
  });
  // Enter hides the window; the close box closes it.
  onOK([] {
    HideAreaListDialog();
    return false;
  });
  onCancel([] {
    CloseAreaListDialog();
    return false;
  });
  // Escape anywhere but on the exit button moves on as Tab does: the window stays.
  onKey([this](int focusId, const host::ui::KeyEvent& key) {
    if (key.key != host::ui::VK_ESCAPE || focusId == kExit) return false;
    if (focusId == kList && list_.Editor()) return false;  // the cell editor's own Escape
    host::ui::KeyEvent tab;
    tab.key = host::ui::VK_TAB;
    pressKey(tab);
    return true;
  });
  // The host asks this of a modeless window when it wants the focus back; answering 1 keeps the
  // keyboard here, so typing in a cell does not jump to the drawing.
  onMessage(host::ui::WM_ACAD_KEEPFOCUS, [](std::uintptr_t, std::intptr_t) { return 1; });
}

CAreaListDlg::~CAreaListDlg() = default;

// The default columns are set before the stored layout is loaded, and the text callback is in
// place before RefillRows adds rows that have no text of their own.
void CAreaListDlg::initDialog() {
  Dialog::initDialog();
  eraseButton_.AttachWithBitmap(kEraseAll, *this, 134, false);
  eraseButton_.SetToolTip("모든 면적 산출식 삭제");
  list_.SubclassItem(kList, *this);
  CListColumnSet& set = list_.CreateColumnSet();
  set.AddColumn(kColHidden, "", nullptr, 0, 0, 384);
  set.AddColumn(kColName, "실명", nullptr, 0, 80, qv::kColumnEdit);
  set.AddColumn(kColNumber, "번호", nullptr, 0, 40, qv::kColumnEdit | qv::kColumnNumeric);
  set.AddColumn(kColFormula, "계산식", nullptr, 0, 150, qv::kColumnEdit);
  set.AddColumn(kColArea, "면적(m2)", nullptr, 1, 80, 0);
  set.AddColumn(kColPyeong, "면적(평)", nullptr, 1, 80, 0);
  const int order[] = {kColHidden, kColName, kColNumber, kColFormula, kColArea, kColPyeong};
  set.SetDefaultColumns(6, order);
  set.LoadFromRegistry(host::os::Hive::kCurrentUser, kBaseKey);
  list_.SubclassHeader();
  list_.ModifyListStyle(0, 15);
  list_.ApplyColumnSet();
  list_.SetRowHeight(18, false);
  list_.SetTextCallback([this](int, int column, std::intptr_t record) {
    return CellText(static_cast<int>(record), column);
  });
  list_.SetCellQueryCallback([this](qv::GfxCellQuery& q) { return CellQuery(q); });
  RefillRows();
  qv::restoreWindowPos(*this, areaRegistry(), kPlacementSection);
}

// Needed whenever records are added or removed, because item data are plain indices into
// g_AreaList. Does nothing until the list control has a window.
void CAreaListDlg::RefillRows() {
  host::ui::ReportList* rows = list_.Window();
  if (!rows) return;
  rows->deleteAllItems();
  for (int i = 0, n = g_AreaList.GetCount(); i < n; ++i)
    list_.InsertItemWithData(i, i);
}

// A number above 0 marks a measured piece. Pieces print with DigitArea and sums with DigitSumArea:
// with the default settings an area of 12.5 shows as 12.500000 in a piece row and 12.50 in a sum
// row.
std::string CAreaListDlg::CellText(int record, int column) const {
  const CAreaItem* item = g_AreaList.GetAt(record);
  if (!item) return {};
  const CAreaConfigDlg& c = areaConfig.get();
  const bool piece = item->m_nNumber > 0;
  switch (column) {
    case kColName:
      return item->m_strName;
    case kColNumber:
      return item->m_nNumber == kSubtotalNumber ? "소계"
             : item->m_nNumber == kTotalNumber  ? "합계"
                                                : std::to_string(item->m_nNumber);
    case kColFormula:
      return item->m_strFormula;
    case kColArea:
      return printed(item->m_dArea, piece ? c.DigitArea : c.DigitSumArea);
    case kColPyeong:
      if (piece) return {};
      return printed(roundArea(item->m_dArea * qv::kAreaListPyeongPerSquareMetre, c.DigitSumArea,
                               c.RoundUpSumArea),
                     c.DigitSumArea);
    default:
      return {};
  }
}

int CAreaListDlg::CellQuery(qv::GfxCellQuery& q) const {
  if (q.purpose != qv::GfxCellQuery::kLook) return 0;
  const CAreaItem* item = g_AreaList.GetAt(static_cast<int>(q.itemData));
  if (!item || (q.column != kColNumber && q.column != kColArea && q.column != kColPyeong)) return 0;
  if (item->m_nNumber == kSubtotalNumber) {
    q.textColor = kRed;
    q.flags |= qv::GfxCellQuery::kTextColor;
  } else if (item->m_nNumber == kTotalNumber) {
    q.textColor = kBlue;
    q.flags |= qv::GfxCellQuery::kTextColor;
  }
  return 0;
}

// An edit whose record no longer exists is ignored, which covers one that ends after the records
// were cleared.
void CAreaListDlg::OnEndEdit(int record, int column, const std::string& text) {
  CAreaItem* item = g_AreaList.GetAt(record);
  if (!item) return;
  switch (column) {
    case kColName:
      item->m_strName = text;
      break;
    case kColNumber: {
      // atoi gives 0 for text that does not start with a number, so such input fails the n < 1
      // test below and changes nothing.
      const int n = std::atoi(text.c_str());
      // Sums carry no number text; a number below 1 would make a piece a sum.
      if (n == item->m_nNumber || item->m_nNumber < 1 || n < 1) break;
      // The drawing is written first: the record takes the new number only if the text entity
      // could be opened, so list and drawing do not drift apart when that fails.
      if (writeEntity<host::db::Text>(item->m_idText,
                                      [&](host::db::Text& t) { t.setTextString(text); }))
        item->m_nNumber = n;
      break;
    }
    case kColFormula: {
      if (host::sameIgnoringAsciiCase(text, item->m_strFormula)) break;
      CExprEvaluator evaluator;
      const double value = evaluator.Evaluate(text);
      // A formula in error keeps the row as it was.
      if (evaluator.Failed()) break;
      item->m_strFormula = text;
      // An unchanged value keeps the new formula text and leaves the sums alone. Otherwise the
      // value is rounded as a piece: at 6 decimals 6.6666666 becomes 6.666667 with RoundUpArea on
      // and 6.666666 when it cuts off.
      if (value == item->m_dArea) break;
      const CAreaConfigDlg& c = areaConfig.get();
      item->m_dArea = roundArea(value, c.DigitArea, c.RoundUpArea);
      recomputeSums();
      break;
    }
    default:
      break;
  }
}

// Walks the list with its own GoFirst/GoNext cursor, so it must not be called from inside another
// such walk.
void CAreaListDlg::recomputeSums() {
  const CAreaConfigDlg& c = areaConfig.get();
  double running = 0, grand = 0;
  for (CAreaItem* item = g_AreaList.GoFirst(); item; item = g_AreaList.GoNext()) {
    if (item->m_nNumber > 0) {
      running += item->m_dArea;
    } else if (item->m_nNumber == kSubtotalNumber) {
      item->m_dArea = roundArea(running, c.DigitSumArea, c.RoundUpSumArea);
      grand += item->m_dArea;
      running = 0;
    }
  }
  // The total adds the rounded subtotals, not the pieces, so it agrees with the printed rows: two
  // groups of 1.004 at 2 decimals give 1.00 + 1.00 = 2.00, where the raw sum would print 2.01.
  // Pieces after the last subtotal do not enter it.
  CAreaItem* last = g_AreaList.GoLast();
  if (last && last->m_nNumber == kTotalNumber) last->m_dArea = grand;
}

// The question appears only when there are rows; drawn entities without rows are erased unasked.
// Any answer but yes leaves rows and drawing as they were.
void CAreaListDlg::OnEraseAll() {
  const int count = g_AreaList.GetCount();
  if (count > 0) {
    char question[128];
    std::snprintf(question, sizeof question, "%d 개의 목록이 있습니다. 모두 지우시겠습니까 ?",
                  count);
    if (host::ui::messageBox(question, "", host::ui::MB_YESNO | host::ui::MB_ICONQUESTION) !=
        host::ui::IDYES)
      return;
  }
  g_AreaList.RemoveAll();
  if (list_.Window()) list_.Window()->deleteAllItems();
  if (g_AreaEntityIds.empty()) return;
  postToCommandLine("^\b");
  // Each id is erased in its own drawing, under that drawing's lock.
  for (host::db::ObjectId id : g_AreaEntityIds)
    writeEntity<host::db::Entity>(id, [](host::db::Entity& e) { (void)e.erase(); });
  // The ids are forgotten even where an entity could not be opened, so those are not tried again.
  g_AreaEntityIds.clear();
}

void CAreaListDlg::StorePlacement() {
  if (list_.Editor()) list_.EditorLosesFocus();
  if (CListColumnSet* set = list_.ColumnSet(); set && list_.Window()) {
    set->ReadFromList(*list_.Window());
    set->SaveToRegistry(host::os::Hive::kCurrentUser, kBaseKey);
  }
  qv::saveWindowPos(*this, areaRegistry(), kPlacementSection);
}

void CAreaListDlg::ShowAgain() {
  showWindow(true);
  qv::restoreWindowPos(*this, areaRegistry(), kPlacementSection);
}

// The text ends in a space, which the command line takes as Enter. The command is posted, so the
// button handler does not wait for it.
void CAreaListDlg::queueCommand(const char* text) {
  focusCommandLine();
  postToCommandLine(text);
}

// The environment has to be read before LoadAreaConfig, which makes the area layers current in
// turn; restoring straight afterwards gives the user their own layer while the window is open.
bool CreateAreaListDialog() {
  host::editor::ResourceModuleScope scope(qv::moduleName());
  focusCommandLine();
  kept.layer = qv::sysString("CLAYER");
  kept.textStyle = qv::sysString("TEXTSTYLE");
  kept.osmode = qv::sysInt("OSMODE");
  LoadAreaConfig();
  restoreKeptEnvironment();
  // Its first show may close it again: the close forgets it.
  g_pAreaListDlg = &windows.make();
  if (!windows.create()) {
    g_pAreaListDlg = nullptr;
    qv::print("\n>> 다이얼로그를 생성할 수 없습니다.");
    return false;
  }
  return true;
}

// Records are cleared even without a window. The pointer is nulled before the window is destroyed,
// so a close or refill arriving meanwhile finds nothing to do; the placement is stored while the
// window still exists.
bool CloseAreaListDialog() {
  clearAreaRecords();
  if (!g_pAreaListDlg) return true;
  postToCommandLine("\x1b");
  g_pAreaListDlg = nullptr;
  if (CAreaListDlg* window = windows.get()) window->StorePlacement();
  windows.close();
  restoreKeptEnvironment();
  return true;
}

void HideAreaListDialog() {
  if (!g_pAreaListDlg) return;
  g_pAreaListDlg->StorePlacement();
  g_pAreaListDlg->showWindow(false);
}

void refillAreaRows() {
  if (g_pAreaListDlg) g_pAreaListDlg->RefillRows();
}

// Unlike CloseAreaListDialog, this posts nothing to the command line and leaves layer, text style
// and OSMODE alone.
void dropAreaListWindow() {
  g_pAreaListDlg = nullptr;
  if (CAreaListDlg* window = windows.get()) window->StorePlacement();
  windows.clear();
  clearAreaRecords();
}

}  // namespace qv::area
