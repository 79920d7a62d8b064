// Colour strips and the palette: cell layout, hit tests, clicks and painting.
#include "runtime/color_strip.h"

#include <cstdio>
#include <memory>

#include "host/ui/canvas.h"
#include "host/ui/dialog.h"
#include "runtime/color_tools.h"

using host::ui::Canvas;
using host::ui::fromColorRef;
using host::ui::Rect;

CColorStrip::CColorStrip(int id) : Control(id, "colorstrip") {
  setOwnerDraw([this](Canvas& canvas, const host::ui::DrawState& state) { Paint(canvas, state); });
}

CColorStrip& CColorStrip::Create(host::ui::Dialog& dialog, int id, int width, int height) {
  CColorStrip& strip = dialog.add(std::make_unique<CColorStrip>(id));
  strip.setSize(width, height);
  return strip;
}

std::uint32_t CColorStrip::GetCellColor(int cell) const {
  return cell >= 0 && cell < GetCount() ? cells_[static_cast<std::size_t>(cell)] : 0;
}

Rect CColorStrip::CellRect(int cell) const {
  const Rect client = clientRect();
  const int n = GetCount();
  const int width = n > 0 ? (client.width() - kGap * (n - 1)) / n : 0;
  const int left = client.left + cell * (width + kGap);
  return {left, client.top, left + width, client.bottom};
}

int CColorStrip::CellAt(int x, int y) const {
  for (int i = 0; i < GetCount(); ++i) {
    const Rect r = CellRect(i);
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i;
  }
  return -1;
}

bool CColorStrip::ClickAt(int x, int y) {
  return ClickCell(CellAt(x, y), Clock::now());
}

bool CColorStrip::ClickCell(int cell, Clock::time_point when) {
  if (cell < 0 || cell >= GetCount()) return false;
  const bool twice = cell == lastCell_ && when - lastClick_ < std::chrono::seconds(1);
  lastClick_ = when;
  if (twice) {
    notify(host::ui::Notify::DoubleClick, cell);
  } else {
    lastCell_ = cell;
    notify(host::ui::Notify::SelChanged, cell);
  }
  return true;
}

host::ui::ControlView CColorStrip::view() const {
  host::ui::ControlView v = Control::view();
  for (int i = 0; i < GetCount(); ++i) {
    const host::ui::Rgb c = fromColorRef(cells_[static_cast<std::size_t>(i)]);
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", c.r, c.g, c.b);
    const int index = firstIndex_ < 0 ? -1 : firstIndex_ + i;
    const std::string name = index < 0 ? "" : GetAciColorName(index, false);
    // A colour without a name of its own is named by its number: its colour says more.
    v.items.push_back(index < 0                       ? colour
                      : name == std::to_string(index) ? name + " " + colour
                                                      : std::to_string(index) + " " + name);
  }
  if (GetCount() > 0) v.value = std::to_string(lastCell_);
  return v;
}

bool CColorStrip::userSelect(int index) {
  return ClickCell(index, Clock::now());
}

bool CColorStrip::userDoubleClick(int index) {
  const Clock::time_point now = Clock::now();
  // The first click of the pair must not count as the second of an older pair.
  lastCell_ = -1;
  return ClickCell(index, now) && ClickCell(index, now);
}

void CColorStrip::Paint(Canvas& canvas, const host::ui::DrawState& state) const {
  const host::ui::Rgb black{0, 0, 0};
  canvas.fill(state.rect, fromColorRef(background_));
  for (int i = 0; i < GetCount(); ++i) {
    const Rect r = CellRect(i);
    canvas.frame(r, black);
    canvas.fill(r.deflated(1), fromColorRef(cells_[static_cast<std::size_t>(i)]));
  }
  if (framed_) canvas.frame(state.rect, black);
}

CColorPalette::CColorPalette(int id, int rows) : CColorStrip(id), rows_(rows > 0 ? rows : 1) {}

CColorPalette& CColorPalette::Create(host::ui::Dialog& dialog, int id, int width, int height,
                                     int rows) {
  CColorPalette& palette = dialog.add(std::make_unique<CColorPalette>(id, rows));
  palette.setSize(width, height);
  return palette;
}

int CColorPalette::RowOf(int cell) const {
  const int position = cell % rows_, middle = (rows_ - 1) / 2;
  return position % 2 == 0 ? middle - position / 2 : middle + (position + 1) / 2;
}

Rect CColorPalette::CellRect(int cell) const {
  const Rect client = clientRect();
  const int columns = GetColumns();
  if (columns == 0) return {};
  const int width = (client.width() - kGap * (columns - 1)) / columns;
  const int height = (client.height() - kGap * (rows_ - 1)) / rows_;
  const int left = client.left + (client.width() - (columns * (width + kGap) - kGap)) / 2;
  const int top = client.top + (client.height() - (rows_ * (height + kGap) - kGap)) / 2;
  const int x = left + ColumnOf(cell) * (width + kGap), y = top + RowOf(cell) * (height + kGap);
  return {x, y, x + width, y + height};
}
