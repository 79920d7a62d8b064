// The unit plan: a list of unit names and a list of rooms with their areas, kept in the Info
// folder, the dialog "unit" that edits them, the area measured in the drawing, and the room
// area table and unit area box drawn from them.
#pragma once

#include <string>
#include <vector>

namespace qv::detail {

namespace draw3 {

struct UnitPlanState {
  std::vector<std::string> units;  // unit.dat
  std::vector<std::string> rooms;  // unit_tmp.dat: name, tab, square metres, tab, pyeong
  bool listsRead = false;          // read once a run, then kept in memory for the whole run
  int unitIndex = 0, roomIndex = 0;
  std::string unitName, roomName, roomArea, roomPyeong;  // edit buffers
  int textSize = 3, rowHeight = 8, columnWidth = 20;
  std::string textLayer;  // C17 when empty
  std::string lineLayer;  // C28 when empty
  std::string textStyle = "HGTXT";
  int styleEntry = 1;  // the style list's entry shown
  int kind = 1;        // 1 room area table, 2 unit area box
};
UnitPlanState& unitPlanState();

// Both lists read from their files ("\n<*ERROR*> ..." for each that cannot be read; its list
// stays as it was).
void readUnitLists();
// One list written whole; false after its message.
bool writeRoomList();
bool writeUnitList(const char* failure = "\n<*ERROR*> 'UNIT.DAT' 파일을 열 수 없습니다.");

// The room row's fields split at tabs, empty fields skipped.
std::vector<std::string> RoomFields(const std::string& row);

// The dialog "unit" of UNIT.DCL already loaded: its result (0 cancel, 1 draw, 2 measure; -1
// when it could not be made).
int showUnitDialog(int dclId);

// Square metres and pyeong of an area measured in the drawing; false without a result.
bool measureArea(double& squareMetres, double& pyeong);
// The measured area onto the selected room.
void measureRoom();
// The table of the current kind.
void drawUnitTable();

}  // namespace draw3

}  // namespace qv::detail
