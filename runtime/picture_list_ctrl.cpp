// The picture list: columns from a column set, categories, in-place editing,
// sorting, cell tips and row drawing.
#include "runtime/picture_list_ctrl.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "host/editor/resource_store.h"
#include "host/ui/bitmap_names.h"
#include "host/ui/dialog.h"
#include "runtime/column_dialogs.h"
#include "runtime/edit_report_list.h"
#include "runtime/icon_popup_menu.h"
#include "runtime/system_colors.h"
#include "runtime/text_metrics.h"

using host::ui::Canvas;
using host::ui::fromColorRef;
using host::ui::Rect;

namespace {

// A cell's sort key: text, or the whole number it reads as.
struct GfxSortKey {
  std::string text;
  long long number = 0;
  std::intptr_t data = 0;
};

bool Inside(const Rect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

int CompareNoCase(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

long long CurrencyValue(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
  return std::atoll(text.c_str());
}

int AlignOf(int format) {
  return format == 1   ? host::ui::kAlignRight
         : format == 2 ? host::ui::kAlignCenter
                       : host::ui::kAlignLeft;
}

// The picture with a quarter of `colorRef` over three quarters of each pixel (a selected row
// over the background picture).
host::render::Image Blended(const host::render::Image& picture, std::uint32_t colorRef) {
  const host::ui::Rgb mark = fromColorRef(colorRef);
  host::render::Image blend = picture;
  for (host::render::Rgb& p : blend.pixels)
    p = {static_cast<unsigned char>((3 * p.r + mark.r) / 4),
         static_cast<unsigned char>((3 * p.g + mark.g) / 4),
         static_cast<unsigned char>((3 * p.b + mark.b) / 4)};
  return blend;
}

// The part of the tiled picture `blend` (the picture blended with the highlight) under `row`:
// tiles laid from `origin`, each cut to the row's height.
void DrawBlendedTiles(Canvas& canvas, const host::render::Image& blend, int originX, int originY,
                      int clientRight, const Rect& row) {
  if (blend.empty()) return;
  const int first = originY + std::max(0, (row.top - originY) / blend.height) * blend.height;
  for (int y = first; y < row.bottom; y += blend.height) {
    const int top = std::max(y, row.top), bottom = std::min(y + blend.height, row.bottom);
    if (bottom <= top) continue;
    host::render::Image strip(blend.width, bottom - top);
    for (int py = top; py < bottom; ++py)
      for (int px = 0; px < blend.width; ++px)
        strip.set(px, py - top, blend.at(px, py - y));
    for (int x = originX; x < std::min(clientRight, row.right); x += blend.width)
      canvas.image({x, top, x + blend.width, bottom}, strip);
  }
}

}  // namespace

CGfxListControl::CGfxListControl()
    : textColor_(qv::GetSysColor(qv::COLOR_WINDOWTEXT)),
      textBkColor_(qv::GetSysColor(qv::COLOR_WINDOW)),
      bkColor_(qv::GetSysColor(qv::COLOR_WINDOW)),
      headingColor_(qv::GetSysColor(qv::COLOR_BTNFACE)) {}

CGfxListControl::~CGfxListControl() = default;

bool CGfxListControl::SubclassItem(int id, host::ui::Dialog& parent) {
  id_ = id;
  parent_ = &parent;
  list_ = parent.get<host::ui::ReportList>(id);
  if (!list_) return false;
  list_->setFullRowSelect(true);
  list_->setOwnerDraw([this](Canvas& canvas, const host::ui::DrawState&) { Draw(canvas); });
  // What a person reads of the rows is what they show: the owner's texts included.
  list_->setCellTextSource([this](int row, int column) { return GetCellText(row, column); });
  // An image cell's number names its image, by the table beside the image list's bitmap.
  list_->setCellWords([this](int row, int column) {
    if (!(style_ & qv::kGfxImageCells) || !ColumnIn(masks_.image, column) || !imageBitmap_)
      return std::string();
    const std::string text = GetCellText(row, column);
    if (text.empty() || text.size() > 3 ||
        text.find_first_not_of("0123456789") != std::string::npos)
      return std::string();
    // The table beside the module's own bitmap, also when the listing is asked outside its
    // command.
    host::editor::ResourceModuleScope resources(imageModule_);
    return host::ui::bitmapImageWords(imageBitmap_, std::atoi(text.c_str()));
  });
  // A row picked by a script or at the terminal is selected and focused as a click leaves it.
  list_->setRowChosen([this](int row) {
    tip_.Hide();
    SetFocus();
    SelectRow(row);
    Reflect();
  });
  // The focus going to another control ends the open editor, as its losing the focus does.
  list_->setFocusLost([this] {
    if (editor_) EditorLosesFocus();
  });
  // A header click (the header's own, or a script's #column) sorts by the column.
  list_->setColumnClicked([this](int column) { OnHeaderClick(column); });
  // Clicks a person or a script makes on the list come to the list's own handlers: the header,
  // an open combo editor's drop button and drop list, the cells.
  list_->setCellLocator([this](int row, int column) { return CellRect(row, column); });
  list_->setPointerHandler([this](const host::ui::PointerEvent& click) {
    const bool took = OnPointer(click);
    Reflect();
    return took;
  });
  // The pointer passing over the rows shows the tips of cut-off cells.
  list_->setMoveHandler([this](const host::ui::PointerEvent& at) {
    OnMouseMove(at.x, at.y);
    Reflect();
    return true;
  });
  // Edits, keys and typing a script or a person sends to the list reach its cell editors; with
  // no editor open the list's own keys move the focused cell and open its editor.
  list_->setCellEditing({[this](int row, int column, const std::string& text) {
                           const bool took = EditCellText(row, column, text);
                           Reflect();
                           return took;
                         },
                         [this](const host::ui::KeyEvent& key) {
                           const bool took =
                               editor_ ? OnEditorKey(key) : OnKeyDown(key.key, key.shift);
                           Reflect();
                           return took;
                         },
                         [this](const std::string& text) {
                           if (!editor_) return false;
                           EditorType(text);
                           Reflect();
                           return true;
                         }});
  SubclassHeader();
  return true;
}

void CGfxListControl::SubclassHeader() {
  header_.SetMoveCallback([this](int source, int target) { MoveColumn(source, target); });
  tip_.Hide();
}

CListColumnSet& CGfxListControl::CreateColumnSet() {
  columns_ = std::make_unique<CListColumnSet>();
  return *columns_;
}

void CGfxListControl::ApplyColumnSet() {
  if (!columns_ || !list_) return;
  columns_->ApplyToList(*list_, &masks_);
  header_.NoArrowMask() = masks_.noSortArrow;
  header_.FixedWidthMask() = masks_.fixedWidth;
  focusColumn_ = std::clamp(focusColumn_, 0, std::max(0, list_->columnCount() - 1));
}

CListCategorySet& CGfxListControl::CreateCategorySet() {
  categories_ = std::make_unique<CListCategorySet>();
  return *categories_;
}

void CGfxListControl::SetRowHeight(int height, bool category) {
  (category ? categoryRowHeight_ : rowHeight_) = height;
}

int CGfxListControl::RowHeight() const {
  return (categories_ ? categoryRowHeight_ : rowHeight_) + preview_;
}

int CGfxListControl::InsertItemWithData(int index, std::intptr_t data) {
  if (!list_) return -1;
  if (categories_) return categories_->AddRow(*list_, data);
  const int row = list_->insertItem(index, std::string());
  list_->setItemData(row, data);
  return row;
}

std::string CGfxListControl::GetCellText(int row, int column) const {
  if (!list_ || row < 0 || row >= list_->count()) return {};
  // An empty cell asks the owner (the callback text).
  std::string own = list_->itemText(row, column);
  if (own.empty() && textCallback_ && !IsHeadingRow(row))
    return textCallback_(row, GetColumnSubItem(column), list_->itemData(row));
  return own;
}

int CGfxListControl::GetColumnSubItem(int column) const {
  return columns_ && list_ ? list_->columnData(column) : column;
}

bool CGfxListControl::IsHeadingRow(int row) const {
  return categories_ && list_ && row >= 0 && row < list_->count() &&
         categories_->FindCategoryIndex(list_->itemData(row)) >= 0;
}

Rect CGfxListControl::CellRect(int row, int column) const {
  int left = 0;
  for (int c = 0; c < column; ++c)
    left += list_->columnWidth(c);
  const int top = kHeaderHeight + row * RowHeight();
  return {left, top, left + list_->columnWidth(column), top + RowHeight()};
}

int CGfxListControl::HitTestCell(int x, int y, int& column) const {
  column = -1;
  if (!list_ || y < kHeaderHeight) return -1;
  const int row = (y - kHeaderHeight) / RowHeight();
  if (row >= list_->count()) return -1;
  int left = 0;
  for (int c = 0; c < list_->columnCount(); ++c) {
    const int right = left + list_->columnWidth(c);
    if (x >= left && x < right) {
      column = c;
      return row;
    }
    left = right;
  }
  return -1;
}

void CGfxListControl::SelectRow(int row, bool add) {
  if (!list_) return;
  if (!add)
    for (int r = 0; r < list_->count(); ++r)
      list_->setItemState(r, 0, qv::LVIS_SELECTED | qv::LVIS_FOCUSED);
  if (row < 0 || row >= list_->count()) return;
  if (focusRow_ >= 0 && focusRow_ < list_->count())
    list_->setItemState(focusRow_, 0, qv::LVIS_FOCUSED);
  list_->setItemState(row, qv::LVIS_SELECTED | qv::LVIS_FOCUSED,
                      qv::LVIS_SELECTED | qv::LVIS_FOCUSED);
  list_->selectRow(row);
  focusRow_ = row;
}

bool CGfxListControl::IsSelected(int row) const {
  return list_ && row >= 0 && row < list_->count() && list_->itemState(row, qv::LVIS_SELECTED);
}

std::vector<int> CGfxListControl::SelectedRows() const {
  std::vector<int> rows;
  for (int r = 0; list_ && r < list_->count(); ++r)
    if (IsSelected(r)) rows.push_back(r);
  return rows;
}

void CGfxListControl::SetFocus() {
  focused_ = true;
  if (editor_) EditorLosesFocus();
}

qv::GfxCellQuery CGfxListControl::MakeQuery(int purpose, int row, int column) const {
  qv::GfxCellQuery q;
  q.purpose = purpose;
  q.controlId = ControlId();
  q.row = row;
  q.column = GetColumnSubItem(column);
  q.itemData = list_->itemData(row);
  q.text = GetCellText(row, column);
  return q;
}

int CGfxListControl::Query(qv::GfxCellQuery& q) const {
  if (queryCallback_) return queryCallback_(q);
  host::ui::Dialog* owner = NotifyWindow();
  return owner ? static_cast<int>(
                     owner->sendMessage(qv::kMsgCellQuery, 0, reinterpret_cast<std::intptr_t>(&q)))
               : 0;
}

bool CGfxListControl::ColumnIn(unsigned mask, int column) const {
  const int id = GetColumnSubItem(column);
  return id >= 0 && id < 32 && (mask & (1u << id));
}

bool CGfxListControl::Editable(int column) const {
  return ColumnIn(masks_.edit | masks_.dropList | masks_.dropDown, column);
}

void CGfxListControl::ToggleCategory(int row) {
  const int index = categories_->FindCategoryIndex(list_->itemData(row));
  CListCategorySet::Category& c = categories_->Categories()[std::size_t(index)];
  if (c.expanded)
    categories_->CollapseCategory(row, *list_);
  else
    categories_->ExpandCategory(index, row, *list_);
  c.expanded = !c.expanded;
}

void CGfxListControl::OnLButtonDown(int x, int y) {
  tip_.Hide();
  SetFocus();
  int column = -1;
  const int row = HitTestCell(x, y, column);
  if (row < 0) return;
  focusColumn_ = column;
  SelectRow(row);
  if (column == 0 && IsHeadingRow(row)) ToggleCategory(row);
}

void CGfxListControl::OnRButtonDown(int x, int y) {
  tip_.Hide();
  SetFocus();
  int column = -1;
  const int row = HitTestCell(x, y, column);
  if (row < 0) return;
  focusColumn_ = column;
  if (!IsSelected(row)) SelectRow(row);
  host::ui::Notification n;
  n.id = ControlId();
  n.code = host::ui::Notify::RightClick;
  n.item = row;
  n.subItem = column;
  n.x = x;
  n.y = y;
  if (host::ui::Dialog* owner = NotifyWindow()) owner->dispatch(n);
}

void CGfxListControl::OnLButtonDblClk(int x, int y) {
  tip_.Hide();
  int column = -1;
  const int row = HitTestCell(x, y, column);
  if (row < 0) return;
  if (IsHeadingRow(row)) {
    if (column != 0) ToggleCategory(row);
    return;
  }
  if (row != focusRow_) {
    SelectRow(row);  // the first double click only focuses the row
    focusColumn_ = column;
    return;
  }
  focusColumn_ = column;
  EditCell(row, column);
}

void CGfxListControl::OnMouseMove(int x, int y, bool buttonDown) {
  if (tip_.IsVisible()) {
    tip_.OnMouseMove(x, y);
    if (tip_.IsVisible()) return;
  }
  if (!(style_ & qv::kGfxCellTips) || !focused_ || buttonDown) return;
  int column = -1;
  const int row = HitTestCell(x, y, column);
  if (row < 0 || IsHeadingRow(row)) return;
  if ((style_ & qv::kGfxImageCells) && ColumnIn(masks_.image, column)) return;
  const Rect cell = CellRect(row, column);
  tip_.Show(cell, GetCellText(row, column), column == 0 ? 2 : 6, appFocused_);
}

bool CGfxListControl::OnKeyDown(int key, bool shift) {
  (void)shift;
  tip_.Hide();
  if (!list_) return false;
  const int last = list_->columnCount() - 1;
  if (key == qv::kKeyLeft || key == qv::kKeyRight) {
    focusColumn_ = std::clamp(focusColumn_ + (key == qv::kKeyLeft ? -1 : 1), 0, std::max(0, last));
    return true;
  }
  if (key != qv::kKeyReturn) return false;
  if (focusRow_ >= 0 && IsHeadingRow(focusRow_) && IsSelected(focusRow_)) {
    ToggleCategory(focusRow_);
    return true;
  }
  bool took = false;
  if ((style_ & qv::kGfxEnterDoubleClicks) && focusRow_ >= 0) {
    SendDoubleClick(focusRow_, focusColumn_);
    took = true;
  }
  if ((style_ & qv::kGfxEnterEdits) && focusRow_ >= 0 && EditCell(focusRow_, focusColumn_))
    took = true;
  return took;
}

bool CGfxListControl::OnPointer(const host::ui::PointerEvent& click) {
  if (click.drag) {
    // A header item dragged along the header moves its column to where it is let go.
    if (click.y < 0 || click.y >= kHeaderHeight) return false;
    const int source = HeaderItemAt(click.x);
    if (source < 0) return false;
    int width = 0;
    for (int c = 0; c < list_->columnCount(); ++c)
      width += list_->columnWidth(c);
    header_.OnButtonDown(source);
    header_.OnMouseMove(click.toX >= width ? list_->columnCount() : HeaderItemAt(click.toX));
    header_.OnButtonUp();
    return true;
  }
  if (click.y >= 0 && click.y < kHeaderHeight) {
    const int column = HeaderItemAt(click.x);
    if (column < 0) return false;
    if (click.right)
      OnHeaderRButtonDown(column);
    else
      list_->userColumnClick(column);
    return true;
  }
  if (OnEditorPointer(click)) return true;
  int column = -1;
  if (HitTestCell(click.x, click.y, column) < 0) return false;
  if (click.right) {
    OnRButtonDown(click.x, click.y);
  } else {
    OnLButtonDown(click.x, click.y);
    if (click.doubleClick) OnLButtonDblClk(click.x, click.y);
  }
  return true;
}

bool CGfxListControl::OnEditorPointer(const host::ui::PointerEvent& click) {
  auto* combo = dynamic_cast<CListComboEditor*>(editor_.get());
  if (!combo || click.right || click.drag) return false;
  if (Inside(combo->DropButtonRect(), click.x, click.y)) {
    combo->ClickDropButton();
    Reflect();
    return true;
  }
  if (combo->DropOpen() && Inside(combo->DropRect(), click.x, click.y)) {
    const int index = (click.y - combo->DropRect().top - 1) / CListComboEditor::ItemHeight();
    if (index >= 0 && index < static_cast<int>(combo->Choices().size()))
      combo->TakeChoice(index, combo->Choices()[std::size_t(index)]);
    Reflect();
    return true;
  }
  return false;
}

int CGfxListControl::HeaderItemAt(int x) const {
  int left = 0;
  for (int c = 0; list_ && c < list_->columnCount(); ++c) {
    const int right = left + list_->columnWidth(c);
    if (x >= left && x < right) return c;
    left = right;
  }
  return -1;
}

void CGfxListControl::OnHeaderRButtonDown(int column) {
  tip_.Hide();
  CMenu menu;
  for (const auto& [command, text] : HeaderMenu(column))
    command ? menu.AppendItem(command, text) : menu.AppendSeparator();
  CIconPopupMenu icons;
  if (icons.LoadToolbarImages(203)) icons.MakeOwnerDrawn(menu);
  if (const int command = CIconPopupMenu::TrackPopupMenu(menu)) OnHeaderCommand(command, column);
}

void CGfxListControl::Reflect() {
  if (!list_) return;
  list_->setShownTip(tip_.IsVisible() ? tip_.Text() : std::string());
  if (!editor_) {
    list_->setEditing({});
    return;
  }
  std::string words = "row " + std::to_string(editor_->Row()) + ", column " +
                      std::to_string(editor_->Column()) + ": \"" + editor_->Text() + "\"";
  if (auto* combo = dynamic_cast<const CListComboEditor*>(editor_.get());
      combo && combo->DropOpen()) {
    words += ", choices:";
    for (const std::string& choice : combo->Choices())
      words +=
          (choice == combo->Text() ? " [" : " ") + choice + (choice == combo->Text() ? "]" : "");
  }
  list_->setEditing(words);
}

void CGfxListControl::OnScroll() {
  tip_.Hide();
  SetFocus();
}

CListCellEditor* CGfxListControl::EditCell(int row, int column) {
  if (!list_ || row < 0 || row >= list_->count() || IsHeadingRow(row) || column < 0 ||
      column >= list_->columnCount() || list_->columnWidth(column) <= 4)
    return nullptr;
  const bool edit = ColumnIn(masks_.edit, column);
  const bool dropList = ColumnIn(masks_.dropList, column);
  const bool dropDown = ColumnIn(masks_.dropDown, column);
  if (!edit && !dropList && !dropDown) return nullptr;
  if (editor_) EditorLosesFocus();  // a running edit ends first
  // The editor takes the focus, so the dialog's keys reach it through the list.
  if (parent_ && parent_->focusId() != id_) parent_->setFocus(id_);
  const Rect cell = CellRect(row, column);
  const int clientRight = list_->clientRect().right;
  const std::string text = GetCellText(row, column);
  if (edit) {
    Rect r{cell.left + 6, cell.top + 4, 0, cell.bottom - preview_ - 2};
    r.right = std::min(r.left + list_->columnWidth(column) - 12, clientRight);
    editor_ = std::make_unique<CListCellEdit>(row, column, text, r, clientRight);
  } else {
    qv::GfxCellQuery q = MakeQuery(qv::GfxCellQuery::kOpenEditor, row, column);
    q.request = qv::GfxCellQuery::kWantChoices;
    if (Query(q) == 0) return nullptr;
    const Rect r{cell.left, cell.top + 1, std::min(cell.right, clientRight),
                 cell.bottom - preview_ - 2};
    editor_ = std::make_unique<CListComboEditor>(row, column, text, r, std::move(q.choices),
                                                 dropDown, list_->clientRect().bottom);
  }
  focused_ = false;  // the editor has it
  Reflect();
  return editor_.get();
}

void CGfxListControl::EditorKey(int key, bool shift) {
  if (!editor_) return;
  const qv::EditorAction action = editor_->OnKeyDown(key, shift);
  if (action.ends) EndEditor(action);
}

void CGfxListControl::EditorType(const std::string& characters) {
  if (editor_) editor_->Type(characters);
}

bool CGfxListControl::EditCellText(int row, int column, const std::string& text) {
  if (!list_ || row < 0 || row >= list_->count()) return false;
  if (row != focusRow_) SelectRow(row);
  focusColumn_ = column;
  CListCellEditor* editor = EditCell(row, column);
  if (!editor) return false;
  if (auto* combo = dynamic_cast<CListComboEditor*>(editor)) {
    const std::vector<std::string>& choices = combo->Choices();
    const auto it = std::find(choices.begin(), choices.end(), text);
    if (it == choices.end() && !combo->Editable()) {
      EditorKey(qv::kKeyEscape);
      return false;
    }
    combo->TakeChoice(it == choices.end() ? -1 : static_cast<int>(it - choices.begin()), text);
  } else {
    // The editor opens with its whole text selected: what is typed replaces it.
    editor->Type(text.empty() ? std::string(1, char(qv::kKeyBack)) : text);
  }
  EditorKey(qv::kKeyReturn);
  return true;
}

bool CGfxListControl::OnEditorKey(const host::ui::KeyEvent& key) {
  if (!editor_) return false;
  if (key.key == host::ui::VK_BACK)
    EditorType(std::string(1, char(qv::kKeyBack)));
  else if (!key.character.empty() && !key.ctrl)
    EditorType(key.character);
  else
    EditorKey(key.key, key.shift);
  return true;  // the editor has the focus: every key is its own
}

void CGfxListControl::EditorLosesFocus() {
  if (editor_) EndEditor({true, false, qv::kMoveNone});
}

void CGfxListControl::SendDoubleClick(int row, int column) {
  host::ui::Dialog* owner = NotifyWindow();
  if (!owner) return;
  host::ui::Notification n;
  n.id = ControlId();
  n.code = host::ui::Notify::DoubleClick;
  n.item = row;
  n.subItem = column;
  owner->dispatch(n);
}

void CGfxListControl::EditorDoubleClick() {
  if (editor_) SendDoubleClick(editor_->Row(), editor_->Column());
}

void CGfxListControl::EndEditor(const qv::EditorAction& action) {
  const std::unique_ptr<CListCellEditor> editor = std::move(editor_);
  focused_ = true;
  const int row = editor->Row(), column = editor->Column();
  if (editor->Reports(action.cancel)) {
    StoreEditedText(row, column, editor->Text());
    if (parent_) {
      host::ui::Notification n;
      n.id = ControlId();
      n.code = host::ui::Notify::EndLabelEdit;
      n.item = row;
      n.subItem = column;
      n.text = editor->Text();
      parent_->dispatch(n);
    }
  }
  if (action.move != qv::kMoveNone) OnEditorMove(action.move, row, column);
  Reflect();
}

void CGfxListControl::StoreEditedText(int row, int column, const std::string& text) {
  if (!list_ || row < 0 || row >= list_->count()) return;
  std::vector<int> rows{row};
  if ((style_ & qv::kGfxEditAllSelected) && SelectedRows().size() > 1) rows = SelectedRows();
  if (categories_) {
    // Every other row showing the same item, outside the headings.
    for (int r = 0, n = static_cast<int>(rows.size()); r < n; ++r)
      for (int other = 0; other < list_->count(); ++other)
        if (!IsHeadingRow(other) && list_->itemData(other) == list_->itemData(rows[r]) &&
            std::find(rows.begin(), rows.end(), other) == rows.end())
          rows.push_back(other);
  }
  for (int r : rows) {
    qv::GfxCellQuery q = MakeQuery(qv::GfxCellQuery::kStoreText, r, column);
    q.text = text;
    list_->setItemText(r, column, Query(q) != 0 ? text : std::string());
  }
}

void CGfxListControl::OnEditorMove(int move, int row, int column) {
  if (!list_) return;
  const int columns = list_->columnCount(), rows = list_->count();
  switch (move) {
    case qv::kMoveNext:
    case qv::kMovePrevious: {
      const int step = move == qv::kMoveNext ? 1 : -1;
      int r = row, c = column;
      for (;;) {
        c += step;
        if (c >= columns) c = 0, ++r;
        if (c < 0) c = columns - 1, --r;
        if (r < 0 || r >= rows) return;  // past the last (or first) cell: nothing opens
        if (!IsHeadingRow(r) && Editable(c)) break;
      }
      if (r != focusRow_) SelectRow(r);
      focusColumn_ = c;
      EditCell(r, c);
      return;
    }
    case qv::kMoveLeft:
    case qv::kMoveRight:
      focusColumn_ =
          std::clamp(column + (move == qv::kMoveLeft ? -1 : 1), 0, std::max(0, columns - 1));
      return;
    case qv::kMoveRowUp:
    case qv::kMoveRowDown: {
      const int to = row + (move == qv::kMoveRowUp ? -1 : 1);
      if (to < 0 || to >= rows) return;
      const bool alone = SelectedRows().size() == 1 && IsSelected(row);
      if (alone) list_->setItemState(row, 0, qv::LVIS_SELECTED);
      SelectRow(to, true);
      return;
    }
    default:
      return;
  }
}

void CGfxListControl::OnHeaderClick(int column) {
  if (!(style_ & qv::kGfxSortOnHeader) || !list_ || column < 0 || column >= list_->columnCount())
    return;
  const int id = GetColumnSubItem(column);
  // Alternates: descending after an ascending sort of the same column.
  const bool wasAscending = id >= 0 && id < 32 && (header_.SortDirectionMask() & (1u << id));
  Sort(column, !wasAscending);
}

bool CGfxListControl::OnHeaderResize(int column, int width) {
  if (!list_ || column < 0 || column >= list_->columnCount() ||
      !header_.MayTrackDivider(GetColumnSubItem(column)))
    return false;
  constexpr int kNarrowest = 16;
  list_->setColumnWidth(column, column > 0 ? std::max(width, kNarrowest) : std::max(width, 0));
  return true;
}

std::vector<std::pair<int, std::string>> CGfxListControl::HeaderMenu(int column) const {
  std::vector<std::pair<int, std::string>> items;
  if (column >= 0 && (!columns_ || ColumnIn(masks_.sortable, column))) {
    items.emplace_back(headerCommands_.ascending, "Sort ascending");
    items.emplace_back(headerCommands_.descending, "Sort descending");
    items.emplace_back(0, std::string());
  }
  items.emplace_back(headerCommands_.customize, "Customize header");
  items.emplace_back(headerCommands_.format, "Header format");
  return items;
}

void CGfxListControl::OnHeaderCommand(int command, int column) {
  if (command == headerCommands_.ascending || command == headerCommands_.descending) {
    Sort(column, command == headerCommands_.ascending);
    return;
  }
  if ((command != headerCommands_.customize && command != headerCommands_.format) || !columns_ ||
      !list_)
    return;
  columns_->ReadFromList(*list_);
  int answer = host::ui::IDCANCEL;
  if (command == headerCommands_.customize) {
    CColumnChooserDlg dialog(*columns_, chooserIds_);
    answer = dialog.DoModal();
  } else {
    CColumnFormatDlg dialog(*columns_, formatIds_);
    answer = dialog.DoModal();
  }
  if (answer == host::ui::IDOK) ApplyColumnSet();
}

void CGfxListControl::Sort(int column, bool ascending) {
  if (!list_ || column < 0 || column >= list_->columnCount()) return;
  if (columns_ && !ColumnIn(masks_.sortable, column)) return;
  if (categories_) categories_->Flatten(*list_);
  const bool numeric = ColumnIn(masks_.numeric, column);
  const bool currency = ColumnIn(masks_.currency, column);
  header_.SetSortColumn(column, ascending, GetColumnSubItem(column));
  // Each row's item data stands in for its key while the rows are sorted.
  std::vector<GfxSortKey> keys;
  for (int r = 0; r < list_->count(); ++r) {
    GfxSortKey k;
    k.text = GetCellText(r, column);
    k.number = currency ? CurrencyValue(k.text) : numeric ? std::atoll(k.text.c_str()) : 0;
    k.data = list_->itemData(r);
    list_->setItemData(r, static_cast<std::intptr_t>(keys.size()));
    keys.push_back(std::move(k));
  }
  list_->sortItems([&](std::intptr_t a, std::intptr_t b) {
    const GfxSortKey& x = keys[std::size_t(ascending ? a : b)];
    const GfxSortKey& y = keys[std::size_t(ascending ? b : a)];
    if (numeric || currency) return x.number < y.number;
    return CompareNoCase(x.text, y.text) < 0;
  });
  for (int r = 0; r < list_->count(); ++r)
    list_->setItemData(r, keys[std::size_t(list_->itemData(r))].data);
  focusRow_ = list_->selectedRow();
  if (categories_) categories_->Rebuild(*list_);
  if (host::ui::Dialog* owner = parent_)
    owner->sendMessage(qv::kMsgRowsSorted, static_cast<std::uintptr_t>(column), 0);
}

void CGfxListControl::MoveColumn(int source, int target) {
  if (!list_ || source <= 0 || target <= 0 || source >= list_->columnCount() ||
      target > list_->columnCount() || target == source || target == source + 1)
    return;
  const int at = target > source ? target - 1 : target;
  const std::string title = list_->columnTitle(source);
  const int width = list_->columnWidth(source), format = list_->columnFormat(source),
            data = list_->columnData(source);
  list_->deleteColumn(source);
  list_->insertColumn(at, title, width);
  list_->setColumnFormat(at, format);
  list_->setColumnData(at, data);
  // The moved column's texts are asked again.
  for (int r = 0; r < list_->count(); ++r)
    list_->setItemText(r, at, std::string());
  header_.ColumnMoved(source, target);
}

void CGfxListControl::DrawRow(Canvas& canvas, int row) const {
  const unsigned state = list_->itemState(row);
  const bool heading = IsHeadingRow(row);
  const bool highlighted = ((state & qv::LVIS_SELECTED) && (focused_ || showSelAlways_)) ||
                           (state & qv::LVIS_DROPHILITED);
  Rect bounds = CellRect(row, 0);
  bounds.right = 0;
  for (int c = 0; c < list_->columnCount(); ++c)
    bounds.right += list_->columnWidth(c);
  if (style_ & qv::kGfxFullWidthSelect)
    bounds.right = std::max(bounds.right, list_->clientRect().right);
  const Rect rowArea{bounds.left, bounds.top, bounds.right, bounds.bottom - preview_};
  if (background_ && !heading && highlighted && blended_ && !categories_) {
    DrawBlendedTiles(canvas, Blended(*background_, qv::GetSysColor(qv::COLOR_HIGHLIGHT)),
                     list_->clientRect().left, kHeaderHeight, list_->clientRect().right, rowArea);
  } else if (background_ && !heading && !highlighted) {
    // The picture shows through.
  } else {
    canvas.fill(rowArea, fromColorRef(highlighted ? qv::GetSysColor(qv::COLOR_HIGHLIGHT)
                                      : heading   ? headingColor_
                                                  : textBkColor_));
  }
  const std::uint32_t ink =
      qv::GetSysColor(highlighted ? qv::COLOR_HIGHLIGHTTEXT : qv::COLOR_BTNTEXT);
  if (heading) {
    canvas.text({rowArea.left + 2, rowArea.top, rowArea.right, rowArea.bottom},
                list_->itemText(row, 0), fromColorRef(ink),
                host::ui::kAlignLeft | host::ui::kAlignVCenter);
  } else {
    for (int c = 0; c < list_->columnCount(); ++c) {
      Rect cell = CellRect(row, c);
      cell.bottom -= preview_;
      const std::string text = GetCellText(row, c);
      std::uint32_t color = ink;
      if (style_ & qv::kGfxAskCellLook) {
        qv::GfxCellQuery q = MakeQuery(qv::GfxCellQuery::kLook, row, c);
        if (Query(q) != 0 && (q.flags & qv::GfxCellQuery::kTextColor)) color = q.textColor;
      }
      if ((style_ & qv::kGfxFocusedCell) && row == focusRow_ && c == focusColumn_ && highlighted) {
        canvas.fill(cell, fromColorRef(textBkColor_));
        color = qv::GetSysColor(qv::COLOR_BTNTEXT);
      }
      if ((style_ & qv::kGfxImageCells) && ColumnIn(masks_.image, c)) {
        const int index = text.empty() || text.find_first_not_of("0123456789") != std::string::npos
                              ? -1
                              : std::atoi(text.c_str());
        if (index >= 0 && index < static_cast<int>(imageList_.size())) {
          host::render::Image picture = imageList_[static_cast<std::size_t>(index)];
          // The transparent pixels take the colour the cell was filled with.
          const bool filledAsText =
              (style_ & qv::kGfxFocusedCell) && row == focusRow_ && c == focusColumn_;
          const host::ui::Rgb behind = fromColorRef(
              highlighted && !filledAsText ? qv::GetSysColor(qv::COLOR_HIGHLIGHT) : textBkColor_);
          const host::ui::Rgb clear = fromColorRef(imageTransparent_);
          for (host::render::Rgb& p : picture.pixels)
            if (p.r == clear.r && p.g == clear.g && p.b == clear.b)
              p = {behind.r, behind.g, behind.b};
          const int left = c == 0 ? cell.left : cell.left + (cell.width() - picture.width) / 2;
          const int top = cell.top + (cell.height() - picture.height) / 2;
          canvas.image({left, top, left + picture.width, top + picture.height}, picture);
        }
      } else if (!text.empty()) {
        const int inset = c == 0 ? 2 : 6;
        const Rect area{cell.left + inset, cell.top, cell.right - inset, cell.bottom};
        canvas.text(area, qv::ShortenText(text, area.width(), 0), fromColorRef(color),
                    AlignOf(list_->columnFormat(c)) | host::ui::kAlignVCenter);
      }
      if (style_ & qv::kGfxVerticalGrid)
        canvas.line(cell.right - 1, cell.top, cell.right - 1, cell.bottom - 1,
                    fromColorRef(categories_ ? 0x808080 : 0xC0C0C0));
    }
  }
  bool separated = false;
  if (style_ & qv::kGfxOwnerSeparator) {
    qv::GfxCellQuery q = MakeQuery(qv::GfxCellQuery::kSeparator, row, 0);
    q.canvas = &canvas;
    q.rect = rowArea;
    separated = Query(q) != 0;
  }
  if (!separated && (style_ & qv::kGfxHorizontalGrid))
    canvas.line(rowArea.left, rowArea.bottom - 1, rowArea.right, rowArea.bottom - 1,
                fromColorRef(categories_ ? 0x808080 : 0xC0C0C0));
  if (preview_ > 0) {
    const Rect strip{bounds.left, rowArea.bottom, bounds.right, bounds.bottom};
    canvas.fill(strip, fromColorRef(textBkColor_));
    qv::GfxCellQuery q = MakeQuery(qv::GfxCellQuery::kPreview, row, 0);
    q.canvas = &canvas;
    q.rect = strip;
    Query(q);
    canvas.line(strip.left, strip.bottom - 1, strip.right, strip.bottom - 1,
                fromColorRef(0x808080));
  }
  if (row == focusRow_ && focused_) canvas.frame(rowArea, fromColorRef(0x808080));
}

bool CGfxListControl::SetImageList(int bitmapId, int imageWidth, std::uint32_t transparent) {
  imageList_.clear();
  imageTransparent_ = transparent;
  imageBitmap_ = bitmapId;
  imageModule_ = host::editor::currentResourceModule();
  const std::filesystem::path* file = host::editor::resources().findBitmap(bitmapId);
  const std::optional<host::render::Image> strip =
      file ? host::render::readBmpFile(*file) : std::nullopt;
  if (!strip || imageWidth <= 0) return false;
  for (int x = 0; x + imageWidth <= strip->width; x += imageWidth) {
    host::render::Image image(imageWidth, strip->height);
    for (int y = 0; y < strip->height; ++y)
      for (int i = 0; i < imageWidth; ++i)
        image.set(i, y, strip->at(x + i, y));
    imageList_.push_back(std::move(image));
  }
  return true;
}

void CGfxListControl::SetImages(std::vector<host::render::Image> images,
                                std::uint32_t transparent) {
  imageList_ = std::move(images);
  imageTransparent_ = transparent;
  imageBitmap_ = 0;
  imageModule_.clear();
}

void CGfxListControl::Draw(Canvas& canvas) const {
  if (!list_) return;
  const Rect client = list_->clientRect();
  canvas.fill({client.left, kHeaderHeight, client.right, client.bottom}, fromColorRef(bkColor_));
  std::vector<CListHeaderCtrl::Item> items;
  for (int c = 0; c < list_->columnCount(); ++c)
    items.push_back({list_->columnTitle(c), list_->columnWidth(c), list_->columnFormat(c),
                     GetColumnSubItem(c)});
  header_.Draw(canvas, items);
  if (background_ && !background_->empty() && list_->count() > 0) {
    for (int y = kHeaderHeight; y < client.bottom; y += background_->height)
      for (int x = client.left; x < client.right; x += background_->width)
        canvas.image({x, y, x + background_->width, y + background_->height}, *background_);
  }
  if (list_->count() == 0) {
    const Rect below{client.left, kHeaderHeight, client.right,
                     kHeaderHeight + 2 * qv::kDialogLineHeight};
    canvas.fill(below, fromColorRef(textBkColor_));
    canvas.text(below, emptyText_, fromColorRef(qv::GetSysColor(qv::COLOR_GRAYTEXT)),
                host::ui::kAlignCenter | host::ui::kAlignVCenter);
  }
  for (int row = 0; row < list_->count(); ++row)
    DrawRow(canvas, row);
  if (auto* combo = dynamic_cast<const CListComboEditor*>(editor_.get())) combo->Draw(canvas);
  tip_.Draw(canvas);
}
