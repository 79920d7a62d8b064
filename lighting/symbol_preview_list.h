// The picture grid of the lighting symbol dialogs: two columns and two rows of drawing
// previews with their names, scrolled row by row, one cell selectable. Rendered into an
// off-screen picture whose pixels the selection tints.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/render/image.h"
#include "host/ui/canvas.h"
#include "host/ui/control.h"

namespace host::ui {
class Dialog;
}

namespace qv::lumark {

class CSymbolPreviewList : public host::ui::Control {
 public:
  static constexpr int kLabelHeight = 12, kGap = 14, kMargin = 5, kColumns = 2, kRows = 2;
  static constexpr int kScrollBarWidth = 17;  // SM_CXVSCROLL
  // Scroll requests of the vertical bar (SB_ codes).
  enum ScrollRequest : int {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
  };
  struct ScrollBar {
    int min = 0, max = 1000, page = 1000, pos = 0;
    bool scrolls = false;  // shown disabled when the items fit
    bool enabled() const { return scrolls; }
  };

  explicit CSymbolPreviewList(int id);

  void SetBackColor(std::uint32_t colorref) { background_ = colorref; }
  // Takes the place of `placeholder` in `dialog` (`size` the client area in pixels), computes
  // the cell size and renders the empty grid.
  static CSymbolPreviewList& Create(host::ui::Dialog& dialog, int placeholder, int width,
                                    int height, std::uint32_t background);

  void AddItem(const std::string& path);
  void Sort();
  bool SelectItem(const std::string& path);
  void RemoveItem(const std::string& path);
  std::string GetItemPath(int cell) const;

  // The bar's requests; `thumb` for the thumb positions.
  void OnVScroll(int request, int thumb = 0);
  // A click at a point of the client area.
  void OnLButtonDown(int x, int y);

  int cellWidth() const { return cellWidth_; }
  int cellHeight() const { return cellHeight_; }
  int topRow() const { return topRow_; }
  int selectedCell() const { return selected_; }
  const ScrollBar& bar() const { return bar_; }
  const std::vector<std::string>& items() const { return items_; }
  // The off-screen picture as the last render left it.
  const host::render::Image& offscreen() const { return offscreen_; }
  // The preview rectangle of a visible cell (empty when it shows no item).
  host::ui::Rect cellRect(int cell) const { return cells_[std::size_t(cell)]; }

  // Scripts: "#point" clicks a cell, "#select N" shows and selects item N, arrows and page keys
  // scroll.
  bool userPoint(const host::ui::PointerEvent& click) override;
  bool userSelect(int index) override;
  bool userKey(const host::ui::KeyEvent& key) override;
  host::ui::ControlView view() const override;

 private:
  void render();
  void notifyParent();
  void updateScrollBar();
  int lastRow() const;
  void paintGrid(host::ui::Canvas& canvas) const;
  void paintScrollBar(host::ui::Canvas& canvas) const;

  std::uint32_t background_ = 0x808080;
  int width_ = 0, height_ = 0;
  int cellWidth_ = 128, cellHeight_ = 128;
  int topRow_ = 0;
  int selected_ = -1;
  host::ui::Rect cells_[kColumns * kRows];
  struct Label {
    host::ui::Rect rect;
    std::string text;
    bool tinted = false;
  };
  std::vector<Label> labels_;
  // Cells of drawings older than release 13: black, with the words that say so.
  std::vector<host::ui::Rect> oldDrawings_;
  std::vector<std::string> items_;
  host::render::Image offscreen_;
  ScrollBar bar_;
};

}  // namespace qv::lumark
