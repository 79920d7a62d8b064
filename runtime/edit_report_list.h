// CEditReportList: a report list that draws its rows itself (a selected row highlighted across
// every column, texts that do not fit shortened with "..."), and edits any cell in place on a
// double click through CReportCellEdit, which reports to the dialog as an end-of-label-edit.
// The editor keeps to the row it was opened on while rows are inserted, deleted or sorted, and
// ends without a report once that row is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/ui/key_event.h"
#include "host/ui/list_controls.h"

namespace host::ui {
class Dialog;
}

namespace qv {

// List-view styles and item states the list controls use.
enum : int {
  LVS_REPORT = 0x1,
  LVS_TYPEMASK = 0x3,
  LVS_SHOWSELALWAYS = 0x8,
  LVS_EDITLABELS = 0x200,
  LVS_OWNERDRAWFIXED = 0x400,
};
enum : unsigned {
  LVIS_FOCUSED = 0x1,
  LVIS_SELECTED = 0x2,
  LVIS_CUT = 0x4,
  LVIS_DROPHILITED = 0x8,
  LVIS_STATEIMAGEMASK = 0xF000,
};
inline constexpr int kBackKey = 8, kEnterKey = 13, kEscapeKey = 27;

// The text, shortened from its end with "..." appended until margin + width fits `available`
// (one character at least stays); unchanged when it fits or is empty.
std::string ShortenText(const std::string& text, int available, int margin);

}  // namespace qv

class CEditReportList;

class CReportCellEdit {
 public:
  static constexpr int kId = 101;
  CReportCellEdit(CEditReportList& list, int row, int column, std::string text,
                  const host::ui::Rect& rect, int align, bool grows, bool escapeCancels);

  // Characters typed: the first replaces the selected initial text.
  void Type(const std::string& characters);
  // The whole text typed anew, as over a selection of all of it (empty: cleared).
  void Retype(const std::string& text);
  // Enter and Escape end the edit and give the focus back to the list; Backspace erases.
  void OnChar(int ch);
  // Sends the result to the list's dialog and closes the editor (the object goes away). The
  // report names the row where it is now; a row deleted meanwhile (or the list refilled) gets
  // none, so the text lands in no other row.
  void OnKillFocus();
  // Says on the list, for a person who does not see it, that the editor is open and what it
  // holds.
  void Tell() const;

  // The row being edited where it is now in the list; -1 once it is gone.
  int Row() const;
  int Column() const { return column_; }
  const std::string& Text() const { return text_; }
  // The box over the cell, which goes with its row.
  host::ui::Rect EditRect() const;
  int Alignment() const { return align_; }

 private:
  CEditReportList& list_;
  int row_, column_;
  std::uint64_t rowKey_;  // the list's key of the row, which follows it as rows move
  std::string initial_, text_;
  host::ui::Rect rect_;
  int align_;
  bool grows_, escapeCancels_;
  bool selectedAll_ = true;
  int endState_ = 0;
};

class CEditReportList {
 public:
  static constexpr int kHeaderHeight = 20, kRowHeight = 16;

  CEditReportList();
  virtual ~CEditReportList();

  // Attaches to a report list of the template: report view, owner-drawn, full-row selection.
  bool SubclassItem(int id, host::ui::Dialog& parent);
  bool SetFullRowSelect(bool on);
  bool GetFullRowSelect() const { return fullRow_; }
  void SetViewType(int view) { style_ = (style_ & ~qv::LVS_TYPEMASK) | (view & qv::LVS_TYPEMASK); }
  int GetViewType() const { return style_ & qv::LVS_TYPEMASK; }
  void ModifyStyle(int remove, int add) { style_ = (style_ & ~remove) | add; }
  int GetStyle() const { return style_; }
  void SetTextColor(std::uint32_t c) { textColor_ = c; }
  void SetTextBkColor(std::uint32_t c) { textBkColor_ = c; }
  void SetBkColor(std::uint32_t c) { bkColor_ = c; }
  // LVM_SETIMAGELIST with the state list: the width of its images.
  void SetStateImageWidth(int width) { stateImageWidth_ = width; }
  int StateImageWidth() const { return stateImageWidth_; }

  // Row under a client point and its column; -1 when none.
  int HitTestCell(int x, int y, int& column) const;
  // Opens the in-place editor over a cell; null when the cell cannot be edited. A running edit
  // ends first; the row asked for is the one opened even if that end moves the rows.
  CReportCellEdit* EditCell(int row, int column);
  CReportCellEdit* Editor() const { return editor_.get(); }

  void OnLButtonDblClk(int x, int y);
  // A key of the dialog while the list has the focus: the open editor's (Tab ends the edit and
  // goes on to the dialog); false without an editor.
  bool OnEditorKey(const host::ui::KeyEvent& key);
  // Scrolling takes the focus first, which ends a running edit.
  void OnScroll();
  void SetFocus();
  bool HasFocus() const { return focused_; }
  void OnSize(int width) { clientWidth_ = width; }

  void DrawItem(host::ui::Canvas& canvas, int row) const;
  host::ui::Rect ItemRect(int row) const;  // the row's bounds across every column
  int GetDlgCtrlID() const { return id_; }
  host::ui::ReportList* Window() const { return list_; }
  host::ui::Dialog* Parent() const { return parent_; }

 protected:
  // Where the editor of a cell goes (false when it cannot be edited).
  bool CellEditRect(int row, int column, host::ui::Rect& rect);
  virtual std::unique_ptr<CReportCellEdit> MakeEditor(int row, int column,
                                                      const host::ui::Rect& rect, int align);
  // The highlight area of a row (client-width selection reaches further in the check list).
  virtual host::ui::Rect HighlightRect(int row) const;

  host::ui::ReportList* list_ = nullptr;
  host::ui::Dialog* parent_ = nullptr;
  int id_ = 0;
  int style_ = qv::LVS_REPORT | qv::LVS_OWNERDRAWFIXED;
  bool fullRow_ = false, clientWidthSelect_ = true, focused_ = true;
  int clientWidth_ = 0, stateImageWidth_ = 0;
  std::uint32_t textColor_, textBkColor_, bkColor_;

 private:
  friend class CReportCellEdit;
  std::unique_ptr<CReportCellEdit> editor_;
};
