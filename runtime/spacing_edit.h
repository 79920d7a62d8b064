// CSpacingEdit, the edit of the grid dialogs' spacing strings ("1300*2,3600"): digits, blanks,
// "*", "," and Backspace are typed; any other character is swallowed without a sound.
#pragma once

#include "host/ui/control.h"

namespace host::ui {
class Dialog;
}

class CSpacingEdit {
 public:
  bool SubclassItem(int id, host::ui::Dialog& parent);
  static bool Accepts(int ch);
  // False when the character was swallowed.
  bool OnChar(int ch);
  host::ui::Edit* Window() const { return edit_; }

 private:
  host::ui::Edit* edit_ = nullptr;
};
