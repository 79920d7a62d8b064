// What a presenter sees of a running dialog, whatever made it (a dialog class or a DCL file):
// its controls by id or key, and the actions a person or a script takes on them.
#pragma once

#include <string>
#include <vector>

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

struct ControlView {
  std::string key;    // the resource id as decimal text, or the DCL key
  std::string kind;   // "edit", "button", "check", "radio", "combo", "list", "report", "tree",
                      // "tab", "static", "picture", "slider", "spin", "image", ...
  std::string label;  // caption or label
  std::string value;  // text, "0"/"1" for checks and radios, the selected index for lists
  std::vector<std::string> items;  // list, combo and report rows (report cells joined by '\t')
  // What a picture shows, in words: its tooltip, else its slide or bitmap; empty for no picture.
  std::string picture;
  std::string range;  // the values a slider or spin takes ("0..100"); empty for other kinds
  bool enabled = true;
  bool visible = true;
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
  // Closes as the window's own OK or Cancel would (running the dialog's handlers).
  virtual void close(int code) = 0;

  virtual bool isEnded() const = 0;
  virtual int endCode() const = 0;
};

}  // namespace host::ui
