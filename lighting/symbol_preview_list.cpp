// The symbol preview grid: cells laid out from the client size, previews and names rendered
// off-screen, the selected cell tinted, scrolling by rows.
#include "lighting/symbol_preview_list.h"

#include <algorithm>
#include <optional>

#include "host/base/ascii_case.h"
#include "host/os/paths.h"
#include "host/ui/dialog.h"
#include "runtime/dwg_preview.h"
#include "runtime/edit_report_list.h"

namespace qv::lumark {

namespace {

// Shows a list of drawing paths as a two by two grid of previews, scrolled by rows. The state is
// items_, topRow_ and selected_, where selected_ is a cell of the window and not an item: cell c
// shows items_[topRow_ * kColumns + c]. Selecting and scrolling change this state, call render()
// to rebuild the picture, the cell rectangles and the labels, and then notify the parent. That
// order matters, since GetItemPath gives a path just for a cell to which render() has given a
// rectangle.
std::string sortKey(const std::string& path) {
  std::string key = path;
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

host::render::Rgb renderRgb(std::uint32_t colorref) {
  const host::ui::Rgb c = host::ui::fromColorRef(colorref);
  return {c.r, c.g, c.b};
}

}  // namespace

CSymbolPreviewList::CSymbolPreviewList(int id) : Control(id, "picture") {}

// The list is handed to the dialog by unique_ptr, so the returned reference is not the caller's to
// delete. Colour and sizes must be set before render() runs at the end, as it reads them.
CSymbolPreviewList& CSymbolPreviewList::Create(host::ui::Dialog& dialog, int placeholder, int width,
                                               int height, std::uint32_t background) {
  auto& list = dialog.add(std::make_unique<CSymbolPreviewList>(placeholder));
  list.SetBackColor(background);
  list.width_ = width;
  list.height_ = height;
  list.setSize(width, height);
  // At 300 by 300 a cell is 290 / 2 - 12 - 2 = 131 high and 145 - 5 - 17 = 123 wide. The second
  // row's names then end at y 295, and the second column ends at x 265, clear of the scroll bar
  // that begins at 283.
  list.cellHeight_ = (height - 2 * kMargin) / kRows - kLabelHeight - kMargin / 2;
  list.cellWidth_ = (width - 2 * kMargin) / kColumns - kMargin - kScrollBarWidth;
  // Each paint renders the grid first, as WM_PAINT does: items added since the last change
  // show.
  list.setOwnerDraw([&list](host::ui::Canvas& canvas, const host::ui::DrawState&) {
    list.render();
    list.paintGrid(canvas);
  });
  list.render();
  return list;
}

// Goes back to the first row because updateScrollBar() sets the bar's position to 0 and topRow_
// has to agree. No preview is loaded until the next paint.
void CSymbolPreviewList::AddItem(const std::string& path) {
  items_.push_back(path);
  topRow_ = 0;
  updateScrollBar();
}

// Orders by the whole path, folder included, with ASCII letters raised to upper case: "a_b" comes
// after "AZ", as '_' (0x5F) lies above 'Z' (0x5A). Paths that differ just in case keep the order
// they were added in.
void CSymbolPreviewList::Sort() {
  std::stable_sort(items_.begin(), items_.end(), [](const std::string& a, const std::string& b) {
    const std::string ka = sortKey(a), kb = sortKey(b);
    return std::lexicographical_compare(
        ka.begin(), ka.end(), kb.begin(), kb.end(), [](char x, char y) {
          // Unsigned, so that the bytes of non-ASCII names (0x80 and up) sort after ASCII even
          // where char is signed.
          return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
  });
}

bool CSymbolPreviewList::SelectItem(const std::string& path) {
  const auto it = std::find_if(items_.begin(), items_.end(), [&](const std::string& item) {
    return host::sameIgnoringAsciiCase(item, path);
  });
  if (it == items_.end()) return false;
  // n counts from 1: the item at index 5 has n = 6, so topRow_ = 5 / 2 = 2 and selected_ = 5 % 2 =
  // 1, which GetItemPath turns back into 2 * 2 + 1 = 5.
  const int n = static_cast<int>(it - items_.begin()) + 1;
  topRow_ = (n - 1) / kColumns;
  selected_ = (n - 1) % kColumns;
  render();
  notifyParent();
  bar_.pos = topRow_;
  return true;
}

void CSymbolPreviewList::RemoveItem(const std::string& path) {
  const auto it = std::find_if(items_.begin(), items_.end(), [&](const std::string& item) {
    return host::sameIgnoringAsciiCase(item, path);
  });
  if (it == items_.end()) return;
  const std::size_t index = static_cast<std::size_t>(it - items_.begin());
  items_.erase(it);
  // This puts the bar's position at 0 while topRow_ stays; SelectItem below sets both again.
  updateScrollBar();
  // With no item left the parent gets no notification; render() just empties the cells, so
  // GetItemPath returns an empty string.
  if (items_.empty()) {
    render();
    return;
  }
  // Selects the item before the removed one: index 2 after 3 goes, and the new first item after
  // index 0 goes.
  SelectItem(items_[index > 0 ? index - 1 : 0]);
}

// An empty string means no item: a cell out of range (-1 when nothing is selected), a cell the
// last render left without a rectangle, or an index past the end.
std::string CSymbolPreviewList::GetItemPath(int cell) const {
  if (cell < 0 || cell >= kColumns * kRows) return {};
  const host::ui::Rect& r = cells_[std::size_t(cell)];
  const std::size_t index = std::size_t(topRow_) * kColumns + std::size_t(cell);
  if (r.width() <= 0 || r.height() <= 0 || index >= items_.size()) return {};
  return items_[index];
}

int CSymbolPreviewList::lastRow() const {
  return (static_cast<int>(items_.size()) + kColumns - 1) / kColumns - 1;
}

// Has to run after items_ changes, as OnVScroll clamps to bar_.max. The largest position is the
// last row itself, which can thus stand at the top with an empty row below: 9 items give positions
// 0 to 4 with a page of 2.
void CSymbolPreviewList::updateScrollBar() {
  if (static_cast<int>(items_.size()) > kColumns * kRows)
    bar_ = {0, lastRow(), kRows, 0, true};
  else
    bar_ = {0, 1000, 1000, 0, false};
}

void CSymbolPreviewList::OnVScroll(int request, int thumb) {
  if (static_cast<int>(items_.size()) <= kColumns * kRows) return;
  int top = topRow_;
  switch (request) {
    // The top and bottom requests move one row, like the line requests; userKey reaches the ends
    // through SB_THUMBPOSITION.
    case SB_LINEUP:
    case SB_TOP:
      --top;
      break;
    case SB_LINEDOWN:
    case SB_BOTTOM:
      ++top;
      break;
    case SB_PAGEUP:
      top -= kRows;
      break;
    case SB_PAGEDOWN:
      top += kRows;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      top = thumb;
      break;
    default:
      return;
  }
  top = std::clamp(top, 0, bar_.max);
  if (top == topRow_) return;
  topRow_ = top;
  bar_.pos = top;
  render();
  // selected_ stays on its cell, so scrolling puts another item under it, or none, and the parent
  // has to ask for the path again.
  notifyParent();
}

void CSymbolPreviewList::OnLButtonDown(int x, int y) {
  if (items_.empty()) return;
  bool hit = false;
  for (int cell = 0; cell < kColumns * kRows; ++cell) {
    const host::ui::Rect& r = cells_[std::size_t(cell)];
    // The hit area is the preview without the name below it. A cell that shows nothing is
    // zero-sized and cannot be hit, and a miss keeps the selection.
    if (r.width() > 0 && r.height() > 0 && x >= r.left && x < r.right && y >= r.top &&
        y < r.bottom) {
      selected_ = cell;
      hit = true;
    }
  }
  if (!hit) return;
  render();
  notifyParent();
}

void CSymbolPreviewList::notifyParent() {
  notify(host::ui::Notify::ItemClick, selected_);
}

// Loads the visible previews again on each call. The rectangles are cleared first so that a cell
// without an item ends up zero-sized, which GetItemPath and the hit tests go by.
void CSymbolPreviewList::render() {
  offscreen_ =
      host::render::Image(std::max(width_, 0), std::max(height_, 0), renderRgb(background_));
  labels_.clear();
  oldDrawings_.clear();
  for (host::ui::Rect& r : cells_)
    r = {};
  CDwgPreviewBitmap previews;
  const std::size_t first = std::size_t(topRow_) * kColumns;
  for (int cell = 0; cell < kColumns * kRows && first + std::size_t(cell) < items_.size(); ++cell) {
    const std::string& path = items_[first + std::size_t(cell)];
    const int row = cell / kColumns, column = cell % kColumns;
    const int x = kMargin + column * (cellWidth_ + kGap);
    const int y = kMargin + row * (cellHeight_ + kGap) + (row == 1 ? kMargin / 2 : 0);
    cells_[std::size_t(cell)] = {x, y, x + cellWidth_, y + cellHeight_};
    std::optional<host::render::Image> picture;
    bool old = false;
    previews.LoadFromDwg(path, picture, {0, 0, cellWidth_, cellHeight_}, &old);
    if (old) oldDrawings_.push_back(cells_[std::size_t(cell)]);
    // Without a picture the cell keeps the background colour; a picture larger than the cell is
    // cut at its right and bottom.
    if (picture)
      for (int py = 0; py < std::min(picture->height, cellHeight_); ++py)
        for (int px = 0; px < std::min(picture->width, cellWidth_); ++px)
          offscreen_.set(x + px, y + py, picture->at(px, py));
    labels_.push_back({{x, y + cellHeight_, x + cellWidth_, y + cellHeight_ + kLabelHeight},
                       host::os::fileTitle(path),
                       false});
  }
  if (selected_ < 0 || selected_ >= kColumns * kRows) return;
  // labels_ has one entry per filled cell, in cell order, so a cell with a rectangle is also a
  // valid index into labels_.
  const host::ui::Rect& cell = cells_[std::size_t(selected_)];
  if (cell.width() <= 0 || cell.height() <= 0) return;
  // A bluish tint over the preview and its name.
  for (int y = cell.top; y < cell.bottom + kLabelHeight && y < offscreen_.height; ++y)
    for (int x = cell.left; x < cell.right && x < offscreen_.width; ++x) {
      host::render::Rgb c = offscreen_.at(x, y);
      // OR can just raise a channel: black becomes (0x40, 0x40, 0x80), the colour paintGrid gives
      // the selected name, and white stays white.
      c.r |= 0x40;
      c.g |= 0x40;
      c.b |= 0x80;
      offscreen_.set(x, y, c);
    }
  labels_[std::size_t(selected_)].tinted = true;
}

void CSymbolPreviewList::paintGrid(host::ui::Canvas& canvas) const {
  const host::ui::Rect all{0, 0, width_, height_};
  if (items_.empty()) {
    canvas.fill(all, host::ui::fromColorRef(background_));
    paintScrollBar(canvas);
    return;
  }
  canvas.image(all, offscreen_);
  for (const host::ui::Rect& cell : oldDrawings_)
    canvas.text(cell, CDwgButton::kPlaceholderText, host::ui::Rgb{255, 255, 255},
                host::ui::kAlignCenter | host::ui::kAlignVCenter);
  // Each name on one line in the label font, cut at its end with "..." when too long.
  for (const Label& label : labels_)
    canvas.text(label.rect, qv::ShortenText(label.text, label.rect.width(), 0),
                label.tinted ? host::ui::Rgb{0x40, 0x40, 0x80} : host::ui::Rgb{0, 0, 0},
                host::ui::kAlignCenter | host::ui::kAlignVCenter, kLabelHeight);
  paintScrollBar(canvas);
}

void CSymbolPreviewList::paintScrollBar(host::ui::Canvas& canvas) const {
  // The vertical scroll bar stands at the right edge at all times; with nothing to scroll its
  // arrows are grey and it has no thumb.
  const host::ui::Rgb face{0xe4, 0xe4, 0xe4}, edge{0x90, 0x90, 0x90};
  const host::ui::Rgb arrow =
      bar_.enabled() ? host::ui::Rgb{0, 0, 0} : host::ui::Rgb{0xa0, 0xa0, 0xa0};
  const int left = width_ - kScrollBarWidth, w = kScrollBarWidth;
  canvas.fillFramed({left, 0, width_, height_}, host::ui::Rgb{0xf2, 0xf2, 0xf2}, edge);
  const host::ui::Rect up{left, 0, width_, w}, down{left, height_ - w, width_, height_};
  canvas.fillFramed(up, face, edge);
  canvas.fillFramed(down, face, edge);
  const int mid = left + w / 2;
  for (int i = 0; i < 4; ++i) {
    canvas.line(mid - i, 6 + i, mid + i, 6 + i, arrow);
    canvas.line(mid - i, height_ - 7 - i, mid + i, height_ - 7 - i, arrow);
  }
  if (!bar_.enabled() || bar_.max <= bar_.min) return;
  // The thumb is as long as the page is of the rows, at the top row's place.
  const int track = height_ - 2 * w, rows = bar_.max - bar_.min + bar_.page;
  // For 9 items at height 300 the track is 266 and rows is 4 + 2 = 6, so the thumb is 266 * 2 / 6
  // = 88 long. At position 4 its top is 17 + 178 = 195 and it ends at 283, where the down arrow
  // begins.
  const int length = std::max(8, track * bar_.page / std::max(1, rows));
  const int top = w + (track - length) * (bar_.pos - bar_.min) / (bar_.max - bar_.min);
  canvas.fillFramed({left + 1, top, width_ - 1, top + length}, face, edge);
}

bool CSymbolPreviewList::userPoint(const host::ui::PointerEvent& click) {
  if (click.right || items_.empty()) return false;
  // A click that hits no filled cell is refused, so that a script learns of it.
  bool hit = false;
  for (const host::ui::Rect& r : cells_)
    hit |= r.width() > 0 && click.x >= r.left && click.x < r.right && click.y >= r.top &&
           click.y < r.bottom;
  OnLButtonDown(click.x, click.y);
  return hit;
}

bool CSymbolPreviewList::userSelect(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return false;
  return SelectItem(items_[std::size_t(index)]);
}

// Scrolls and leaves the selected cell where it is; a known key counts as handled even when the
// grid cannot move further.
bool CSymbolPreviewList::userKey(const host::ui::KeyEvent& key) {
  switch (key.key) {
    case host::ui::VK_UP:
      OnVScroll(SB_LINEUP);
      return true;
    case host::ui::VK_DOWN:
      OnVScroll(SB_LINEDOWN);
      return true;
    case host::ui::VK_PRIOR:
      OnVScroll(SB_PAGEUP);
      return true;
    case host::ui::VK_NEXT:
      OnVScroll(SB_PAGEDOWN);
      return true;
    case host::ui::VK_HOME:
      OnVScroll(SB_THUMBPOSITION, 0);
      return true;
    case host::ui::VK_END:
      OnVScroll(SB_THUMBPOSITION, bar_.max);
      return true;
  }
  return false;
}

host::ui::ControlView CSymbolPreviewList::view() const {
  host::ui::ControlView v = Control::view();
  for (const std::string& item : items_)
    v.items.push_back(host::os::fileTitle(item));
  // The row of the item the selected cell shows, as a list names its selection; -1 for none.
  const int row = topRow_ * kColumns + selected_;
  // The selected cell may show no item after a scroll, hence the question to GetItemPath.
  const bool shown = selected_ >= 0 && !GetItemPath(selected_).empty();
  v.value = std::to_string(shown ? row : -1);
  return v;
}

}  // namespace qv::lumark
