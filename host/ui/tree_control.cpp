// Tree items, expansion on demand and what a person does to them.
#include "host/ui/tree_control.h"

#include <algorithm>
#include <cctype>

namespace host::ui {

// Handles count up from 1 and are not reused, even after deleteAllItems(), so a stale handle finds
// nothing. That leaves 0 free to mean kRoot as a parent and failure as a result.
int TreeControl::insertItem(const std::string& label, int parent, bool childrenOnDemand) {
  if (parent != kRoot && !exists(parent)) return 0;
  int h = next_++;
  // The values are positional and must follow the order of Item's fields; both images keep their
  // default of -1.
  items_[h] = Item{label, parent, {}, 0, false, childrenOnDemand};
  (parent == kRoot ? roots_ : items_[parent].children).push_back(h);
  return h;
}

namespace {

std::string folded(std::string s) {
  // Folds byte by byte. The cast to unsigned char is needed because tolower is undefined for
  // negative values other than EOF.
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

int TreeControl::insertSortedItem(const std::string& label, int parent) {
  const int h = insertItem(label, parent);
  if (!h) return 0;
  std::vector<int>& siblings = parent == kRoot ? roots_ : items_[parent].children;
  // insertItem() has just put the handle last, so this takes out that one and no other before it
  // is placed.
  siblings.pop_back();
  const std::string key = folded(label);
  // Stops at the first sibling strictly greater, which keeps equal labels in order of arrival: "b"
  // put into a, B, c lands between B and c.
  auto at = std::find_if(siblings.begin(), siblings.end(),
                         [&](int s) { return folded(items_[s].label) > key; });
  siblings.insert(at, h);
  return h;
}

bool TreeControl::deleteItem(int item) {
  auto it = items_.find(item);
  if (it == items_.end()) return false;
  // Loops over a copy because each nested call erases its item from this very list. The item
  // itself goes last, so its children still find their parent's list.
  for (int c : std::vector<int>(it->second.children))
    deleteItem(c);
  auto& siblings = it->second.parent == kRoot ? roots_ : items_[it->second.parent].children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), item), siblings.end());
  // Clears the selection without SelChanged. A selected descendant is cleared the same way by its
  // own nested call.
  if (selected_ == item) selected_ = 0;
  items_.erase(item);
  return true;
}

void TreeControl::deleteAllItems() {
  items_.clear();
  roots_.clear();
  selected_ = 0;
}

std::string TreeControl::itemText(int item) const {
  auto it = items_.find(item);
  return it == items_.end() ? "" : it->second.label;
}

bool TreeControl::setItemText(int item, const std::string& text) {
  auto it = items_.find(item);
  if (it == items_.end()) return false;
  it->second.label = text;
  return true;
}

void TreeControl::setItemData(int item, std::intptr_t data) {
  // The check must come first: operator[] on the map would create an item for an unknown handle.
  if (exists(item)) items_[item].data = data;
}

std::intptr_t TreeControl::itemData(int item) const {
  auto it = items_.find(item);
  return it == items_.end() ? 0 : it->second.data;
}

// kRoot is the answer both for a top item and for an unknown handle; exists() tells them apart.
int TreeControl::parent(int item) const {
  auto it = items_.find(item);
  return it == items_.end() ? kRoot : it->second.parent;
}

// Returns a copy, so a caller can keep looping while the tree changes.
std::vector<int> TreeControl::children(int item) const {
  if (item == kRoot) return roots_;
  auto it = items_.find(item);
  return it == items_.end() ? std::vector<int>{} : it->second.children;
}

bool TreeControl::expanded(int item) const {
  auto it = items_.find(item);
  return it != items_.end() && it->second.expanded;
}

bool TreeControl::expand(int item) {
  if (!exists(item)) return false;
  if (items_[item].expanded) return true;
  // The item still counts as closed while the handler runs; children added there are in place
  // before it opens.
  if (notify(Notify::ItemExpanding, item, -1, itemText(item)).refuse) return false;
  if (!exists(item)) return false;  // the handler may delete it
  Item& it = items_[item];
  it.expanded = true;
  it.onDemand = false;  // asked once; without children now it shows no button
  return true;
}

bool TreeControl::collapse(int item) {
  if (!exists(item)) return false;
  if (!items_[item].expanded) return true;
  // The selection inside a closed item goes to the item, as the window moves it.
  bool inside = false;
  // Walks from the selection up through its parents. With c selected in a > b > c, closing a finds
  // it inside; with a itself selected it does not. This and hadChildren are worked out before the
  // notification, because the handler may delete the children and clear the selection.
  for (int at = selected_; at != kRoot && exists(at) && !inside; at = items_[at].parent)
    inside = at == item && selected_ != item;
  const bool hadChildren = !items_[item].children.empty();
  if (notify(Notify::ItemCollapsing, item, -1, itemText(item)).refuse) return false;
  if (!exists(item)) return false;  // the handler may delete it
  Item& it = items_[item];
  it.expanded = false;
  // Children released on closing come again on demand: the item keeps its button.
  if (hadChildren && it.children.empty()) it.onDemand = true;
  // Comes last, once the item is closed, because it fires SelChanged and that handler may change
  // the tree again.
  if (inside) selectByUser(item);
  return true;
}

void TreeControl::selectItem(int item) {
  // An unknown handle clears the selection rather than leaving the old one.
  selected_ = exists(item) ? item : 0;
}

void TreeControl::setItemImage(int item, int image, int selectedImage) {
  if (!exists(item)) return;
  items_[item].image = image;
  items_[item].selectedImage = selectedImage;
}

int TreeControl::itemImage(int item) const {
  auto it = items_.find(item);
  return it == items_.end() ? -1 : it->second.image;
}

int TreeControl::itemSelectedImage(int item) const {
  auto it = items_.find(item);
  return it == items_.end() ? -1 : it->second.selectedImage;
}

bool TreeControl::selectByUser(int item) {
  if (!exists(item)) return false;
  // Set before the notification, so the handler already reads the new selection. SelChanged fires
  // even when the item was selected before.
  selected_ = item;
  notify(Notify::SelChanged, item, -1, itemText(item));
  return true;
}

// Writes an item before its children and skips those of closed items, so positions in `out` are
// the row numbers that view() and the user methods share.
void TreeControl::collect(int item, int depth, std::vector<std::pair<int, int>>& out) const {
  out.emplace_back(item, depth);
  const Item& it = items_.at(item);
  if (it.expanded)
    for (int c : it.children)
      collect(c, depth + 1, out);
}

std::vector<int> TreeControl::visibleItems() const {
  std::vector<std::pair<int, int>> all;
  for (int r : roots_)
    collect(r, 0, all);
  std::vector<int> out;
  for (auto& [h, depth] : all)
    out.push_back(h);
  return out;
}

// The rows are worked out anew on each call, so an index holds only until an item opens, closes,
// comes or goes. Out of range gives 0, which is no item's handle.
int TreeControl::visibleAt(int index) const {
  std::vector<int> v = visibleItems();
  return index >= 0 && index < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(index)] : 0;
}

ControlView TreeControl::view() const {
  ControlView v = Control::view();
  std::vector<std::pair<int, int>> all;
  for (int r : roots_)
    collect(r, 0, all);
  // Stays -1 when nothing is selected or the selected item lies inside a closed one.
  v.value = "-1";
  // setItemImage() stores indexes unchecked, so each is tested against the image list here before
  // use.
  auto known = [this](int image) { return image >= 0 && image < static_cast<int>(images_.size()); };
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Item& it = items_.at(all[i].first);
    const bool chosen = all[i].first == selected_;
    const char* mark = it.expanded ? "- " : (it.onDemand || !it.children.empty()) ? "+ " : "  ";
    // The listing names an item's own image; the picture shows the selected one's.
    const std::string words =
        known(it.image) ? "[" + images_[static_cast<std::size_t>(it.image)].words + "] " : "";
    // A closed item with children at depth 1, its image worded "wall" and its label "A", reads "
    // + [wall] A".
    v.items.push_back(std::string(static_cast<std::size_t>(all[i].second) * 2, ' ') + mark + words +
                      it.label);
    if (chosen) v.value = std::to_string(i);
    // With an image list every row gets an entry, empty when it has no picture, so rowPictures
    // stays in step with items.
    if (!images_.empty()) {
      const int image = chosen && known(it.selectedImage) ? it.selectedImage : it.image;
      v.rowPictures.push_back(known(image) ? "data:image/bmp;base64," +
                                                 render::base64(render::encodeBmpFile(
                                                     images_[std::size_t(image)].pixels))
                                           : std::string());
    }
  }
  return v;
}

bool TreeControl::userSelect(int index) {
  return selectByUser(visibleAt(index));
}

bool TreeControl::userCollapse(int index) {
  int h = visibleAt(index);
  if (!h) return false;
  // The result is not passed on: true means the row exists, even when the handler refuses to close
  // it.
  collapse(h);
  return true;
}

bool TreeControl::userKey(const KeyEvent& key) {
  if (key.ctrl) return false;
  const std::vector<int> shown = visibleItems();
  // A selection hidden inside a closed item is not among the shown rows, so it is treated like no
  // selection.
  const auto at = std::find(shown.begin(), shown.end(), selected_);
  if (at == shown.end()) {
    // Nothing selected yet: the first move selects the first item.
    if (key.key != VK_UP && key.key != VK_DOWN) return false;
    return !shown.empty() && selectByUser(shown.front());
  }
  const Item& it = items_.at(selected_);
  switch (key.key) {
    case VK_LEFT:
      // The comma makes the key count as used even when the handler refuses. `it` is not touched
      // afterwards, as the handler may delete the item.
      if (it.expanded) return collapse(selected_), true;
      return it.parent != kRoot && selectByUser(it.parent);
    case VK_RIGHT:
      if (!it.expanded && (it.onDemand || !it.children.empty())) return expand(selected_), true;
      return it.expanded && !it.children.empty() && selectByUser(it.children.front());
    case VK_UP:
      // At the first row this gives false, leaving the key unused; Down does the same at the last.
      return at != shown.begin() && selectByUser(*(at - 1));
    case VK_DOWN:
      return at + 1 != shown.end() && selectByUser(*(at + 1));
    default:
      return false;
  }
}

bool TreeControl::userDoubleClick(int index) {
  if (!userSelect(index)) return false;
  notify(Notify::DoubleClick, selected_, -1, itemText(selected_));
  return true;
}

bool TreeControl::userExpand(int index) {
  int h = visibleAt(index);
  if (!h) return false;
  expand(h);
  return true;
}

bool TreeControl::userEditLabel(int index, int column, const std::string& text) {
  int h = visibleAt(index);
  if (!h || !editLabels_ || column != 0) return false;
  // A refused start still returns true: the row was there and editable, only the label stays.
  if (notify(Notify::BeginLabelEdit, h, 0, itemText(h)).refuse) return true;
  // The handler gets the new text before it is stored, so itemText() still gives the old label
  // there.
  if (!notify(Notify::EndLabelEdit, h, 0, text).refuse) setItemText(h, text);
  return true;
}

bool TreeControl::userSelectPath(const std::string& path, std::string& why) {
  int at = kRoot;
  std::string walked;
  std::size_t begin = 0;
  // A root item labelled "/" (the file system's root as a drive) starts an absolute path.
  if (!path.empty() && path[0] == '/')
    for (int c : children(kRoot))
      if (itemText(c) == "/") {
        at = c;
        walked = "/";
        begin = 1;
        break;
      }
  // The second condition makes an empty path look for an empty label instead of selecting kRoot. A
  // trailing slash ends the loop: after "a/" begin equals the size. The path "/" alone selects the
  // "/" item found above.
  while (begin < path.size() || at == kRoot) {
    std::size_t slash = path.find('/', begin);
    std::string label = path.substr(begin, slash == std::string::npos ? slash : slash - begin);
    // Opening comes before the lookup, since children may be added only by ItemExpanding. The last
    // item on the path is not opened.
    if (at != kRoot && !expand(at)) {
      why = "\"" + walked + "\" does not open";
      return false;
    }
    int found = 0;
    // The first pass tries every sibling for an exact match, so "Abc" wins over an earlier "abc";
    // the second ignores case.
    for (int pass = 0; pass < 2 && !found; ++pass)
      for (int c : children(at))
        if (pass == 0 ? itemText(c) == label : folded(itemText(c)) == folded(label)) {
          found = c;
          break;
        }
    if (!found) {
      why = "no item \"" + label + "\"" + (walked.empty() ? "" : " under \"" + walked + "\"");
      return false;
    }
    at = found;
    // No separator follows the "/" item: "/usr/lib" is walked as "/", "/usr", "/usr/lib".
    walked += (walked.empty() || walked == "/" ? "" : "/") + label;
    if (slash == std::string::npos) break;
    begin = slash + 1;
  }
  // Reached only when the whole path was found; a failed walk sets no selection, though items
  // opened on the way stay open.
  selected_ = at;
  notify(Notify::SelChanged, at, -1, itemText(at));
  return true;
}

}  // namespace host::ui
