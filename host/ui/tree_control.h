// A tree of labelled items with handles, expanded on demand through a notification.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/render/image.h"
#include "host/ui/control.h"

namespace host::ui {

class TreeControl : public Control {
 public:
  static constexpr int kRoot = 0;

  explicit TreeControl(int id) : Control(id, "tree") {}

  // A new item under `parent` (kRoot for a top item), last among its siblings; its handle.
  // `childrenOnDemand`: shows an expand button before any child exists; ItemExpanding
  // is the dialog's moment to add them.
  int insertItem(const std::string& label, int parent = kRoot, bool childrenOnDemand = false);
  // The same, placed among its siblings by label ignoring case (after equal ones), as sorted
  // insertion does; siblings added unsorted are not moved.
  int insertSortedItem(const std::string& label, int parent = kRoot);
  bool deleteItem(int item);  // with its children
  void deleteAllItems();
  bool exists(int item) const { return items_.count(item) != 0; }
  std::string itemText(int item) const;
  bool setItemText(int item, const std::string& text);
  void setItemData(int item, std::intptr_t data);
  std::intptr_t itemData(int item) const;
  int parent(int item) const;
  std::vector<int> children(int item) const;
  bool expanded(int item) const;
  // Fires ItemExpanding (which may add children or refuse); false when refused or unknown.
  bool expand(int item);
  // Fires ItemCollapsing (which may release the children or refuse); false when refused or
  // unknown. A closed item stays closed.
  bool collapse(int item);
  int selected() const { return selected_; }
  void selectItem(int item);  // no notification
  void setEditLabels(bool on) { editLabels_ = on; }

  // The tree's image list: a small picture per image, with the words the listing shows for it.
  struct ItemImage {
    std::string words;
    render::Image pixels;
  };
  void setImageList(std::vector<ItemImage> images) { images_ = std::move(images); }
  // An item's image, and the one it shows while selected; -1 for none.
  void setItemImage(int item, int image, int selectedImage);
  int itemImage(int item) const;
  int itemSelectedImage(int item) const;

  // Items as shown: top items and the children of expanded items, depth first.
  std::vector<int> visibleItems() const;

  // items: "  " per depth, "+ " collapsible, "- " open, the image's words in brackets
  ControlView view() const override;
  bool userSelect(int index) override;  // index into visibleItems(); fires SelChanged
  bool userDoubleClick(int index) override;
  bool userExpand(int index) override;
  bool userCollapse(int index) override;
  // With the focus: Left closes the selected item (or selects its parent), Right opens it (or
  // selects its first child), Up and Down move the selection through the shown items.
  bool userKey(const KeyEvent& key) override;
  bool userEditLabel(int index, int column, const std::string& text) override;
  // Selects the item at a "/"-joined path of labels from a top item, expanding the items on
  // the way (their children may come on demand); fires SelChanged. Labels match exactly, else
  // ignoring case. False with `why` naming the label that is missing.
  bool userSelectPath(const std::string& path, std::string& why);

 private:
  struct Item {
    std::string label;
    int parent = kRoot;
    std::vector<int> children;
    std::intptr_t data = 0;
    bool expanded = false;
    bool onDemand = false;
    int image = -1;
    int selectedImage = -1;
  };
  bool selectByUser(int item);
  void collect(int item, int depth, std::vector<std::pair<int, int>>& out) const;
  int visibleAt(int index) const;
  std::map<int, Item> items_;
  std::vector<int> roots_;
  int next_ = 1;
  int selected_ = 0;
  bool editLabels_ = false;
  std::vector<ItemImage> images_;
};

}  // namespace host::ui
