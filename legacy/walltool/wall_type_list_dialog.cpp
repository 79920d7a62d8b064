// The wall type list "fwall_data": nine types to a page as pictures with their names, all of
// them in "list1", moved through record by record, appended, modified and deleted.
#include <string>

#include "legacy/walltool/wall_tool.h"
#include "runtime/dcl_helpers.h"

namespace qv::legacy {

namespace {

namespace ui = host::ui;

// Slots count from 0 but the tile keys from 1: slot 0 is "sw1" with its name in "text1", slot 8 is
// "sw9".
std::string slotTile(int slot) {
  return "sw" + std::to_string(slot + 1);
}
std::string slotName(int slot) {
  return "text" + std::to_string(slot + 1);
}

// Rows are added in record order, so a row number is also a record index, which pickListRow relies
// on. The selection is set last because the rows have just been replaced.
void FillWallTypeListBox(ui::DclHandle d) {
  ui::startList(d, "list1");
  for (const auto& record : wallTypeList().records)
    ui::addList(record->name + "\t" + record->totalThickness);
  ui::endList();
  ui::setTile(d, "list1", std::to_string(wallTypeListState().selectedIndex));
}

// The record holds the joint style minus one, so a ctm of "2" gives ctmMode 3. With no record at
// the selection the mode becomes 0.
void UpdateCtmFromSelection() {
  const auto record = WallTypeAt(wallTypeList(), wallTypeListState().selectedIndex);
  wfdSettings().ctmMode = record ? std::uint16_t(leadingInteger(record->ctm) + 1) : 0;
}

// Slot 2 of page 1 is record 11. Slots past the end of the list are blanked, or they would keep
// the name and picture of the page shown before. The selection and currentPage are left to the
// caller.
void ShowWallTypePage(ui::DclHandle d, int page) {
  for (int slot = 0; slot < kWallTypesPerPage; ++slot) {
    const auto record = WallTypeAt(wallTypeList(), page * kWallTypesPerPage + slot);
    if (record) {
      ui::setTile(d, slotName(slot), record->name);
      DrawWallTypePreview(d, record.get(), slot);
    } else {
      ui::setTile(d, slotName(slot), "");
      clearImageTile(d, slotTile(slot));
    }
  }
}

// Goes over the whole page, so the slot highlighted before is switched off in the same pass.
void markSelectedSlot(ui::DclHandle d) {
  for (int slot = 0; slot < kWallTypesPerPage; ++slot)
    highlightTile(d, slotTile(slot), slot == wallTypeListState().selectedSlot);
}

void enable(ui::DclHandle d, const char* key, bool on) {
  ui::modeTile(d, key, on ? 0 : 1);
}

void applyNavigationRule(ui::DclHandle d) {
  const WallTypeListState& s = wallTypeListState();
  if (s.selectedIndex >= wallTypeList().lastIndex) {
    enable(d, "next", false);
    enable(d, "prev", true);
  } else {
    enable(d, "next", true);
    enable(d, "prev", s.selectedIndex > 0);
  }
}

// The end of every move: the list box, the highlight and the joint style follow.
void selectionMoved(ui::DclHandle d, bool navigationRule = true) {
  ui::setTile(d, "list1", std::to_string(wallTypeListState().selectedIndex));
  markSelectedSlot(d);
  UpdateCtmFromSelection();
  // goHome and goEnd pass false because they set "prev" and "next" themselves.
  if (navigationRule) applyNavigationRule(d);
}

// A lastIndex of -1 makes the range checks of pickSlot, pickListRow and deleteType turn away index
// 0 too. "append" is not disabled here, so the list can be filled again.
void showEmptyList(ui::DclHandle d) {
  for (const char* key : {"home", "prev", "next", "end", "modify", "delete"})
    enable(d, key, false);
  WallTypeListState& s = wallTypeListState();
  s.selectedSlot = s.selectedIndex = 0;
  s.currentPage = s.lastPage = -1;
  wallTypeList().lastIndex = -1;
  UpdateCtmFromSelection();
}

// The selection kept from the last opening, brought inside a list that may have shrunk since.
void clampSelection() {
  WallTypeListState& s = wallTypeListState();
  const int last = wallTypeList().lastIndex;
  // With index 20 kept and a last index of 10, the selection becomes record 10: slot 1 of page 1.
  if (s.selectedIndex > last || s.selectedIndex < 0) {
    s.selectedIndex = s.selectedIndex < 0 ? 0 : last;
    s.selectedSlot = s.selectedIndex % kWallTypesPerPage;
    s.currentPage = s.selectedIndex / kWallTypesPerPage;
  }
  if (s.currentPage > s.lastPage) s.currentPage = s.selectedIndex / kWallTypesPerPage;
}

void InitWallTypeList(ui::DclHandle d) {
  if (wallTypeList().records.empty()) {
    showEmptyList(d);
    return;
  }
  // The clamp comes first because the list box, the page and the highlight are all set from the
  // selection.
  clampSelection();
  WallTypeListState& s = wallTypeListState();
  FillWallTypeListBox(d);
  // showEmptyList leaves the page at -1; a list that has records again starts on page 0.
  if (s.currentPage == -1) s.currentPage = 0;
  ShowWallTypePage(d, s.currentPage);
  selectionMoved(d);
}

void pickSlot(ui::DclHandle d, int slot, const std::string& value) {
  if (value.empty()) return;
  WallTypeListState& s = wallTypeListState();
  const int page = s.currentPage < 0 ? 0 : s.currentPage;
  // A click on a blank slot is ignored: with a last index of 10, slot 2 of page 1 would be record
  // 11.
  if (page * kWallTypesPerPage + slot > wallTypeList().lastIndex) return;
  s.selectedSlot = slot;
  s.selectedIndex = page * kWallTypesPerPage + slot;
  selectionMoved(d);
}

void pickListRow(ui::DclHandle d, const std::string& value) {
  WallTypeListState& s = wallTypeListState();
  const int index = leadingInteger(value);
  if (index < 0 || index > wallTypeList().lastIndex) return;
  s.selectedIndex = index;
  // The pictures are redrawn only when the row lies on another page. Row 13 is slot 4 of page 1.
  if (index / kWallTypesPerPage != s.currentPage) {
    s.currentPage = index / kWallTypesPerPage;
    ShowWallTypePage(d, s.currentPage);
  }
  s.selectedSlot = index % kWallTypesPerPage;
  selectionMoved(d);
}

void goHome(ui::DclHandle d, const std::string& value) {
  if (value.empty()) return;
  WallTypeListState& s = wallTypeListState();
  enable(d, "prev", false);
  enable(d, "next", true);
  // The edit mode stays at delete after a deletion until the next append or modify, and then
  // forces a redraw even on page 0.
  if (s.currentPage != 0 || s.editMode == kEditDelete) {
    s.currentPage = 0;
    ShowWallTypePage(d, 0);
  }
  s.selectedSlot = s.selectedIndex = 0;
  selectionMoved(d, false);
}

void goPrevious(ui::DclHandle d) {
  WallTypeListState& s = wallTypeListState();
  if (s.selectedIndex <= 0) return;
  // From the first slot the move goes to the last slot of the page before: record 9, slot 0 of
  // page 1, leads to record 8, slot 8 of page 0.
  if (s.selectedSlot == 0 && s.currentPage > 0) {
    --s.currentPage;
    ShowWallTypePage(d, s.currentPage);
    s.selectedSlot = kWallTypesPerPage - 1;
    s.selectedIndex = s.currentPage * kWallTypesPerPage + s.selectedSlot;
  } else {
    --s.selectedSlot;
    --s.selectedIndex;
  }
  selectionMoved(d);
}

void goNext(ui::DclHandle d) {
  WallTypeListState& s = wallTypeListState();
  // The last slot turns the page when another one follows; otherwise the move stays on the page
  // and stops at the last record.
  if (s.selectedSlot == kWallTypesPerPage - 1 && s.currentPage < s.lastPage) {
    ++s.currentPage;
    ShowWallTypePage(d, s.currentPage);
    s.selectedSlot = 0;
    s.selectedIndex = s.currentPage * kWallTypesPerPage;
  } else if (s.selectedIndex < wallTypeList().lastIndex) {
    ++s.selectedSlot;
    ++s.selectedIndex;
  } else {
    return;
  }
  selectionMoved(d);
}

// Takes lastPage and lastIndex as they stand, so both must be up to date before the call, as
// appendType needs after an edit.
void goEnd(ui::DclHandle d) {
  WallTypeListState& s = wallTypeListState();
  enable(d, "next", false);
  enable(d, "prev", true);
  s.currentPage = s.lastPage;
  ShowWallTypePage(d, s.currentPage);
  s.selectedIndex = wallTypeList().lastIndex;
  s.selectedSlot = s.selectedIndex % kWallTypesPerPage;
  selectionMoved(d, false);
}

void appendType(ui::DclHandle d) {
  WallTypeListState& s = wallTypeListState();
  s.editMode = kEditAppend;
  // Brings back the buttons that showEmptyList disabled, once the list holds a record.
  if (EditWallType(d) == 1 && !wallTypeList().records.empty()) {
    for (const char* key : {"home", "end", "modify", "delete", "prev"})
      enable(d, key, true);
    enable(d, "next", s.lastPage != 0);
  }
  FillWallTypeListBox(d);
  // The selection ends on the last record whatever EditWallType returned.
  if (!wallTypeList().records.empty()) goEnd(d);
}

void modifyType(ui::DclHandle d) {
  wallTypeListState().editMode = kEditModify;
  if (!WallTypeAt(wallTypeList(), wallTypeListState().selectedIndex)) return;
  if (EditWallType(d) == 1) markSelectedSlot(d);
  applyNavigationRule(d);
  // The edit may have changed the name, the thickness or the joint style, so the rows are rebuilt
  // and ctmMode is read again.
  FillWallTypeListBox(d);
  UpdateCtmFromSelection();
}

// Deletes without asking, as the tool always did, and saves the list at once.
void deleteType(ui::DclHandle d) {
  WallTypeListState& s = wallTypeListState();
  WallTypeList& list = wallTypeList();
  s.editMode = kEditDelete;
  if (s.selectedIndex < 0 || s.selectedIndex > list.lastIndex) return;
  list.records.erase(list.records.begin() + s.selectedIndex);
  // DrawWallTypePreview picks its tile from the record's index, so the records behind the gap are
  // renumbered before the page is redrawn.
  for (std::size_t i = 0; i < list.records.size(); ++i)
    list.records[i]->index = int(i);
  list.lastIndex = int(list.records.size()) - 1;
  // The empty list needs its own case: -1 / 9 truncates to 0, not to the -1 that stands for no
  // page.
  s.lastPage = list.lastIndex < 0 ? -1 : list.lastIndex / kWallTypesPerPage;
  // The selection goes to the record before the deleted one. Deleting record 9 of ten selects
  // record 8, so the page falls back from 1 to 0; deleting record 0 keeps index 0.
  if (s.selectedIndex > 0) --s.selectedIndex;
  s.selectedSlot = s.selectedIndex % kWallTypesPerPage;
  s.currentPage = s.selectedIndex / kWallTypesPerPage;
  SaveWallTypes();
  ShowWallTypePage(d, s.currentPage);
  markSelectedSlot(d);
  if (list.records.empty()) {
    showEmptyList(d);
    // markSelectedSlot has just highlighted slot 0, which no longer holds a record.
    highlightTile(d, slotTile(0), false);
  } else {
    applyNavigationRule(d);
  }
  FillWallTypeListBox(d);
  UpdateCtmFromSelection();
}

// The callbacks keep the dialog handle by value, so they serve this one dialog and are bound again
// for each new one.
void bindWallTypeList(ui::DclHandle d) {
  for (int slot = 0; slot < kWallTypesPerPage; ++slot)
    ui::actionTile(d, slotTile(slot),
                   [d, slot](const ui::DclCallbackPacket& p) { pickSlot(d, slot, p.value); });
  ui::actionTile(d, "list1", [d](const ui::DclCallbackPacket& p) { pickListRow(d, p.value); });
  ui::actionTile(d, "home", [d](const ui::DclCallbackPacket& p) { goHome(d, p.value); });
  ui::actionTile(d, "prev", [d](const ui::DclCallbackPacket&) { goPrevious(d); });
  ui::actionTile(d, "next", [d](const ui::DclCallbackPacket&) { goNext(d); });
  ui::actionTile(d, "end", [d](const ui::DclCallbackPacket&) { goEnd(d); });
  ui::actionTile(d, "append", [d](const ui::DclCallbackPacket&) { appendType(d); });
  ui::actionTile(d, "modify", [d](const ui::DclCallbackPacket&) { modifyType(d); });
  ui::actionTile(d, "delete", [d](const ui::DclCallbackPacket&) { deleteType(d); });
  ui::actionTile(d, "accept", [d](const ui::DclCallbackPacket&) {
    // The shared pointer keeps the chosen record alive when the next opening empties the list. It
    // is null when no record is selected.
    wfdSettings().currentWallType = WallTypeAt(wallTypeList(), wallTypeListState().selectedIndex);
    ui::doneDialog(d, 1);
  });
  ui::actionTile(d, "cancel", [d](const ui::DclCallbackPacket&) { ui::doneDialog(d, 0); });
}

}  // namespace

void ShowWallTypeList() {
  WfdSettings& settings = wfdSettings();
  // The list is read again from its file at each opening, while wallTypeListState() lives on;
  // clampSelection fits the two together.
  wallTypeList() = {};
  settings.standardWall = 36;
  settings.setupDone = 1;
  if (!LoadWallTypes(kWallTypeFileName)) return;
  const int dclId = loadWallDcl();
  if (!dclId) return;
  int status = 0;
  // "accept" closes with 1 and "cancel" with 0, and both end the loop; only a status above 1 opens
  // the dialog again.
  do {
    // A failed newDialog leaves the loop rather than the function, so the DCL file is still
    // unloaded.
    ui::DclHandle d = ui::newDialog("fwall_data", dclId);
    if (!d) break;
    // Tiles are filled and bound between newDialog and startDialog, because startDialog returns
    // only when the dialog has closed.
    InitWallTypeList(d);
    bindWallTypeList(d);
    ui::startDialog(d, status);
    settings.dialogStatus = status;
  } while (status > 1);
  ui::unloadDialog(dclId);
}

}  // namespace qv::legacy
