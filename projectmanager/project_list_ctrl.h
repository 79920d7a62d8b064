// The project manager's build of the report list: printing page by page with a footer, a
// background picture from the program's bitmaps, the memo band under each row, mouse tracking
// in one column, switching the category view on and off, and removing a drawing's rows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/render/image.h"
#include "host/ui/print_pages.h"
#include "runtime/picture_list_ctrl.h"

namespace qv::pm {

// The print job as the list sees it: its pages and the drawing rectangle of the page.
struct CPrintInfo {
  int minPage = 1, maxPage = 1;
  int currentPage = 1;
  host::ui::Rect drawRect;
};

class CGfxListControl : public ::CGfxListControl {
 public:
  // Header menu commands, the cell editor's control id and the text of an empty list.
  enum : int {
    kCmdCustomize = 206,
    kCmdFormat = 207,
    kCmdSortAscending = 208,
    kCmdSortDescending = 209,
    kEditorId = 143
  };
  static constexpr const char* kEmptyText = "리스트 목록에 표시할 도면 파일이 없습니다.";
  // The printed list's font: a Korean face first, so that a viewer without font fallback
  // still draws Hangul; the page measures with the first face's glyphs.
  static constexpr const char* kPrintFace =
      "NanumBarunGothic, NanumGothic, 'Noto Sans CJK KR', 'Malgun Gothic', sans-serif";
  // Print flags.
  enum : int {
    kPrintOwnerColors = 1,
    kPrintOwnerFonts = 2,
    kPrintTitle = 4,
    kPrintPageNumber = 8,
    kPrintDate = 0x10
  };
  using CategoryCallback = std::function<void(CListCategorySet&, std::intptr_t data)>;

  CGfxListControl();

  bool SubclassItem(int id, host::ui::Dialog& parent);
  CListColumnSet* GetColumnSet() const { return ColumnSet(); }
  CListCategorySet* GetCategorySet() const { return CategorySet(); }
  // The images of the image cells, white showing the cell behind on the screen; printed as
  // they are.
  void SetCellImageList(std::vector<host::render::Image> images) {
    SetImages(std::move(images), 0xFFFFFF);
  }
  const std::vector<host::render::Image>& cellImageList() const { return ImageList(); }
  void SetCellInfoCallback(CellQueryCallback callback) {
    SetCellQueryCallback(std::move(callback));
  }
  void SetCategoryCallback(CategoryCallback callback) { categoryCallback_ = std::move(callback); }
  // Called after mouse tracking selected a row.
  void setRowSelectedCallback(std::function<void(int row)> callback) {
    rowSelected_ = std::move(callback);
  }

  // Grouping by category on or off; rows come back in their stored order when it goes off.
  void ShowCategories(bool on);
  // Removes the rows of a drawing: the row itself when flat; grouped, every row carrying the
  // data (none when `row` is a heading), and the data leaves the stored rows.
  void RemoveRowsOfData(int row, std::intptr_t data);

  void OnCustomizeHeader() { OnHeaderCommand(kCmdCustomize, -1); }
  void OnHeaderFormat() { OnHeaderCommand(kCmdFormat, -1); }

  // The picture of a bitmap of the program, or none for -1; false (no picture) when it
  // cannot be read.
  bool SetBackgroundPicture(int bitmapId);
  bool hasBackgroundPicture() const { return background_ != nullptr; }
  void SetBlendedSelection(bool on);
  bool blendedSelection() const { return blended_; }
  int paletteColors() const { return paletteColors_; }
  void SetColumnDragging(bool on) { columnDragging_ = on; }
  bool IsColumnDragging() const { return columnDragging_; }

  // The band below every drawing row; it shows only while the list is flat.
  void SetMemoHeight(int height);
  int GetMemoHeight() const { return memoHeight_; }

  // Pointer moves: the cell tip, then mouse tracking.
  void OnMouseMove(int x, int y);
  int topIndex() const { return topIndex_; }
  int rowsPerWindow() const;
  int trackingColumn = -1;  // column id; none while negative
  int mouseTracking = 0;

  void SetPrintFlags(int flags) { printFlags_ = flags; }
  void SetPrintTitle(std::string title) { printTitle_ = std::move(title); }
  void SetPrintMargins(int left, int top, int right, int bottom) {
    margins_ = {left, top, right, bottom};
  }
  int rowsPerPage() const { return rowsPerPage_; }
  void BeginPrinting(host::ui::PrintPages& dc, CPrintInfo& info);
  void PrintPage(host::ui::PrintPages& dc, CPrintInfo& info);
  void EndPrinting(host::ui::PrintPages& dc);

 private:
  host::ui::Rect printArea(const host::ui::PrintPages& dc) const;
  void printCell(host::ui::PrintPages& dc, int row, int column, const host::ui::Rect& cell,
                 int inset);
  // The left edges of the printed columns and the right edge of the last, across `area`.
  std::vector<int> printColumns(const host::ui::PrintPages& dc, const host::ui::Rect& area,
                                int inset) const;

  CategoryCallback categoryCallback_;
  std::function<void(int)> rowSelected_;
  std::shared_ptr<const host::render::Image> background_;
  int paletteColors_ = 0;
  bool blended_ = true;
  bool columnDragging_ = true;
  int memoHeight_ = 0;
  int topIndex_ = 0, lastTracked_ = -1;
  int printFlags_ = 0;
  std::string printTitle_ = "Gfx list Control";
  host::ui::Rect margins_;
  int rowsPerPage_ = 1;
  std::vector<int> printLefts_;  // laid out once a print job
  bool printFonts_ = false;
  host::ui::PrintFont normal_, bold_, italic_, underline_;
};

}  // namespace qv::pm
