// What a presenter sees of a running dialog, whatever made it (a dialog class or a DCL file):
// its controls by id or key, and the actions a person or a script takes on them.
#pragma once

#include <string>
#include <vector>

#include "host/ui/key_event.h"

namespace host::ui {

// Standard end codes.
enum EndCode : int {
  IDOK = 1,
  IDCANCEL = 2,
  IDABORT = 3,
  IDRETRY = 4,
  IDIGNORE = 5,
  IDYES = 6,
  IDNO = 7
};

// How a window's size changed (the size message's kinds).
enum SizeKind : int { kSizeRestored = 0, kSizeMinimized = 1, kSizeMaximized = 2 };

struct ControlView {
  std::string key;    // the resource id as decimal text, or the DCL key
  std::string kind;   // "edit", "button", "check", "radio", "combo", "list", "report", "tree",
                      // "tab", "static", "picture", "slider", "spin", "image", ...
  std::string label;  // caption or label; a combo's is the text it shows
  // The words a combo is labelled with where the combo carries them (a DCL popup_list's label).
  std::string caption;
  std::string value;  // text, "0"/"1" for checks and radios, the selected index for lists
  std::vector<std::string> items;  // list, combo and report rows (report cells joined by '\t')
  // Each row's check box, for rows drawn with one: 1 checked, 0 not, -1 no box; empty when
  // no row has one.
  std::vector<int> checks;
  // Each row's small picture (a tree item's image) as an image address, "" for a row without
  // one; empty when the control draws none.
  std::vector<std::string> rowPictures;
  // What a picture shows, in words: its tooltip, else its slide or bitmap; empty for no picture.
  std::string picture;
  std::string range;  // the values a slider or spin takes ("0..100"); empty for other kinds
  // The colour number a colour button stands for (1..255, 0 ByBlock, 256 ByLayer); -1 for a
  // control that stands for no colour.
  int color = -1;
  std::string tip;  // the tip shown over the control now (a cut cell's whole text); or empty
  // An in-place editor open over the control ("row 2, column 0: \"TEXT\""); empty when none.
  std::string editing;
  // An edit of several lines, whose value holds "\r\n" between them.
  bool multiline = false;
  bool enabled = true;
  bool visible = true;
  // Shown highlighted, as a module marks the current one of a row of picture tiles.
  bool highlighted = false;
  // Where the dialog placed it in its client area, in pixels; not placed, it is drawn in turn.
  bool placed = false;
  int left = 0, top = 0, width = 0, height = 0;
};

// A pointer click, or a move, at a point of a control, in the control's own pixels.
struct PointerEvent {
  int x = 0, y = 0;
  bool right = false;        // the right button
  bool doubleClick = false;  // a double click (its first click comes first)
  bool move = false;         // the pointer moved there with no button pressed
  bool alt = false;          // an Alt key held down with the click
  // A drag: the button pressed at (x, y), the pointer moved with it held to (toX, toY) and the
  // button let go there.
  bool drag = false;
  int toX = 0, toY = 0;
};

class DialogView {
 public:
  virtual ~DialogView() = default;
  // The dialog's name: its resource id as decimal text, or its DCL name.
  virtual std::string name() const = 0;
  virtual std::string title() const = 0;
  virtual std::vector<ControlView> controls() const = 0;
  // The control's own picture as SVG (an image tile, a bitmap, an owner-drawn control), with
  // its size in pixels as the root's width and height; empty when it shows none.
  virtual std::string pictureSvg(const std::string& key) const {
    (void)key;
    return {};
  }

  // Actions; false when the control is unknown, disabled or of a kind that does not take it.
  // Each fires the notifications the control's handlers expect.
  virtual bool setValue(const std::string& key, const std::string& value) = 0;
  // Why the control refuses `value` as typed (read-only, digits only), in the words a person
  // reads; empty when it takes it or does not say.
  virtual std::string refusal(const std::string& key, const std::string& value) const {
    (void)key, (void)value;
    return {};
  }
  virtual bool click(const std::string& key) = 0;
  virtual bool select(const std::string& key, int index) = 0;  // list, combo, tab, tree
  virtual bool doubleClick(const std::string& key, int index) = 0;
  // In-place label editing of a report cell or tree item (column 0 for trees).
  virtual bool editLabel(const std::string& key, int index, int column, const std::string& text) {
    (void)key, (void)index, (void)column, (void)text;
    return false;
  }
  // A click on a report list's column header.
  virtual bool clickColumn(const std::string& key, int column) {
    (void)key, (void)column;
    return false;
  }
  // Expands the tree item shown at `index`.
  virtual bool expand(const std::string& key, int index) {
    (void)key, (void)index;
    return false;
  }
  // Closes the tree item shown at `index`.
  virtual bool collapse(const std::string& key, int index) {
    (void)key, (void)index;
    return false;
  }
  // A pointer click inside a control; false outside the control or every item it draws. A move
  // is false only outside the control.
  virtual bool point(const std::string& key, const PointerEvent& click) {
    (void)key, (void)click;
    return false;
  }
  // A click on a report list's cell (`click` says which button; its point is not used).
  virtual bool clickCell(const std::string& key, int row, int column, const PointerEvent& click) {
    (void)key, (void)row, (void)column, (void)click;
    return false;
  }
  // Selects the tree item at a "/"-joined path of labels, expanding its parents; false with
  // `why` naming the label that is missing.
  virtual bool selectPath(const std::string& key, const std::string& path, std::string& why) {
    (void)key, (void)path;
    why = "not a tree";
    return false;
  }
  // Puts the focus on a control.
  virtual bool focus(const std::string& key) {
    (void)key;
    return false;
  }
  // A key pressed with the focus where it is; false when nothing took it. Enter and Escape
  // close as OK and Cancel unless the dialog knows better.
  virtual bool pressKey(const KeyEvent& key) {
    if (key.key != VK_RETURN && key.key != VK_ESCAPE) return false;
    close(key.key == VK_RETURN ? IDOK : IDCANCEL);
    return true;
  }
  // Why the control with the focus refuses a key that would type into it (it is read-only),
  // after the control's key: "1001: 읽기 전용이어서 입력할 수 없습니다."; empty when it takes
  // the key or does not say.
  virtual std::string keyRefusal(const KeyEvent& key) const {
    (void)key;
    return {};
  }
  // Sizes the window as dragging its frame would (pixels); false when it cannot be sized.
  virtual bool resizeWindow(int width, int height) {
    (void)width, (void)height;
    return false;
  }
  // Minimises the window, or restores it from its minimised state.
  virtual bool minimizeWindow(bool on) {
    (void)on;
    return false;
  }
  // Runs what background work posted to the dialog, waiting up to timeoutMs for the first;
  // how many were run.
  virtual int pumpPosted(int timeoutMs);
  // Closes as the window's own OK or Cancel would (running the dialog's handlers).
  virtual void close(int code) = 0;

  virtual bool isEnded() const = 0;
  virtual int endCode() const = 0;
};

// Runs what background work posts to the dialog until control `key` shows `text` (a combo:
// the text of its edit part), at most `seconds`; false when it did not, `shown` saying what it
// showed ("" and false at once for no such control).
bool waitForText(DialogView& dialog, const std::string& key, const std::string& text,
                 double seconds, std::string& shown);

}  // namespace host::ui
