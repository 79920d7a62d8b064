/*
 * Restricts an edit control to spacing lists such as "3*200, 150", with one character rule shared
 * by single keystrokes and whole values.
 */
#include "runtime/spacing_edit.h"

#include "host/ui/dialog.h"
#include "runtime/digit_edit.h"

bool CSpacingEdit::SubclassItem(int id, host::ui::Dialog& parent) {
  edit_ = parent.get<host::ui::Edit>(id);
  return edit_ != nullptr;
}

bool CSpacingEdit::Accepts(int ch) {
  return (ch >= '0' && ch <= '9') || ch == qv::VK_BACK || ch == ' ' || ch == '*' || ch == ',';
}

bool CSpacingEdit::OnChar(int ch) {
  if (!Accepts(ch)) return false;
  TypeIntoEdit(edit_, ch);
  return true;
}

bool SpacingEditWindow::userSet(const std::string& value) {
  std::string kept;
  // Backspace is a valid key but not text, so it is dropped here; "3*200mm" becomes "3*200".
  for (char c : value)
    if (CSpacingEdit::Accepts(static_cast<unsigned char>(c)) && c != qv::VK_BACK) kept += c;
  return Edit::userSet(kept);
}
