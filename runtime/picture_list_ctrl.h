// CGfxListControl: the rich report list of the shared controls. Its columns
// come from a column set, its rows may be grouped under category heading rows,
// its cells are edited in place by the editor each column's kind names, it
// sorts from its header, shows a tip with the whole text of a cell that does
// not fit, and asks its owner for texts, fonts and colours cell by cell.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/render/image.h"
#include "host/ui/list_controls.h"
#include "runtime/column_dialogs.h"
#include "runtime/list_column_set.h"
#include "runtime/picture_list_editors.h"

namespace host::ui {
class Dialog;
}

namespace qv {

// Bits of the picture list's style word.
enum GfxListStyle : int {
  kGfxFullWidthSelect = 0x1,
  kGfxVerticalGrid = 0x2,
  kGfxHorizontalGrid = 0x4,
  kGfxSortOnHeader = 0x8,
  kGfxAskCellLook = 0x10,
  kGfxImageCells = 0x20,
  kGfxEditAllSelected = 0x40,
  kGfxOwnerSeparator = 0x80,
  kGfxCellTips = 0x100,
  kGfxEnterDoubleClicks = 0x800,
  kGfxEnterEdits = 0x1000,
  kGfxScrollBarsAlways = 0x2000,
  kGfxFocusedCell = 0x4000,
};
inline constexpr int kGfxDefaultStyle = 0x593F;

// What the list asks its owner about one cell (message 1025, or the cell-query
// callback).
struct GfxCellQuery {
  enum Purpose : int { kLook = 0, kOpenEditor = 1, kStoreText = 2, kSeparator = 3, kPreview = 4 };
  enum Flag : int { kBold = 1, kItalic = 2, kUnderline = 4, kFont = 8, kTextColor = 0x10 };
  static constexpr int kWantChoices = 128;
  int purpose = kLook;
  int controlId = 0;
  int row = 0;
  int column = 0;  // the column's id
  std::intptr_t itemData = 0;
  int request = 0;
  int flags = 0;
  std::uint32_t textColor = 0;
  std::string text;
  std::vector<std::string> choices;
  host::ui::Canvas* canvas = nullptr;
  host::ui::Rect rect;
};

inline constexpr const char* kGfxEmptyListText = "리스트 목록에 표시할 내용이 없습니다.";

}  // namespace qv

class CGfxListControl {
 public:
  static constexpr int kHeaderHeight = CListHeaderCtrl::kHeight;
  // Header menu commands.
  enum : int {
    kCmdCustomize = 249,
    kCmdFormat = 250,
    kCmdSortAscending = 251,
    kCmdSortDescending = 252
  };
  using TextCallback = std::function<std::string(int row, int column, std::intptr_t data)>;
  using CellQueryCallback = std::function<int(qv::GfxCellQuery&)>;

  CGfxListControl();
  ~CGfxListControl();

  // Attaches to a report list of the dialog and subclasses its header.
  bool SubclassItem(int id, host::ui::Dialog& parent);
  void SubclassHeader();

  CListColumnSet& CreateColumnSet();
  CListColumnSet* ColumnSet() const { return columns_.get(); }
  void ApplyColumnSet();
  CListCategorySet& CreateCategorySet();
  CListCategorySet* CategorySet() const { return categories_.get(); }
  void DeleteCategorySet() { categories_.reset(); }
  const qv::ColumnMasks& Masks() const { return masks_; }

  void ModifyListStyle(int remove, int add) { style_ = (style_ & ~remove) | add; }
  int GetListStyle() const { return style_; }
  void SetRowHeight(int height, bool category);
  int RowHeight() const;
  void SetPreviewHeight(int height) { preview_ = height; }
  void SetNotifyWindow(host::ui::Dialog* window) { notify_ = window; }
  void SetControlId(int id) { idOverride_ = id; }
  void SetTextCallback(TextCallback cb) { textCallback_ = std::move(cb); }
  void SetCellQueryCallback(CellQueryCallback cb) { queryCallback_ = std::move(cb); }

  int InsertItemWithData(int index, std::intptr_t data);
  // A cell's own text, or the owner's (text callback) when the cell asks it.
  std::string GetCellText(int row, int column) const;
  int GetColumnSubItem(int column) const;
  int HitTestCell(int x, int y, int& column) const;
  host::ui::Rect CellRect(int row, int column) const;
  bool IsHeadingRow(int row) const;

  // Selection and focus: rows are selected on their own (LVIS_SELECTED); one
  // row has the focus.
  void SelectRow(int row, bool add = false);
  bool IsSelected(int row) const;
  std::vector<int> SelectedRows() const;
  int FocusedRow() const { return focusRow_; }
  int FocusedColumn() const { return focusColumn_; }
  void SetFocus();
  void KillFocus() { focused_ = false; }
  bool HasFocus() const { return focused_; }
  void SetAppFocused(bool on) { appFocused_ = on; }
  // LVS_SHOWSELALWAYS: selected rows stay highlighted while the list has no
  // focus.
  void SetShowSelAlways(bool on) { showSelAlways_ = on; }
  // The owner's colours (LVM_SETTEXTCOLOR, LVM_SETTEXTBKCOLOR, LVM_SETBKCOLOR).
  void SetTextColor(std::uint32_t c) { textColor_ = c; }
  void SetTextBkColor(std::uint32_t c) { textBkColor_ = c; }
  void SetBkColor(std::uint32_t c) { bkColor_ = c; }
  // The text an empty list shows below its header.
  void SetEmptyText(std::string text) { emptyText_ = std::move(text); }
  // A picture tiled behind the rows from the first row's top-left corner (none: null); with
  // `blended` a selected row keeps the picture and is framed in the highlight colour instead of
  // being filled with it.
  void SetBackgroundImage(std::shared_ptr<const host::render::Image> picture, bool blended) {
    background_ = std::move(picture);
    blended_ = blended;
  }

  // The image list of image cells, whose text is an image's number: the bitmap resource cut
  // into images `imageWidth` pixels wide, pixels of `transparent` (COLORREF) showing the cell
  // behind. False, and no images, when no loaded module holds the bitmap.
  bool SetImageList(int bitmapId, int imageWidth, std::uint32_t transparent);
  // An image list the owner made, its images in the order of their numbers; pixels of
  // `transparent` (COLORREF) show the cell behind.
  void SetImages(std::vector<host::render::Image> images, std::uint32_t transparent);
  const std::vector<host::render::Image>& ImageList() const { return imageList_; }

  // Mouse and keys.
  void OnLButtonDown(int x, int y);
  void OnLButtonDblClk(int x, int y);
  // Selects the row under the pointer (unless selected already) and tells the notify window
  // (RightClick with the row and column), where its menu opens.
  void OnRButtonDown(int x, int y);
  void OnMouseMove(int x, int y, bool buttonDown = false);
  // A click (or drag) of a person or a script at a point of the list: the header, an open
  // combo editor's drop button and drop list, the cells; false where it hits nothing.
  bool OnPointer(const host::ui::PointerEvent& click);
  // The part of that an open combo editor takes: its drop button opens or closes its drop
  // list, a click on a choice there takes it. False for a click elsewhere.
  bool OnEditorPointer(const host::ui::PointerEvent& click);
  // Left and Right move the focused column; Enter opens the focused cell's editor (or tells
  // the owner of a double click) by the style. False for a key the list leaves to its dialog.
  bool OnKeyDown(int key, bool shift = false);
  void OnScroll();
  void OnHeaderClick(int column);
  // The user drags a column's divider: refused for a fixed-width column; no
  // column but the first gets narrower than 16 pixels. False when refused.
  bool OnHeaderResize(int column, int width);
  // The header's right-button menu for the column under the mouse (-1 none),
  // and its commands.
  std::vector<std::pair<int, std::string>> HeaderMenu(int column) const;
  void OnHeaderCommand(int command, int column);
  // The numbers of the header menu's commands, as a program's build gives them.
  struct HeaderCommands {
    int customize = kCmdCustomize, format = kCmdFormat, ascending = kCmdSortAscending,
        descending = kCmdSortDescending;
  };
  void SetHeaderCommands(const HeaderCommands& commands) { headerCommands_ = commands; }
  // The resource numbers the column dialogs run with.
  void SetColumnDialogIds(const ColumnChooserIds& chooser, const ColumnFormatIds& format) {
    chooserIds_ = chooser;
    formatIds_ = format;
  }

  // In-place editing: the editor of a cell by its column's kind; null when
  // refused.
  CListCellEditor* EditCell(int row, int column);
  CListCellEditor* Editor() const { return editor_.get(); }
  void EditorKey(int key, bool shift = false);
  void EditorType(const std::string& characters);
  // A whole edit of a cell as a script gives it: the editor opened on the cell's row, the text
  // typed (or the choice of that text taken) and Enter. False when the cell has no editor or
  // a drop list has no such choice.
  bool EditCellText(int row, int column, const std::string& text);
  // A key of the dialog while the list has the focus: the open editor's; false without one.
  bool OnEditorKey(const host::ui::KeyEvent& key);
  // The focus goes elsewhere: the editor reports unless cancelled and closes.
  void EditorLosesFocus();
  // A double click inside the edit box goes to the notify window as a double
  // click.
  void EditorDoubleClick();
  // Message 1027: where the editor that closed at (row, column) moves on.
  void OnEditorMove(int move, int row, int column);
  // A reflected end of edit: stores the text into the row (or every selected
  // row).
  void StoreEditedText(int row, int column, const std::string& text);

  void Sort(int column, bool ascending);
  // Header drag callback: moves a column (never column 0, nothing before it).
  void MoveColumn(int source, int target);

  CListHeaderCtrl& Header() { return header_; }
  CListTipWnd& Tip() { return tip_; }
  host::ui::ReportList* Window() const { return list_; }
  int ControlId() const { return idOverride_ >= 0 ? idOverride_ : id_; }

  void Draw(host::ui::Canvas& canvas) const;

 protected:
  // Asks the owner about a cell: the callback, else message 1025.
  int Query(qv::GfxCellQuery& q) const;
  qv::GfxCellQuery MakeQuery(int purpose, int row, int column) const;

 private:
  host::ui::Dialog* NotifyWindow() const { return notify_ ? notify_ : parent_; }
  bool ColumnIn(unsigned mask, int column) const;
  bool Editable(int column) const;
  void ToggleCategory(int row);
  void EndEditor(const qv::EditorAction& action);
  void SendDoubleClick(int row, int column);
  int HeaderItemAt(int x) const;  // the column whose header item lies under x; -1 none
  // The header's right-button menu for a column, run through the presenter.
  void OnHeaderRButtonDown(int column);
  // What a person reads of the list besides its rows: the tip shown, the editor open.
  void Reflect();
  void DrawRow(host::ui::Canvas& canvas, int row) const;

  host::ui::ReportList* list_ = nullptr;
  host::ui::Dialog* parent_ = nullptr;
  host::ui::Dialog* notify_ = nullptr;
  int id_ = 0, idOverride_ = -1;
  int style_ = qv::kGfxDefaultStyle;
  qv::ColumnMasks masks_;
  std::uint32_t textColor_, textBkColor_, bkColor_, headingColor_;
  int rowHeight_ = 17, categoryRowHeight_ = 16, preview_ = 0;
  std::unique_ptr<CListColumnSet> columns_;
  std::unique_ptr<CListCategorySet> categories_;
  TextCallback textCallback_;
  CellQueryCallback queryCallback_;
  CListHeaderCtrl header_;
  CListTipWnd tip_;
  std::unique_ptr<CListCellEditor> editor_;
  int focusRow_ = -1, focusColumn_ = 0;
  bool focused_ = true, appFocused_ = true, showSelAlways_ = true;
  std::string emptyText_ = qv::kGfxEmptyListText;
  std::shared_ptr<const host::render::Image> background_;
  std::vector<host::render::Image> imageList_;
  std::uint32_t imageTransparent_ = 0xFFFFFF;
  int imageBitmap_ = 0;      // the bitmap the image list was cut from
  std::string imageModule_;  // and the module it was found in
  bool blended_ = true;
  HeaderCommands headerCommands_;
  ColumnChooserIds chooserIds_;
  ColumnFormatIds formatIds_;
};
