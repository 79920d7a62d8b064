// CTextListBox and its in-place editor CTextItemEdit, and the text helpers of the library.
#include <algorithm>
#include <cctype>

#include "host/base/ascii_case.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/key_event.h"
#include "runtime/lah_table.h"
#include "text/phrasebin.h"

namespace qv::phrasebin {

// Lets list rows be edited in place through one shared edit control, and supplies the name and
// text helpers, with ASCII case ignored in comparisons. A double-click starts an edit by copying
// the row into the control and giving it the focus. Every end of an edit goes through the loss of
// that focus, where the text is checked and written back to the row.
bool sameText(const std::string& a, const std::string& b) {
  return host::sameIgnoringAsciiCase(a, b);
}

// With "Door" and "Door (2)" taken, the result is "Door (3)". The loop ends only when taken
// returns false.
std::string freeName(const std::string& base,
                     const std::function<bool(const std::string&)>& taken) {
  std::string name = base;
  for (int n = 2; taken(name); ++n)
    name = base + " (" + std::to_string(n) + ")";
  return name;
}

// Turns a paragraph code into a blank and drops font and underline codes: "\fArial;Wall\PNote"
// becomes "Wall Note". Braces are copied.
std::string stripMTextCodes(const std::string& contents) {
  std::string out;
  out.reserve(contents.size());
  for (std::size_t i = 0; i < contents.size(); ++i) {
    if (contents[i] != '\\') {
      out += contents[i];
      continue;
    }
    // A "\" right after another starts the code again: an escaped backslash leaves nothing.
    while (i + 1 < contents.size() && contents[i + 1] == '\\')
      ++i;
    if (++i == contents.size()) break;
    const char code = contents[i];
    if (code == 'F' || code == 'f') {
      const std::size_t end = contents.find(';', i);
      // A font code without its closing semicolon ends the result here.
      if (end == std::string::npos) break;
      i = end;
    } else if (code == 'P' || code == 'p') {
      out += ' ';
    } else if (code != 'L' && code != 'l') {
      // Other codes lose only the backslash, so "\H2;" leaves "H2;".
      out += code;
    }
  }
  return out;
}

CTextItemEdit::CTextItemEdit(CTextListBox& list, int index, std::string text,
                             const host::ui::Rect& rect)
    : list_(list), index_(index), text_(std::move(text)), rect_(rect) {}

bool CTextListBox::SubclassItem(int id, host::ui::Dialog& parent) {
  list_ = parent.get<host::ui::ListBox>(id);
  if (!list_ || !parent.get<host::ui::Edit>(CTextItemEdit::kId)) return false;
  parent_ = &parent;
  parent.show(CTextItemEdit::kId, false);
  // Both handlers capture this object, so it must stay in place as long as the dialog can notify
  // it.
  parent.on(id, host::ui::Notify::DoubleClick,
            [this](host::ui::Notification& n) { OnLButtonDblClk(n.item); });
  parent.on(CTextItemEdit::kId, host::ui::Notify::KillFocus, [this] { OnEditorKillFocus(); });
  return true;
}

host::ui::Rect CTextListBox::ItemRect(int index) const {
  const int width = list_ ? list_->clientRect().right : 0;
  return {0, index * kItemHeight, width, (index + 1) * kItemHeight};
}

CTextItemEdit* CTextListBox::EditItem(int index) {
  if (!list_ || index < 0 || index >= list_->count()) return nullptr;
  // Moving the focus runs OnEditorKillFocus, which needs the old editor_ and its index; replacing
  // editor_ first would lose that edit.
  if (editor_) parent_->setFocus(list_->id());  // a running edit ends first
  editor_ = std::make_unique<CTextItemEdit>(*this, index, list_->itemText(index), ItemRect(index));
  parent_->setItemText(CTextItemEdit::kId, editor_->Text());
  parent_->show(CTextItemEdit::kId, true);
  parent_->setFocus(CTextItemEdit::kId);
  return editor_.get();
}

// Return and Escape end the edit the same way, by moving the focus to the list.
bool CTextListBox::OnEditorKey(int key) {
  if (!editor_ || (key != host::ui::VK_RETURN && key != host::ui::VK_ESCAPE)) return false;
  parent_->setFocus(list_->id());
  return true;
}

void CTextListBox::OnLButtonDblClk(int index) {
  if (index >= 0) EditItem(index);
}

void CTextListBox::OnEditorKillFocus() {
  if (!editor_) return;
  // Taking editor_ out first makes a focus loss raised by the steps below return at once.
  const std::unique_ptr<CTextItemEdit> editor = std::move(editor_);
  const int index = editor->Index();
  const std::string text = qv::trimBlanks(parent_->itemText(CTextItemEdit::kId));
  parent_->show(CTextItemEdit::kId, false);
  bool refused = false;
  // The edited row is skipped, so leaving its text unchanged is no duplicate.
  if (!m_bAllowDuplicates)
    for (int i = 0; i < list_->count() && !refused; ++i)
      refused = i != index && qv::phrasebin::sameText(list_->itemText(i), text);
  if (refused) {
    host::ui::messageBox("이미 리스트에 등록이 되어 있습니다.", parent_->title(),
                         host::ui::MB_ICONERROR);
  } else if (index < list_->count()) {
    list_->deleteString(index);
    if (!text.empty()) {
      list_->insertString(index, text);  // the edited text keeps its place
      list_->setCurSel(index);
    } else if (list_->count() > 0) {
      // An emptied text removes its row and selects the one before: row 2 gives 1, row 0 gives 0.
      list_->setCurSel(index > 0 ? index - 1 : 0);
    }
  }
  parent_->enable(list_->id(), false);
  parent_->enable(list_->id(), true);
  if (parent_->focusId() == CTextItemEdit::kId) parent_->setFocus(list_->id());
}

}  // namespace qv::phrasebin
