// The wall type editor "wall_edit" and its gap hatch choice "wall_hatch" of hatch.dcl. The
// editor works on a copy of the type, so that Cancel leaves the list and the current type as
// they were; OK commits the copy and saves the list.
#include <array>
#include <string>

#include "legacy/legacy_module.h"
#include "legacy/walltool/wall_tool.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/module_state.h"

namespace qv::legacy {

namespace {

namespace ui = host::ui;

// Runs the modal editor for one wall type and, from its gap images, a second dialog that picks a
// hatch. EditWallType builds a WallTypeEdit with a working record, InitWallTypeEdit paints the
// tiles from it, and the callbacks bound by bindWallTypeEdit change the record and redraw the
// preview. Lines are numbered 1 to 6 and gap n lies between lines n and n + 1, so lines are
// switched on in order and no line may stay on after a missing one. AcceptWallType makes the
// result current before SaveWallTypes, which depends on that.
constexpr const char* kDuplicateName = "Already exist name. \nInput Different name.";
constexpr const char* kNoName = "Please input wall name.";
constexpr const char* kCommaRefused = "쉼표(,)는 입력할 수 없습니다.";
// The position is the row's tile key in "wall_hatch". The empty last entry stands for no hatch.
constexpr std::array<const char*, 4> kHatchRows = {"ansi31", "ansi37", "rconc", ""};

// The row picked last in "wall_hatch", kept between its openings.
struct HatchChoice {
  int row = 0;
  std::string patternName;
};
HatchChoice& hatchChoice() {
  static qv::ModuleState<HatchChoice> choice;
  return choice.get();
}

// Lives on the stack of EditWallType, and the callbacks hold references to it. That works because
// startDialog returns only after the dialog has closed.
struct WallTypeEdit {
  ui::DclHandle dialog = nullptr;
  ui::DclHandle list = nullptr;
  std::shared_ptr<WallTypeRecord> record;    // the copy under edit
  // Stays null when a new type is appended, which is how AcceptWallType tells the two cases apart.
  std::shared_ptr<WallTypeRecord> original;  // the list's record when modifying
  // The last name typed without a comma, kept even when it was refused as a duplicate, so that OK
  // can tell that the typed name was not taken.
  std::string pendingName;
};

std::string key(const char* prefix, int n) {
  return prefix + std::to_string(n);
}
std::string checkTile(int line) {
  return key("chk", line);
}
std::string radioTile(int line, int which) {
  return key("lay", line) + "_" + std::to_string(which);
}
// The image keys count from 0: gap 1 is tile "0" and gap 5 is tile "4".
std::string hatchImage(int gap) {
  return std::to_string(gap - 1);
}

void enable(ui::DclHandle d, const std::string& tile, bool on) {
  // Mode 0 enables a tile and mode 1 disables it.
  ui::modeTile(d, tile, on ? 0 : 1);
}

void enableRadios(ui::DclHandle d, int line, bool on) {
  enable(d, radioTile(line, 1), on);
  enable(d, radioTile(line, 2), on);
}

// The tiles of the gap before line `line` (2 to 6).
void enableGap(ui::DclHandle d, int gap, bool on, bool withScale) {
  enable(d, key("thick", gap), on);
  enable(d, hatchImage(gap), on);
  if (withScale) enable(d, key("hat", gap), on);
}

void showHatchSlide(ui::DclHandle d, int gap, const std::string& pattern) {
  ShowSlideInTile(d, hatchImage(gap).c_str(), ("acad(" + pattern + ")").c_str());
}

void preview(const WallTypeEdit& e) {
  DrawWallTypePreview(e.dialog, e.record.get(), 9);
}

// Gaps of 100 and 50 give a total of 150 and an offset of 75; an odd total of 75 gives 37. Any
// offset typed by hand is overwritten, so this runs only when a gap or line changes.
void showHalfTotal(WallTypeEdit& e) {
  UpdateTotalThickness(*e.record);
  e.record->pathOffset = std::to_string(leadingInteger(e.record->totalThickness) / 2);
  ui::setTile(e.dialog, "os", e.record->pathOffset);
}

std::shared_ptr<WallTypeRecord> newWallType() {
  auto r = std::make_shared<WallTypeRecord>();
  // Lies past every listed index, so the duplicate name check does not skip any listed type as
  // being this one.
  r->index = wallTypeList().lastIndex + 1;
  r->pathOffset = r->ctm = r->totalThickness = "0";
  for (int line = 1; line <= 6; ++line)
    r->lineOn[line] = "0";
  r->lineLayer[1] = "0";
  return r;
}

void showLineLayer(ui::DclHandle d, const WallTypeRecord& r, int line) {
  // An empty layer also selects the second radio, in step with giveLinesTheirLayers, which fills
  // such a layer with "1".
  ui::setTile(d, radioTile(line, r.lineLayer[line] != "0" ? 2 : 1), "1");
}

void InitWallTypeEdit(WallTypeEdit& e) {
  ui::DclHandle d = e.dialog;
  const WallTypeRecord& r = *e.record;
  // With no name typed, OK relies on the name already in the record.
  e.pendingName.clear();
  for (int n = 1; n <= 4; ++n)
    ShowSlideInTile(d, key("ctm", n).c_str(), ("QUAR0(ctm" + std::to_string(n) + ")").c_str());
  ui::setTile(d, "wn", r.name);
  const bool first = wallLineExists(r, 1);
  ui::setTile(d, checkTile(1), first ? "1" : "0");
  enableRadios(d, 1, first);
  if (first) showLineLayer(d, r, 1);
  for (int gap = 1; gap <= 5; ++gap) {
    const int line = gap + 1;
    const bool on = wallLineExists(r, line);
    ui::setTile(d, checkTile(line), on ? "1" : "0");
    // The scale tile is touched here only to disable it for a missing line. For an existing line
    // it keeps the state the dialog gave it.
    enableGap(d, gap, on, !on);
    enableRadios(d, line, on);
    if (!on) continue;
    showLineLayer(d, r, line);
    ui::setTile(d, key("thick", gap), r.gapThickness[gap]);
    ui::setTile(d, key("hat", gap), r.hatchScale[gap]);
    showHatchSlide(d, gap, r.hatchPattern[gap]);
  }
  // The record counts joint styles from 0 and the tiles from 1, so "2" highlights "ctm3".
  highlightTile(d, key("ctm", leadingInteger(r.ctm) + 1), true);
  ui::setTile(d, "os", r.pathOffset);
  preview(e);
}

// A comma would split the record's line in "wall.dfs": the tile gets its old text back.
bool refuseComma(const WallTypeEdit& e, const ui::DclCallbackPacket& p, const std::string& old) {
  if (p.value.find(',') == std::string::npos) return false;
  ui::alert(kCommaRefused);
  ui::setTile(e.dialog, p.key, old);
  return true;
}

void SetWallTypeName(WallTypeEdit& e, const ui::DclCallbackPacket& p) {
  if (refuseComma(e, p, e.record->name)) return;
  e.pendingName = p.value;
  for (const auto& other : wallTypeList().records) {
    // Comparing indexes lets a modified type keep its own name, since the list still holds its
    // original under the same index.
    if (other->index != e.record->index && other->name == p.value) {
      ui::alert(kDuplicateName);
      return;
    }
  }
  e.record->name = p.value;
}

void SetJointStyle(WallTypeEdit& e, int style) {
  // Must come before ctm is overwritten, as the old value names the tile to switch off.
  highlightTile(e.dialog, key("ctm", leadingInteger(e.record->ctm) + 1), false);
  // The settings keep the style from 1 to 4, the record from 0 to 3.
  wfdSettings().ctmMode = std::uint16_t(style);
  e.record->ctm = std::to_string(style - 1);
  highlightTile(e.dialog, key("ctm", style), true);
  preview(e);
}

void lineOff(WallTypeEdit& e, int line) {
  WallTypeRecord& r = *e.record;
  enableRadios(e.dialog, line, false);
  r.lineOn[line] = "0";
  // An empty layer makes ToggleWallLine read the radios if the line is checked again.
  r.lineLayer[line].clear();
  if (line == 1) return;
  const int gap = line - 1;
  enableGap(e.dialog, gap, false, true);
  // A zero gap drops out of the total. Callers follow up with showHalfTotal, since this method
  // does not recompute it.
  r.gapThickness[gap] = "0";
  ui::setTile(e.dialog, key("thick", gap), "0");
}

// Line a + 1 and every line after it off; the lines after it lose their gap's picture too.
void UncheckLinesFrom(WallTypeEdit& e, int a) {
  for (int line = a + 1; line <= 6; ++line) {
    lineOff(e, line);
    ui::setTile(e.dialog, checkTile(line), "0");
    if (line > a + 1) clearImageTile(e.dialog, hatchImage(line - 1));
  }
  showHalfTotal(e);
  preview(e);
}

// Why line `line` cannot be checked while the line before it is off: "선 2가 꺼져 있어 선 3을
// 켤 수 없습니다."
std::string lineBeforeIsOff(int line) {
  // Digits read 일, 삼, 육, 칠, 팔, 영 end in a consonant.
  auto closed = [](int n) {
    return std::string("136780").find(char('0' + n % 10)) != std::string::npos;
  };
  const int before = line - 1;
  return "선 " + std::to_string(before) + (closed(before) ? "이" : "가") + " 꺼져 있어 선 " +
         std::to_string(line) + (closed(line) ? "을" : "를") + " 켤 수 없습니다.";
}

void ToggleWallLine(WallTypeEdit& e, int line, const std::string& value) {
  WallTypeRecord& r = *e.record;
  ui::DclHandle d = e.dialog;
  if (value == "1") {
    if (line > 1) {
      const int gap = line - 1;
      if (!wallLineExists(r, line - 1)) {
        // The click has already set the check mark, so it is taken back to match the unchanged
        // record.
        ui::setTile(d, checkTile(line), "0");
        ui::alert(lineBeforeIsOff(line));
        return;
      }
      enableGap(d, gap, true, true);
      clearImageTile(d, hatchImage(gap));
    }
    enableRadios(d, line, true);
    r.lineOn[line] = "1";
    // A line checked again keeps the layer its radios still show, a new one the wall-line
    // layer; without a layer it would not be drawn.
    if (r.lineLayer[line].empty()) {
      std::string finish;
      ui::getTile(d, radioTile(line, 1), finish);
      r.lineLayer[line] = finish == "1" ? "0" : "1";
    }
    showLineLayer(d, r, line);
    preview(e);
    return;
  }
  // Only the next line needs testing: in an unbroken run, no later line can exist without it.
  if (line < 6 && wallLineExists(r, line + 1)) {
    UncheckLinesFrom(e, line - 1);
    return;
  }
  lineOff(e, line);
  showHalfTotal(e);
  preview(e);
}

void SelectHatchRow(const std::string& row) {
  // Accepts only the keys "0" to "3"; other text leaves the previous choice alone.
  const int n = row.size() == 1 ? row[0] - '0' : -1;
  if (n < 0 || n > 3) return;
  hatchChoice().row = n;
  hatchChoice().patternName = kHatchRows[std::size_t(n)];
}

void ChooseGapHatch(WallTypeEdit& e, int gap) {
  const int dclId = ui::loadDialog(qv::existingFile(GetLispFolderFile("hatch.dcl")));
  if (dclId <= 0) {
    qv::print(messageWithName(274, ""));
    return;
  }
  ui::DclHandle h = ui::newDialog("wall_hatch", dclId);
  if (!h) {
    qv::print(messageWithName(815, ""));
    ui::unloadDialog(dclId);
    return;
  }
  for (int row = 0; row < 3; ++row) {
    const std::string name = kHatchRows[std::size_t(row)];
    ShowSlideInTile(h, std::to_string(row).c_str(), ("acad(" + name + ")").c_str());
    ui::setTile(h, key("il", row), name);
  }
  clearImageTile(h, "3");
  ui::setTile(h, "il3", "none");
  for (int row = 0; row < 4; ++row)
    ui::actionTile(h, std::to_string(row),
                   [](const ui::DclCallbackPacket& p) { SelectHatchRow(p.key); });
  int status = 0;
  ui::startDialog(h, status);
  ui::unloadDialog(dclId);
  // Anything but OK leaves the gap's pattern and picture unchanged.
  if (status != 1) return;
  // The choice is shared by all gaps: after a pick for one gap, OK without a new pick gives the
  // next gap the same pattern.
  const HatchChoice& choice = hatchChoice();
  if (choice.row == 3)
    clearImageTile(e.dialog, hatchImage(gap));
  else
    showHatchSlide(e.dialog, gap, choice.patternName);
  enable(e.dialog, key("hat", gap), true);
  e.record->hatchPattern[gap] = choice.patternName;
}

void AcceptWallType(WallTypeEdit& e) {
  const WallTypeListState& s = wallTypeListState();
  // A new type whose last typed name is already listed keeps the editor open. SetWallTypeName has
  // shown the alert by then, so none is repeated.
  if (s.editMode == kEditAppend && !wallTypeList().records.empty())
    for (const auto& other : wallTypeList().records)
      if (other->name == e.pendingName) return;
  if (e.pendingName.empty() && e.record->name.empty()) {
    ui::alert(kNoName);
    return;
  }
  // A character the file cannot hold is refused here, with the type and the file as they were.
  if (const std::string refusal = WallTypeRefusal(*e.record); !refusal.empty()) {
    ui::alert(refusal);
    return;
  }
  // When appending, the working copy itself becomes the list's record.
  std::shared_ptr<WallTypeRecord> committed = e.record;
  if (e.original) {
    *e.original = *e.record;
    // The values were copied into the existing object, so the list and other holders of that
    // pointer see the edit, and the record keeps its place.
    committed = e.original;
  }
  // Must precede SaveWallTypes, which in append mode links the current type into the list and
  // assigns its index, and otherwise recomputes its total.
  wfdSettings().currentWallType = committed;
  SaveWallTypes();
  ui::doneDialog(e.dialog, 1);
  // Read after saving, when the index is final. Index 13 gives slot 4, whose name tile is "text5".
  const int slot = committed->index % kWallTypesPerPage;
  ui::setTile(e.list, key("text", slot + 1), committed->name);
  DrawWallTypePreview(e.list, committed.get(), slot);
}

void bindWallTypeEdit(WallTypeEdit& e) {
  ui::DclHandle d = e.dialog;
  ui::actionTile(d, "wn", [&e](const ui::DclCallbackPacket& p) { SetWallTypeName(e, p); });
  for (int style = 1; style <= 4; ++style)
    ui::actionTile(d, key("ctm", style),
                   [&e, style](const ui::DclCallbackPacket&) { SetJointStyle(e, style); });
  for (int line = 1; line <= 6; ++line) {
    ui::actionTile(d, checkTile(line), [&e, line](const ui::DclCallbackPacket& p) {
      ToggleWallLine(e, line, p.value);
    });
    for (int which = 1; which <= 2; ++which)
      ui::actionTile(d, radioTile(line, which), [&e, line, which](const ui::DclCallbackPacket&) {
        e.record->lineLayer[line] = which == 1 ? "0" : "1";
        preview(e);
      });
  }
  for (int gap = 1; gap <= 5; ++gap) {
    ui::actionTile(d, key("thick", gap), [&e, gap](const ui::DclCallbackPacket& p) {
      if (refuseComma(e, p, e.record->gapThickness[gap])) return;
      // Kept as typed. The total uses only the leading integer, so "100mm" counts as 100.
      e.record->gapThickness[gap] = p.value;
      showHalfTotal(e);
      preview(e);
    });
    ui::actionTile(d, key("hat", gap), [&e, gap](const ui::DclCallbackPacket& p) {
      if (!refuseComma(e, p, e.record->hatchScale[gap])) e.record->hatchScale[gap] = p.value;
    });
    ui::actionTile(d, hatchImage(gap),
                   [&e, gap](const ui::DclCallbackPacket&) { ChooseGapHatch(e, gap); });
  }
  ui::actionTile(d, "os", [&e](const ui::DclCallbackPacket& p) {
    if (refuseComma(e, p, e.record->pathOffset)) return;
    // A typed offset replaces the computed half and stays until the next gap or line change
    // recomputes it.
    e.record->pathOffset = p.value;
    preview(e);
  });
  ui::actionTile(d, "accept", [&e](const ui::DclCallbackPacket&) { AcceptWallType(e); });
  ui::actionTile(d, "cancel", [d](const ui::DclCallbackPacket&) { ui::doneDialog(d, 0); });
}

}  // namespace

// Returns 0 for Cancel and also when the dialog cannot be loaded or opened or the selected record
// is not found. Each of these paths after loading unloads the dialog file.
int EditWallType(ui::DclHandle list) {
  const int dclId = ui::loadDialog(qv::existingFile(GetLispFolderFile("wall.dcl")));
  if (dclId <= 0) return 0;
  WallTypeEdit e;
  e.list = list;
  e.dialog = ui::newDialog("wall_edit", dclId);
  if (!e.dialog) {
    ui::unloadDialog(dclId);
    return 0;
  }
  if (wallTypeListState().editMode == kEditAppend) {
    e.record = newWallType();
  } else {
    e.original = WallTypeAt(wallTypeList(), wallTypeListState().selectedIndex);
    if (!e.original) {
      ui::unloadDialog(dclId);
      return 0;
    }
    // A full copy, so edits reach the listed record only through AcceptWallType.
    e.record = std::make_shared<WallTypeRecord>(*e.original);
  }
  // Tiles and callbacks are set between newDialog and startDialog, because startDialog holds
  // control until the dialog ends.
  InitWallTypeEdit(e);
  bindWallTypeEdit(e);
  int status = 0;
  ui::startDialog(e.dialog, status);
  ui::unloadDialog(dclId);
  return status == 1 ? 1 : 0;
}

}  // namespace qv::legacy
