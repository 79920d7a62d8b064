#include "host/ui/rich_edit.h"

#include <algorithm>

#include "host/ui/key_event.h"

namespace host::ui {
namespace {

bool isLead(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

int characters(const std::string& s) {
  return static_cast<int>(std::count_if(s.begin(), s.end(), isLead));
}

// The first `n` characters of s.
std::string firstCharacters(const std::string& s, int n) {
  int seen = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (isLead(s[i]) && seen++ == n) return s.substr(0, i);
  return s;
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
  selStart_ = selEnd_ = 0;
  assign(plainLineBreaks(text), false);
}

std::size_t RichEdit::byteAt(int position) const {
  const std::string t = text();
  int seen = 0;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (isLead(t[i]) && seen++ == position) return i;
  return t.size();
}

int RichEdit::textLength() const {
  return characters(text());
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
  if (position < 0) position = selEnd_;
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

void RichEdit::setSel(int start, int end) {
  const int length = textLength();
  if (start < 0) {
    selStart_ = selEnd_;
  } else {
    if (end < 0 || end > length) end = length;
    selStart_ = std::min(start, length);
    selEnd_ = std::max(selStart_, end);
  }
  notify(Notify::SelChanged);
}

void RichEdit::moveCaret(int position) {
  position = std::clamp(position, 0, textLength());
  selStart_ = selEnd_ = position;
  notify(Notify::SelChanged);
}

std::string RichEdit::selectedText() const {
  const std::string t = text();
  const std::size_t a = byteAt(selStart_), b = byteAt(selEnd_);
  return t.substr(a, b - a);
}

void RichEdit::replaceSel(const std::string& inserted, bool byUser) {
  const std::string t = text();
  const std::size_t a = byteAt(selStart_), b = byteAt(selEnd_);
  std::string piece = plainLineBreaks(inserted);
  if (limit() > 0) {
    const int room = std::max(0, limit() - (textLength() - (selEnd_ - selStart_)));
    piece = firstCharacters(piece, room);
  }
  const int caret = selStart_ + characters(piece);
  selStart_ = selEnd_ = caret;
  assign(t.substr(0, a) + piece + t.substr(b), byUser);
  notify(Notify::SelChanged);
}

bool RichEdit::userSet(const std::string& value) {
  if (readOnly()) return false;
  std::string t = plainLineBreaks(value);
  if (limit() > 0) t = firstCharacters(t, limit());
  selStart_ = selEnd_ = characters(t);
  assign(t, true);
  notify(Notify::SelChanged);
  return true;
}

bool RichEdit::userKey(const KeyEvent& key) {
  const int caret = selEnd_;
  switch (key.key) {
    case VK_LEFT:
      moveCaret(selStart_ != selEnd_ ? selStart_ : caret - 1);
      return true;
    case VK_RIGHT:
      moveCaret(selStart_ != selEnd_ ? selEnd_ : caret + 1);
      return true;
    case VK_HOME:
      moveCaret(key.ctrl ? 0 : lineStartOf(caret));
      return true;
    case VK_END:
      moveCaret(key.ctrl ? textLength() : lineEndOf(caret));
      return true;
    case VK_UP:
    case VK_DOWN: {
      const int line = lineFromChar(caret) + (key.key == VK_UP ? -1 : 1);
      if (line < 0 || line >= lineCount()) return true;
      const int column = caret - lineStartOf(caret);
      const int start = lineIndex(line);
      moveCaret(std::min(start + column, lineEndOf(start)));
      return true;
    }
    default:
      break;
  }
  if (key.ctrl) return false;
  if (key.key == VK_RETURN) {
    if (!wantReturn_ || readOnly()) return false;
    replaceSel("\n", true);
    return true;
  }
  if (key.key == VK_BACK || key.key == VK_DELETE) {
    if (readOnly()) return false;
    if (selStart_ == selEnd_) {
      if (key.key == VK_BACK && caret == 0) return true;
      if (key.key == VK_BACK)
        selStart_ = caret - 1;
      else
        selEnd_ = std::min(caret + 1, textLength());
    }
    replaceSel({}, true);
    return true;
  }
  if (key.character.empty() || readOnly()) return false;
  replaceSel(key.character, true);
  return true;
}

}  // namespace host::ui
