// A DCL dialog's tiles at run time: values, lists, pictures and the callbacks actions fire.
#include "host/ui/dcl_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "host/os/codepage_length.h"
#include "host/ui/dcl_layout.h"
#include "host/ui/slide_find.h"

namespace host::ui {

namespace {

// Keeps a dialog as one flat vector of tiles, parents before children and linked by parent index,
// and runs it without a window. Calls that stand for the user (setValue, click, select, pressKey)
// check that the tile is usable, report text typed elsewhere, change the value and then fire a
// callback. Calls that stand for the program (setTile, modeTile, the list and image calls) change
// the tiles and fire nothing. A callback may end the dialog, so the user calls test ended_ again
// after reporting typed text. Rows and pictures are edited between a start and an end call.
bool isRadioCluster(const std::string& kind) {
  return kind == "radio_row" || kind == "radio_column" || kind == "boxed_radio_row" ||
         kind == "boxed_radio_column";
}

bool isList(const std::string& kind) {
  return kind == "list_box" || kind == "popup_list";
}

bool isImage(const std::string& kind) {
  return kind == "image" || kind == "image_button";
}

// An absent attribute counts as false, and so does any spelling other than exactly "true".
bool isTrue(const std::map<std::string, DclValue>& attributes, const char* attr) {
  auto it = attributes.find(attr);
  return it != attributes.end() && it->second.text == "true";
}

// The fallback stands in for an absent attribute only. One written as "" comes back empty, and
// atoi or atof then reads it as 0.
std::string attrText(const std::map<std::string, DclValue>& attributes, const char* attr,
                     const char* fallback) {
  auto it = attributes.find(attr);
  return it == attributes.end() ? fallback : it->second.text;
}

// Radio clusters are tested before clusters in general, so they come out as "radio_group" whatever
// isDclCluster says of them.
std::string viewKind(const std::string& kind) {
  if (kind == "edit_box") return "edit";
  if (kind == "toggle") return "check";
  if (kind == "radio_button") return "radio";
  if (kind == "popup_list") return "combo";
  if (kind == "list_box") return "list";
  if (kind == "text" || kind == "text_part") return "static";
  if (isRadioCluster(kind)) return "radio_group";
  if (isDclCluster(kind)) return "group";
  return kind;  // button, image, image_button, slider
}

std::string withoutBlanksAround(const std::string& s) {
  const std::size_t first = s.find_first_not_of(" \t");
  return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The caption of an image button: the value a module gave it. The value its DCL file writes is
// what its action reports (a wall type slot's "1"), not a name.
std::string imageCaption(const std::string& kind, const std::string& value,
                         const std::map<std::string, DclValue>& attributes) {
  // With "1" in the file, a value of "1" gives no caption, while "Brick" set at run time gives
  // "Brick".
  return kind == "image_button" && value != attrText(attributes, "value", "") ? value : "";
}

// An empty string gives no rows, not one blank row. A newline at the end does add a blank one:
// "a\nb\n" becomes "a", "b", "".
std::vector<std::string> splitLines(const std::string& s) {
  std::vector<std::string> out;
  if (s.empty()) return out;
  std::size_t pos = 0;
  for (;;) {
    std::size_t nl = s.find('\n', pos);
    out.push_back(s.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos));
    if (nl == std::string::npos) break;
    pos = nl + 1;
  }
  return out;
}

// "0 3 4" -> {0, 3, 4}; false on anything but indexes.
bool parseIndexes(const std::string& s, std::vector<int>& out) {
  // Appends to `out` without clearing it, and on failure leaves there what was read before the bad
  // word. An empty string succeeds with no indexes, which is how an empty selection is read.
  std::istringstream in(s);
  std::string word;
  while (in >> word) {
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    // The test on `end` refuses words like "3x". The upper bound keeps the cast to int in range,
    // also when strtol overflowed and returned its limit.
    if (*end || v < 0 || v > 1000000) return false;
    out.push_back(static_cast<int>(v));
  }
  return true;
}

std::string joinIndexes(const std::vector<int>& v) {
  std::string out;
  for (int i : v) {
    if (!out.empty()) out += ' ';
    out += std::to_string(i);
  }
  return out;
}

// The whole string must be a number, so "5px" fails. The finite test refuses "inf", "nan" and
// overflow such as "1e999". `out` is written even when the result is false.
bool parseNumber(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && *end == 0 && std::isfinite(out);
}

}  // namespace

DclDialog::DclDialog(const DclTile& dialog, std::vector<std::filesystem::path> slideFolders,
                     DclCallback defaultAction)
    : name_(dialog.name),
      title_(dialog.text("label")),
      slideFolders_(std::move(slideFolders)),
      defaultAction_(std::move(defaultAction)) {
  addTile(dialog, -1);
  // Radio choices wait until the whole tree is in, because selecting one clears its siblings and a
  // cluster's value names a child further on. A cluster comes before its buttons, so its own value
  // wins over their "1"s. Without one, the first button marked "1" wins, since selecting it sets
  // the later ones to "0".
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    Tile& t = tiles_[i];
    if (t.kind == "radio_button" && t.value == "1") selectRadio(static_cast<int>(i));
    if (isRadioCluster(t.kind) && !t.value.empty()) {
      int chosen = find(t.value);
      // The key must belong to a direct child. A tile elsewhere in the dialog with the same key is
      // not taken as the choice.
      if (chosen >= 0 && tiles_[chosen].parent == static_cast<int>(i)) selectRadio(chosen);
    }
  }
}

// Adds the tile and then its children, depth first, so a parent's index is lower than those of its
// children and the order is that of the file.
void DclDialog::addTile(const DclTile& tile, int parent) {
  Tile t;
  t.kind = tile.kind;
  t.key = tile.key();
  t.attributes = tile.attributes;
  t.parent = parent;
  t.value = tile.text("value");
  t.enabled = tile.text("is_enabled", "true") != "false";
  if (t.kind == "toggle" || t.kind == "radio_button") t.value = t.value == "1" ? "1" : "0";
  // A text tile shows its value, so a file that gives only a label has it copied there. A value
  // written as "" is kept and shows nothing.
  if (t.kind == "text" && !tile.attribute("value")) t.value = tile.text("label");
  if (isList(t.kind)) {
    t.items = splitLines(tile.text("list"));
    if (t.kind == "popup_list" && t.value.empty() && !t.items.empty()) t.value = "0";
    // The rows must be in place by now, since setListValue drops indexes past the end. A value
    // that is not a list of indexes stays as the file wrote it.
    setListValue(t, t.value);
  }
  if (t.kind == "slider" && t.value.empty()) t.value = tile.text("min_value", "0");
  if (isImage(t.kind)) {
    double w = tile.number("width", 0), h = tile.number("height", 0);
    double aspect = tile.number("aspect_ratio", 0);
    t.width = static_cast<int>(std::lround(w * kDclUnitWidthPixels));
    t.height = static_cast<int>(std::lround(h * kDclUnitHeightPixels));
    // The aspect ratio fills in whichever size the file left out: 120 pixels wide at 1.5 gives a
    // height of 80, and 80 high gives a width of 120. With both sizes given the ratio is ignored.
    if (aspect > 0 && t.width > 0 && h <= 0)
      t.height = static_cast<int>(std::lround(t.width / aspect));
    if (aspect > 0 && t.height > 0 && w <= 0)
      t.width = static_cast<int>(std::lround(t.height * aspect));
  }
  // The index, not a reference, is passed down, because adding children can move the vector's
  // elements.
  int index = static_cast<int>(tiles_.size());
  tiles_.push_back(std::move(t));
  for (const DclTile& child : tile.children)
    addTile(child, index);
}

// With duplicate keys the first tile in file order is found. The empty key matches nothing, so
// tiles without a key cannot be reached by name and an empty focus_ means no focus.
int DclDialog::find(const std::string& key) const {
  if (key.empty()) return -1;
  for (std::size_t i = 0; i < tiles_.size(); ++i)
    if (tiles_[i].key == key) return static_cast<int>(i);
  return -1;
}

// Walks up to the dialog tile, so disabling a cluster disables what it holds without touching the
// children's own flags.
bool DclDialog::enabledWithClusters(int index) const {
  for (int i = index; i >= 0; i = tiles_[i].parent)
    if (!tiles_[i].enabled) return false;
  return true;
}

// Takes the -1 of a failed find, so callers can pass its result straight in.
bool DclDialog::usable(int index) const {
  return index >= 0 && !ended_ && enabledWithClusters(index);
}

// Looks at the direct parent only. A button inside a plain column within a radio_row belongs to no
// cluster here.
int DclDialog::radioCluster(int index) const {
  int parent = tiles_[index].parent;
  return parent >= 0 && isRadioCluster(tiles_[parent].kind) ? parent : -1;
}

// Clears the siblings, then records the chosen key as the cluster's value, so both ways of asking
// agree. A button outside a radio cluster is just set to "1", and no other button changes.
void DclDialog::selectRadio(int index) {
  int cluster = radioCluster(index);
  if (cluster >= 0) {
    for (Tile& t : tiles_)
      if (t.parent == cluster && t.kind == "radio_button") t.value = "0";
    tiles_[cluster].value = tiles_[index].key;
  }
  tiles_[index].value = "1";
}

// Brings a selection into the form the tile keeps: existing rows, ascending, without repeats. With
// five rows, "9 4 2 2" becomes "2 4" in a multiple list. A value that does not parse returns false
// and leaves the old one.
bool DclDialog::setListValue(Tile& t, const std::string& value) {
  std::vector<int> picked;
  if (!parseIndexes(value, picked)) return false;
  int size = static_cast<int>(t.items.size());
  // Missing rows go before the cut to one choice, so a single list given "9 2" with five rows
  // keeps 2 rather than ending up empty.
  picked.erase(std::remove_if(picked.begin(), picked.end(), [&](int i) { return i >= size; }),
               picked.end());
  bool multiple = t.kind == "list_box" && isTrue(t.attributes, "multiple_select");
  if (!multiple && picked.size() > 1) picked.erase(picked.begin() + 1, picked.end());
  std::sort(picked.begin(), picked.end());
  picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
  t.value = joinIndexes(picked);
  // A popup list with rows shows one of them, so an empty selection falls back to the first.
  if (t.kind == "popup_list" && t.value.empty() && size > 0) t.value = "0";
  return true;
}

// Runs one handler at most: the tile's own action, else that of its radio cluster, else the
// built-in end for "accept" and "cancel", else the default action. The caller must have stored the
// new value first, as the packet is built from it.
void DclDialog::fire(int index, int reason, int x, int y) {
  if (ended_) return;
  const Tile& t = tiles_[index];
  DclCallbackPacket packet{this, t.key, t.value, t.clientData, reason, x, y};
  if (t.action) {
    DclCallback callback = t.action;  // the callback may replace itself
    callback(packet);
    return;
  }
  int cluster = radioCluster(index);
  if (cluster >= 0 && tiles_[cluster].action) {
    const Tile& c = tiles_[cluster];
    DclCallback callback = c.action;
    // The cluster's action receives the cluster's key and value, and that value is the key of the
    // chosen button.
    callback({this, c.key, c.value, c.clientData, reason, x, y});
    return;
  }
  // A button with an action has already returned above, so its callback must end the dialog
  // itself.
  if (t.kind == "button" && t.key == "accept") {
    done(1);
  } else if (t.kind == "button" && t.key == "cancel") {
    done(0);
  } else if (defaultAction_) {
    DclCallback callback = defaultAction_;
    callback(packet);
  }
}

// Takes a snapshot for display. Layout runs over every tile, including those the listing leaves
// out, because they still take up room and because places[i] must match tiles_[i].
std::vector<ControlView> DclDialog::controls() const {
  std::vector<DclLayoutTile> boxes;
  for (const Tile& t : tiles_) {
    DclLayoutTile b;
    b.kind = t.kind;
    b.parent = t.parent;
    b.width = std::atof(attrText(t.attributes, "width", "0").c_str());
    b.height = std::atof(attrText(t.attributes, "height", "0").c_str());
    if (isImage(t.kind)) b.pixelWidth = t.width, b.pixelHeight = t.height;
    // A text tile is measured by its current value, which setTile may have changed since the file
    // was read.
    b.label =
        t.kind == "text" || t.kind == "text_part" ? t.value : attrText(t.attributes, "label", "");
    b.editWidth = std::atof(attrText(t.attributes, "edit_width", "0").c_str());
    boxes.push_back(std::move(b));
  }
  const std::vector<DclPlace> places = layoutDclTiles(boxes);
  std::vector<ControlView> out;
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    const Tile& t = tiles_[i];
    bool cluster = isDclCluster(t.kind);
    // A boxed cluster's label stands over the tiles in its frame, keyed or not.
    const bool titled =
        cluster && t.kind.rfind("boxed_", 0) == 0 && !attrText(t.attributes, "label", "").empty();
    // Spacers, the dialog itself and unnamed clusters are left out unless a boxed cluster has a
    // label to show as a heading.
    if (t.kind == "spacer" || t.kind == "dialog" || (cluster && t.key.empty() && !titled)) continue;
    // Without a key nothing can address the tile, so only plain text and titled frames are still
    // worth listing.
    if (t.key.empty() && t.kind != "text" && t.kind != "text_part" && !titled) continue;
    ControlView v;
    v.key = t.key;
    v.kind = viewKind(t.kind);
    v.label = attrText(t.attributes, "label", "");
    if (t.kind == "text" || t.kind == "text_part") v.label = t.value;
    v.value = t.value;
    v.items = t.items;
    if (t.kind == "popup_list") {
      // A combo's label is the text it shows; the tile's label is the words beside it.
      v.caption = v.label;
      std::vector<int> chosen;
      // With rows A, B, C and value "2" the label is "C". No choice, or an index past the rows,
      // leaves it empty.
      v.label = parseIndexes(t.value, chosen) && chosen.size() == 1 &&
                        chosen[0] < static_cast<int>(t.items.size())
                    ? t.items[static_cast<std::size_t>(chosen[0])]
                    : std::string();
    }
    if (isImage(t.kind)) {
      // The slides it shows name it by what they show, or else by their names ("QUAR3(TAG01)").
      // A library named with no slide in it ("acad()") draws nothing and names nothing.
      for (const DclImageOp& op : t.image)
        if (op.kind == DclImageOp::Kind::kSlide && !op.slideName.empty() &&
            !op.slideName.ends_with("()"))
          v.picture += (v.picture.empty() ? "" : ", ") +
                       (op.slide && !op.slide->title.empty() ? op.slide->title : op.slideName);
      // The value a module gave an image button is written on it; else the text under it in
      // its column says what it stands for (a pattern's name).
      if (v.label.empty())
        v.label = withoutBlanksAround(imageCaption(t.kind, t.value, t.attributes));
      // The parent test keeps the last image of a column from taking its name from text in the
      // next cluster, which follows it directly in the flat vector.
      const Tile* next = i + 1 < tiles_.size() ? &tiles_[i + 1] : nullptr;
      if (v.label.empty() && next && next->parent == t.parent && next->kind == "text")
        v.label = next->value;
    }
    if (t.kind == "slider")
      v.range = attrText(t.attributes, "min_value", "0") + std::string("..") +
                attrText(t.attributes, "max_value", "10000");
    // Reports the effective state, so a tile inside a disabled cluster shows as disabled.
    v.enabled = enabledWithClusters(static_cast<int>(i));
    v.highlighted = t.highlighted;
    v.placed = true;
    v.left = places[i].left, v.top = places[i].top;
    v.width = places[i].width, v.height = places[i].height;
    out.push_back(std::move(v));
  }
  return out;
}

// Enters a value as the user would: a disabled tile or an unacceptable value is refused with
// false, and an accepted one fires the callback.
bool DclDialog::setValue(const std::string& key, const std::string& value) {
  int i = find(key);
  if (!usable(i)) return false;
  // Passing `i` spares this tile: text half typed into the same box is about to be replaced and is
  // not reported on its own.
  leaveTyped(i);
  if (ended_) return false;
  Tile& t = tiles_[i];
  if (t.kind == "edit_box") {
    focus_ = t.key;
    t.textSelected = false;
    // The callback below reports this text, so the mark is cleared to keep leaveTyped from
    // reporting it again.
    t.typed = false;
    // edit_limit counts code page bytes, as the module reading the tile counts them.
    int max = std::atoi(attrText(t.attributes, "edit_limit", "132").c_str());
    // A limit of zero or less means no limit.
    t.value = max > 0 ? os::cutToCp949Bytes(value, static_cast<std::size_t>(max)) : value;
    fire(i, kDclLostFocus);
    return true;
  }
  if (t.kind == "toggle") {
    if (value != "0" && value != "1") return false;
    t.value = value;
  } else if (t.kind == "radio_button") {
    // A radio button can only be turned on here; it goes off when a sibling is chosen.
    if (value != "1") return false;
    selectRadio(i);
  } else if (isRadioCluster(t.kind)) {
    int chosen = find(value);
    if (chosen < 0 || tiles_[chosen].parent != i || !usable(chosen)) return false;
    selectRadio(chosen);
    // The callback goes out for the button, so its own action comes first and the cluster's serves
    // as fallback.
    i = chosen;
  } else if (isList(t.kind)) {
    std::vector<int> picked;
    if (!parseIndexes(value, picked)) return false;
    // One missing row refuses the whole request, where setListValue alone would quietly drop it.
    for (int p : picked)
      if (p >= static_cast<int>(t.items.size())) return false;
    if (picked.size() > 1 && (t.kind == "popup_list" || !isTrue(t.attributes, "multiple_select")))
      return false;
    setListValue(t, value);
  } else if (t.kind == "slider") {
    double v = 0;
    double lo = std::atof(attrText(t.attributes, "min_value", "0").c_str());
    double hi = std::atof(attrText(t.attributes, "max_value", "10000").c_str());
    // The bounds may be written in either order: with min 100 and max 0, a value of 40 is
    // accepted.
    if (!parseNumber(value, v) || v < std::min(lo, hi) || v > std::max(lo, hi)) return false;
    t.value = value;
  } else {
    return false;
  }
  fire(i, kDclSelected);
  return true;
}

// Reports kDclDragged where setValue reports kDclSelected, so a callback can tell a slider in
// motion from one let go.
bool DclDialog::drag(const std::string& key, const std::string& value) {
  int i = find(key);
  if (!usable(i) || tiles_[i].kind != "slider") return false;
  double v = 0;
  if (!parseNumber(value, v)) return false;
  tiles_[i].value = value;
  fire(i, kDclDragged);
  return true;
}

bool DclDialog::click(const std::string& key) {
  int i = find(key);
  if (!usable(i)) return false;
  leaveTyped(i);
  // The edit box's callback may have ended the dialog, and then the click must not reach its tile.
  if (ended_) return false;
  Tile& t = tiles_[i];
  if (t.kind == "toggle")
    t.value = t.value == "1" ? "0" : "1";
  else if (t.kind == "radio_button")
    selectRadio(i);
  else if (t.kind != "button" && t.kind != "image_button")
    return false;
  fire(i, kDclSelected);
  return true;
}

// For a radio cluster the index counts its radio buttons, not its other children. In a multiple
// list the row is toggled: with "1 3" selected, picking 3 leaves "1", and picking 2 gives "1 2 3".
bool DclDialog::select(const std::string& key, int index) {
  int i = find(key);
  if (!usable(i) || index < 0) return false;
  leaveTyped(i);
  if (ended_) return false;
  Tile& t = tiles_[i];
  if (isRadioCluster(t.kind)) {
    int n = 0;
    for (std::size_t c = 0; c < tiles_.size(); ++c) {
      // The counter moves only on radio buttons of this cluster. Going through click applies the
      // button's own enabled check and fires its callback.
      if (tiles_[c].parent == i && tiles_[c].kind == "radio_button" && n++ == index)
        return click(tiles_[c].key);
    }
    return false;
  }
  if (!isList(t.kind) || index >= static_cast<int>(t.items.size())) return false;
  std::vector<int> picked;
  parseIndexes(t.value, picked);
  bool multiple = t.kind == "list_box" && isTrue(t.attributes, "multiple_select");
  if (!multiple) {
    picked = {index};
  } else if (auto it = std::find(picked.begin(), picked.end(), index); it != picked.end()) {
    picked.erase(it);
  } else {
    picked.push_back(index);
  }
  setListValue(t, joinIndexes(picked));
  fire(i, kDclSelected);
  return true;
}

// An image button ignores the index. A list needs an existing row.
bool DclDialog::doubleClick(const std::string& key, int index) {
  int i = find(key);
  if (!usable(i)) return false;
  leaveTyped(i);
  if (ended_) return false;
  Tile& t = tiles_[i];
  if (t.kind == "list_box") {
    if (index < 0 || index >= static_cast<int>(t.items.size())) return false;
    std::vector<int> picked;
    parseIndexes(t.value, picked);
    bool multiple = isTrue(t.attributes, "multiple_select");
    if (!multiple) picked.clear();
    // A double click selects and does not toggle. A row already chosen is added twice here, and
    // setListValue removes the repeat.
    picked.push_back(index);
    setListValue(t, joinIndexes(picked));
  } else if (t.kind != "image_button") {
    return false;
  }
  fire(i, kDclDoubleClicked);
  return true;
}

// IDOK presses the first button marked is_default, any other code the first marked is_cancel. The
// dialog stays open if that button's action does not end it.
void DclDialog::close(int code) {
  if (ended_) return;
  // Enter takes what was typed into the edit box with the focus; Escape leaves it untold.
  if (code == IDOK) leaveTyped(-1);
  if (ended_) return;
  const char* attr = code == IDOK ? "is_default" : "is_cancel";
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    if (tiles_[i].kind == "button" && isTrue(tiles_[i].attributes, attr)) {
      // A disabled button swallows the key: nothing fires and the dialog stays open.
      if (usable(static_cast<int>(i))) fire(static_cast<int>(i), kDclSelected);
      return;
    }
  }
  // Reached only when no button carries the mark, so a dialog without buttons can still be closed.
  done(code == IDOK ? 1 : 0);
}

bool DclDialog::focusable(int index) const {
  static const char* const kinds[] = {"edit_box", "button",     "toggle", "radio_button",
                                      "list_box", "popup_list", "slider", "image_button"};
  const Tile& t = tiles_[static_cast<std::size_t>(index)];
  return !t.key.empty() && usable(index) &&
         std::find(std::begin(kinds), std::end(kinds), t.kind) != std::end(kinds);
}

// Reports typed text once the focus moves away from its box. `next` is the tile about to be used;
// -1 matches none, so the text is reported wherever the focus goes.
void DclDialog::leaveTyped(int next) {
  const int at = find(focus_);
  if (at < 0 || at == next) return;
  Tile& t = tiles_[static_cast<std::size_t>(at)];
  t.textSelected = false;
  if (!t.typed) return;
  // Cleared before firing, so a callback that leads back here does not report the same text twice.
  t.typed = false;
  if (usable(at)) fire(at, kDclLostFocus);
}

void DclDialog::moveFocusTo(int index) {
  // Must run while focus_ still names the old tile, since that is where the typed text is looked
  // up.
  leaveTyped(index);
  if (ended_) return;
  Tile& t = tiles_[static_cast<std::size_t>(index)];
  focus_ = t.key;
  // Selected text is replaced by the first character typed, as when tabbing into a box.
  if (t.kind == "edit_box") t.textSelected = true;
}

bool DclDialog::focus(const std::string& key) {
  const int i = find(key);
  if (i < 0 || !focusable(i)) return false;
  moveFocusTo(i);
  return true;
}

bool DclDialog::pressKey(const KeyEvent& key) {
  if (ended_ || key.ctrl) return false;
  const int at = find(focus_);
  const int count = static_cast<int>(tiles_.size());
  if (key.key == VK_TAB) {
    const int step = key.shift ? -1 : 1;
    // With no focus the search starts just outside the tiles: -1 steps to the first, and `count`
    // with Shift steps back to the last.
    int next = at < 0 ? (key.shift ? count : -1) : at;
    for (int n = 0; n < count; ++n) {
      // Adding `count` keeps the remainder from going negative: with five tiles, Shift+Tab from 0
      // gives (0 - 1 + 5) % 5 = 4. After `count` steps the search is back at the focused tile, so
      // a lone tab stop finds itself.
      next = (next + step + count) % count;
      // A tile that is no tab stop takes the focus only when it is put there.
      if (focusable(next) && attrText(tiles_[static_cast<std::size_t>(next)].attributes,
                                      "is_tab_stop", "true") != "false") {
        moveFocusTo(next);
        return true;
      }
    }
    return false;
  }
  if (at >= 0 && usable(at) && tiles_[static_cast<std::size_t>(at)].kind == "edit_box" &&
      (key.key == VK_BACK || !key.character.empty())) {
    Tile& t = tiles_[static_cast<std::size_t>(at)];
    // A selection covers the whole text, so a character replaces it and Backspace empties the box.
    std::string text = t.textSelected ? std::string() : t.value;
    if (key.key == VK_BACK) {
      // One character off the end, not one byte of it.
      while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
      // The loop has dropped the UTF-8 continuation bytes; this takes the lead byte, or a plain
      // ASCII character. For a three-byte syllable that is two bytes there and one here.
      if (!text.empty()) text.pop_back();
    } else {
      text += key.character;
      const int max = std::atoi(attrText(t.attributes, "edit_limit", "132").c_str());
      if (max > 0) text = os::cutToCp949Bytes(text, static_cast<std::size_t>(max));
    }
    t.value = text;
    t.textSelected = false;
    // No callback fires per keystroke. The mark makes leaveTyped report the finished text.
    t.typed = true;
    return true;
  }
  const std::string kind = at >= 0 ? tiles_[static_cast<std::size_t>(at)].kind : std::string();
  const bool pressable =
      kind == "button" || kind == "image_button" || kind == "toggle" || kind == "radio_button";
  // Space in a usable edit box was taken as typing above.
  if (key.key == VK_SPACE && pressable) return click(focus_);
  if (key.key == VK_RETURN) {
    leaveTyped(-1);
    // The key did its work even though the callback ended the dialog, so it counts as handled.
    if (ended_) return true;
    // A focused button takes Enter ahead of the default button.
    if (kind == "button") return click(focus_);
    close(IDOK);
    return true;
  }
  if (key.key == VK_ESCAPE) {
    close(IDCANCEL);
    return true;
  }
  return false;
}

// Sets a value for the program: no callback fires, and disabled tiles and an ended dialog are
// accepted too.
bool DclDialog::setTile(const std::string& key, const std::string& value) {
  int i = find(key);
  if (i < 0) return false;
  Tile& t = tiles_[i];
  if (t.kind == "radio_button") {
    if (value == "1")
      selectRadio(i);
    else
      t.value = "0";
  } else if (isRadioCluster(t.kind)) {
    int chosen = find(value);
    if (chosen < 0 || tiles_[chosen].parent != i) return false;
    selectRadio(chosen);
  } else if (isList(t.kind)) {
    return setListValue(t, value);
  } else if (t.kind == "toggle") {
    // Anything but "0" and the empty string turns the toggle on.
    t.value = value == "0" || value.empty() ? "0" : "1";
  } else {
    t.value = value;
  }
  return true;
}

bool DclDialog::getTile(const std::string& key, std::string& value) const {
  int i = find(key);
  if (i < 0) return false;
  value = tiles_[i].value;
  return true;
}

// Reads what the file wrote, not the running state: after setTile, "value" still gives the
// original. A missing attribute succeeds with an empty string; only an unknown key fails.
bool DclDialog::getAttr(const std::string& key, const std::string& attr, std::string& value) const {
  int i = find(key);
  if (i < 0) return false;
  auto it = tiles_[i].attributes.find(attr);
  value = it == tiles_[i].attributes.end() ? "" : it->second.text;
  return true;
}

// Modes 0 and 1 enable and disable, 2 and 3 give the focus, 3 also selecting the text, and 4 flips
// the highlight, so a second call undoes it.
bool DclDialog::modeTile(const std::string& key, int mode) {
  int i = find(key);
  if (i < 0) return false;
  Tile& t = tiles_[i];
  switch (mode) {
    case 0:
      t.enabled = true;
      break;
    case 1:
      t.enabled = false;
      // A disabled tile gives up the focus, so keys no longer go to it.
      if (focus_ == key) focus_.clear();
      break;
    case 2:
      focus_ = key;
      break;
    case 3:
      focus_ = key;
      t.textSelected = true;
      break;
    case 4:
      t.highlighted = !t.highlighted;
      break;
    default:
      return false;
  }
  return true;
}

bool DclDialog::actionTile(const std::string& key, DclCallback callback) {
  int i = find(key);
  if (i < 0) return false;
  tiles_[i].action = std::move(callback);
  return true;
}

bool DclDialog::clientDataTile(const std::string& key, void* data) {
  int i = find(key);
  if (i < 0) return false;
  tiles_[i].clientData = data;
  return true;
}

// Operation 1 replaces rows from `index` on, 2 appends, and 3 empties the list first. The tile
// stays open for addList until endList.
bool DclDialog::startList(const std::string& key, int operation, int index) {
  int i = find(key);
  if (i < 0 || !isList(tiles_[i].kind) || operation < 1 || operation > 3) return false;
  listTile_ = i;
  listOperation_ = operation;
  listIndex_ = std::max(index, 0);
  if (operation == 3) tiles_[i].items.clear();
  return true;
}

void DclDialog::addList(const std::string& text) {
  if (listTile_ < 0) return;
  std::vector<std::string>& items = tiles_[listTile_].items;
  // Replacing past the last row turns into appending: rows A, B with index 1 and new rows X, Y
  // become A, X, Y.
  if (listOperation_ == 1 && listIndex_ < static_cast<int>(items.size()))
    items[listIndex_++] = text;
  else
    items.push_back(text);
}

void DclDialog::endList() {
  if (listTile_ < 0) return;
  Tile& t = tiles_[listTile_];
  // The selection was left alone while rows changed and is fitted to them now. With three rows,
  // "5" becomes "0" in a popup list and empty in a list box.
  setListValue(t, t.value);
  listTile_ = -1;
}

bool DclDialog::dimensions(const std::string& key, int& width, int& height) const {
  int i = find(key);
  if (i < 0) return false;
  width = tiles_[i].width;
  height = tiles_[i].height;
  return isImage(tiles_[i].kind);
}

bool DclDialog::startImage(const std::string& key) {
  int i = find(key);
  if (i < 0 || !isImage(tiles_[i].kind)) return false;
  imageTile_ = i;
  // Drawing starts from a copy of the present picture, so new strokes add to it. Readers see the
  // old picture until endImage stores the new one.
  pendingImage_ = tiles_[i].image;
  return true;
}

void DclDialog::fillImage(int x, int y, int width, int height, int color) {
  if (imageTile_ < 0) return;
  const Tile& t = tiles_[imageTile_];
  // A fill over the whole tile hides everything before it.
  if (x <= 0 && y <= 0 && x + width >= t.width && y + height >= t.height) pendingImage_.clear();
  // Operations keep corners, not sizes: a fill at 10,10 of 20 by 5 is stored as 10,10 to 30,15.
  pendingImage_.push_back({DclImageOp::Kind::kFill, x, y, x + width, y + height, color, {}, {}});
}

void DclDialog::vectorImage(int x1, int y1, int x2, int y2, int color) {
  if (imageTile_ < 0) return;
  pendingImage_.push_back({DclImageOp::Kind::kVector, x1, y1, x2, y2, color, {}, {}});
}

bool DclDialog::slideImage(int x, int y, int width, int height, const std::string& slideName) {
  if (imageTile_ < 0) return false;
  DclImageOp op{DclImageOp::Kind::kSlide, x, y, x + width, y + height, 0, slideName, {}};
  auto slide = std::make_shared<Slide>();
  const bool found = ok(findSlide(slideName, slideFolders_, *slide));
  if (found) op.slide = std::move(slide);
  // Recorded even when no slide was found, so controls can still name the picture by the slide's
  // name.
  pendingImage_.push_back(std::move(op));
  return found;
}

void DclDialog::endImage() {
  if (imageTile_ < 0) return;
  tiles_[imageTile_].image = std::move(pendingImage_);
  pendingImage_.clear();
  imageTile_ = -1;
}

// The first status stands and later calls are ignored. The tiles remain, so getTile can still read
// the final values.
void DclDialog::done(int status) {
  if (ended_) return;
  ended_ = true;
  status_ = status;
}

void DclDialog::terminate() {
  // A status apart from the 1 and 0 of accept and cancel.
  done(-1);
}

const std::vector<DclImageOp>* DclDialog::imageOps(const std::string& key) const {
  int i = find(key);
  return i >= 0 && isImage(tiles_[i].kind) ? &tiles_[i].image : nullptr;
}

std::string DclDialog::imageSvg(const std::string& key) const {
  int i = find(key);
  if (i < 0 || !isImage(tiles_[i].kind)) return "";
  const Tile& t = tiles_[i];
  std::vector<DclImageOp> ops;
  auto color = t.attributes.find("color");
  // The tile's own colour goes in first as a fill, so the drawing lies on top. Without the
  // attribute no background is added.
  if (color != t.attributes.end()) {
    int c = color->second.text == "dialog_background"     ? kDclDialogBackground
            : color->second.text == "graphics_background" ? kDclGraphicsBackground
                                                          : std::atoi(color->second.text.c_str());
    ops.push_back({DclImageOp::Kind::kFill, 0, 0, t.width, t.height, c, {}, {}});
  }
  ops.insert(ops.end(), t.image.begin(), t.image.end());
  return renderDclImageSvg(ops, t.width, t.height, imageCaption(t.kind, t.value, t.attributes));
}

bool DclDialog::isHighlighted(const std::string& key) const {
  int i = find(key);
  return i >= 0 && tiles_[i].highlighted;
}

bool DclDialog::isTextSelected(const std::string& key) const {
  int i = find(key);
  return i >= 0 && tiles_[i].textSelected;
}

}  // namespace host::ui
