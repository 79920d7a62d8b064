// The drawing form module Borderix: its one modeless form window, the state its commands share
// and the commands themselves.
#pragma once

#include <string>

namespace qv::forms {

class CBorderixDlg;

// What the window hands the commands, kept from load to unload.
struct BorderixState {
  // The field a button asked a box for (1 to 11; 0 before any) and its prompt word.
  int pendingField = 0;
  std::string pendingWord;
  // The form the window inserted last and its scale.
  std::string lastForm;
  double lastScale = 0.0;
};
BorderixState& borderixState();

// The open form window, or null.
CBorderixDlg* formWindow();
// At unload: the window must not outlive the module's code.
void closeFormWindowAtUnload();

// Creates and shows the form window; false when it could not be made.
bool CreateFormWindow();
// Cancels a prompt that may still wait for the window and closes it; true when no window is
// left.
bool CloseFormWindow();
// Stores the placement and hides the window.
void HideFormWindow(CBorderixDlg& window);
// "WindowPos" under "Settings".
void SaveWindowPlacement(const CBorderixDlg& window);

}  // namespace qv::forms

extern "C" {
void Borderix();
void QvBorderixBoxPoint();
void QvBorderixInsert();
}
