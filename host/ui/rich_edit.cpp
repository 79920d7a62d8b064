#include "host/ui/rich_edit.h"

#include <algorithm>

#include "host/ui/key_event.h"

namespace host::ui {
namespace {

bool isLead(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

int characters(std::string_view s) {
  return static_cast<int>(std::count_if(s.begin(), s.end(), isLead));
}

}  // namespace

std::string plainLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
      continue;
    }
    out += '\n';
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

RichEdit::RichEdit(int id, std::string label) : Edit(id, std::move(label), "richedit") {}

void RichEdit::setText(const std::string& text) {
  assign(plainLineBreaks(text), false, 0);
}

int RichEdit::lineCount() const {
  const std::string t = text();
  return 1 + static_cast<int>(std::count(t.begin(), t.end(), '\n'));
}

std::vector<std::string> RichEdit::lines() const {
  std::vector<std::string> out(1);
  for (char c : text()) {
    if (c == '\n')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

std::string RichEdit::line(int index) const {
  std::vector<std::string> all = lines();
  if (index < 0 || index >= static_cast<int>(all.size())) return {};
  return all[static_cast<std::size_t>(index)];
}

int RichEdit::lineFromChar(int position) const {
  if (position < 0) position = caret();
  const std::string t = text();
  const std::size_t end = std::min(byteAt(position), t.size());
  return static_cast<int>(std::count(t.begin(), t.begin() + static_cast<long>(end), '\n'));
}

int RichEdit::lineIndex(int line) const {
  if (line < 0) return -1;
  int position = 0, at = 0;
  if (line == 0) return 0;
  for (char c : text()) {
    if (isLead(c)) ++position;
    if (c == '\n' && ++at == line) return position;
  }
  return -1;
}

int RichEdit::lineStartOf(int position) const {
  return lineIndex(lineFromChar(position));
}

int RichEdit::lineEndOf(int position) const {
  const int next = lineIndex(lineFromChar(position) + 1);
  return next < 0 ? textLength() : next - 1;
}

std::size_t RichEdit::limitLength(std::string_view text) const {
  return static_cast<std::size_t>(characters(text));
}

std::string RichEdit::limitHead(std::string_view text, std::size_t room) const {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (isLead(text[i]) && seen++ == room) return std::string(text.substr(0, i));
  return std::string(text);
}

void RichEdit::replaceSel(const std::string& inserted, bool byUser) {
  Edit::replaceSel(plainLineBreaks(inserted), byUser);
}

bool RichEdit::userSet(const std::string& value) {
  if (readOnly()) return false;
  std::string t = plainLineBreaks(value);
  if (limit() > 0) t = limitHead(t, static_cast<std::size_t>(limit()));
  const int end = characters(t);
  assign(std::move(t), true, end);
  notify(Notify::SelChanged);
  return true;
}

bool RichEdit::userKey(const KeyEvent& key) {
  const int caret = this->caret();
  switch (key.key) {
    case VK_HOME:
      moveCaret(key.ctrl ? 0 : lineStartOf(caret), key.shift);
      return true;
    case VK_END:
      moveCaret(key.ctrl ? textLength() : lineEndOf(caret), key.shift);
      return true;
    case VK_UP:
    case VK_DOWN: {
      const int line = lineFromChar(caret) + (key.key == VK_UP ? -1 : 1);
      if (line < 0 || line >= lineCount()) return true;
      const int column = caret - lineStartOf(caret);
      const int start = lineIndex(line);
      moveCaret(std::min(start + column, lineEndOf(start)), key.shift);
      return true;
    }
    case VK_RETURN:
      if (key.ctrl || !wantReturn_ || readOnly()) return false;
      replaceSel("\n", true);
      return true;
    default:
      return Edit::userKey(key);
  }
}

}  // namespace host::ui
