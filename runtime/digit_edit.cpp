// The digit filter and the number combo's completion.
#include "runtime/digit_edit.h"

#include <algorithm>

#include "host/ui/dialog.h"

bool CDigitEdit::SubclassItem(int id, host::ui::Dialog& parent) {
  edit_ = parent.get<host::ui::Edit>(id);
  return edit_ != nullptr;
}

bool CDigitEdit::Accepts(int ch) {
  return (ch >= '0' && ch <= '9') || ch == qv::VK_BACK || ch == '+' || ch == '-';
}

bool CDigitEdit::OnChar(int ch) {
  if (!Accepts(ch)) {
    ++beeps_;  // MessageBeep(MB_ICONINFORMATION)
    return false;
  }
  TypeIntoEdit(edit_, ch);
  return true;
}

void TypeIntoEdit(host::ui::Edit* edit, int ch) {
  if (!edit) return;
  // At the caret, in place of the selection, as the window types.
  if (ch == qv::VK_BACK && edit->selStart() == edit->selEnd()) {
    if (edit->caret() == 0) return;
    edit->setSel(edit->caret() - 1, edit->caret());
  }
  edit->replaceSel(ch == qv::VK_BACK ? std::string() : std::string(1, char(ch)));
}

bool CNumberComboBox::SubclassItem(int id, host::ui::Dialog& parent) {
  combo_ = parent.get<host::ui::ComboBox>(id);
  if (!combo_) return false;
  combo_->setKeyFilter([this](const host::ui::KeyEvent& key) { return PreTranslateKey(key); });
  // The edit part changed, by a key typed into it or by a whole text a script or a person
  // typed: the text is taken with the edit's caret and selection and completed unless the
  // change was a deletion.
  parent.on(id, host::ui::Notify::Changed, [this] {
    const bool deleting = deleting_;
    deleting_ = false;
    if (combo_->text() == text_) return;
    text_ = combo_->text();
    selStart_ = combo_->editSelStart();
    selEnd_ = combo_->editSelEnd();
    complete_ = deleting ? 0 : 1;
    OnEditUpdate();
  });
  return true;
}

bool CNumberComboBox::PreTranslateKey(const host::ui::KeyEvent& key) {
  deleting_ = false;
  if (key.ctrl) return false;
  if (key.key == host::ui::VK_BACK || key.key == host::ui::VK_DELETE) {
    // Only a key that takes something off changes the text; one at an end leaves no flag
    // behind for a later change.
    const int start = combo_->editSelStart(), end = combo_->editSelEnd();
    const std::string text = combo_->text();
    const int length = int(std::count_if(text.begin(), text.end(), [](char c) {
      return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
    deleting_ = start != end || (key.key == host::ui::VK_BACK ? start > 0 : end < length);
    return false;
  }
  if (key.character.empty()) return false;  // caret keys
  if (key.character.size() == 1 && CDigitEdit::Accepts(key.character[0])) return false;
  ++beeps_;  // MessageBeep(MB_ICONINFORMATION)
  return true;
}

bool CNumberComboBox::TypeChar(int ch) {
  if (!CDigitEdit::Accepts(ch)) {
    ++beeps_;
    return false;
  }
  ApplyKey(false, ch);
  return true;
}

void CNumberComboBox::PressDelete() {
  ApplyKey(true, 0);
}

void CNumberComboBox::ApplyKey(bool deleteKey, int ch) {
  // Delete and Backspace switch completion off for their own change.
  const bool deleting = deleteKey || ch == qv::VK_BACK;
  complete_ = deleting ? 0 : 1;
  int start = std::min(selStart_, selEnd_), end = std::max(selStart_, selEnd_);
  if (deleting && start == end) {
    if (!deleteKey && start > 0) --start;
    if (deleteKey && end < int(text_.size())) ++end;
  }
  text_.erase(std::size_t(start), std::size_t(end - start));
  if (!deleting) text_.insert(std::size_t(start++), 1, char(ch));
  selStart_ = selEnd_ = start;
  Show();
  OnEditUpdate();
}

void CNumberComboBox::OnEditUpdate() {
  if (!complete_ || !combo_) return;
  const std::string typed = text_;
  const int length = int(typed.size());
  const int start = selStart_, end = selEnd_;
  const int index = combo_->findString(-1, typed);
  if (index < 0) {
    text_ = typed;  // the typed text stays, with its caret or selection
    selStart_ = start, selEnd_ = end;
    return;
  }
  combo_->setCurSel(index);
  text_ = combo_->itemText(index);
  if (end >= length) {  // typing at the end: the completed tail is selected
    selStart_ = length;
    selEnd_ = int(text_.size());
  } else {
    selStart_ = start, selEnd_ = end;
  }
  Show();
}

void CNumberComboBox::Show() {
  if (!combo_) return;
  if (combo_->text() != text_) combo_->setText(text_);
  // The completed tail stays selected in the window too, so that the next key replaces it.
  combo_->setEditSel(selStart_, selEnd_);
}
