// CSpacingEdit, the edit of the grid dialogs' spacing strings ("1300*2,3600"): digits, blanks,
// "*", "," and Backspace are typed; any other character is swallowed without a sound, whether
// typed key by key or set whole.
#pragma once

#include <string>

#include "host/ui/control.h"

namespace host::ui {
class Dialog;
}

// The edit window a dialog adds for a spacing string: text set whole (a paste, a script's
// line) keeps only the characters that can be typed, and typing goes the same way.
class SpacingEditWindow : public host::ui::Edit {
 public:
  using Edit::Edit;
  bool userSet(const std::string& value) override;
};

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
