/*
 * Adds category rows, a background picture, row selection by mouse tracking and printing to the
 * global CGfxListControl. Categories and the memo preview exclude each other, and memoHeight_
 * keeps the wanted height meanwhile. Printing runs as BeginPrinting, PrintPage for each page, then
 * EndPrinting, because the first sets the fonts, rows per page and column edges that the pages
 * read. printColumns shares out the page width and printCell draws one cell within it.
 */
#include "projectmanager/project_list_ctrl.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "host/editor/resource_store.h"
#include "host/ui/dialog.h"

namespace qv::pm {

using host::ui::Rect;

CGfxListControl::CGfxListControl() {
  SetEmptyText(kEmptyText);
  SetHeaderCommands({kCmdCustomize, kCmdFormat, kCmdSortAscending, kCmdSortDescending});
}

bool CGfxListControl::SubclassItem(int id, host::ui::Dialog& parent) {
  return ::CGfxListControl::SubclassItem(id, parent);
}

// Turning categories on again rebuilds the existing set; turning them off without a set changes
// nothing but the focus. Without a window nothing happens at all.
void CGfxListControl::ShowCategories(bool on) {
  host::ui::ReportList* list = Window();
  if (!list) return;
  SetFocus();
  if (on) {
    if (!CategorySet()) {
      CreateCategorySet().SetCallbacks(categoryCallback_, nullptr, nullptr);
    }
    // Room for the opening box of the heading rows.
    if (list->columnCount() > 0 && GetColumnSubItem(0) == 0 && list->columnWidth(0) == 0)
      list->setColumnWidth(0, 18);
    CategorySet()->Rebuild(*list);
    SetPreviewHeight(0);
    return;
  }
  if (!CategorySet()) return;
  // Takes back only the width of 18 given above; a column resized since then keeps its width.
  if (list->columnCount() > 0 && list->columnData(0) == 0 && list->columnWidth(0) == 18)
    list->setColumnWidth(0, 0);
  CategorySet()->Flatten(*list);
  DeleteCategorySet();
  SetPreviewHeight(memoHeight_);
}

// A heading row or a row out of range is ignored. With categories every row carrying `data` goes,
// wherever it stands; without them only the given row goes, and `data` is not looked at.
void CGfxListControl::RemoveRowsOfData(int row, std::intptr_t data) {
  host::ui::ReportList* list = Window();
  if (!list || row < 0 || row >= list->count()) return;
  if (!CategorySet()) {
    list->deleteItem(row);
    return;
  }
  if (IsHeadingRow(row)) return;
  // From the end, so that a deletion does not shift rows still to be tested.
  for (int r = list->count() - 1; r >= 0; --r)
    if (!IsHeadingRow(r) && list->itemData(r) == data) list->deleteItem(r);
  // Out of the stored rows too, so that flattening brings no row back for it.
  CategorySet()->RemoveData(data);
}

// The old picture is dropped first, so a failed load leaves the list without one. -1 only removes
// it and counts as success.
bool CGfxListControl::SetBackgroundPicture(int bitmapId) {
  background_.reset();
  paletteColors_ = 0;
  SetBackgroundImage(nullptr, blended_);
  if (bitmapId == -1) return true;
  const std::filesystem::path* file = host::editor::resources().findBitmap(bitmapId);
  if (!file) return false;
  std::ifstream in(*file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string bmp = bytes.str();
  std::optional<host::render::Image> picture = host::render::decodeBmpFile(bmp);
  if (!picture || picture->empty()) return false;
  if (auto header = host::render::readDibHeader(std::string_view(bmp).substr(14))) {
    // A colour count of 0 means the full palette of the depth: 8 bits give 256, 4 bits give 16.
    // Deeper pictures without a count give 0, as does a count above 256.
    const int colors = header->colors > 0          ? header->colors
                       : header->bitsPerPixel <= 8 ? 1 << header->bitsPerPixel
                                                   : 0;
    paletteColors_ = colors <= 256 ? colors : 0;
  }
  background_ = std::make_shared<const host::render::Image>(std::move(*picture));
  SetBackgroundImage(background_, blended_);
  return true;
}

void CGfxListControl::SetBlendedSelection(bool on) {
  blended_ = on;
  SetBackgroundImage(background_, blended_);
}

void CGfxListControl::SetMemoHeight(int height) {
  memoHeight_ = height;
  SetFocus();
  // While categories are shown the height is only remembered; ShowCategories(false) applies it.
  if (!CategorySet()) SetPreviewHeight(height);
}

int CGfxListControl::rowsPerWindow() const {
  if (!Window()) return 1;
  const int rows = (Window()->clientRect().height() - kHeaderHeight) / std::max(1, RowHeight());
  return std::max(1, rows);
}

void CGfxListControl::OnMouseMove(int x, int y) {
  ::CGfxListControl::OnMouseMove(x, y);
  if (trackingColumn < 0 || mouseTracking != 1 || !Window()) return;
  int column = -1;
  // HitTestCell is given y as if the list were not scrolled: with rows 20 high and topIndex_ 3, y
  // 50 becomes 110.
  const int row = HitTestCell(x, y + topIndex_ * RowHeight(), column);
  // lastTracked_ keeps moves within one row from selecting and reporting it again.
  if (row < 0 || GetColumnSubItem(column) != trackingColumn || row == lastTracked_) return;
  // The list scrolls by one row at its last and first visible rows.
  if (row == topIndex_ + rowsPerWindow() - 1 && row + 1 < Window()->count())
    ++topIndex_;
  else if (row == topIndex_ && row > 0)
    --topIndex_;
  SelectRow(row);
  lastTracked_ = row;
  if (rowSelected_) rowSelected_(row);
}

Rect CGfxListControl::printArea(const host::ui::PrintPages& dc) const {
  // Margins are millimetres: hundredths of a millimetre to device units.
  auto units = [&](int mm) { return dc.fromMillimetres(mm * 100 / 100.0); };
  return {units(margins_.left), units(margins_.top), dc.pageWidth() - units(margins_.right),
          dc.pageHeight() - units(margins_.bottom)};
}

void CGfxListControl::BeginPrinting(host::ui::PrintPages& dc, CPrintInfo& info) {
  normal_ = host::ui::PrintFont{kPrintFace, dc.fromPoints(9)};
  bold_ = italic_ = underline_ = normal_;
  bold_.bold = true;
  italic_.italic = true;
  underline_.underline = true;
  printFonts_ = true;
  info.drawRect = printArea(dc);
  const int h = std::max(1, dc.lineHeight(normal_)), H = dc.lineHeight(bold_);
  // The header takes one bold line and any footer flag one more. With a height of 1000 and both
  // fonts 20 high, a footer leaves 960 / 20 = 48 rows.
  const bool footer = printFlags_ & (kPrintTitle | kPrintPageNumber | kPrintDate);
  // A page too small for one row still prints one row a page.
  rowsPerPage_ = std::max(1, (info.drawRect.height() - (footer ? 2 * H : H)) / h);
  const int count = Window() ? Window()->count() : 0;
  info.minPage = 1;
  info.maxPage = count / rowsPerPage_ + 1;
  // Worked out ahead of the pages, so that the columns stand alike on each of them.
  printLefts_ = printColumns(dc, info.drawRect, dc.textWidth("X", normal_));
}

// Returns one edge more than there are columns, so column c lies between entries c and c + 1. A
// column of width 0 in the list stays at 0 and its two edges coincide.
std::vector<int> CGfxListControl::printColumns(const host::ui::PrintPages& dc, const Rect& area,
                                               int inset) const {
  host::ui::ReportList* list = Window();
  const int columns = list ? list->columnCount() : 0;
  // What each column needs to print its caption and every cell whole (cells measured in the
  // bold face, the widest an owner may ask for; image cells by their widest image).
  std::vector<int> need(std::size_t(columns), 0), weight(std::size_t(columns), 0);
  int widest = 0;
  for (const host::render::Image& image : ImageList())
    widest = std::max(widest, image.width);
  for (int c = 0; c < columns; ++c) {
    weight[std::size_t(c)] = std::max(list->columnWidth(c), 0);
    if (weight[std::size_t(c)] == 0) continue;
    const int id = GetColumnSubItem(c);
    // Sub-items from 32 up have no bit in the mask, and shifting by them would be undefined.
    const bool image =
        (GetListStyle() & qv::kGfxImageCells) && id >= 0 && id < 32 && (Masks().image & (1u << id));
    int text = dc.textWidth(list->columnTitle(c), bold_);
    if (image)
      text = std::max(text, widest);
    else
      for (int row = 0; row < list->count(); ++row)
        text = std::max(text, dc.textWidth(GetCellText(row, c), bold_));
    need[std::size_t(c)] = text + 2 * inset;
  }
  // Columns get what they need, those needing least for their width in the list first; when
  // the page runs short, the rest share what is left in proportion to their widths in the list,
  // and what the page has over is shared the same way.
  std::vector<int> order;
  for (int c = 0; c < columns; ++c)
    if (weight[std::size_t(c)] > 0) order.push_back(c);
  // Orders by need / weight, cross-multiplied in 64 bits to avoid both division and overflow.
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return std::int64_t(need[std::size_t(a)]) * weight[std::size_t(b)] <
           std::int64_t(need[std::size_t(b)]) * weight[std::size_t(a)];
  });
  std::vector<int> widths(std::size_t(columns), 0);
  std::int64_t left = area.width(), weights = 0;
  for (int c : order)
    weights += weight[std::size_t(c)];
  std::size_t k = 0;
  for (; k < order.size(); ++k) {
    const std::size_t c = std::size_t(order[k]);
    // Stops at the first column needing more than its share of what is left. Take width 300, list
    // widths of 100 each and needs 50, 80 and 250: 50 * 300 <= 300 * 100 leaves 250, 80 * 200 <=
    // 250 * 100 leaves 170, but 250 * 100 > 170 * 100, so the third column gets the remaining 170.
    // A need granted here never exceeds `left`.
    if (need[c] * weights > left * weight[c]) break;
    widths[c] = need[c];
    left -= need[c];
    weights -= weight[c];
  }
  // The columns not given their need, or all of them when every need was met, share the rest.
  std::vector<int> sharing(order.begin() + std::ptrdiff_t(k), order.end());
  // Every need was met, so the weights are summed again over all the columns. Needs of 50, 50 and
  // 100 in a width of 300 with equal weights leave 100, and each column gets 33 more.
  if (sharing.empty()) sharing = order, weights = 0;
  if (weights == 0)
    for (int c : sharing)
      weights += weight[std::size_t(c)];
  // Held fixed while it is shared; rounding down may leave the last edge a few units short of the
  // area's right.
  const std::int64_t rest = left;
  for (int c : sharing)
    widths[std::size_t(c)] +=
        int(rest * weight[std::size_t(c)] / std::max<std::int64_t>(weights, 1));
  std::vector<int> lefts{area.left};
  for (int c = 0; c < columns; ++c)
    lefts.push_back(lefts.back() + widths[std::size_t(c)]);
  return lefts;
}

void CGfxListControl::printCell(host::ui::PrintPages& dc, int row, int column, const Rect& cell,
                                int inset) {
  const std::string text = GetCellText(row, column);
  const int align = Window()->columnFormat(column) == 1   ? host::ui::kAlignRight
                    : Window()->columnFormat(column) == 2 ? host::ui::kAlignCenter
                                                          : host::ui::kAlignLeft;
  const Rect area{cell.left + inset, cell.top, cell.right - inset, cell.bottom};
  const int id = GetColumnSubItem(column);
  const bool image = id >= 0 && id < 32 && (Masks().image & (1u << id));
  if ((GetListStyle() & qv::kGfxImageCells) && image) {
    const int index = std::atoi(text.c_str());
    // An empty text is tested apart, because atoi would read it as image 0.
    if (text.empty() || index < 0 || std::size_t(index) >= ImageList().size()) return;
    const host::render::Image& picture = ImageList()[std::size_t(index)];
    if (picture.empty()) return;
    // The largest whole factor that fits; an image larger than its cell is not drawn.
    const int factor = std::min(cell.width() / picture.width, cell.height() / picture.height);
    if (factor < 1) return;
    // A 16 by 16 picture in a cell 100 by 40 fits 6 times across and 2 down, so it is drawn 32 by
    // 32, starting 34 from the cell's left.
    const int width = picture.width * factor, left = cell.left + (cell.width() - width) / 2;
    dc.image({left, cell.top + 1, left + width, cell.top + 1 + picture.height * factor}, picture);
    return;
  }
  host::ui::PrintFont font = normal_;
  host::ui::Rgb color;
  if (GetListStyle() & qv::kGfxAskCellLook) {
    qv::GfxCellQuery q = MakeQuery(qv::GfxCellQuery::kLook, row, column);
    // The owner's answer counts only if Query does not return 0, and its font and colour each only
    // under their own print flag. Bold wins over italic, and italic over underline.
    if (Query(q) != 0) {
      if (printFlags_ & kPrintOwnerFonts)
        font = (q.flags & qv::GfxCellQuery::kBold)        ? bold_
               : (q.flags & qv::GfxCellQuery::kItalic)    ? italic_
               : (q.flags & qv::GfxCellQuery::kUnderline) ? underline_
                                                          : normal_;
      if ((printFlags_ & kPrintOwnerColors) && (q.flags & qv::GfxCellQuery::kTextColor))
        color = host::ui::fromColorRef(q.textColor);
    }
  }
  dc.text(area, text, font, color, align | host::ui::kAlignVCenter);
}

void CGfxListControl::PrintPage(host::ui::PrintPages& dc, CPrintInfo& info) {
  host::ui::ReportList* list = Window();
  if (!list) return;
  const Rect area = printArea(dc);
  // Pages count from 1: with 20 rows a page, page 2 prints rows 20 to 39.
  const int first = (info.currentPage - 1) * rowsPerPage_;
  const int last = std::min(info.currentPage * rowsPerPage_, list->count());
  const int inset = dc.textWidth("X", normal_), r = dc.lineHeight(normal_);

  // The kept edges fit only the column count they were made for. After a change they are made
  // anew, as the loops below read up to entry columnCount().
  if (printLefts_.size() != std::size_t(list->columnCount()) + 1)
    printLefts_ = printColumns(dc, area, inset);
  const std::vector<int>& lefts = printLefts_;

  // Header row.
  for (int c = 0; c < list->columnCount(); ++c) {
    const int format = list->columnFormat(c);
    const int align = format == 2   ? host::ui::kAlignCenter
                      : format == 1 ? host::ui::kAlignRight
                                    : host::ui::kAlignLeft;
    const Rect cell{lefts[std::size_t(c)], area.top, lefts[std::size_t(c) + 1], area.top + r};
    dc.text({cell.left + inset, cell.top, cell.right - inset, cell.bottom}, list->columnTitle(c),
            bold_, {}, align | host::ui::kAlignVCenter);
    dc.line(cell.right - 1, cell.bottom, cell.right - 1, cell.top);
  }
  dc.line(area.left, area.top - 1, area.right, area.top - 1);
  dc.line(area.left, area.top + r - 1, area.right, area.top + r - 1);

  int top = area.top + r;
  for (int row = first; row < last; ++row, top += r) {
    for (int c = 0; c < list->columnCount(); ++c) {
      const Rect cell{lefts[std::size_t(c)], top, lefts[std::size_t(c) + 1], top + r};
      printCell(dc, row, c, cell, inset);
      dc.line(cell.right - 1, cell.top, cell.right - 1, cell.bottom);
    }
    dc.line(area.left, top + r - 1, area.right, top + r - 1);
  }

  // Footer in the row slot below the last row printed.
  const Rect footer{area.left, top, area.right, top + r};
  if ((printFlags_ & kPrintTitle) && !printTitle_.empty())
    dc.text(footer, printTitle_, normal_, {}, host::ui::kAlignLeft | host::ui::kAlignVCenter);
  if (printFlags_ & kPrintPageNumber)
    dc.text(footer, std::to_string(info.currentPage), normal_, {},
            host::ui::kAlignCenter | host::ui::kAlignVCenter);
  if (printFlags_ & kPrintDate) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[32];
    // tm_mon counts from 0 and tm_year from 1900, so the sums give day/month/year with the full
    // year.
    std::snprintf(date, sizeof date, "%02d/%02d/%d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900);
    dc.text(footer, date, normal_, {}, host::ui::kAlignRight | host::ui::kAlignVCenter);
  }
}

void CGfxListControl::EndPrinting(host::ui::PrintPages&) {
  // Only the flag falls: the fonts, column edges and rows per page stay as they are.
  printFonts_ = false;
}

}  // namespace qv::pm
