/*
 * Turns key presses into digits in a combo box and completes them from its list. preTranslateKey
 * deletes by itself or passes a digit to Type, which replaces the selection and lets OnEditUpdate
 * look for a match. The selection is kept in selStart_ and selEnd_, so edits go through SetEditSel
 * to keep it within the text.
 */
#include "forms/scale_combo.h"

#include <algorithm>

#include "host/ui/dialog.h"

namespace qv::forms {

namespace ui = host::ui;

namespace {

constexpr int VK_INSERT = 0x2D, VK_CLEAR = 0x0C, VK_NUMPAD0 = 0x60, VK_NUMPAD9 = 0x69;

}  // namespace

bool CScaleComboBox::SubclassItem(int id, ui::Dialog& parent) {
  box_ = parent.get<ui::ComboBox>(id);
  // The first digit after the focus arrives thus replaces the whole scale. The handler keeps
  // `this`, so this object must outlive its use by the dialog.
  parent.on(id, ui::Notify::SetFocus, [this] { SetEditSel(0, -1); });  // as the box's edit does
  return box_ != nullptr;
}

char CScaleComboBox::digitOf(const ui::KeyEvent& key) {
  if (key.key >= '0' && key.key <= '9' && !key.shift && !key.ctrl) return char(key.key);
  if (key.key >= VK_NUMPAD0 && key.key <= VK_NUMPAD9) return char('0' + key.key - VK_NUMPAD0);
  switch (key.key) {
    case ui::VK_END:
      return '1';
    case ui::VK_DOWN:
      return '2';
    case ui::VK_NEXT:
      return '3';
    case ui::VK_LEFT:
      return '4';
    case VK_CLEAR:
      return '5';
    case ui::VK_RIGHT:
      return '6';
    case ui::VK_HOME:
      return '7';
    case ui::VK_UP:
      return '8';
    case ui::VK_PRIOR:
      return '9';
    case VK_INSERT:
      return '0';
    default:
      return 0;
  }
}

// A negative end means the end of the text: with 5 bytes, (2, -1) gives [2, 5). An end before the
// start gives an empty selection at the start.
void CScaleComboBox::SetEditSel(int start, int end) {
  const int size = box_ ? int(box_->text().size()) : 0;
  selStart_ = std::clamp(start, 0, size);
  selEnd_ = std::clamp(end < 0 ? size : end, selStart_, size);
}

bool CScaleComboBox::preTranslateKey(const ui::KeyEvent& key) {
  complete_ = true;
  if (!box_ || key.key == ui::VK_RETURN || key.key == ui::VK_ESCAPE) return false;
  std::string text = box_->text();
  // Deleting does not go through Type, so the list cannot put the removed part back at once.
  if (key.key == ui::VK_BACK || key.key == ui::VK_DELETE) {
    complete_ = false;
    int start = selStart_, end = selEnd_;
    if (start == end) {
      if (key.key == ui::VK_BACK && start > 0) --start;
      if (key.key == ui::VK_DELETE && end < int(text.size())) ++end;
    }
    text.erase(start, end - start);
    box_->setText(text);
    SetEditSel(start, start);
    return true;
  }
  if (const char digit = digitOf(key)) Type(std::string(1, digit));
  return true;
}

void CScaleComboBox::Type(const std::string& typed) {
  std::string text = box_->text();
  text.replace(selStart_, selEnd_ - selStart_, typed);
  const int caret = selStart_ + int(typed.size());
  box_->setText(text);
  SetEditSel(caret, caret);
  if (complete_) OnEditUpdate();
}

// With "100" in the list, typing "1" shows "100" with "00" selected; a "0" then replaces that
// part, giving "10", which is completed again with the last "0" selected.
void CScaleComboBox::OnEditUpdate() {
  const std::string text = box_->text();
  const int n = int(text.size());
  const int oldStart = selStart_, oldEnd = selEnd_;
  const int found = text.empty() ? -1 : box_->findString(-1, text);
  if (found < 0) {
    box_->setText(text);
    SetEditSel(oldStart, oldEnd);
  } else {
    box_->setCurSel(found);
  }
  // `n` is the length before completion. A caret inside the typed text stays there; one at its end
  // selects what the list added.
  if (oldEnd < n && oldStart >= 0)
    SetEditSel(oldStart, oldEnd);
  else
    SetEditSel(n, -1);
}

}  // namespace qv::forms
