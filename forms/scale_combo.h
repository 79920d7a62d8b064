// CScaleComboBox: the start dialog's editable scale box (494) that takes digits only and
// completes what is typed from its list, the completed part selected.
#pragma once

#include <string>

#include "host/ui/key_event.h"

namespace host::ui {
class ComboBox;
class Dialog;
}  // namespace host::ui

namespace qv::forms {

class CScaleComboBox {
 public:
  bool SubclassItem(int id, host::ui::Dialog& parent);
  // A key pressed while the box has the focus: true when the box took it (a digit typed, a
  // character deleted, or any other key swallowed); Enter and Escape go on to the dialog.
  bool preTranslateKey(const host::ui::KeyEvent& key);
  // The edit part's selection, [start, end) in bytes.
  int SelStart() const { return selStart_; }
  int SelEnd() const { return selEnd_; }
  void SetEditSel(int start, int end);
  host::ui::ComboBox* Window() const { return box_; }

  // The digit a key types, as the keyboard's scan code tells it (main row, keypad, and the
  // keys that share the keypad's scan codes); 0 for any other key.
  static char digitOf(const host::ui::KeyEvent& key);

 private:
  void Type(const std::string& text);
  void OnEditUpdate();

  host::ui::ComboBox* box_ = nullptr;
  bool complete_ = true;
  int selStart_ = 0, selEnd_ = 0;
};

}  // namespace qv::forms
