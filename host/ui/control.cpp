// The simple controls and what typing or clicking on them does.
#include "host/ui/control.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "host/os/codepage_length.h"
#include "host/ui/bitmap_names.h"
#include "host/ui/dialog.h"

namespace host::ui {
namespace {

std::size_t utf8Length(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    n += (c & 0xC0) != 0x80;
  return n;
}

std::string utf8Prefix(const std::string& s, std::size_t characters) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == characters)
      return s.substr(0, i);
  }
  return s;
}

bool onlyBlanks(const char* p) {
  while (*p && std::isspace(static_cast<unsigned char>(*p)))
    ++p;
  return *p == '\0';
}

// The number `read` (strtol or strtod) takes from `text`, blanks around it allowed: false where
// there is none, it is out of range, or more follows it.
template <class T, class Read>
bool parseNumber(const std::string& text, T& number, Read read) {
  const char* p = text.c_str();
  while (std::isspace(static_cast<unsigned char>(*p)))
    ++p;
  if (*p == '\0') return false;
  char* end = nullptr;
  errno = 0;
  number = read(p, &end);
  return end != p && errno != ERANGE && onlyBlanks(end);
}

// What a picture shows in words: its tool tip and its bitmap's words, each once. A bitmap the
// name tables do not name ("bitmap 208") adds nothing to a tip.
std::string pictureWords(const std::string& tip, int bitmap) {
  if (!bitmap) return tip;
  const std::string words = bitmapWords(bitmap);
  if (tip.empty()) return words;
  const std::string unnamed = "bitmap " + std::to_string(bitmap);
  if (words == unnamed || words == tip) return tip;
  if (words.rfind(tip, 0) == 0) return words;
  return tip + ": " + words;
}

}  // namespace

const char* notifyName(Notify code) {
  switch (code) {
    case Notify::Clicked:
      return "clicked";
    case Notify::Changed:
      return "changed";
    case Notify::SelChanged:
      return "selchanged";
    case Notify::DoubleClick:
      return "doubleclick";
    case Notify::SetFocus:
      return "setfocus";
    case Notify::KillFocus:
      return "killfocus";
    case Notify::BeginLabelEdit:
      return "beginlabeledit";
    case Notify::EndLabelEdit:
      return "endlabeledit";
    case Notify::ColumnClick:
      return "columnclick";
    case Notify::ItemExpanding:
      return "itemexpanding";
    case Notify::ItemCollapsing:
      return "itemcollapsing";
    case Notify::ItemClick:
      return "itemclick";
    case Notify::RightClick:
      return "rightclick";
  }
  return "?";
}

bool parseInt(const std::string& text, int& value) {
  long v = 0;
  if (!parseNumber(text, v, [](const char* p, char** end) { return std::strtol(p, end, 10); }) ||
      v < INT32_MIN || v > INT32_MAX)
    return false;
  value = static_cast<int>(v);
  return true;
}

bool parseDouble(const std::string& text, double& value) {
  double v = 0;
  if (!parseNumber(text, v, [](const char* p, char** end) { return std::strtod(p, end); }))
    return false;
  value = v;
  return true;
}

Control::Control(int id, std::string kind, std::string label)
    : id_(id), kind_(std::move(kind)), label_(std::move(label)) {}

void Control::paint(Canvas& canvas, const DrawState& state) const {
  if (draw_) draw_(canvas, state);
}

ControlView Control::view() const {
  ControlView v;
  v.key = std::to_string(id_);
  v.kind = kind_;
  v.label = label_;
  v.value = text();
  v.picture = toolTip_;
  v.tip = shownTip_;
  v.editing = editing_;
  v.color = color_;
  v.enabled = enabled_;
  v.visible = visible_;
  v.placed = placed_;
  v.left = x_, v.top = y_, v.width = width_, v.height = height_;
  return v;
}

bool Control::userSet(const std::string&) {
  return false;
}
bool Control::userSelect(int) {
  return false;
}
bool Control::userDoubleClick(int) {
  return false;
}
bool Control::userEditLabel(int, int, const std::string&) {
  return false;
}
bool Control::userColumnClick(int) {
  return false;
}
bool Control::userExpand(int) {
  return false;
}
bool Control::userCollapse(int) {
  return false;
}

bool Control::userPoint(const PointerEvent& click) {
  if (pointer_) return pointer_(click);  // it knows its own geometry
  if (click.drag) return false;          // nothing here to drag
  if (click.x < 0 || click.y < 0 || click.x >= width_ || click.y >= height_) return false;
  int item = -1;
  if (hitTest_ && (item = hitTest_(click.x, click.y)) < 0) return false;
  auto send = [&](Notify code) {
    Notification n;
    n.id = id_, n.code = code, n.item = item, n.x = click.x, n.y = click.y;
    if (dialog_) dialog_->dispatch(n);
  };
  if (click.right) {
    send(Notify::RightClick);
    return true;
  }
  send(Notify::ItemClick);
  if (click.doubleClick) send(Notify::DoubleClick);
  return true;
}

bool Control::userMove(const PointerEvent& at) {
  if (at.x < 0 || at.y < 0 || at.x >= width_ || at.y >= height_) return false;
  return !move_ || move_(at);
}

bool Control::userKey(const KeyEvent&) {
  return false;
}

Notification Control::notify(Notify code, int item, int subItem, std::string text) {
  Notification n;
  n.id = id_;
  n.code = code;
  n.item = item;
  n.subItem = subItem;
  n.text = std::move(text);
  if (dialog_) dialog_->dispatch(n);
  return n;
}

void Edit::setText(const std::string& text) {
  assign(text, false, static_cast<int>(utf8Length(text)));
}

void Edit::assign(std::string text, bool byUser, int caret) {
  text_ = std::move(text);
  anchor_ = caret_ = std::clamp(caret, 0, textLength());
  modified_ = byUser;
  notify(Notify::Changed);
}

int Edit::textLength() const {
  return static_cast<int>(utf8Length(text_));
}

std::size_t Edit::limitLength(std::string_view text) const {
  return os::cp949Length(text);
}

std::string Edit::limitHead(std::string_view text, std::size_t room) const {
  return os::cutToCp949Bytes(text, room);
}

std::size_t Edit::byteAt(int position) const {
  return utf8Prefix(text_, static_cast<std::size_t>(std::max(position, 0))).size();
}

void Edit::setSel(int start, int end) {
  const int length = textLength();
  if (start >= 0) {
    anchor_ = std::min(start, length);
    caret_ = end < 0 || end > length ? length : end;
  } else {
    anchor_ = caret_;
  }
  notify(Notify::SelChanged);
}

void Edit::moveCaret(int position, bool extend) {
  caret_ = std::clamp(position, 0, textLength());
  if (!extend) anchor_ = caret_;
  notify(Notify::SelChanged);
}

std::string Edit::selectedText() const {
  const std::size_t a = byteAt(selStart()), b = byteAt(selEnd());
  return text_.substr(a, b - a);
}

void Edit::replaceSel(const std::string& inserted, bool byUser) {
  const std::size_t a = byteAt(selStart()), b = byteAt(selEnd());
  std::string piece = inserted;
  if (limit_ > 0) {
    const std::size_t kept = limitLength(text_.substr(0, a)) + limitLength(text_.substr(b));
    const std::size_t limit = static_cast<std::size_t>(limit_);
    piece = limitHead(piece, kept < limit ? limit - kept : 0);
  }
  const int caret = selStart() + static_cast<int>(utf8Length(piece));
  assign(text_.substr(0, a) + piece + text_.substr(b), byUser, caret);
  notify(Notify::SelChanged);
}

ControlView Edit::view() const {
  ControlView v = Control::view();
  v.value = text_;
  v.multiline = multiline_;
  return v;
}

namespace {

// Text with every line break ("\n", "\r" or "\r\n") made "\r\n".
std::string windowLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      out += text[i];
      continue;
    }
    out += "\r\n";
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

}  // namespace

std::string Edit::refusal(const std::string& value) const {
  if (readOnly_) return "읽기 전용이어서 입력할 수 없습니다.";
  if (digitsOnly_)
    for (unsigned char c : value)
      if (!std::isdigit(c) && !(digitSigns_ && (c == '+' || c == '-')))
        return digitSigns_ ? "숫자와 부호(+, -)만 입력할 수 있습니다."
                           : "숫자만 입력할 수 있습니다.";
  return {};
}

std::string Edit::keyRefusal(const KeyEvent& key) const {
  if (key.ctrl) return {};
  // A character a digits-only field does not take says why, as typing the whole text does.
  if (!readOnly_) return digitsOnly_ ? refusal(key.character) : std::string();
  // Keys that would change the text: a character, Backspace and Delete, Enter in a field of
  // several lines.
  const bool edits = !key.character.empty() || key.key == VK_BACK || key.key == VK_DELETE ||
                     (multiline_ && key.key == VK_RETURN);
  return edits ? refusal(key.character) : std::string();
}

bool Edit::userSet(const std::string& value) {
  if (!refusal(value).empty()) return false;
  const std::string typed = multiline_ ? windowLineBreaks(value) : value;
  std::string kept = limit_ > 0 ? limitHead(typed, static_cast<std::size_t>(limit_)) : typed;
  const int end = static_cast<int>(utf8Length(kept));
  assign(std::move(kept), true, end);
  return true;
}

bool Edit::userKey(const KeyEvent& key) {
  const bool selection = anchor_ != caret_;
  switch (key.key) {
    case VK_LEFT:
      moveCaret(selection && !key.shift ? selStart() : caret_ - 1, key.shift);
      return true;
    case VK_RIGHT:
      moveCaret(selection && !key.shift ? selEnd() : caret_ + 1, key.shift);
      return true;
    case VK_HOME:
      moveCaret(0, key.shift);
      return true;
    case VK_END:
      moveCaret(textLength(), key.shift);
      return true;
    default:
      break;
  }
  if (key.ctrl) return false;
  if (multiline_ && key.key == VK_RETURN) {
    if (readOnly_) return false;
    replaceSel("\r\n", true);
    return true;
  }
  if (key.key == VK_BACK || key.key == VK_DELETE) {
    if (readOnly_) return false;
    if (!selection) {
      if (key.key == VK_BACK && caret_ == 0) return true;
      if (key.key == VK_DELETE && caret_ == textLength()) return true;
      anchor_ = key.key == VK_BACK ? caret_ - 1 : caret_ + 1;
    }
    replaceSel({}, true);
    return true;
  }
  if (key.character.empty()) return false;
  // A character the limit has no room for is not taken (the window beeps).
  const int start = selStart();
  const std::size_t a = byteAt(start), b = byteAt(selEnd());
  if (!readOnly_ && limit_ > 0 &&
      limitLength(text_.substr(0, a)) + limitLength(text_.substr(b)) + limitLength(key.character) >
          static_cast<std::size_t>(limit_))
    return true;
  // The whole text typed so, through what an edit of a kind refuses or drops.
  if (!userSet(text_.substr(0, a) + key.character + text_.substr(b))) return false;
  moveCaret(start + static_cast<int>(utf8Length(key.character)));
  return true;
}

Button::Button(int id, std::string label, ButtonStyle style)
    : Control(id,
              style == ButtonStyle::Check     ? "check"
              : style == ButtonStyle::Radio   ? "radio"
              : style == ButtonStyle::Default ? "defbutton"
                                              : "button",
              std::move(label)),
      style_(style) {}

ControlView Button::view() const {
  ControlView v = Control::view();
  v.value =
      (style_ == ButtonStyle::Check || style_ == ButtonStyle::Radio) ? (checked_ ? "1" : "0") : "";
  v.picture = pictureWords(v.picture, bitmap_);
  return v;
}

bool Button::userSet(const std::string& value) {
  if (style_ != ButtonStyle::Check && style_ != ButtonStyle::Radio) return false;
  if (value != "0" && value != "1") return false;
  bool want = value == "1";
  if (want == checked_) return true;
  if (style_ == ButtonStyle::Radio && !want) return false;  // a radio is cleared by another
  return userClick();
}

bool Button::userClick() {
  if (style_ == ButtonStyle::Check) checked_ = !checked_;
  if (style_ == ButtonStyle::Radio && dialog()) dialog()->checkRadioInGroup(id());
  notify(Notify::Clicked);
  return true;
}

bool Button::userKey(const KeyEvent& key) {
  if (key.key != VK_SPACE || key.ctrl) return false;
  return userClick();
}

void RangeControl::setPos(int pos) {
  pos_ = pos < low_ ? low_ : pos > high_ ? high_ : pos;
}

void RangeControl::setText(const std::string& text) {
  int v = 0;
  if (parseInt(text, v)) setPos(v);
}

ControlView RangeControl::view() const {
  ControlView v = Control::view();
  v.range = std::to_string(low_) + ".." + std::to_string(high_);
  v.label = label().empty() ? v.range : label();
  return v;
}

bool RangeControl::userSet(const std::string& value) {
  int v = 0;
  if (!parseInt(value, v)) return false;
  setPos(v);
  notify(Notify::Changed, pos_);
  return true;
}

void Spin::setPos(int pos) {
  RangeControl::setPos(pos);
  if (dialog() && buddy_ != 0)
    if (Control* b = dialog()->control(buddy_)) b->setText(std::to_string(this->pos()));
}

int TabControl::addTab(std::string label) {
  tabs_.push_back(std::move(label));
  if (curSel_ < 0) curSel_ = 0;
  return count() - 1;
}

void TabControl::setCurSel(int i) {
  if (i >= 0 && i < count()) curSel_ = i;
}

void TabControl::setTabImage(int index, int bitmapId) {
  if (index < 0 || index >= count()) return;
  images_.resize(tabs_.size(), 0);
  images_[static_cast<std::size_t>(index)] = bitmapId;
}

ControlView TabControl::view() const {
  ControlView v = Control::view();
  v.items = tabs_;
  v.value = std::to_string(curSel_);
  bool pictured = false;
  for (int image : images_)
    pictured = pictured || image != 0;
  if (pictured) {
    v.rowPictures.resize(tabs_.size());
    for (std::size_t i = 0; i < images_.size() && i < tabs_.size(); ++i) {
      if (!images_[i]) continue;
      v.items[i] = "[" + bitmapWords(images_[i]) + "] " + tabs_[i];
      v.rowPictures[i] = bitmapAddress(images_[i]);
    }
  }
  return v;
}

ControlView Picture::view() const {
  ControlView v = Control::view();
  v.picture = pictureWords(v.picture, bitmap_);
  return v;
}

bool TabControl::userSelect(int index) {
  if (index < 0 || index >= count()) return false;
  curSel_ = index;
  notify(Notify::SelChanged, index);
  return true;
}

}  // namespace host::ui
