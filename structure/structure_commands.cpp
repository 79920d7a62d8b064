/*
 * Exports the module's commands and holds the helpers they share. Each handler passes a small
 * lambda to runCommand under the same frame; the six list handlers differ just in the tab they
 * give to runStructureList. The helpers report a former value or a position, which lets a caller
 * restore a setting or repeat a removal.
 */
#include "structure/structure_commands.h"

#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/library_pictures.h"
#include "runtime/module_frame.h"
#include "structure/mark_commands.h"
#include "structure/rc_section_table.h"
#include "structure/stair_symbol.h"
#include "structure/structure_list_dialog.h"
#include "structure/structure_list_ini.h"

namespace qv::structure {

void runStructureList(int tab) {
  ModulePictures pictures;
  StructureListDlg dialog;
  dialog.currentTab = tab;
  // Drawing waits until doModal has returned. The plain OK button ends with IDOK too, but
  // DrawRequestedTable does nothing unless "Draw" set its flag.
  if (dialog.doModal() == host::ui::IDOK) dialog.DrawRequestedTable();
}

std::string GetCurrentLayerName() {
  return sysString("CLAYER");
}

void SetCurrentLayerName(const std::string& layer) {
  setSysString("CLAYER", layer);
}

int SetIntSysVar(const char* name, short value) {
  // Read before the write, so the caller can pass it back later to restore the variable.
  const int old = sysInt(name);
  setSysInt(name, value);
  return old;
}

std::size_t RemoveSubstring(std::string& text, const std::string& pattern) {
  // find would report an empty pattern at 0 and erase nothing, so a caller looping until npos
  // would never stop.
  if (pattern.empty()) return std::string::npos;
  const std::size_t at = text.find(pattern);
  if (at != std::string::npos) text.erase(at, pattern.size());
  return at;
}

void RemoveBlanks(std::string& text) {
  // Each pass erases one space: "A B C" takes two removals, and the third search ends the loop
  // with "ABC". Tabs are left in place.
  while (RemoveSubstring(text, " ") != std::string::npos) {
  }
}

std::string LayerNameOfCode(const std::string& code) {
  // The match is exact, so "c01" gives the empty name as well.
  if (code == "C01") return "CEN";
  if (code == "C03") return "WAL";
  if (code == "C17") return "TEX";
  if (code == "C02") return "COL";
  return {};
}

// The handlers' frame: no guard, no banner, no variables kept.
constexpr CommandFrame kHandlerFrame{.guard = false, .keepVars = false};

}  // namespace qv::structure

using qv::structure::kHandlerFrame;
using qv::structure::runStructureList;

extern "C" {
void FOOT_LIST_DRAW() {
  qv::runCommand(kHandlerFrame, [] { runStructureList(qv::structure::kFootingTab); });
}
void PILE_FOOT_LIST_DRAW() {
  qv::runCommand(kHandlerFrame, [] { runStructureList(qv::structure::kPileFootingTab); });
}
void S_COLUMN_LIST_DRAW() {
  qv::runCommand(kHandlerFrame, [] { runStructureList(qv::structure::kColumnTab); });
}
void BEAM_GIRDER_LIST_DRAW() {
  qv::runCommand(kHandlerFrame, [] { runStructureList(qv::structure::kGirderTab); });
}
void SLAB_LIST_DRAW() {
  qv::runCommand(kHandlerFrame, [] { runStructureList(qv::structure::kSlabTab); });
}
void WALL_LIST_DRAW() {
  qv::runCommand(kHandlerFrame, [] { runStructureList(qv::structure::kWallTab); });
}
void STAIR_SYMBOL_DRAW() {
  qv::runCommand(kHandlerFrame, [] { qv::structure::StairSymbolCommand(); });
}
void LEVEL_DRAW() {
  qv::runCommand(kHandlerFrame, [] { qv::structure::LevelDrawCommand(); });
}
void Flat_Slab_Draw() {
  qv::runCommand(kHandlerFrame, [] { qv::structure::FlatSlabDrawCommand(); });
}
void W_Hall_Draw() {
  qv::runCommand(kHandlerFrame, [] { qv::structure::HallDrawCommand(); });
}
// This handler and RCStruct2 enter the same function and differ only in the argument, 0 here and 1
// there.
void RCStruct() {
  qv::runCommand(kHandlerFrame, [] { qv::structure::RcSectionTable(0); });
}
void RCStruct2() {
  qv::runCommand(kHandlerFrame, [] { qv::structure::RcSectionTable(1); });
}
void Slab_Level_Draw() {
  qv::runCommand(kHandlerFrame, [] { qv::structure::SlabLevelDrawCommand(); });
}
}
