// The layer switch actions the commands and the manager window share: which layers each one
// offers, and turning them off, on, frozen, thawed, locked, unlocked or current.
#pragma once

#include <string>
#include <vector>

namespace qv::layers {

enum Action : int {
  kCurrent = 10,
  kOff = 100,
  kOn = 200,
  kThaw = 300,
  kExceptFreeze = 400,
  kFreeze = 500,
  kLock = 600,
  kUnlock = 700,
  kExceptOff = 800,
};

// The title of the layer pick dialog for the action ("Layer Off").
const char* actionTitle(int action);
// The layers the action can change, in layer table order.
std::vector<std::string> candidates(int action);
// Applies the action to the names in order: action 10 makes the first found layer current and
// stops; the others change each layer and print its line. A name no longer in the drawing is
// skipped with a message; a thaw of at least one name queues "regen ".
void applyAction(int action, const std::vector<std::string>& names);
// The layers of the pick dialog for the action (candidates, the dialog, then the action).
void listPath(int action);
// The layers of the entities the user selects, else the list path.
void selectionPath(int action);
// Layer_Cur after its banner.
void currentLayerCommand();

}  // namespace qv::layers

// The command handlers, exported under their local names.
extern "C" {
void LayerMgr();
void Layer_Cur();
void Layer_Off();
void Layer_Except_Off();
void Layer_On();
void Layer_Freeze();
void Layer_Except_Freeze();
void Layer_Thaw();
void Layer_Lock();
void Layer_UnLock();
void LayerRegen();
void Layer_Change();
void Layer_Offset();
}
