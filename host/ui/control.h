// Dialog controls addressed by resource id: the base class and the simple kinds (static text,
// edits, buttons, checks, radios, spin, slider, tab strip, picture).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/ui/canvas.h"
#include "host/ui/dialog_view.h"
#include "host/ui/notification.h"

namespace host::ui {

class Dialog;

// What an owner-drawn control is asked to paint.
struct DrawState {
  Rect rect;
  bool disabled = false;
  bool focused = false;
  bool pressed = false;
};
using DrawHandler = std::function<void(Canvas&, const DrawState&)>;

class Control {
 public:
  Control(int id, std::string kind, std::string label = {});
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  int id() const { return id_; }
  const std::string& kind() const { return kind_; }
  const std::string& label() const { return label_; }
  void setLabel(std::string label) { label_ = std::move(label); }
  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  bool visible() const { return visible_; }
  void setVisible(bool on) { visible_ = on; }
  const std::string& toolTip() const { return toolTip_; }
  void setToolTip(std::string text) { toolTip_ = std::move(text); }
  // A tip window the control shows over itself now (a list's cut cell in full); empty: none.
  const std::string& shownTip() const { return shownTip_; }
  void setShownTip(std::string text) { shownTip_ = std::move(text); }
  // An in-place editor a helper keeps open over the control now, in words (where and what it
  // holds); empty: none.
  const std::string& editing() const { return editing_; }
  void setEditing(std::string words) { editing_ = std::move(words); }
  // The colour number a colour button shows now (0 ByBlock, 256 ByLayer), listed in words
  // beside it; -1 (the default) for a control that shows no colour.
  int colorNumber() const { return color_; }
  void setColorNumber(int color) { color_ = color; }
  void setSize(int width, int height) { width_ = width, height_ = height; }
  Rect clientRect() const { return {0, 0, width_, height_}; }
  // Where the control lies in its dialog's client area; moving it sets its size too.
  Rect windowRect() const { return {x_, y_, x_ + width_, y_ + height_}; }
  void moveWindow(const Rect& r) {
    x_ = r.left, y_ = r.top, width_ = r.width(), height_ = r.height();
    placed_ = true;
  }

  // Window text as GetWindowText/SetWindowText see it (an edit's text, a slider's position...).
  virtual std::string text() const { return label_; }
  virtual void setText(const std::string& text) { label_ = text; }
  virtual bool takesFocus() const { return true; }

  void setOwnerDraw(DrawHandler draw) { draw_ = std::move(draw); }
  bool ownerDrawn() const { return static_cast<bool>(draw_); }
  void paint(Canvas& canvas, const DrawState& state) const;

  virtual ControlView view() const;

  // What a person or a script does to the control; false when it does not take the action.
  // Each fires the notifications a dialog's handlers expect.
  virtual bool userSet(const std::string& value);
  // Why userSet would refuse `value`, in the words a person reads ("숫자만 입력할 수
  // 있습니다."); empty when the control does not say.
  virtual std::string refusal(const std::string& value) const {
    (void)value;
    return {};
  }
  // Why userKey refuses a key that would type into a read-only control, or a character a
  // digits-only one does not take, as refusal says it; empty when it does not say.
  virtual std::string keyRefusal(const KeyEvent& key) const {
    (void)key;
    return {};
  }
  virtual bool userClick() { return false; }
  virtual bool userSelect(int index);
  virtual bool userDoubleClick(int index);
  virtual bool userEditLabel(int index, int column, const std::string& text);
  virtual bool userColumnClick(int column);
  virtual bool userExpand(int index);
  virtual bool userCollapse(int index);
  // A pointer click at a point of the control. A pointer handler takes it if there is one;
  // otherwise outside the control, or outside every item the hit test finds, it is refused,
  // and the dialog gets ItemClick (a double click: ItemClick, then DoubleClick) or RightClick.
  virtual bool userPoint(const PointerEvent& click);
  // The pointer moved to a point of the control: false outside it; inside, a move handler
  // takes it if there is one (what a window does on the pointer's move), else nothing is told.
  bool userMove(const PointerEvent& at);
  // A key the control handles itself with the focus on it (typing into an edit, Space on a
  // button); false leaves it to the dialog.
  virtual bool userKey(const KeyEvent& key);
  // The dialog has just given it the focus.
  virtual void focusGained() {}
  // The focus is about to go to another control of the dialog.
  virtual void focusLost() {}

  // The item under a point of an owner-drawn control whose items are cells of its picture;
  // -1 for none.
  using HitTest = std::function<int(int x, int y)>;
  void setHitTest(HitTest hit) { hitTest_ = std::move(hit); }
  // What subclasses the control (a shared control's helper) takes its pointer clicks here;
  // it answers whether an item was hit.
  using PointerHandler = std::function<bool(const PointerEvent&)>;
  void setPointerHandler(PointerHandler handler) { pointer_ = std::move(handler); }
  void setMoveHandler(PointerHandler handler) { move_ = std::move(handler); }

 protected:
  // Hands a notification to the dialog's handlers; returns it with any refusal set.
  Notification notify(Notify code, int item = -1, int subItem = -1, std::string text = {});
  Dialog* dialog() const { return dialog_; }

 private:
  friend class Dialog;
  int id_;
  std::string kind_;
  std::string label_;
  std::string toolTip_;
  std::string shownTip_;
  std::string editing_;
  int color_ = -1;
  bool enabled_ = true;
  bool visible_ = true;
  int x_ = 0, y_ = 0;
  int width_ = 75, height_ = 23;
  bool placed_ = false;  // moved by the dialog
  DrawHandler draw_;
  HitTest hitTest_;
  PointerHandler pointer_;
  PointerHandler move_;
  Dialog* dialog_ = nullptr;
};

class StaticText : public Control {
 public:
  StaticText(int id, std::string text) : Control(id, "static", std::move(text)) {}
  bool takesFocus() const override { return false; }
};

// A single- or multi-line edit, or a rich edit holding text only. It has a caret and a
// selection that runs from an anchor to the caret (either may come first); positions count
// characters, as the window does.
class Edit : public Control {
 public:
  explicit Edit(int id, std::string label = {}, std::string kind = "edit")
      : Control(id, std::move(kind), std::move(label)) {}

  std::string text() const override { return text_; }
  // Fires Changed, as the window does, and clears the modified flag; the caret goes to the
  // end, nothing selected, so that typing goes on from there.
  void setText(const std::string& text) override;
  // Set by the user's typing (before Changed fires), cleared by a program's setText.
  bool modified() const { return modified_; }
  void setModified(bool on) { modified_ = on; }
  // Digits only (ES_NUMBER); with `signs` "+" and "-" too, as a module's digit filter takes.
  void setDigitsOnly(bool on, bool signs = false) { digitsOnly_ = on, digitSigns_ = signs; }
  bool digitsOnly() const { return digitsOnly_; }
  // The most text it takes, in code page 949 bytes as the window counts them (a Korean
  // syllable two); 0: none. Typing and pasting stop there, between characters.
  void setLimit(int bytes) { limit_ = bytes; }
  int limit() const { return limit_; }
  void setReadOnly(bool on) { readOnly_ = on; }
  bool readOnly() const { return readOnly_; }
  // A multi-line edit in which Enter makes a new line (ES_MULTILINE with ES_WANTRETURN): its
  // lines are broken by "\r\n", as the window keeps them, whatever break a text is given with.
  void setMultiline(bool on) { multiline_ = on; }
  bool multiline() const { return multiline_; }

  int textLength() const;  // in characters
  // The selection [selStart, selEnd), whichever way it was made; the caret is at one end.
  int selStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
  int selEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
  int caret() const { return caret_; }
  // Selects from `start` (the anchor) to `end` (the caret); end -1 (or past the text) is the
  // text's end, so setSel(0, -1) selects all; start -1 takes the selection away, the caret
  // staying. Fires SelChanged.
  void setSel(int start, int end);
  void selectAll() { setSel(0, -1); }
  // Puts text in place of the selection (cut so that the whole stays within the limit); the
  // caret follows it. `byUser` sets the modified flag. Fires Changed and SelChanged.
  virtual void replaceSel(const std::string& text, bool byUser = false);
  std::string selectedText() const;

  ControlView view() const override;
  // Typing the whole text: refused for a read-only edit or a non-digit in a digit-only one;
  // cut at the limit. The caret goes to its end.
  bool userSet(const std::string& value) override;
  std::string refusal(const std::string& value) const override;
  std::string keyRefusal(const KeyEvent& key) const override;
  // A typed character replaces the selection (refused as userSet refuses; nothing at the
  // limit); Backspace and Delete remove the selection, else the character before or after
  // the caret; Left, Right, Home and End move the caret, with Shift held the selection's end.
  bool userKey(const KeyEvent& key) override;
  // Given the focus (Tab, Enter moving on, the focus put there), it selects its whole text, so
  // that typing replaces it, as a drop-down combo does.
  void focusGained() override { selectAll(); }

 protected:
  // Replaces the text and fires Changed; by the user it sets the modified flag, else clears
  // it. The caret goes to `caret` (within the text), nothing selected.
  void assign(std::string text, bool byUser, int caret);
  // Moves the caret; with `extend` the anchor stays where it is. Fires SelChanged.
  void moveCaret(int position, bool extend = false);
  // The byte of the text where character `position` starts (the text's size past its end).
  std::size_t byteAt(int position) const;
  // Text measured in what the limit counts, and its longest head within `room` of that.
  virtual std::size_t limitLength(std::string_view text) const;
  virtual std::string limitHead(std::string_view text, std::size_t room) const;

 private:
  std::string text_;
  bool digitsOnly_ = false;
  bool digitSigns_ = false;
  bool readOnly_ = false;
  bool multiline_ = false;
  bool modified_ = false;
  int limit_ = 0;
  int anchor_ = 0, caret_ = 0;
};

enum class ButtonStyle { Push, Default, Check, Radio, Bitmap };

class Button : public Control {
 public:
  Button(int id, std::string label, ButtonStyle style);

  ButtonStyle style() const { return style_; }
  bool checked() const { return checked_; }
  void setChecked(bool on) { checked_ = on; }  // programmatic: no notification
  // A radio that starts a group (the group runs to the next such radio or non-radio control).
  bool groupStart() const { return groupStart_; }
  void setGroupStart(bool on) { groupStart_ = on; }
  int bitmap() const { return bitmap_; }
  void setBitmap(int resourceId) { bitmap_ = resourceId; }

  ControlView view() const override;
  bool userSet(const std::string& value) override;  // checks and radios: "0" or "1"
  bool userClick() override;
  bool userKey(const KeyEvent& key) override;  // Space presses it

 private:
  ButtonStyle style_;
  bool checked_ = false;
  bool groupStart_ = false;
  int bitmap_ = 0;
};

// A position in a range: slider (track bar) or spin (up-down) button.
class RangeControl : public Control {
 public:
  RangeControl(int id, std::string kind) : Control(id, std::move(kind)) {}
  void setRange(int low, int high) { low_ = low, high_ = high, setPos(pos_); }
  int low() const { return low_; }
  int high() const { return high_; }
  int pos() const { return pos_; }
  virtual void setPos(int pos);  // clamped; no notification
  std::string text() const override { return std::to_string(pos_); }
  void setText(const std::string& text) override;

  ControlView view() const override;
  bool userSet(const std::string& value) override;  // fires Changed

 private:
  int low_ = 0, high_ = 100, pos_ = 0;
};

class Slider : public RangeControl {
 public:
  explicit Slider(int id) : RangeControl(id, "slider") {}
};

// A spin button; with a buddy edit it writes its position there.
class Spin : public RangeControl {
 public:
  Spin(int id, int buddy) : RangeControl(id, "spin"), buddy_(buddy) {}
  int buddy() const { return buddy_; }
  void setPos(int pos) override;

 private:
  int buddy_;
};

class TabControl : public Control {
 public:
  explicit TabControl(int id) : Control(id, "tab") {}
  int addTab(std::string label);
  // The picture a tab shows before its label (a bitmap resource); 0 for none.
  void setTabImage(int index, int bitmapId);
  int count() const { return static_cast<int>(tabs_.size()); }
  const std::string& tabLabel(int i) const { return tabs_.at(static_cast<std::size_t>(i)); }
  int curSel() const { return curSel_; }
  void setCurSel(int i);  // no notification

  // items: the labels, each after its picture's words in brackets
  ControlView view() const override;
  bool userSelect(int index) override;  // fires SelChanged

 private:
  std::vector<std::string> tabs_;
  std::vector<int> images_;
  int curSel_ = -1;
};

// A picture frame: a bitmap resource or owner-drawn content.
class Picture : public Control {
 public:
  Picture(int id, int bitmap) : Control(id, "picture"), bitmap_(bitmap) {}
  int bitmap() const { return bitmap_; }
  void setBitmap(int resourceId) { bitmap_ = resourceId; }
  bool takesFocus() const override { return false; }
  ControlView view() const override;

 private:
  int bitmap_;
};

// Leading or trailing blanks allowed, nothing else beside the number.
bool parseInt(const std::string& text, int& value);
bool parseDouble(const std::string& text, double& value);

}  // namespace host::ui
