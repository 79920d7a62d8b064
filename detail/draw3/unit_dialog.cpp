// The unit plan dialog "unit": the room list with its three fields, the unit list, the table's
// sizes, layers and text style, and the two table kinds.
#include <cstdlib>
#include <string>

#include "detail/draw3/unit_plan.h"
#include "detail/pick_layer.h"
#include "host/os/codepage.h"
#include "host/os/text_columns.h"
#include "host/ui/dcl_functions.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/lah_table.h"

namespace qv::detail {

namespace draw3 {

namespace ui = host::ui;

namespace {

// Compares whole names by their code page 949 form with case ignored, so "Hall" and "HALL" count
// as the same entry.
bool sameNameNoCase(const std::string& a, const std::string& b) {
  return host::os::compareCp949NoCase(a, b) == 0;
}

// Guards each use of a stored index: the index comes from atoi or outlives a deletion, so it may
// be negative or past the end. With an empty list even 0 is refused.
bool validIndex(int index, const std::vector<std::string>& list) {
  return index >= 0 && index < static_cast<int>(list.size());
}

// Fills the edit buffers as well as the tiles, because add and update read the buffers. A row with
// fewer than three fields, or no valid selection, is padded with empty strings, which clears the
// boxes left over from the room before.
void showRoom(ui::DclHandle d) {
  UnitPlanState& s = unitPlanState();
  std::vector<std::string> fields;
  if (validIndex(s.roomIndex, s.rooms)) fields = RoomFields(s.rooms[s.roomIndex]);
  fields.resize(3);
  s.roomName = fields[0];
  s.roomArea = fields[1];
  s.roomPyeong = fields[2];
  ui::setTile(d, "k_un_akey1", s.roomName);
  ui::setTile(d, "k_un_akey2", s.roomArea);
  ui::setTile(d, "k_un_akey3", s.roomPyeong);
}

void showUnit(ui::DclHandle d) {
  UnitPlanState& s = unitPlanState();
  s.unitName = validIndex(s.unitIndex, s.units)
                   ? host::os::Cp949Line(s.units[s.unitIndex]).field(0, 14)
                   : std::string();
  ui::setTile(d, "k_un_akey", s.unitName);
}

// addList takes no handle: its rows go to the list startList opened, so nothing else may be filled
// before endList. A row "Hall", "12.50", "3.78" is shown with two tabs after each field. The
// selection is set only for a valid index.
void fillRooms(ui::DclHandle d) {
  const UnitPlanState& s = unitPlanState();
  ui::startList(d, "k_un_lst1");
  for (const std::string& row : s.rooms) {
    std::string shown;
    for (const std::string& field : RoomFields(row))
      shown += field + "\t\t";
    ui::addList(shown);
  }
  ui::endList();
  if (validIndex(s.roomIndex, s.rooms)) ui::setTile(d, "k_un_lst1", std::to_string(s.roomIndex));
}

void fillUnits(ui::DclHandle d) {
  const UnitPlanState& s = unitPlanState();
  ui::startList(d, "k_un_lst2");
  for (const std::string& unit : s.units)
    ui::addList(unit);
  ui::endList();
  if (validIndex(s.unitIndex, s.units)) ui::setTile(d, "k_un_lst2", std::to_string(s.unitIndex));
}

// The name must be filled in and new, the two areas may be empty. The index is taken after the
// write, since saving can bring in rows of another session and change the list's size.
void addRoom(ui::DclHandle d) {
  UnitPlanState& s = unitPlanState();
  if (s.roomName.empty()) {
    ui::alert("Please input Room name...");
    return;
  }
  for (const std::string& row : s.rooms) {
    const std::vector<std::string> fields = RoomFields(row);
    // A row made of tabs alone has no fields, so the first one is tested for before it is read.
    if (!fields.empty() && sameNameNoCase(fields[0], s.roomName)) {
      ui::alert("Already exist Room name...");
      return;
    }
  }
  s.rooms.push_back(s.roomName + "\t" + s.roomArea + "\t" + s.roomPyeong);
  if (!writeRoomList()) return;
  s.roomIndex = static_cast<int>(s.rooms.size()) - 1;
  fillRooms(d);
}

void deleteRoom(ui::DclHandle d) {
  UnitPlanState& s = unitPlanState();
  if (!validIndex(s.roomIndex, s.rooms)) return;
  s.rooms.erase(s.rooms.begin() + s.roomIndex);
  writeRoomList();
  // The selection moves to the row before: deleting index 2 selects 1. Deleting index 0 keeps 0,
  // now the row that followed; if the list is empty, 0 is invalid and showRoom clears the boxes.
  if (s.roomIndex > 0) --s.roomIndex;
  fillRooms(d);
  showRoom(d);
}

// Changes the row in memory; the room list is written when a room is added, deleted or measured,
// or after a table is drawn.
void updateRoom(ui::DclHandle d) {
  UnitPlanState& s = unitPlanState();
  if (!validIndex(s.roomIndex, s.rooms)) return;
  s.rooms[s.roomIndex] = s.roomName + "\t" + s.roomArea + "\t" + s.roomPyeong;
  fillRooms(d);
}

void addUnit(ui::DclHandle d) {
  UnitPlanState& s = unitPlanState();
  if (s.unitName.empty()) {
    ui::alert("ADD Item  Empty!!");
    return;
  }
  for (const std::string& unit : s.units)
    if (sameNameNoCase(unit, s.unitName)) {
      ui::alert("ADD Item  already!!");
      return;
    }
  s.units.push_back(s.unitName);
  writeUnitList();
  s.unitIndex = static_cast<int>(s.units.size()) - 1;
  fillUnits(d);
}

// Works on the list in memory and moves the selection as deleteRoom does; the unit list is written
// at the next add or update, or after a table is drawn.
void deleteUnit(ui::DclHandle d) {
  UnitPlanState& s = unitPlanState();
  if (!validIndex(s.unitIndex, s.units)) return;
  s.units.erase(s.units.begin() + s.unitIndex);
  if (s.unitIndex > 0) --s.unitIndex;
  fillUnits(d);
  showUnit(d);
}

void updateUnit(ui::DclHandle d) {
  UnitPlanState& s = unitPlanState();
  if (!validIndex(s.unitIndex, s.units)) return;
  s.units[s.unitIndex] = s.unitName;
  writeUnitList("\n<*ERROR*> 'UNIT.DAT' 파일을 열 수  없습니다.");
  fillUnits(d);
}

// A table size typed: below 1 (or not a number) its default, shown.
void bindSize(ui::DclHandle d, const char* key, int& value, int fallback) {
  if (value < 1) value = fallback;
  ui::setTile(d, key, std::to_string(value));
  // The callback holds a reference to the value, so the value must outlive the dialog. atoi stops
  // at the first character that is no digit: "2.5" becomes 2, "abc" becomes 0 and so the default,
  // and the tile is set again to show what was taken.
  ui::actionTile(d, key, [d, key, &value, fallback](const ui::DclCallbackPacket& p) {
    value = std::atoi(p.value.c_str());
    if (value < 1) value = fallback;
    ui::setTile(d, key, std::to_string(value));
  });
}

void bindLayer(ui::DclHandle d, const char* button, const char* text, std::string& layer) {
  ui::setTile(d, text, layer);
  ui::actionTile(d, button, [d, text, &layer](const ui::DclCallbackPacket&) {
    // The picker works on a copy, so a cancelled pick leaves the layer and its tile as they were.
    std::string picked = layer;
    if (!pickLayer("LAYER", picked)) return;
    layer = picked;
    ui::setTile(d, text, layer);
  });
}

void bindKind(ui::DclHandle d) {
  UnitPlanState& s = unitPlanState();
  ShowSlideInTile(d, "unit_01", "quar3(unit_01)");
  ShowSlideInTile(d, "unit_02", "quar3(unit_02)");
  // Each opening starts again with kind 1, matching the one highlight set here.
  s.kind = 1;
  ui::modeTile(d, "unit_01", 4);
  for (int kind : {1, 2}) {
    const std::string key = kind == 1 ? "unit_01" : "unit_02";
    ui::actionTile(d, key, [d, kind, &s](const ui::DclCallbackPacket&) {
      // Mode 4 flips a tile's highlight instead of setting it. A pick of the current kind must
      // therefore return early; otherwise both highlights would flip and show the other kind.
      if (s.kind == kind) return;
      ui::modeTile(d, "unit_01", 4);
      ui::modeTile(d, "unit_02", 4);
      s.kind = kind;
    });
  }
}

// Needs the lists already read. The lists are filled before the rows are shown, and showRoom and
// showUnit overwrite the edit buffers, so text typed but not added or updated does not survive a
// reopening.
void prepareUnit(ui::DclHandle d) {
  UnitPlanState& s = unitPlanState();
  fillRooms(d);
  fillUnits(d);
  showRoom(d);
  showUnit(d);
  bindKind(d);
  bindSize(d, "k_un_size", s.textSize, 3);
  bindSize(d, "k_un_row", s.rowHeight, 8);
  bindSize(d, "k_un_col", s.columnWidth, 20);
  bindLayer(d, "unit_tlayer", "unit_tlay_txt", s.textLayer);
  bindLayer(d, "unit_slayer", "unit_slay_txt", s.lineLayer);
  // The style list is filled before its entry is set, as the entry is an index into it.
  FillTextStyleList(d, "u_style");
  ui::setTile(d, "u_style", std::to_string(s.styleEntry));
  ui::actionTile(d, "u_style", [&s](const ui::DclCallbackPacket& p) {
    const std::vector<std::string>& styles = qv::textStyleNameTable();
    const int n = std::atoi(p.value.c_str());
    // An index outside the style table leaves both the entry and the style name unchanged, so the
    // two stay in step.
    if (n < 0 || n >= static_cast<int>(styles.size())) return;
    s.styleEntry = n;
    s.textStyle = qv::trimBlanks(styles[static_cast<std::size_t>(n)]);
  });

  ui::actionTile(d, "k_un_lst1", [d, &s](const ui::DclCallbackPacket& p) {
    s.roomIndex = std::atoi(p.value.c_str());
    showRoom(d);
  });
  ui::actionTile(d, "k_un_lst2", [d, &s](const ui::DclCallbackPacket& p) {
    s.unitIndex = std::atoi(p.value.c_str());
    showUnit(d);
  });
  // Makes a callback that copies the tile's value into the given string. It keeps a reference, so
  // it is used for the strings of the plan state and not for locals.
  const auto buffer = [](std::string& into) {
    return [&into](const ui::DclCallbackPacket& p) { into = p.value; };
  };
  ui::actionTile(d, "k_un_akey1", buffer(s.roomName));
  ui::actionTile(d, "k_un_akey2", buffer(s.roomArea));
  ui::actionTile(d, "k_un_akey3", buffer(s.roomPyeong));
  ui::actionTile(d, "k_un_akey", buffer(s.unitName));
  // Wraps a plain function taking the dialog handle as a callback, so the button handlers need not
  // know the packet.
  const auto action = [d](void (*run)(ui::DclHandle)) {
    return [d, run](const ui::DclCallbackPacket&) { run(d); };
  };
  ui::actionTile(d, "k_un_add1", action(addRoom));
  ui::actionTile(d, "k_un_del1", action(deleteRoom));
  ui::actionTile(d, "k_un_up1", action(updateRoom));
  ui::actionTile(d, "k_un_add", action(addUnit));
  ui::actionTile(d, "k_un_del", action(deleteUnit));
  ui::actionTile(d, "k_un_up", action(updateUnit));
  // The area goes onto the chosen room: without one nothing is measured, and what was typed
  // stays in the dialog.
  ui::actionTile(d, "k_un_area1", [d, &s](const ui::DclCallbackPacket&) {
    if (!validIndex(s.roomIndex, s.rooms)) {
      ui::alert("면적을 넣을 실을 먼저 선택하십시오.");
      return;
    }
    // Ends the dialog with 2, since points cannot be picked in the drawing while it is open; the
    // command measures the room and opens the dialog again.
    ui::doneDialog(d, 2);
  });
  ui::actionTile(d, "accept", [d](const ui::DclCallbackPacket&) { ui::doneDialog(d, 1); });
  ui::actionTile(d, "cancel", [d](const ui::DclCallbackPacket&) { ui::doneDialog(d, 0); });
}

}  // namespace

// The command clears listsRead at its start, so the files are read at the first opening of a run
// and later openings keep the edits in memory. The tiles are prepared between newDialog and
// startDialog. The status starts at 0, the value for cancel.
int showUnitDialog(int dclId) {
  ui::DclHandle d = ui::newDialog("unit", dclId);
  if (!d) return -1;
  UnitPlanState& s = unitPlanState();
  if (!s.listsRead) {
    readUnitLists();
    s.listsRead = true;
  }
  prepareUnit(d);
  int status = 0;
  ui::startDialog(d, status);
  return status;
}

}  // namespace draw3

}  // namespace qv::detail
