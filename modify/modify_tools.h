// The line and wall clean-up tools of the modify tool dialogs and the recovery dialog: their
// state kept from one command run to the next, the centre-line exclusion and intersection
// check every tool uses, and the tools themselves.
#pragma once

#include <string>

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "runtime/module_state.h"

namespace qv::modify {

// The nine tools in index order: their keys are at once the image tiles of the dialogs, the
// slides of QUAR0 and the dispatch keys.
inline constexpr const char* kModifyToolKeys[] = {"cor", "bx", "bx2", "int", "tee",
                                                  "opl", "fo", "op",  "wc"};
inline constexpr int kModifyToolCount = 9;

// Kept from load to unload, shared by every command of the module.
struct ModifyToolState {
  int toolIndex = 0;             // the current tool ("cor" at first)
  std::string exclusion;         // "1" or "0"; the first dialog sets "1"
  bool exclusionSet = false;     // whether a dialog ever set it
  double extensionLength = 0;    // "bx2", filled on first use
  double openingWidth = 1200.0;  // "op"
  std::string recoverKey;        // "rci", "lj" or "rli"; empty until the dialog first opens
  std::string recoverExclusion = "0";
};
extern ModuleState<ModifyToolState> toolState;

// The exclusion of the tool dialogs is on: entities of the centre-line layer are never worked on.
bool centerLinesExcluded();
// True when the layer is the centre-line layer (code C01) of the layer assignment table.
bool isCenterLineLayer(const std::string& layer);
// Removes from the set every entity on the centre-line layer; true when one was removed.
bool RemoveCenterLineEntities(const std::string& set);
// More than one entity crosses the point (centre lines left out when excluded); otherwise
// "\n<*ERROR*> 교차점을 선택하세요." and false.
bool CheckIntersectionPick(const host::geom::Point3d& point);

// The tool dialogs: which dialog a command shows and the keys it dispatches.
struct ModifyToolMenu {
  const char* dclFile;
  const char* dialog;
  int firstKey, lastKey;  // the indexes it dispatches
};
// Shows the menu's dialog once and runs the tool picked (status 2) when the menu dispatches it.
void RunModifyToolDialog(const ModifyToolMenu& menu);

// The tools (Enter, cancel or an error at their prompts end them).
void FilletAtPoint();
void JoinCornerInWindow();
void ExtendLinesPastCrossing();
void OpenCrossJunction();
void OpenTeeJunction();
void OpenLineBetweenCrossings();
void OffsetToLayer();
void CutWallOpening();
void CloseWallEnd();

// Moves the end of the line that the reference point does not keep to `extension` beyond the
// target, away from the kept end.
void MoveLineEndToPoint(const host::geom::Point3d& target, const host::geom::Point3d& reference,
                        host::db::ObjectId line, double extension);

// The recovery dialog and its three tools.
void RunRecoverDialog();
void RestoreCircleFromArc();
void RejoinTwoLines();
void JoinLinesInWindow();

}  // namespace qv::modify

extern "C" void ModifyTools();
extern "C" void ModifyTools1();
extern "C" void ModifyTools2();
extern "C" void ModifyTools3();
extern "C" void RecoverEntityTools();
