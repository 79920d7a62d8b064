// The old wall tool of the single module: its list of user-defined wall types, the file
// "wall.dfs" that keeps them, and the dialogs that set them and the settings.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/ui/dcl_functions.h"
#include "legacy/walltool/wall_type_record.h"
#include "legacy/walltool/wfd_settings.h"

namespace qv::legacy {

// The wall types in list order; each record's index is its position.
struct WallTypeList {
  std::vector<std::shared_ptr<WallTypeRecord>> records;
  int lastIndex = -1;  // count - 1
};
WallTypeList& wallTypeList();

// The state of the wall type list dialog, kept between its openings.
struct WallTypeListState {
  int selectedIndex = 0;
  int selectedSlot = 0;  // 0 to 8 on the shown page
  int currentPage = -1;  // -1 before anything was shown
  int lastPage = -1;     // lastIndex / 9; -1 for an empty list
  int editMode = 0;      // 0 append, 1 modify, 2 after a delete
};
inline constexpr int kWallTypesPerPage = 9;
enum WallTypeEditMode : int { kEditAppend = 0, kEditModify = 1, kEditDelete = 2 };
WallTypeListState& wallTypeListState();

// The file of the wall types in the install folder, spelled exactly so.
inline constexpr const char* kWallTypeFileName = "wall.dfs";

// The record's line of "wall.dfs": its 31 fields each followed by a comma (an empty field as a
// blank), then a line end.
std::string FormatWallTypeLine(const WallTypeRecord& record);
// The record of one line (empty lines are no records); blank or missing fields take "0" for
// the hatch scales, "" otherwise.
WallTypeRecord parseWallTypeLine(const std::string& line);
// Appends the records of `fileName` in the install folder to the list, their lines given their
// layers: 1, or 0 with an alert naming the path when the file cannot be read.
int LoadWallTypes(const char* fileName);
// Links the current wall type at the end in append mode, recomputes its total and gives its
// lines their layers unless after a delete, then writes the whole list through a temporary file;
// false, with "\n PATH not open." and the old file whole, when it cannot be written.
bool SaveWallTypes();
// Why the wall type file cannot hold the record (a character code page 949 lacks, named), or ""
// (a UTF-8 file holds every character).
std::string WallTypeRefusal(const WallTypeRecord& record);
// The record at position n of the list (n = -1: the last one); null past the end.
std::shared_ptr<WallTypeRecord> WallTypeAt(const WallTypeList& list, int n);
// The record's total: the sum of the leading integers of its five gaps, unless after a delete.
void UpdateTotalThickness(WallTypeRecord& record);
// True when line `line` (1 to 6) of the record exists.
bool wallLineExists(const WallTypeRecord& record, int line);
// Every existing line without a layer takes the wall-line layer ("1"), the layer its radios
// show in "wall_edit": a line without one is never drawn, and its gaps cannot be hatched.
void giveLinesTheirLayers(WallTypeRecord& record);
// A text's leading integer, as the old tool reads its numbers (0 without one).
int leadingInteger(const std::string& text);

// The tool, called from LISP as "c:wfd": the wall type list on first use, then the keywords "D"
// settings, "S" wall types, "W" methods and Enter to draw again with the method chosen last.
void RunWallDrawTool();
// The method dialog "wrun": its method, or the one chosen last for OK, runs at once.
void ShowWallMethodDialog();
// The settings dialog "wset", shown until it is closed with OK or Cancel.
void ShowWallSettingsDialog();
// The drawing method of a code 1000 to 1006; nothing for a method not built or another code.
void runWallMethod(int code);

// The settings into the tiles of the open dialog, then ApplyBreakFlag.
void SetWallSettingTiles(host::ui::DclHandle dialog);
// Automatic breaking leaves only the point method and may ask at each break; without it the
// hatch may be drawn and no break asks.
void ApplyBreakFlag(host::ui::DclHandle dialog);
// Tile callbacks of the two dialogs.
void PickFinishLayer(const host::ui::DclCallbackPacket& packet);
void PickWallLineLayer(const host::ui::DclCallbackPacket& packet);
void PickFreeWallLayer(const host::ui::DclCallbackPacket& packet);
void CheckCapDistance(const host::ui::DclCallbackPacket& packet);
void AcceptMethodDialog(const host::ui::DclCallbackPacket& packet);
void ShowMethodHelp(const host::ui::DclCallbackPacket& packet);

// The chooser of the predefined standard walls on the dialog open at the time (tiles "f1" to
// "f4", "sw1" to "sw9", "ctm1" to "ctm4"); no dialog of the tool attaches it.
void ShowStandardWalls(host::ui::DclHandle dialog);
void AttachStandardWallCallbacks(host::ui::DclHandle dialog);

// The wall type list "fwall_data": reads "wall.dfs" afresh and leaves its closing status (0
// cancel, 1 OK) in WfdSettings::dialogStatus; OK makes the selected type current.
void ShowWallTypeList();
// The wall type editor "wall_edit" over the list dialog `list`, in the list's edit mode: a new
// record or a copy of the selected one is edited and committed only by OK. 1 OK, 0 cancel.
int EditWallType(host::ui::DclHandle list);
// The preview of a wall type (none: only the path corner) in the list slot of its position, or
// in "w_image" for slot 9.
void DrawWallTypePreview(host::ui::DclHandle dialog, const WallTypeRecord* record, int slot);

// "wall.dcl" of the Lisp folder loaded, or message 211 printed with "WALL.DCL": its id, or 0.
int loadWallDcl();
// Message n of the message table with `name` in place of its one "%s"; any other "%" stays.
std::string messageWithName(int n, const std::string& name);
// Sets the image highlight of a tile on or off (the host's mode 4 only flips it).
void highlightTile(host::ui::DclHandle dialog, const std::string& key, bool on);
// Clears an image tile to colour 0.
void clearImageTile(host::ui::DclHandle dialog, const std::string& key);

}  // namespace qv::legacy
