// A DCL dialog while a module sets it up and a presenter shows it: the tiles' values, lists,
// pictures and action callbacks, seen by presenters as a DialogView.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/ui/dcl_image.h"
#include "host/ui/dcl_tile.h"
#include "host/ui/dialog_view.h"

namespace host::ui {

class DclDialog;

// Why an action callback runs ($reason).
enum DclReason : int {
  kDclSelected = 1,       // a button, toggle, radio or list pick; a slider let go
  kDclLostFocus = 2,      // an edit box was left after an edit
  kDclDragged = 3,        // a slider is being dragged
  kDclDoubleClicked = 4,  // a list row or an image button double-clicked
};

struct DclCallbackPacket {
  DclDialog* dialog = nullptr;
  std::string key;    // $key
  std::string value;  // $value
  void* clientData = nullptr;
  int reason = kDclSelected;  // $reason
  int x = 0, y = 0;           // image buttons: the point picked
};

using DclCallback = std::function<void(const DclCallbackPacket&)>;

// Pixels of one DCL width unit and one height unit (a character cell).
constexpr int kDclUnitWidthPixels = 8;
constexpr int kDclUnitHeightPixels = 16;

class DclDialog : public DialogView {
 public:
  // `slideFolders`: where slide_image looks for slides and slide libraries.
  DclDialog(const DclTile& dialog, std::vector<std::filesystem::path> slideFolders,
            DclCallback defaultAction);

  // DialogView.
  std::string name() const override { return name_; }
  std::string title() const override { return title_; }
  std::vector<ControlView> controls() const override;
  std::string pictureSvg(const std::string& key) const override { return imageSvg(key); }
  bool setValue(const std::string& key, const std::string& value) override;
  bool click(const std::string& key) override;
  bool select(const std::string& key, int index) override;
  bool doubleClick(const std::string& key, int index) override;
  void close(int code) override;  // IDOK: the default button (Enter), else the cancel one
  // The focus goes to a tile a person can reach (an edit box, button, toggle, radio button,
  // list, slider or image button); an edit box given the focus selects its whole text, so that
  // typing replaces it.
  bool focus(const std::string& key) override;
  // Tab and Shift+Tab move the focus in the tiles' order; characters and Backspace type into
  // the edit box with the focus; Space presses a focused button, toggle or radio button; Enter
  // the focused button, else the default one; Escape the cancel one. An edit box typed into is
  // reported as left ($reason 2) when the focus or an action goes elsewhere, or at Enter.
  bool pressKey(const KeyEvent& key) override;
  bool isEnded() const override { return ended_; }
  int endCode() const override { return status_; }

  // A slider dragged to `value` ($reason 3).
  bool drag(const std::string& key, const std::string& value);

  // What the module does; false for an unknown key or a tile of the wrong kind.
  bool setTile(const std::string& key, const std::string& value);  // no callback runs
  bool getTile(const std::string& key, std::string& value) const;
  // The attribute as written in the DCL file ("" when not written).
  bool getAttr(const std::string& key, const std::string& attr, std::string& value) const;
  bool modeTile(const std::string& key, int mode);  // 0 enable, 1 disable, 2 focus,
                                                    // 3 select edit text, 4 flip highlight
  bool actionTile(const std::string& key, DclCallback callback);
  bool clientDataTile(const std::string& key, void* data);
  // List building: operation 1 changes rows from `index`, 2 appends, 3 starts a new list.
  bool startList(const std::string& key, int operation, int index);
  void addList(const std::string& text);
  void endList();
  // Image drawing, shown at endImage().
  bool dimensions(const std::string& key, int& width, int& height) const;
  bool startImage(const std::string& key);
  void fillImage(int x, int y, int width, int height, int color);
  void vectorImage(int x1, int y1, int x2, int y2, int color);
  // False when the slide cannot be found or read (nothing of it is drawn then).
  bool slideImage(int x, int y, int width, int height, const std::string& slideName);
  void endImage();
  void done(int status);  // ends the dialog after the running callback returns
  void terminate();       // ends it with status -1

  // What a presenter or a test may look at besides controls().
  const std::vector<DclImageOp>* imageOps(const std::string& key) const;
  std::string imageSvg(const std::string& key) const;  // empty for a non-image key
  const std::string& focusKey() const { return focus_; }
  bool isHighlighted(const std::string& key) const;
  bool isTextSelected(const std::string& key) const;

 private:
  struct Tile {
    std::string kind, key;
    std::map<std::string, DclValue> attributes;
    int parent = -1;
    std::string value;
    std::vector<std::string> items;
    bool enabled = true, highlighted = false, textSelected = false;
    bool typed = false;  // typed into by keys since it took the focus
    DclCallback action;
    void* clientData = nullptr;
    std::vector<DclImageOp> image;
    int width = 0, height = 0;  // image pixels
  };

  void addTile(const DclTile& tile, int parent);
  int find(const std::string& key) const;
  bool enabledWithClusters(int index) const;
  bool usable(int index) const;  // enabled with all its clusters, dialog not ended
  int radioCluster(int index) const;
  void selectRadio(int index);
  bool setListValue(Tile& t, const std::string& value);
  void fire(int index, int reason, int x = 0, int y = 0);
  bool focusable(int index) const;
  // The edit box with the focus, typed into, is left for tile `next` (-1: an action that takes
  // no focus): its action runs with $reason 2.
  void leaveTyped(int next);
  void moveFocusTo(int index);

  std::string name_, title_;
  std::vector<Tile> tiles_;
  std::vector<std::filesystem::path> slideFolders_;
  DclCallback defaultAction_;
  bool ended_ = false;
  int status_ = 0;
  std::string focus_;
  int listTile_ = -1, listOperation_ = 3, listIndex_ = 0;
  int imageTile_ = -1;
  std::vector<DclImageOp> pendingImage_;
};

}  // namespace host::ui
