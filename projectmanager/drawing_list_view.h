// CSuperGridView: the table of drawings in the middle of the project manager, one row per
// drawing of the current list with its drawing information in sixteen columns; cell and memo
// edits go back to the drawing's information file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/ui/dialog.h"
#include "projectmanager/drawing_store.h"
#include "projectmanager/project_list_ctrl.h"
#include "runtime/write_failure.h"

namespace qv::pm {

// A menu command's state.
struct CommandState {
  bool enabled = true;
  bool checked = false;
};

class CSuperGridView : public host::ui::Dialog {
 public:
  enum : int { kIdd = 140, kList = 172, kBackgroundBitmap = 154, kDwgIconBitmap = 155 };
  enum Command : int {
    kCategoryView = 195,
    kMemoView = 196,
    kColumnManager = 197,
    kHeaderControl = 198,
    kPicture0 = 199,
    kPicture1 = 200,
    kSelectionBar = 201,
    kColumnDragging = 202,
    kHorizontalGrid = 203,
    kVerticalGrid = 204,
    kNothing = 205,
    kMouseTracking = 213,
    kNewDrawing = 193,
    kOpenInAcad = 194,
    kCopy = 57634,
    kCut = 57635,
    kPaste = 57637,
    kDeleteFiles = 210,
    kPrint = 57607,
  };
  static constexpr int kColumns = 16;
  static constexpr const char* kListName = "TheMainList";
  static constexpr const char* kNoClass = "분류명없음";

  // `frame` holds the memo edit and takes the row-change message.
  CSuperGridView(DrawingStore& store, host::ui::Dialog& frame);

  void OnInitialUpdate();
  // The category view off, then the columns saved.
  void OnDestroy();
  void RefillList();

  // The text of a cell, as the list shows it.
  std::string displayText(int columnId, std::intptr_t data) const;
  int OnCellQuery(qv::GfxCellQuery& q);
  void Categorise(CListCategorySet& set, std::intptr_t data);

  // The list's selected and focused row changed (LVN_ITEMCHANGED).
  void OnItemChanged(int row);
  // Selects and focuses a row as a click would, with its notification.
  void SelectRow(int row);
  // Writes the current drawing's memo and edited cells when they changed.
  void commitPending();
  // The drawing of the current row, none for a heading or no row.
  DrawingEntry* currentEntry() const;
  // The selected and focused row, -1 for none.
  int selectedFocusedRow() const;

  void OnCommand(int id);
  CommandState updateCommand(int id) const;
  // Prints the list, a page each, to an SVG or PDF file; failed, the file and why.
  qv::WriteResult printList(const std::string& file);

  CGfxListControl& List() { return list_; }
  const CGfxListControl& List() const { return list_; }
  int backgroundChoice() const { return backgroundChoice_; }
  // Where refusals of an edit, and what the frame says without a box, are told (the terminal
  // prints them).
  std::function<void(const std::string&)> report;

  // The drawing file commands: new drawing from the host's template, copy, cut, paste and
  // delete; a rename is an edit of the file-name cell.
  void OnNewDrawing();
  void OnCopyOrCut(bool cut);
  void OnPaste();
  void OnDeleteDrawing();
  // The entry copy or cut holds until the next paste (version -1 for a cut).
  const DrawingEntry* held() const { return held_.get(); }
  // The project bar's recent tab follows deletes and renames made in recent mode.
  std::function<void(int index)> recentRemoved;
  std::function<void(int index, const std::string& title)> recentRenamed;

 private:
  void defineColumns();
  void OnEndLabelEdit(int row, int column, const std::string& text);
  void drawMemo(qv::GfxCellQuery& q) const;
  void togglePicture(int choice);
  void renameDrawing(DrawingEntry& e, const std::string& text);
  // Adds the entry's row at the end, selected, focused and current.
  void addRowFor(const DrawingEntry& e);
  int rowOfId(int id) const;

  DrawingStore& store_;
  host::ui::Dialog& frame_;
  CGfxListControl list_;
  int current_ = 0;  // record id of the current drawing, 0 none
  int backgroundChoice_ = -1;
  bool echo_ = false;
  int iconIndex_ = -1;
  std::unique_ptr<DrawingEntry> held_;
};

// "1/50", "1:50" and plain numbers as a scale; false for other text. An empty text is 0.
bool parseScale(const std::string& text, double& scale);

}  // namespace qv::pm
