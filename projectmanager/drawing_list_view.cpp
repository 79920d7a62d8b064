/*
 * Shows the drawings of the store's current list as rows and takes the user's edits back into
 * them. A row carries only the drawing's id; cell text, grouping and the memo preview are fetched
 * by that id through callbacks, so sorting or regrouping rows does not disturb the data. Cell
 * edits change the entry in memory and mark it modified, and commitPending writes the information
 * file when the selection moves on. current_ names the drawing whose memo stands in the frame's
 * memo box, so pending edits must be committed before it changes. Menu commands arrive in
 * OnCommand, while updateCommand tells which are enabled or checked.
 */
#include "projectmanager/drawing_list_view.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <utility>

#include "host/base/ascii_case.h"
#include "host/db/symbol_table.h"
#include "host/editor/resource_store.h"
#include "host/os/atomic_file.h"
#include "host/os/codepage.h"
#include "host/os/ini_file.h"
#include "host/os/paths.h"
#include "host/render/plot_output.h"
#include "projectmanager/project_ids.h"
#include "projectmanager/project_message.h"
#include "runtime/edit_report_list.h"
#include "runtime/system_colors.h"
#include "runtime/text_metrics.h"

namespace qv::pm {
namespace {

struct ColumnDef {
  const char* caption;  // null: no caption
  int align, width, flags;
};

// The position in this table is the column id that defineColumns registers. textField, displayText
// and OnEndLabelEdit test for those numbers, so a column inserted in the middle would shift all
// that follow it: 3 is the file title, 8 the scale, 14 the file size and 15 the file time.
const ColumnDef kColumnDefs[CSuperGridView::kColumns] = {
    {"", 0, 0, 384},      {nullptr, 0, 20, 448}, {"ID", 1, 30, 32},      {"파일명", 0, 80, 36},
    {"번호", 0, 60, 36},  {"도면명", 0, 120, 4}, {"건물명", 0, 120, 4},  {"공사명", 0, 120, 4},
    {"축척", 0, 40, 12},  {"분류", 0, 50, 2},    {"공사코드", 0, 80, 4}, {"설계자", 0, 60, 4},
    {"검토자", 0, 60, 4}, {"승인자", 0, 60, 4},  {"파일크기", 1, 60, 0}, {"작업일", 0, 130, 0},
};

// Offered as choices when a cell editor opens. OnEndLabelEdit does not check the text against
// them, so a drawing can carry another class, and Categorise makes a group for it.
const char* const kClasses[] = {"계획", "심의", "허가", "납품"};

// The text field a cell of the column shows and an edit writes.
std::string DrawingEntry::*textField(int columnId) {
  static const std::pair<int, std::string DrawingEntry::*> kFields[] = {
      {4, &DrawingEntry::dwgNo},     {5, &DrawingEntry::title},      {6, &DrawingEntry::building},
      {7, &DrawingEntry::project},   {9, &DrawingEntry::classText},  {10, &DrawingEntry::projCode},
      {11, &DrawingEntry::designer}, {12, &DrawingEntry::inspector}, {13, &DrawingEntry::approval},
  };
  for (const auto& [id, field] : kFields)
    if (id == columnId) return field;
  // Null means the column is not plain text. The file title (3) and the scale (8) can still be
  // edited, but OnEndLabelEdit handles them itself: one renames files, the other parses a number.
  return nullptr;
}

// Strips blanks and tabs at both ends; text of nothing else gives "". For " 1/50 " the first kept
// character is at 1 and the last at 4, so 4 characters are taken.
std::string trimmed(const std::string& text) {
  const std::size_t b = text.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return text.substr(b, text.find_last_not_of(" \t") - b + 1);
}

// A small drawing-file icon when the program's own picture is missing.
host::render::Image fallbackIcon() {
  host::render::Image icon(16, 16, {255, 255, 255});
  for (int i = 2; i < 14; ++i) {
    icon.set(i, 1, {0, 0, 128});
    icon.set(i, 14, {0, 0, 128});
    icon.set(2, i, {0, 0, 128});
    icon.set(13, i, {0, 0, 128});
  }
  return icon;
}

// The memo's words wrapped to `width` pixels of the dialog font, as many lines as start inside
// `height`; the last line shown ends with "..." when the memo goes on past it.
std::vector<std::string> memoLines(const std::string& memo, int width, int height) {
  std::vector<std::string> lines;
  // Lines keep the memo's own blanks; a wrapped line starts at its first word.
  std::size_t lineStart = std::string::npos, lineEnd = 0, at = 0;
  // Greedy wrapping: each word is measured together with the line so far. When that is too wide,
  // the line is closed at lineEnd, the end of the last word that fitted, and the word opens the
  // next line.
  while (at < memo.size()) {
    const std::size_t start = memo.find_first_not_of(' ', at);
    if (start == std::string::npos) break;
    const std::size_t end = std::min(memo.find(' ', start), memo.size());
    if (lineStart == std::string::npos) {
      lineStart = start;  // a word wider than the band stays whole and is cut when shown
    } else if (qv::TextWidth(std::string_view(memo).substr(lineStart, end - lineStart)) > width) {
      lines.push_back(memo.substr(lineStart, lineEnd - lineStart));
      lineStart = start;
    }
    lineEnd = end;
    at = end;
  }
  if (lineStart != std::string::npos) lines.push_back(memo.substr(lineStart, lineEnd - lineStart));
  // Rounds up so that a line which only starts inside the band counts too: if a line were 12
  // pixels high, a band of 20 would take (20 + 11) / 12 = 2 lines. At least one line is shown even
  // in a band of no height.
  const std::size_t shown =
      std::size_t(std::max(1, (height + qv::kDialogLineHeight - 1) / qv::kDialogLineHeight));
  for (std::size_t i = 0; i < lines.size() && i < shown; ++i) {
    std::string rest = lines[i];
    // The last visible line gets the remaining lines joined on, which makes it too wide, so that
    // ShortenText has something to cut. For earlier lines the call matters only where a single
    // word is wider than the band.
    if (i + 1 == shown)
      for (std::size_t j = i + 1; j < lines.size(); ++j)
        rest += " " + lines[j];
    lines[i] = qv::ShortenText(rest, width, 0);
  }
  if (lines.size() > shown) lines.resize(shown);
  return lines;
}

// The characters of `text` the drawing's information file cannot hold, one blank apart; "" when
// it holds them all, as a UTF-8 file does (a new file is in code page 949).
std::string unholdableCharacters(const std::string& text, const DrawingEntry& entry) {
  std::string held;
  if (host::os::readWholeFile(host::os::resolveCaseInsensitive(qv::dwgInfoPath(entry)), held) ==
          host::ErrorStatus::eOk &&
      host::os::IniFile::parse(held).isUtf8())
    return {};
  // The converted bytes are not used; the conversion is run for the characters it could not map. A
  // file that cannot be read is treated like a new one and comes this way too.
  std::string bytes, list;
  std::vector<char32_t> characters;
  host::os::utf8ToCp949(text, bytes, &characters);
  for (char32_t c : characters) {
    if (!list.empty()) list += ' ';
    host::os::appendUtf8(c, list);
  }
  return list;
}

}  // namespace

// Accepts "50", "1/50" and "1:50", all as 50. Blank text gives 0, which displayText shows as an
// empty cell, so clearing the cell clears the scale. On false, scale is left as it was.
bool parseScale(const std::string& text, double& scale) {
  const std::string t = trimmed(text);
  if (t.empty()) {
    scale = 0;
    return true;
  }
  const char* start = t.c_str();
  char* end = nullptr;
  double first = std::strtod(start, &end);
  if (end == start) return false;
  if (*end == '/' || *end == ':') {
    // "1/N" and "1:N" are the scale N.
    const char* denominator = end + 1;
    const double n = std::strtod(denominator, &end);
    // Only a numerator of exactly 1 passes, with a positive number after the sign and nothing
    // behind it: "2/50", "1/0" and "1/50a" are all refused.
    if (end == denominator || *end != '\0' || first != 1.0 || n <= 0) return false;
    scale = n;
    return true;
  }
  if (*end != '\0' || first < 0) return false;
  scale = first;
  return true;
}

CSuperGridView::CSuperGridView(DrawingStore& store, host::ui::Dialog& frame)
    : Dialog(kIdd, "QvProject"), store_(store), frame_(frame) {
  addReport(kList).setSize(1000, 600);
  on(kList, host::ui::Notify::EndLabelEdit,
     [this](host::ui::Notification& n) { OnEndLabelEdit(n.item, n.subItem, n.text); });
  onMessage(kMsgRecentSelection, [this](std::uintptr_t row, std::intptr_t) -> std::intptr_t {
    // The next OnItemChanged call clears this flag and returns before it commits, changes current_
    // or sends kMsgListSelection to the frame.
    echo_ = true;
    list_.SelectRow(int(row));
    OnItemChanged(int(row));
    return 0;
  });
  // After a column sort: 1 in recent mode, 0 in work-folder mode.
  onMessage(qv::kMsgRowsSorted, [this](std::uintptr_t, std::intptr_t) -> std::intptr_t {
    return store_.mode == DrawingStore::kRecent ? 1 : 0;
  });
}

// Registers the columns with their table position as id and makes the table order the default
// order.
void CSuperGridView::defineColumns() {
  CListColumnSet& set = list_.CreateColumnSet();
  int order[kColumns];
  for (int id = 0; id < kColumns; ++id) {
    const ColumnDef& c = kColumnDefs[id];
    set.AddColumn(id, c.caption, nullptr, c.align, c.width, c.flags);
    order[id] = id;
  }
  set.SetDefaultColumns(kColumns, order);
}

// The order matters: the list is attached first, the columns are defined before the saved layout
// is loaded over them, and the callbacks are in place before RefillList inserts rows that need
// them.
void CSuperGridView::OnInitialUpdate() {
  list_.SubclassItem(kList, *this);
  list_.SetColumnDialogIds({141, 173, 174, 175, 187, 177, 178},
                           {142, 173, 179, 188, 181, 182, 183, 184, 185, 186});
  defineColumns();
  list_.GetColumnSet()->LoadFromProfile(kListName);
  list_.ApplyColumnSet();
  // One blank picture takes index 0; the drawing icon that displayText appends later gets index 1.
  list_.SetCellImageList({host::render::Image(16, 16, {255, 255, 255})});
  list_.ModifyListStyle(0, 15);
  list_.SetRowHeight(20, false);
  list_.SetTextCallback(
      [this](int, int column, std::intptr_t data) { return displayText(column, data); });
  list_.SetCategoryCallback(
      [this](CListCategorySet& set, std::intptr_t data) { Categorise(set, data); });
  list_.SetCellInfoCallback([this](qv::GfxCellQuery& q) { return OnCellQuery(q); });
  list_.setRowSelectedCallback([this](int row) { OnItemChanged(row); });
  list_.trackingColumn = 3;
  list_.mouseTracking = 1;
  RefillList();
}

void CSuperGridView::OnDestroy() {
  // Grouping is switched off before the column layout is read back from the list. The layout is
  // saved under the same name OnInitialUpdate loads it from.
  if (list_.GetCategorySet()) list_.ShowCategories(false);
  if (list_.GetColumnSet()) {
    list_.GetColumnSet()->ReadFromList(*list_.Window());
    list_.GetColumnSet()->SaveToProfile(kListName);
  }
}

void CSuperGridView::RefillList() {
  host::ui::ReportList* list = list_.Window();
  if (!list) return;
  // Grouped, the rows are filed afresh from the new list.
  const bool grouped = list_.GetCategorySet() != nullptr;
  if (grouped) list_.ShowCategories(false);
  list->deleteAllItems();
  DrawingStore::List& entries = store_.currentList();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // A refilled list starts with nothing pending. Edits that should still reach the information
    // file must be committed before the refill, because commitPending writes only entries marked
    // modified.
    entries[i]->modified = false;
    list_.InsertItemWithData(int(i), entries[i]->id);
  }
  // Cleared before the selection is, so an OnItemChanged set off by the deselection would find no
  // current drawing and write nothing.
  current_ = 0;
  list_.SelectRow(-1);
  if (grouped) list_.ShowCategories(true);
}

// data is the drawing's id, not its row. An id the store no longer knows gives an empty cell.
std::string CSuperGridView::displayText(int columnId, std::intptr_t data) const {
  const DrawingEntry* e = store_.findById(int(data));
  if (!e) return {};
  char text[64];
  switch (columnId) {
    case 1: {
      // The drawing icon joins the image list with the first row that shows it.
      auto& self = const_cast<CSuperGridView&>(*this);
      // A negative index means the icon is not loaded yet. The bitmap comes from the resources, or
      // from fallbackIcon when it is missing or unreadable, and the cell's text is its index in
      // the image list.
      if (self.iconIndex_ < 0) {
        std::vector<host::render::Image> images = list_.cellImageList();
        std::optional<host::render::Image> icon;
        if (const auto* file = host::editor::resources().findBitmap(kDwgIconBitmap))
          icon = host::render::readBmpFile(*file);
        images.push_back(icon ? *icon : fallbackIcon());
        self.iconIndex_ = int(images.size()) - 1;
        self.list_.SetCellImageList(std::move(images));
      }
      return std::to_string(iconIndex_);
    }
    case 2:
      // The number is the drawing's place in the store, counted from 1, not the row it is
      // displayed in.
      return std::to_string(store_.indexOfId(e->id) + 1);
    case 3:
      return e->fileTitle;
    case 8:
      if (e->scale <= 0) return {};
      std::snprintf(text, sizeof text, "%g", e->scale);
      return text;
    case 14:
      if (e->size == 0) return {};
      // Counts 1000 bytes to the KB and drops the rest: 45678 bytes show as "45 KB", and 999 bytes
      // as "0 KB". Size 0 leaves the cell empty.
      std::snprintf(text, sizeof text, "%d KB", int(e->size / 1000));
      return text;
    case 15: {
      // OnNewDrawing gives its entries kind 1, so a drawing just created shows no date here.
      if (e->kind != 0) return {};
      std::tm t{};
      localtime_r(&e->time, &t);
      std::snprintf(text, sizeof text, "%d-%.2d-%.2d/%.2d:%.2d", t.tm_year + 1900, t.tm_mon + 1,
                    t.tm_mday, t.tm_hour, t.tm_min);
      return text;
    }
    default:
      if (auto field = textField(columnId)) return qv::shownDwgInfoText(e->*field);
      return {};
  }
}

void CSuperGridView::drawMemo(qv::GfxCellQuery& q) const {
  const DrawingEntry* e = store_.findById(int(q.itemData));
  if (!e || !q.canvas) return;
  std::string memo = e->memo;
  // memoLines breaks only at blanks, so line ends are turned into blanks first; otherwise two
  // words with a line end between them would be measured and drawn as one.
  std::replace(memo.begin(), memo.end(), '\r', ' ');
  std::replace(memo.begin(), memo.end(), '\n', ' ');
  const host::ui::Rect& band = q.rect;
  const std::vector<std::string> lines = memoLines(memo, band.width(), band.height());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int top = band.top + int(i) * qv::kDialogLineHeight;
    q.canvas->text({band.left, top, band.right, top + qv::kDialogLineHeight}, lines[i],
                   host::ui::fromColorRef(0xFF0000), host::ui::kAlignLeft);
  }
}

// Supplies the class names for a cell editor and draws the memo for a preview. Edited text is not
// stored under kStoreText; that happens in OnEndLabelEdit.
int CSuperGridView::OnCellQuery(qv::GfxCellQuery& q) {
  switch (q.purpose) {
    case qv::GfxCellQuery::kOpenEditor:
      for (const char* c : kClasses)
        q.choices.push_back(c);
      return 1;
    case qv::GfxCellQuery::kLook:
    case qv::GfxCellQuery::kStoreText:
      return 1;
    case qv::GfxCellQuery::kPreview:
      drawMemo(q);
      return 0;
    default:
      return 0;
  }
}

void CSuperGridView::Categorise(CListCategorySet& set, std::intptr_t data) {
  const DrawingEntry* e = store_.findById(int(data));
  if (!e) return;  // a drawing no longer listed is filed nowhere
  // Drawings without a class share the kNoClass group. A group is created when the first drawing
  // with its name is filed, and later ones find it by that name.
  const std::string name = e->classText.empty() ? kNoClass : e->classText;
  int category = set.FindCategory(name);
  if (category < 0) category = set.AddCategory(name, name);
  set.AddRowToCategory(category, data);
}

// Looks the drawing up by id each time instead of keeping a pointer, so a drawing removed from the
// store gives null. Id 0 stands for no drawing.
DrawingEntry* CSuperGridView::currentEntry() const {
  return current_ ? store_.findById(current_) : nullptr;
}

// The focused row counts only if it is also selected; otherwise the result is -1, and
// updateCommand disables the commands that need a row.
int CSuperGridView::selectedFocusedRow() const {
  const int row = list_.FocusedRow();
  return row >= 0 && list_.IsSelected(row) ? row : -1;
}

// Takes the memo box's text into the current drawing and writes its information file if anything
// changed. It must run while the box still belongs to current_; after a switch the text would go
// to the wrong drawing.
void CSuperGridView::commitPending() {
  DrawingEntry* e = currentEntry();
  if (!e) return;
  const std::string memo = frame_.itemText(kMemoEdit);
  if (!host::sameIgnoringAsciiCase(memo, e->memo)) {
    if (const std::string refused = unholdableCharacters(memo, *e); !refused.empty()) {
      projectMessage("도면정보 파일에 쓸 수 없는 글자가 있어 메모를 고치지 않았습니다: " + refused,
                     host::ui::MB_ICONERROR);
      // Puts the old memo back, so the refused text is not found again at the next commit. Cell
      // edits already marked modified are still written below.
      frame_.setItemText(kMemoEdit, e->memo);
    } else {
      e->memo = memo;
      e->modified = true;
    }
  }
  if (e->modified) {
    if (qv::WriteResult written = WriteDwgInfoFile(*e); !written.ok()) {
      projectMessage(written.message(), host::ui::MB_ICONERROR);
      written.shown();
    }
    // Cleared after a failed write too, so the failure is reported once and not at each later
    // selection change. The values stay in the entry, and another edit marks them for writing
    // again.
    e->modified = false;
  }
}

void CSuperGridView::OnItemChanged(int row) {
  if (echo_) {
    echo_ = false;
    return;
  }
  // Commits the drawing being left before current_ and the memo box move to the new one.
  commitPending();
  host::ui::ReportList* list = list_.Window();
  // Row -1, a row past the end and a group heading all count as no drawing: current_ becomes 0 and
  // the memo box is emptied.
  const DrawingEntry* e = list && row >= 0 && row < list->count() && !list_.IsHeadingRow(row)
                              ? store_.findById(int(list->itemData(row)))
                              : nullptr;
  current_ = e ? e->id : 0;
  frame_.setItemText(kMemoEdit, e ? e->memo : std::string());
  // No drawing is sent as -1 cast to an unsigned value, so the receiver has to convert it back to
  // int, as this class does with the row of kMsgRecentSelection.
  frame_.sendMessage(kMsgListSelection, std::uintptr_t(e ? store_.indexOfId(e->id) : -1), 0);
}

// Selects from code and runs the same steps as a user's selection, including the commit.
// OnDeleteDrawing therefore zeroes current_ first, or the deleted drawing's information could be
// written again.
void CSuperGridView::SelectRow(int row) {
  list_.SelectRow(row);
  OnItemChanged(row);
}

void CSuperGridView::OnEndLabelEdit(int row, int column, const std::string& text) {
  host::ui::ReportList* list = list_.Window();
  if (!list || row < 0 || row >= list->count()) return;
  DrawingEntry* e = store_.findById(int(list->itemData(row)));
  // column is a position in the list, and the user can drag columns or leave some out, so it is
  // mapped to the column id before it is tested.
  const int id = list_.GetColumnSubItem(column);
  if (e && id == 3) {
    // Unlike the other edits, a new title takes effect on disk at once, after renameDrawing has
    // checked it and asked the user.
    renameDrawing(*e, text);
  } else if (e) {
    if (auto field = textField(id)) {
      // A value longer than its cell shows is kept whole unless the user changed the text.
      const bool changed = text != qv::shownDwgInfoText(e->*field);
      const std::string refused = changed ? unholdableCharacters(text, *e) : std::string();
      if (!refused.empty()) {
        projectMessage("도면정보 파일에 쓸 수 없는 글자가 있어 고치지 않았습니다: " + refused,
                       host::ui::MB_ICONERROR);
      } else if (changed) {
        e->*field = text;
        // Only marked here; the file is written by commitPending.
        e->modified = true;
      }
    } else if (id == 8) {
      double scale = 0;
      // Text that is no scale leaves the entry alone and is passed to report, if a handler is set.
      if (parseScale(text, scale)) {
        e->scale = scale;
        e->modified = true;
      } else if (report) {
        report("축척은 숫자나 1/50 모양으로 입력하십시오: " + text);
      }
    }
  }
  // The cell shows the drawing's value again (the old one when refused).
  for (int r = 0; r < list->count(); ++r)
    if (list->itemData(r) == list->itemData(row)) list->setItemText(r, column, std::string());
}

// Choosing the picture already on removes it. If the picture cannot be set, the choice stays -1
// and updateCommand shows neither item as checked.
void CSuperGridView::togglePicture(int choice) {
  if (backgroundChoice_ == choice) {
    list_.SetBackgroundPicture(-1);
    backgroundChoice_ = -1;
    return;
  }
  backgroundChoice_ = list_.SetBackgroundPicture(kBackgroundBitmap) ? choice : -1;
}

void CSuperGridView::OnCommand(int id) {
  switch (id) {
    case kCategoryView:
      // The memo band is closed before grouping is toggled, because the memo view is not available
      // while rows are grouped.
      list_.SetMemoHeight(0);
      list_.ShowCategories(list_.GetCategorySet() == nullptr);
      return;
    case kMemoView:
      // Asks updateCommand again, so the command does nothing while grouped even if it arrives
      // from somewhere that did not disable it.
      if (!updateCommand(id).enabled) return;
      list_.SetMemoHeight(list_.GetMemoHeight() > 0 ? 0 : 20);
      return;
    case kColumnManager:
      list_.OnCustomizeHeader();
      return;
    case kHeaderControl:
      list_.OnHeaderFormat();
      return;
    case kPicture0:
      togglePicture(0);
      return;
    case kPicture1:
      togglePicture(1);
      return;
    case kSelectionBar:
      if (list_.hasBackgroundPicture()) list_.SetBlendedSelection(!list_.blendedSelection());
      return;
    case kColumnDragging:
      list_.SetColumnDragging(!list_.IsColumnDragging());
      return;
    case kHorizontalGrid:
      // The flag is always passed for removal and added back only if it was off, which makes the
      // call a toggle. The vertical grid works the same way.
      list_.ModifyListStyle(qv::kGfxHorizontalGrid, list_.GetListStyle() & qv::kGfxHorizontalGrid
                                                        ? 0
                                                        : qv::kGfxHorizontalGrid);
      return;
    case kVerticalGrid:
      list_.ModifyListStyle(qv::kGfxVerticalGrid,
                            list_.GetListStyle() & qv::kGfxVerticalGrid ? 0 : qv::kGfxVerticalGrid);
      return;
    case kMouseTracking:
      list_.mouseTracking = list_.mouseTracking ? 0 : 1;
      return;
    case kNewDrawing:
      if (updateCommand(id).enabled) OnNewDrawing();
      return;
    case kCopy:
    case kCut:
      OnCopyOrCut(id == kCut);
      return;
    case kPaste:
      OnPaste();
      return;
    case kDeleteFiles:
      OnDeleteDrawing();
      return;
    default:
      return;
  }
}

// Gives the enabled state first and the check mark second, computed afresh from the list at each
// call.
CommandState CSuperGridView::updateCommand(int id) const {
  const bool grouped = list_.GetCategorySet() != nullptr;
  const bool rowChosen = selectedFocusedRow() >= 0;
  switch (id) {
    case kCategoryView:
      return {true, grouped};
    case kMemoView:
      return {!grouped, list_.GetMemoHeight() > 0};
    case kPicture0:
      return {true, backgroundChoice_ == 0};
    case kPicture1:
      return {true, backgroundChoice_ == 1};
    case kSelectionBar:
      return {list_.hasBackgroundPicture(), list_.blendedSelection()};
    case kColumnDragging:
      return {true, list_.IsColumnDragging()};
    case kHorizontalGrid:
      return {true, (list_.GetListStyle() & qv::kGfxHorizontalGrid) != 0};
    case kVerticalGrid:
      return {true, (list_.GetListStyle() & qv::kGfxVerticalGrid) != 0};
    case kMouseTracking:
      return {true, list_.mouseTracking == 1};
    case kNewDrawing:
      return {!grouped, false};
    case kOpenInAcad:
    case kCopy:
    case kCut:
    case kDeleteFiles:
      return {rowChosen, false};
    case kPaste:
      // held_ is filled by copy or cut and emptied by a completed paste, so one copy can be pasted
      // once.
      return {held_ != nullptr, false};
    default:
      return {};
  }
}

qv::WriteResult CSuperGridView::printList(const std::string& file) {
  // A4 across: sixteen columns want the width.
  host::ui::PrintPages dc(297, 210);
  CPrintInfo info;
  list_.SetPrintFlags(31);
  list_.SetPrintTitle("Quarvent Portavo");
  list_.SetPrintMargins(15, 10, 10, 10);
  // Flags, title and margins are set before this call, and the page range is read from info after
  // it. EndPrinting closes the run before the finished pages are taken from dc.
  list_.BeginPrinting(dc, info);
  for (int page = info.minPage; page <= info.maxPage; ++page) {
    dc.startPage();
    info.currentPage = page;
    list_.PrintPage(dc, info);
  }
  list_.EndPrinting(dc);
  std::string error;
  const host::ErrorStatus es = host::render::writePlotPages(dc.pageSvgs(), file, error);
  // A PDF the converter could not make has the converter's reason, not a failed write's.
  if (es != host::ErrorStatus::eOk &&
      error != host::os::writeFailureText(host::os::lastWriteFailure())) {
    if (error.ends_with('.')) error.pop_back();
    return qv::WriteResult::refused(file, error);
  }
  // Reached on success, and on a failure whose text matches the last recorded write failure.
  return qv::WriteResult::of(file, es);
}

}  // namespace qv::pm
