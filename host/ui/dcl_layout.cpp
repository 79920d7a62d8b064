/*
 * Turns a flat list of dialog tiles into pixel rectangles in two recursive passes over the tree
 * that their parent indexes form. The first pass measures from the leaves up, as a cluster's size
 * follows from its children. The second places from the root down, as a tile's position depends on
 * the sizes of the siblings before it. Both passes write into one vector indexed like the input,
 * so a result is matched to its tile by position.
 */
#include "host/ui/dcl_layout.h"

#include <algorithm>
#include <cmath>

#include "host/ui/dcl_dialog.h"

namespace host::ui {
namespace {

constexpr int kGap = 6;        // between neighbouring tiles
constexpr int kBoxPad = 8;     // inside a boxed cluster's frame
constexpr int kBoxLabel = 18;  // the frame's label line

bool isRow(const std::string& kind) {
  return kind == "row" || kind == "boxed_row" || kind == "radio_row" || kind == "boxed_radio_row" ||
         kind == "concatenation";
}

bool isColumn(const std::string& kind) {
  return kind == "column" || kind == "boxed_column" || kind == "radio_column" ||
         kind == "boxed_radio_column" || kind == "dialog" || kind == "paragraph";
}

bool isBoxed(const std::string& kind) {
  return kind.rfind("boxed_", 0) == 0;
}

// Character cells the text takes: wide (Hangul, CJK) characters two, others one.
int cells(const std::string& s) {
  int n = 0;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The first byte of a UTF-8 character tells its length, and three or four bytes count as wide:
    // "é" has two bytes and takes one cell, "한" has three and takes two. A character cut short at
    // the end only carries `i` past the size, which ends the loop.
    int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    n += len >= 3 ? 2 : 1;
    i += static_cast<std::size_t>(len);
  }
  return n;
}

// Rounds to the nearest pixel, as widths in cells may be fractions: 10.3 cells of 8 pixels are 82.
int px(double units, int unitPixels) {
  return static_cast<int>(std::lround(units * unitPixels));
}

// Keeps a reference to the caller's tiles, so they must outlive it.
class Layout {
 public:
  explicit Layout(const std::vector<DclLayoutTile>& tiles)
      : tiles_(tiles), children_(tiles.size()), places_(tiles.size()) {
    // A parent counts only when it stands before its child. That rules out cycles, so the
    // recursion in measure() and place() ends.
    for (std::size_t i = 0; i < tiles.size(); ++i)
      if (tiles[i].parent >= 0 && tiles[i].parent < static_cast<int>(i))
        children_[static_cast<std::size_t>(tiles[i].parent)].push_back(static_cast<int>(i));
  }

  std::vector<DclPlace> run() {
    // Tiles the constructor gave no parent are roots, each laid out from (0, 0). Measuring has to
    // come first because place() reads the sizes.
    for (std::size_t i = 0; i < tiles_.size(); ++i)
      if (tiles_[i].parent < 0 || tiles_[i].parent >= static_cast<int>(i)) {
        measure(static_cast<int>(i));
        place(static_cast<int>(i), 0, 0);
      }
    return places_;
  }

 private:
  // Sets the tile's width and height, its children's first.
  void measure(int i) {
    const DclLayoutTile& t = tiles_[static_cast<std::size_t>(i)];
    DclPlace& p = places_[static_cast<std::size_t>(i)];
    const std::vector<int>& kids = children_[static_cast<std::size_t>(i)];
    int w = 0, h = 0;
    if (isRow(t.kind) || isColumn(t.kind)) {
      const bool across = isRow(t.kind);
      // Sizes add up along the cluster's direction and the largest counts across it: a row of
      // 50x16 and 30x24 tiles is 50 + 6 + 30 = 86 wide and 24 high.
      for (std::size_t k = 0; k < kids.size(); ++k) {
        measure(kids[k]);
        const DclPlace& c = places_[static_cast<std::size_t>(kids[k])];
        const int gap = k > 0 ? kGap : 0;
        w = across ? w + gap + c.width : std::max(w, c.width);
        h = across ? std::max(h, c.height) : h + gap + c.height;
      }
      if (isBoxed(t.kind)) {
        // The frame is at least as wide as its label plus two cells, so "Options" needs (7 + 2) *
        // 8 = 72 pixels.
        w = std::max(w + 2 * kBoxPad, px(cells(t.label) + 2, kDclUnitWidthPixels));
        h += (t.label.empty() ? kBoxPad : kBoxLabel) + kBoxPad;
      }
    } else {
      // Other kinds are sized by their label and kind alone, without looking at any children.
      const int label = cells(t.label);
      int wCells = label, hPixels = kDclUnitHeightPixels;
      if (t.kind == "button") {
        // "OK" would need 4 cells but gets the minimum of 12, which is 96 pixels.
        wCells = std::max(12, label + 2);
        hPixels = 24;
      } else if (t.kind == "edit_box") {
        wCells = label + 1 + static_cast<int>(t.editWidth > 0 ? t.editWidth : 10);
        hPixels = 22;
      } else if (t.kind == "toggle" || t.kind == "radio_button") {
        wCells = label + 3;
      } else if (t.kind == "popup_list") {
        wCells = std::max(label, 20);
        hPixels = 22;
      } else if (t.kind == "list_box") {
        wCells = std::max(label, 20);
        hPixels = 6 * kDclUnitHeightPixels;
      } else if (t.kind == "slider") {
        wCells = 20;
      } else if (t.kind == "spacer") {
        wCells = 1;
      }
      // An image's own pixel size goes before the computed one, and the minimums below then leave
      // that side alone.
      w = t.pixelWidth > 0 ? t.pixelWidth : px(wCells, kDclUnitWidthPixels);
      h = t.pixelHeight > 0 ? t.pixelHeight : hPixels;
    }
    // A width or height written on the tile is the least it takes.
    if (t.width > 0 && t.pixelWidth <= 0) w = std::max(w, px(t.width, kDclUnitWidthPixels));
    if (t.height > 0 && t.pixelHeight <= 0) h = std::max(h, px(t.height, kDclUnitHeightPixels));
    p.width = w;
    p.height = h;
  }

  // Children keep their measured size and start at the cluster's upper-left corner; none is
  // stretched or centred in spare room.
  void place(int i, int left, int top) {
    const DclLayoutTile& t = tiles_[static_cast<std::size_t>(i)];
    DclPlace& p = places_[static_cast<std::size_t>(i)];
    p.left = left;
    p.top = top;
    int x = left, y = top;
    // These offsets have to match the padding measure() added, or the children would run over the
    // frame.
    if (isBoxed(t.kind)) {
      x += kBoxPad;
      y += t.label.empty() ? kBoxPad : kBoxLabel;
    }
    const bool across = isRow(t.kind);
    for (int k : children_[static_cast<std::size_t>(i)]) {
      place(k, x, y);
      const DclPlace& c = places_[static_cast<std::size_t>(k)];
      if (across)
        x += c.width + kGap;
      else
        y += c.height + kGap;
    }
  }

  const std::vector<DclLayoutTile>& tiles_;
  std::vector<std::vector<int>> children_;
  std::vector<DclPlace> places_;
};

}  // namespace

// The temporary Layout lives until the end of this statement, and run() returns the places by
// value, so nothing refers to it afterwards.
std::vector<DclPlace> layoutDclTiles(const std::vector<DclLayoutTile>& tiles) {
  return Layout(tiles).run();
}

}  // namespace host::ui
