/*
 * Lists the drawing's layers in a report list and changes them through cell clicks, a right-click
 * menu and a row of bitmap buttons. The layers are held as copies in `items_`, and each list row
 * carries an index into that vector as its item data, so the rows are refilled whenever items are
 * added, removed or reloaded. Edits go to the drawing through `writeLayer`, and the copies follow
 * when the row methods are called with the changed layer's id. Since such a call can come in the
 * middle of a write, handlers keep the layer's id and look the item up again. Picks in the drawing
 * and regenerations are posted as commands.
 */
#include "layers/layer_manager_dialog.h"

#include <algorithm>
#include <cstdio>

#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/layer_rules.h"
#include "host/db/layer_table_record.h"
#include "host/db/tables.h"
#include "host/editor/document_lock.h"
#include "host/editor/session.h"
#include "host/ui/host_dialogs.h"
#include "layers/layer_drawing.h"
#include "runtime/icon_popup_menu.h"
#include "runtime/registry_settings.h"
#include "runtime/window_position.h"
#include "rxDatabase.h"

namespace qv::layers {

using host::ErrorStatus;
using host::db::LayerTableRecord;
using host::db::ObjectId;

namespace {

// Both the restore in `initDialog` and the save in `StorePlacement` use this section; if they
// differed, the saved position would not be found again.
constexpr const char* kPlacementSection = "Settings";

// Built at the first call and kept for the rest of the run, so the base key is set once and
// reading and saving share one store.
CRegistrySettings& managerRegistry() {
  static CRegistrySettings store = [] {
    CRegistrySettings s;
    s.SetBaseKey(host::os::Hive::kCurrentUser, CLayerManagerDlg::kRegistryKey);
    return s;
  }();
  return store;
}

// Puts `name` in place of the first "%s" by plain text search, so a '%' inside a layer name is
// harmless: "[%s] layer OFF" with "A%d" gives "[A%d] layer OFF". A format without "%s", such as
// "ALL layer ON", comes back unchanged.
std::string withName(const char* format, const std::string& name) {
  std::string text = format;
  if (std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
  return text;
}

void errorBox(const std::string& text) {
  host::ui::messageBox(text, "Layer Manager", host::ui::MB_ICONERROR);
}

// Names that differ only in ASCII letter case count as equal here. `LoadLayers` sorts by this
// order and `AddLayerRow` searches by it, so both have to keep using the same comparison.
bool nameLess(const std::string& a, const std::string& b) {
  return host::upperAscii(a) < host::upperAscii(b);
}

}  // namespace

// Only creates the controls and ties the handlers; the list's columns, callbacks and rows are set
// up in `initDialog`.
CLayerManagerDlg::CLayerManagerDlg() : Dialog(kIdd, "Layer Manager") {
  addReport(kList).setSize(200, 260);
  struct ButtonRow {
    int id;
    const char* label;
  };
  const ButtonRow rows[] = {{kCreate, "새 도면층 만들기"},
                            {kDelete, "도면층 삭제"},
                            {kPickCurrent, "Current Layer로 할 Entity 선택"},
                            {kPickOff, "Off 할 Layer의 Entity 선택"},
                            {kPickFreeze, "Freeze 할 Layer의 Entity 선택"},
                            {kPickLock, "Locking 할 Layer의 Entity 선택"},
                            {kPickChange, "Layer를 바꿀 Entity 선택"},
                            {kPickOffset, "특정 Layer로 Offset"}};
  for (const ButtonRow& row : rows)
    addButton(row.id, row.label, host::ui::ButtonStyle::Bitmap).setSize(24, 24);
  // Hidden, yet still the default button and still moved by `OnSize`.
  addButton(kExit, "Exit", host::ui::ButtonStyle::Default).setVisible(false);
  on(kCreate, host::ui::Notify::Clicked, [this] { OnCreateLayer(); });
  on(kDelete, host::ui::Notify::Clicked, [this] { OnDeleteLayer(); });
  // The space at the end of each posted text enters the command, as it does when typed on the
  // AutoCAD command line.
  on(kPickCurrent, host::ui::Notify::Clicked, [this] { QueueCommand("QvLayerCur "); });
  on(kPickOff, host::ui::Notify::Clicked, [this] { QueueCommand("QvLayerOff "); });
  on(kPickFreeze, host::ui::Notify::Clicked, [this] { QueueCommand("QvLayerFreeze "); });
  on(kPickLock, host::ui::Notify::Clicked, [this] { QueueCommand("QvLayerLock "); });
  on(kPickChange, host::ui::Notify::Clicked, [this] { QueueCommand("QvLayerChange "); });
  on(kPickOffset, host::ui::Notify::Clicked, [this] { QueueCommand("QvLayerOffset "); });
  // The notification counts columns as the list holds them; `GetColumnSubItem` turns that position
  // into the kCol... id which the handlers switch on.
  on(kList, host::ui::Notify::RightClick, [this](host::ui::Notification& n) {
    OnRightClick(n.item, list_.GetColumnSubItem(n.subItem));
  });
  // An edit that ends without a text renames nothing.
  on(kList, host::ui::Notify::EndLabelEdit, [this](host::ui::Notification& n) {
    if (list_.GetColumnSubItem(n.subItem) == kColName && !n.noText) OnEndEdit(n.item, n.text);
  });
  // Enter, the Exit button and the close box close the window through the LayerMgr command.
  const auto close = [this] {
    // Stored while the list still has its window, because the column layout is read from it. The
    // false returned below leaves the closing to the posted command.
    StorePlacement();
    if (host::editor::Session::exists()) {
      host::editor::Session::current().focusCommandLine();
      host::editor::Session::current().postCommand("LayerMgr ");
    }
    return false;
  };
  onOK(close);
  onCancel(close);
  // In ObjectARX an answer of 1 leaves the keyboard focus with this modeless window instead of the
  // drawing, which typing a name into a cell depends on.
  onMessage(host::ui::WM_ACAD_KEEPFOCUS, [](std::uintptr_t, std::intptr_t) { return 1; });
  onSize([this](int kind, int width, int height) { OnSize(kind, width, height); });
}

CLayerManagerDlg::~CLayerManagerDlg() = default;

// The order matters: the list is attached before its columns are made, the text callback is set
// before rows exist, and `LoadLayers` runs before `FillRows`, whose rows are indices into the
// loaded items.
void CLayerManagerDlg::initDialog() {
  Dialog::initDialog();
  // The narrowest width `OnSize` accepts: 12 plus the widths of the buttons, so eight buttons of
  // 30 would give 12 + 240 = 252. The loop counts on the button ids running without a gap from
  // `kCreate` to `kPickOffset`; an id without a control adds nothing.
  minWidth_ = 12;
  for (int id = kCreate; id <= kPickOffset; ++id)
    if (const host::ui::Control* button = control(id)) minWidth_ += button->windowRect().width();
  struct Picture {
    int id, bitmap;
    const char* tip;
  };
  const Picture pictures[] = {{kCreate, 132, "새 도면층 만들기"},
                              {kDelete, 134, "도면층 삭제"},
                              {kPickCurrent, 157, "Current Layer로 할 Entity 선택"},
                              {kPickOff, 147, "Off 할 Layer의 Entity 선택"},
                              {kPickFreeze, 150, "Freeze 할 Layer의 Entity 선택"},
                              {kPickLock, 151, "Locking 할 Layer의 Entity 선택"},
                              {kPickChange, 160, "Layer를 바꿀 Entity 선택"},
                              {kPickOffset, 159, "특정 Layer로 Offset"}};
  // The 8 has to match both the `pictures` table and the size of `buttons_` when a button is
  // added.
  for (int i = 0; i < 8; ++i) {
    buttons_[i].AttachWithBitmap(pictures[i].id, *this, pictures[i].bitmap, true);
    buttons_[i].SetToolTip(pictures[i].tip);
  }
  list_.SubclassItem(kList, *this);
  list_.SetImageList(kStateImages, 16, 0xFFFFFF);
  CListColumnSet& set = list_.CreateColumnSet();
  set.AddColumn(kColHidden, "", nullptr, 0, 0, 384);
  set.AddColumn(kColName, "Name", nullptr, 0, 55, qv::kColumnEdit);
  set.AddColumn(kColCurrent, "Current", nullptr, 0, 22, qv::kColumnImage, -1, "CurrentLayer");
  set.AddColumn(kColOn, "On", nullptr, 0, 22, qv::kColumnImage, -1, "On/Off");
  set.AddColumn(kColFreeze, "Freeze", nullptr, 0, 22, qv::kColumnImage, -1, "Freeze/Thaw");
  set.AddColumn(kColLock, "Lock", nullptr, 0, 22, qv::kColumnImage, -1, "Lock/UnLock");
  set.AddColumn(kColColor, "Color", nullptr, 0, 22, 0);
  // The default order is set first so that a stored layout can replace it, and only then is the
  // set applied to the list. The 7 below is the length of this array.
  const int order[] = {kColHidden, kColName, kColCurrent, kColOn, kColFreeze, kColLock, kColColor};
  set.SetDefaultColumns(7, order);
  set.LoadFromRegistry(host::os::Hive::kCurrentUser, kRegistryKey);
  list_.ApplyColumnSet();
  // The third argument is the row's item data, an index into `items_` and not a row number. The
  // list keeps no text of its own, so a changed item shows its new value the next time its cell
  // asks.
  list_.SetTextCallback([this](int, int column, std::intptr_t item) {
    return CellText(static_cast<int>(item), column);
  });
  // Edited names are stored by OnEndEdit into the items: the cells keep asking for their text.
  list_.SetCellQueryCallback([](qv::GfxCellQuery&) { return 0; });
  // A left click on a cell acts on it besides selecting its row.
  list_.Window()->setPointerHandler([this](const host::ui::PointerEvent& click) {
    // An open cell editor gets the event first; only what it does not take counts as a click on a
    // row.
    if (list_.OnEditorPointer(click)) return true;
    int column = -1;
    const int row = list_.HitTestCell(click.x, click.y, column);
    if (row < 0 || click.drag) return list_.OnPointer(click);  // the header
    if (click.right) {
      list_.OnRButtonDown(click.x, click.y);
      return true;
    }
    // The row is selected before the cell acts, since acting may change the layer and have the
    // rows refilled.
    list_.OnLButtonDown(click.x, click.y);
    OnCellClick(row, list_.GetColumnSubItem(column));
    return true;
  });
  LoadLayers();
  FillRows();
  qv::restoreWindowPos(*this, managerRegistry(), kPlacementSection);
}

// The host sends no size message as the window is made, where the first one would be ignored:
// the resource's places stand until the frame is sized.
void CLayerManagerDlg::OnSize(int kind, int width, int height) {
  if (kind == host::ui::kSizeMinimized) return;
  // A frame that is too narrow is widened and nothing is placed for the refused width.
  if (width < minWidth_) {
    resizeWindow(minWidth_, height);
    return;
  }
  // The list starts 25 below the top, under the buttons, and ends 9 short of the right edge and 3
  // short of the bottom: a size of 300 by 400 gives {1, 25, 291, 397}.
  if (host::ui::Control* rows = control(kList))
    rows->moveWindow({1, 25, 1 + width - 10, 25 + height - 28});
  // Keeps its own size and goes into the same lower right corner as the list's, (291, 397) in that
  // example.
  if (host::ui::Control* exit = control(kExit)) {
    const host::ui::Rect r = exit->windowRect();
    const int right = width - 9, bottom = height - 3;
    exit->moveWindow({right - r.width(), bottom - r.height(), right, bottom});
  }
  if (host::editor::Session::exists()) host::editor::Session::current().focusCommandLine();
}

// Needs `item.id` set beforehand. When the layer cannot be looked up the other fields stay as they
// were, so a copy passed in compares equal to its source.
void CLayerManagerDlg::ReadLayer(LayerMgrItem& item) const {
  const LayerTableRecord* layer = peekLayer(item.id);
  if (!layer) return;
  item.name = layer->name();
  item.color = static_cast<std::uint16_t>(layer->colorIndex());
  item.off = layer->isOff();
  item.frozen = layer->isFrozen();
  item.locked = layer->isLocked();
}

// Replaces every item and so makes the indices held by the list rows stale; `FillRows` has to
// follow before a row is used again.
void CLayerManagerDlg::LoadLayers() {
  items_.clear();
  current_ = currentLayer();
  for (ObjectId id : layerIds()) {
    LayerMgrItem item;
    item.id = id;
    ReadLayer(item);
    items_.push_back(std::move(item));
  }
  std::stable_sort(items_.begin(), items_.end(), [](const LayerMgrItem& a, const LayerMgrItem& b) {
    return nameLess(a.name, b.name);
  });
}

// Row i gets index i as its data. Deleting the rows also loses the selection, which a caller has
// to set again if it wants one. The marker is found last because `RowOf` searches the new rows.
void CLayerManagerDlg::FillRows() {
  host::ui::ReportList* rows = list_.Window();
  if (!rows) return;
  rows->deleteAllItems();
  for (int i = 0, n = static_cast<int>(items_.size()); i < n; ++i)
    list_.InsertItemWithData(i, i);
  markerRow_ = RowOf(current_);
}

// Without a drawing the old rows stay as they are.
void CLayerManagerDlg::ReloadLayers() {
  if (!drawing()) return;
  LoadLayers();
  FillRows();
}

// Goes through each row's item data rather than taking the row number as the index, and skips data
// beyond the end of `items_`. Gives -1 for a null id, a list without a window, or a layer that has
// no row.
int CLayerManagerDlg::RowOf(ObjectId id) const {
  host::ui::ReportList* rows = list_.Window();
  if (!rows || id.isNull()) return -1;
  for (int row = 0; row < rows->count(); ++row) {
    const auto item = static_cast<std::size_t>(rows->itemData(row));
    if (item < items_.size() && items_[item].id == id) return row;
  }
  return -1;
}

// A layer that already has a row is ignored, so a repeated call adds no duplicate.
void CLayerManagerDlg::AddLayerRow(ObjectId id) {
  if (!drawing() || !peekLayer(id) || RowOf(id) >= 0) return;
  LayerMgrItem item;
  item.id = id;
  ReadLayer(item);
  // The place is found after names that compare equal. Inserting shifts the later indices (at 2
  // among five items, the old 2 to 4 become 3 to 5), which is why all rows are refilled and the
  // new one is then selected.
  auto at = std::upper_bound(
      items_.begin(), items_.end(), item,
      [](const LayerMgrItem& a, const LayerMgrItem& b) { return nameLess(a.name, b.name); });
  items_.insert(at, std::move(item));
  FillRows();
  const int row = RowOf(id);
  if (row >= 0) list_.SelectRow(row);
  if (host::editor::Session::exists()) host::editor::Session::current().focusCommandLine();
}

// Brings one row up to date from the drawing, comparing a fresh reading with the stored copy so
// that only cells whose value changed are redrawn. A layer without a row leads to a full reload.
void CLayerManagerDlg::UpdateLayerRow(ObjectId id) {
  if (!drawing()) return;
  const int row = RowOf(id);
  if (row < 0) return ReloadLayers();
  const ObjectId current = currentLayer();
  // A change of the current layer is noticed here too, whichever layer the call is for. The old
  // row is looked up before `current_` is overwritten.
  if (current != current_) {
    const int old = RowOf(current_);
    current_ = current;
    if (old >= 0) Redraw(old, kColCurrent);
    MoveMarker();
  }
  // `now` starts as a copy so that it has the id `ReadLayer` needs; if the layer cannot be read,
  // nothing differs and nothing is redrawn.
  LayerMgrItem& item = items_[static_cast<std::size_t>(list_.Window()->itemData(row))];
  LayerMgrItem now = item;
  ReadLayer(now);
  if (now.name != item.name) Redraw(row, kColName);
  if (now.color != item.color) Redraw(row, kColColor);
  if (now.off != item.off) Redraw(row, kColOn);
  if (now.frozen != item.frozen) Redraw(row, kColFreeze);
  if (now.locked != item.locked) Redraw(row, kColLock);
  item = std::move(now);
}

// Searches the items rather than the rows, as the index into `items_` is what gets erased; the
// refill then renumbers the rows behind it.
void CLayerManagerDlg::RemoveLayerRow(ObjectId id) {
  auto it = std::find_if(items_.begin(), items_.end(),
                         [&](const LayerMgrItem& item) { return item.id == id; });
  if (it == items_.end()) return;
  items_.erase(it);
  FillRows();
}

// `index` is a position in `items_`. The image columns return an image number as text, in pairs: 0
// and 1 for on and off, 2 and 3 for thawed and frozen, 4 and 5 for unlocked and locked, 6 and 7
// for current and not current. A frozen layer thus gives "3" in the freeze column. An index out of
// range gives an empty text.
std::string CLayerManagerDlg::CellText(int index, int column) const {
  if (index < 0 || index >= static_cast<int>(items_.size())) return {};
  const LayerMgrItem& item = items_[static_cast<std::size_t>(index)];
  switch (column) {
    case kColName:
      return item.name;
    case kColCurrent:
      return item.id == current_ ? "6" : "7";
    case kColOn:
      return item.off ? "1" : "0";
    case kColFreeze:
      return item.frozen ? "3" : "2";
    case kColLock:
      return item.locked ? "5" : "4";
    case kColColor:
      return std::to_string(item.color);
    default:
      return {};
  }
}

// Counts the requests in `redraws_` and ignores row and column; a new value reaches the list when
// the cell asks `CellText` for it.
void CLayerManagerDlg::Redraw(int, int) {
  ++redraws_;
}

// Expects `current_` to be set already; the caller redraws the row that lost the mark. The marker
// is -1 when the current layer has no row.
void CLayerManagerDlg::MoveMarker() {
  markerRow_ = RowOf(current_);
  if (markerRow_ >= 0) Redraw(markerRow_, kColCurrent);
}

void CLayerManagerDlg::QueueCommand(const char* text) {
  if (!host::editor::Session::exists()) return;
  host::editor::Session::current().focusCommandLine();
  host::editor::Session::current().postCommand(text);
}

// Objects on a thawed layer may not show until the drawing is regenerated. The request is posted
// like a typed command, so it does not run inside the handler that asks for it.
void CLayerManagerDlg::QueueRegen() {
  if (host::editor::Session::exists())
    host::editor::Session::current().postCommand("QvLayerRegen ");
}

// The focused row counts only if it is selected as well. The pointer goes into `items_` and is
// void as soon as an item is added or removed or the layers are reloaded.
LayerMgrItem* CLayerManagerDlg::SelectedItem() {
  host::ui::ReportList* rows = list_.Window();
  const int row = list_.FocusedRow();
  if (!rows || row < 0 || row >= rows->count() || !list_.IsSelected(row)) return nullptr;
  const auto index = static_cast<std::size_t>(rows->itemData(row));
  return index < items_.size() ? &items_[index] : nullptr;
}

// The id is copied first because the item may be rewritten during the write. True means the write
// succeeded, also when the flag already had the wanted value, so a caller that counts changes has
// to test the flag itself.
bool CLayerManagerDlg::WriteOff(LayerMgrItem& item, bool off) {
  const ObjectId id = item.id;
  return writeLayer(id, [&](LayerTableRecord& layer) {
           if (layer.isOff() != off) layer.setOff(off);
           return ErrorStatus::eOk;
         }) == ErrorStatus::eOk;
}

// Unlike the on and lock flags, freezing can be refused, so the status of `setFrozen` decides the
// result.
bool CLayerManagerDlg::WriteFrozen(LayerMgrItem& item, bool frozen) {
  const ObjectId id = item.id;
  return writeLayer(id, [&](LayerTableRecord& layer) {
           return layer.isFrozen() != frozen ? layer.setFrozen(frozen) : ErrorStatus::eOk;
         }) == ErrorStatus::eOk;
}

bool CLayerManagerDlg::WriteLocked(LayerMgrItem& item, bool locked) {
  const ObjectId id = item.id;
  return writeLayer(id, [&](LayerTableRecord& layer) {
           if (layer.isLocked() != locked) layer.setLocked(locked);
           return ErrorStatus::eOk;
         }) == ErrorStatus::eOk;
}

// `item` is used only for its id; after the first write the reference may no longer point at the
// same layer.
void CLayerManagerDlg::MakeUsableAndCurrent(LayerMgrItem& item) {
  const ObjectId id = item.id;
  // The reactors update the item as each write closes; it is found again by id after each.
  const auto find = [&]() -> LayerMgrItem* {
    const int row = RowOf(id);
    return row < 0 ? nullptr : &items_[static_cast<std::size_t>(list_.Window()->itemData(row))];
  };
  // The thaw comes before the layer is made current, because AutoCAD does not accept a frozen
  // layer as the current one.
  if (LayerMgrItem* it = find(); it && it->frozen) WriteFrozen(*it, false);
  if (LayerMgrItem* it = find(); it && it->locked) WriteLocked(*it, false);
  if (LayerMgrItem* it = find(); it && it->off) WriteOff(*it, false);
  // `current_` changes only when the drawing accepts the layer, so after a refusal the mark stays
  // where it was.
  if (host::db::Database* db = drawing(); db && db->setCurrentLayer(id) == ErrorStatus::eOk) {
    const int old = RowOf(current_);
    current_ = id;
    if (old >= 0) Redraw(old, kColCurrent);
    MoveMarker();
  }
}

void CLayerManagerDlg::OnCellClick(int row, int column) {
  host::ui::ReportList* rows = list_.Window();
  if (!rows || row < 0 || row >= rows->count() || !drawing()) return;
  const auto index = static_cast<std::size_t>(rows->itemData(row));
  if (index >= items_.size()) return;
  // A modeless dialog runs outside any command, where ObjectARX wants the document locked before
  // the drawing is changed.
  host::editor::DocumentLockScope lock;
  LayerMgrItem& item = items_[index];
  switch (column) {
    case kColName:
      // `EditCell` takes the column's position in the list, so the name column is looked up by its
      // id. The return skips the focus change at the end, which would take the keyboard away from
      // the editor just opened.
      for (int c = 0; c < rows->columnCount(); ++c)
        if (list_.GetColumnSubItem(c) == kColName) list_.EditCell(row, c);
      return;
    case kColCurrent: {
      // Read before the call, since the writes inside it update the item and would already show it
      // as thawed.
      const bool thaw = item.frozen;
      MakeUsableAndCurrent(item);
      if (thaw) QueueRegen();
      break;
    }
    case kColOn:
      WriteOff(item, !item.off);
      break;
    case kColFreeze:
      // Only thawing asks for a regeneration. The current layer is turned away with a message
      // before a write is tried.
      if (item.frozen) {
        WriteFrozen(item, false);
        QueueRegen();
      } else if (item.id == currentLayer()) {
        errorBox("Current Layer는 FREEZE할 수 없습니다.");
      } else {
        WriteFrozen(item, true);
      }
      break;
    case kColLock:
      WriteLocked(item, !item.locked);
      break;
    case kColColor: {
      int color = item.color;
      // A cancelled dialog or the same colour picked again writes nothing.
      if (host::ui::colorDialog(item.color, false, color) && color != item.color) {
        const ObjectId id = item.id;
        writeLayer(id, [&](LayerTableRecord& layer) { return layer.setColorIndex(color); });
      }
      break;
    }
    default:
      break;
  }
  if (host::editor::Session::exists()) host::editor::Session::current().focusCommandLine();
}

// The labels take their name from the clicked row, while `OnMenuCommand` works on `SelectedItem`,
// so the clicked row has to be the selected one by then. The single-layer entry offers the
// opposite of the layer's present state.
void CLayerManagerDlg::OnRightClick(int row, int column) {
  host::ui::ReportList* rows = list_.Window();
  if (!rows || row < 0 || row >= rows->count()) return;
  const auto index = static_cast<std::size_t>(rows->itemData(row));
  if (index >= items_.size()) return;
  const LayerMgrItem& item = items_[index];
  CMenu menu;
  const auto add = [&](int id, const char* format) {
    menu.AppendItem(id, withName(format, item.name));
  };
  switch (column) {
    case kColOn:
      item.off ? add(kMenuOn, "[%s] layer ON") : add(kMenuOff, "[%s] layer OFF");
      add(kMenuAllOffBut, "[%s] layer 제외 한 ALL layer OFF");
      add(kMenuAllOn, "ALL layer ON");
      break;
    case kColFreeze:
      item.frozen ? add(kMenuThaw, "[%s] layer THAW") : add(kMenuFreeze, "[%s] layer FROZEN");
      add(kMenuAllFreezeBut, "[%s] layer 제외 한 ALL layer FROZEN");
      add(kMenuAllThaw, "ALL layer THAW");
      break;
    case kColLock:
      item.locked ? add(kMenuUnlock, "[%s] layer UNLOCK") : add(kMenuLock, "[%s] layer LOCK");
      add(kMenuAllLockBut, "[%s] layer 제외 한 ALL layer LOCK");
      add(kMenuAllUnlock, "ALL layer UNLOCK");
      break;
    default:
      break;
  }
  // Columns without a state to switch, such as name and colour, add no entries and open no menu.
  if (menu.items.empty()) return;
  CIconPopupMenu icons;
  icons.LoadToolbarImages(203);
  icons.MakeOwnerDrawn(menu);
  // A result of 0 means that no entry was chosen.
  if (const int command = CIconPopupMenu::TrackPopupMenu(menu)) OnMenuCommand(command);
}

// Notes the chosen id and the ids of all other layers before any write, so the loops below do not
// walk `items_` while it may change.
void CLayerManagerDlg::OnMenuCommand(int command) {
  LayerMgrItem* selected = SelectedItem();
  if (!selected || !drawing()) return;
  host::editor::DocumentLockScope lock;
  const ObjectId chosen = selected->id;
  std::vector<ObjectId> others;
  for (const LayerMgrItem& item : items_)
    if (item.id != chosen) others.push_back(item.id);
  // Each write's reactor call updates the items; an item is found again by id after each.
  const auto each = [&](const std::vector<ObjectId>& ids, auto&& act) {
    // Counts the ids for which `act` returned true; a layer that has lost its row in the meantime
    // is passed over.
    int changed = 0;
    for (ObjectId id : ids)
      if (const int row = RowOf(id); row >= 0)
        changed += act(items_[static_cast<std::size_t>(list_.Window()->itemData(row))]) ? 1 : 0;
    return changed;
  };
  std::vector<ObjectId> all = others;
  all.push_back(chosen);
  switch (command) {
    case kMenuOn:
      WriteOff(*selected, false);
      break;
    case kMenuOff:
      WriteOff(*selected, true);
      break;
    case kMenuFreeze:
      // The cell click's check: the drawing refuses to freeze its current layer.
      if (chosen == currentLayer())
        errorBox("Current Layer는 FREEZE할 수 없습니다.");
      else
        WriteFrozen(*selected, true);
      break;
    case kMenuThaw:
      // Tested first so that a layer already thawed does not cost a regeneration.
      if (selected->frozen) {
        WriteFrozen(*selected, false);
        QueueRegen();
      }
      break;
    case kMenuLock:
      WriteLocked(*selected, true);
      break;
    case kMenuUnlock:
      WriteLocked(*selected, false);
      break;
    case kMenuAllOn:
      // The flag is tested before the write, so layers that are already on are not opened for
      // writing.
      each(all, [&](LayerMgrItem& item) { return item.off && WriteOff(item, false); });
      break;
    case kMenuAllThaw:
    case kMenuAllUnlock: {
      // Thawing and unlocking share one path: each changed layer is counted and a single
      // regeneration follows. With three locked layers out of ten, `changed` is 3 and one command
      // is posted; with none locked, nothing is.
      const bool thaw = command == kMenuAllThaw;
      const int changed = each(all, [&](LayerMgrItem& item) {
        return thaw ? item.frozen && WriteFrozen(item, false)
                    : item.locked && WriteLocked(item, false);
      });
      if (changed > 0) {
        if (host::editor::Session::exists()) host::editor::Session::current().focusCommandLine();
        QueueRegen();
      }
      break;
    }
    case kMenuAllOffBut:
    case kMenuAllFreezeBut:
    case kMenuAllLockBut:
      // The chosen layer becomes current before the others are changed. Otherwise one of the
      // others could still be the current layer, and the drawing would refuse to freeze it.
      MakeUsableAndCurrent(*selected);
      each(others, [&](LayerMgrItem& item) {
        return command == kMenuAllOffBut      ? WriteOff(item, true)
               : command == kMenuAllFreezeBut ? WriteFrozen(item, true)
                                              : WriteLocked(item, true);
      });
      break;
    default:
      break;
  }
}

// Checks the typed name against the other layers, renames the layer in the drawing, and only then
// stores the name in the item. After a refusal the item is untouched, so the cell goes back to the
// old name.
void CLayerManagerDlg::OnEndEdit(int row, const std::string& text) {
  host::ui::ReportList* rows = list_.Window();
  if (!rows || row < 0 || row >= rows->count()) return;
  const auto index = static_cast<std::size_t>(rows->itemData(row));
  if (index >= items_.size()) return;
  // Only the other layers' names count: a change of letter case alone is a rename.
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (i != index && host::sameIgnoringAsciiCase(items_[i].name, text)) {
      errorBox(withName("[ %s ]Layer는 이미 존재하오니 다른 이름으로 입력하십시요.", text));
      Redraw(row, kColName);
      return;
    }
  if (text == items_[index].name) return;
  host::editor::DocumentLockScope lock;
  const ObjectId id = items_[index].id;
  // Asked before the rename, while the drawing's current layer can still be matched to this id.
  const bool current = id == currentLayer();
  const ErrorStatus es =
      writeLayer(id, [&](LayerTableRecord& layer) { return layer.setName(text); });
  if (es != ErrorStatus::eOk) {
    errorBox("Layer 이름 변경하기 실패.!");
    Redraw(row, kColName);
    return;
  }
  // The drawing names its current layer by name: it follows the rename.
  if (current)
    if (host::db::Database* db = drawing()) db->setCurrentLayer(id);
  // The row is looked up again because the rename may have led to the rows being refilled, which
  // would leave the earlier `index` on another layer.
  if (const int now = RowOf(id); now >= 0)
    items_[static_cast<std::size_t>(rows->itemData(now))].name = text;
}

// Adds the layer to the drawing only; its row comes when `AddLayerRow` is called with the new id.
void CLayerManagerDlg::OnCreateLayer() {
  host::db::Database* db = drawing();
  if (!db) return;
  std::string name;
  // Takes the lowest free number: with Layer1 and Layer3 present the new layer is Layer2.
  for (int n = 1;; ++n) {
    name = "Layer" + std::to_string(n);
    if (findLayer(name).isNull()) break;
  }
  // The new layer needs a linetype id, so without this record nothing is created.
  const ObjectId continuous = db->findRecord(host::db::Database::kLinetypeTable, "CONTINUOUS");
  if (continuous.isNull()) return;
  host::editor::DocumentLockScope lock;
  host::db::LayerTable* table = nullptr;
  if (db->open(table, db->layerTableId(), host::db::OpenMode::kForWrite) != ErrorStatus::eOk)
    return;
  auto record = std::make_unique<LayerTableRecord>();
  record->setName(name);
  record->setColorIndex(7);
  record->setLinetypeId(continuous);
  ObjectId id;
  const ErrorStatus es = table->add(std::move(record), id);
  // Closed whether or not the add succeeded, and before the message box: a table left open for
  // writing would block later access to the layers.
  rxCloseObject(table);
  if (es != ErrorStatus::eOk) errorBox("On Layer Create Error : " + rxErrorText(es));
}

// Refuses the basic layers and any layer still in use, then erases by id. The row is not removed
// here but by `RemoveLayerRow`.
void CLayerManagerDlg::OnDeleteLayer() {
  LayerMgrItem* item = SelectedItem();
  host::db::Database* db = drawing();
  if (!db) return;
  if (!item) {
    // A row that has the focus but is not selected brings the message; with no focused row the
    // button does nothing.
    if (list_.FocusedRow() >= 0) errorBox("Layer 삭제 실패.!");
    return;
  }
  const std::string name = item->name;
  // "defpoints" is matched in any letter case; AutoCAD itself does not let layer "0" be deleted.
  if (host::sameIgnoringAsciiCase(name, "defpoints") || name == "0") {
    errorBox(withName("[ %s ] Layer는 기본 Layer이므로 삭제할 수 없습니다.", name));
    return;
  }
  // Erasing a layer that entities still refer to would leave them without a valid layer, so this
  // check has to come before the write.
  if (host::db::layerHasEntities(*db, item->id)) {
    errorBox(withName("[ %s ] Layer에 부속된 Entitiy가 있어서 삭제할 수 없습니다.", name));
    return;
  }
  host::editor::DocumentLockScope lock;
  const ObjectId id = item->id;
  if (writeLayer(id, [](LayerTableRecord& layer) { return layer.erase(); }) != ErrorStatus::eOk)
    errorBox("Layer 이름 삭제하기 실패.!");
}

// An open cell editor is ended first. The column set then takes the layout from the list window
// before it is saved, under the same key that `initDialog` loads it from; without that reading,
// the user's changes to the columns would be lost.
void CLayerManagerDlg::StorePlacement() {
  if (list_.Editor()) list_.EditorLosesFocus();
  if (CListColumnSet* set = list_.ColumnSet(); set && list_.Window()) {
    set->ReadFromList(*list_.Window());
    set->SaveToRegistry(host::os::Hive::kCurrentUser, kRegistryKey);
  }
  qv::saveWindowPos(*this, managerRegistry(), kPlacementSection);
}

}  // namespace qv::layers
