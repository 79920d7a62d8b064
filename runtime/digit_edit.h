// CDigitEdit, an edit that takes only digits and signs, and CNumberComboBox, a drop-down combo
// whose edit completes typed digits from its list.
#pragma once

#include <string>

#include "host/ui/list_controls.h"

namespace host::ui {
class Dialog;
}

namespace qv {
inline constexpr int VK_BACK = 0x08;
}

// Types one accepted character into the edit at its caret: Backspace takes off the selection
// or the character before the caret, any other replaces the selection.
void TypeIntoEdit(host::ui::Edit* edit, int ch);

class CDigitEdit {
 public:
  bool SubclassItem(int id, host::ui::Dialog& parent);
  // Digits, Backspace, "+" and "-" are typed; anything else beeps and changes nothing.
  static bool Accepts(int ch);
  bool OnChar(int ch);
  int Beeps() const { return beeps_; }
  host::ui::Edit* Window() const { return edit_; }

 private:
  host::ui::Edit* edit_ = nullptr;
  int beeps_ = 0;
};

class CNumberComboBox {
 public:
  bool SubclassItem(int id, host::ui::Dialog& parent);

  // A character typed into the edit part (Backspace is VK_BACK): it replaces the selection,
  // then the text is completed unless it was Backspace. False when the digit filter refused it.
  bool TypeChar(int ch);
  // The Delete key: the selection or the character after the caret goes; no completion.
  void PressDelete();
  // CBN_EDITUPDATE: completes the text from the first item that begins with it.
  void OnEditUpdate();
  // A key reaching the edit part, before the edit types it: characters the digit filter
  // refuses beep and go no further (true); Backspace and Delete keep their own change from
  // being completed.
  bool PreTranslateKey(const host::ui::KeyEvent& key);

  const std::string& EditText() const { return text_; }
  int SelStart() const { return selStart_; }
  int SelEnd() const { return selEnd_; }
  int Beeps() const { return beeps_; }
  host::ui::ComboBox* Window() const { return combo_; }

 private:
  void ApplyKey(bool deleteKey, int ch);
  // The text and its selection into the combo's edit part.
  void Show();

  host::ui::ComboBox* combo_ = nullptr;
  std::string text_;
  int selStart_ = 0, selEnd_ = 0;
  int complete_ = 1;
  bool deleting_ = false;  // the key the edit is typing is Backspace or Delete
  int beeps_ = 0;
};
