// Owner-painted colour strips: a row of colour cells (CColorStrip) and a grid of them
// (CColorPalette) that tell their dialog which cell was clicked or double-clicked.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "host/ui/control.h"

namespace host::ui {
class Dialog;
}

namespace qv {

// The classic system colours the shared controls paint with (COLORREF).
inline constexpr std::uint32_t kButtonFace = 0x00C8D0D4;  // 212, 208, 200
inline constexpr std::uint32_t kButtonHighlight = 0x00FFFFFF;
inline constexpr std::uint32_t kButtonShadow = 0x00808080;
inline constexpr std::uint32_t kWindowText = 0x00000000;

}  // namespace qv

// A row of cells side by side across the client area, each (width - gap x (cells - 1)) / cells
// wide and as high as the area. A click on a cell notifies the dialog with the strip's id and
// the cell's index as item: Notify::SelChanged for a single click, Notify::DoubleClick for a
// second click on the same cell within a second.
class CColorStrip : public host::ui::Control {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kGap = 2;

  explicit CColorStrip(int id);
  // Made in the dialog over a `width` x `height` area, taking the place of the static `id`.
  static CColorStrip& Create(host::ui::Dialog& dialog, int id, int width, int height);

  void AddColor(std::uint32_t colorref) { cells_.push_back(colorref); }
  // The colour index of the first cell, the others following it: the cells are then listed by
  // their index and name (or colour) to a person who does not see them.
  void SetFirstIndex(int index) { firstIndex_ = index; }
  int GetCount() const { return static_cast<int>(cells_.size()); }
  std::uint32_t GetCellColor(int cell) const;  // 0 for a bad index
  // The background behind the cells (the button face at first).
  void SetColor(std::uint32_t colorref) { background_ = colorref; }
  std::uint32_t GetColor() const { return background_; }
  // A framed strip gets one more border around its whole client area.
  void SetFramed(bool on) { framed_ = on; }
  bool IsFramed() const { return framed_; }

  // The cell's rectangle; the cell under a client point, -1 for none (a gap, outside).
  virtual host::ui::Rect CellRect(int cell) const;
  int CellAt(int x, int y) const;

  // A click at a client point, or on a cell at a time; false when no cell is there.
  bool ClickAt(int x, int y);
  bool ClickCell(int cell, Clock::time_point when);

  bool takesFocus() const override { return false; }
  // Items: the cells ("1 빨간색", "10 #ff0000"); value: the last cell clicked.
  host::ui::ControlView view() const override;
  // Scripts: a select clicks the cell; a double click clicks it twice.
  bool userSelect(int index) override;
  bool userDoubleClick(int index) override;

 private:
  void Paint(host::ui::Canvas& canvas, const host::ui::DrawState& state) const;

  std::vector<std::uint32_t> cells_;
  std::uint32_t background_ = qv::kButtonFace;
  bool framed_ = false;
  int lastCell_ = -1;
  int firstIndex_ = -1;
  Clock::time_point lastClick_{};
};

// The cells as a grid of `rows` rows filled column by column, centred in the client area; the
// cells of a column take the rows from the middle outwards (4, 5, 3, 6, 2, 7, 1, 8, 0, 9 for 10
// rows).
class CColorPalette : public CColorStrip {
 public:
  CColorPalette(int id, int rows);
  static CColorPalette& Create(host::ui::Dialog& dialog, int id, int width, int height, int rows);

  int GetRows() const { return rows_; }
  int GetColumns() const { return (GetCount() + rows_ - 1) / rows_; }
  // The grid row and column of a cell.
  int RowOf(int cell) const;
  int ColumnOf(int cell) const { return cell / rows_; }
  host::ui::Rect CellRect(int cell) const override;

 private:
  int rows_;
};
