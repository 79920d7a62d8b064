// The font conversion QvTextConv: text styles given new fonts in the modeless dialog 129 "Text
// Style Convert", their texts re-encoded into the Hangul code of the new big font, the code of
// a big font read from TextConv.cvt in the install folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/ui/dialog.h"
#include "runtime/edit_report_list.h"
#include "runtime/font_combos.h"

namespace host::db {
class Entity;
}

namespace qv::textconv {

// The code type of a big font (its name part, no folder or extension, compared without case)
// by the first matching line of the table; 0 when none matches or the file is missing. A type
// outside 0 to 7 counts as 0.
int hangulCodeOfBigFont(const std::filesystem::path& table, const std::string& bigFont);
// The same with TextConv.cvt of the install folder.
int FindHangulCodeOfBigFont(const std::string& bigFont);

// The codes of a text converted in place; characters code page 949 cannot hold stay as they
// are. The number of codes that could not be converted (kept whole).
int convertUtf8Text(int from, int to, std::string& text);

// The same over MTEXT contents, whose font codes (\F...;) stay as written.
int convertMTextContents(int from, int to, std::string& contents);

// Re-encodes one TEXT or MTEXT open for write and prints what was done; false for other
// entities. Codes that could not be converted are added to `failed`.
bool ConvertTextEntity(int from, int to, host::db::Entity& entity, int& failed);

// Re-encodes every TEXT and MTEXT of the style in the drawing, in its layouts and in the block
// definitions their inserts reach (each definition once); the codes that could not be
// converted.
int ConvertStyleTexts(const std::string& style, int from, int to);

// One listed text style.
struct TextStyleEntry {
  std::string name;
  std::string font;     // a TrueType face, or the font file in lower case with ".shx"
  std::string bigFont;  // lower case with ".shx"; empty when none
  int code = -1;        // of the big font; -1 without one
  double textHeight = 0, widthFactor = 1;
  std::string newFont, newBigFont;
  int targetCode = -1;
  host::db::ObjectId styleId;
};

// A font is TrueType when its name holds no ".shx".
bool isTrueTypeFont(const std::string& font);

// The entry's new fonts written into its style record; false when the style cannot be had.
bool ApplyStyleFonts(TextStyleEntry& entry);

// Characters for the command line as typed input ("regen ").
void SendCommandKeys(const std::string& text);

class CListCtrlEx;

// The tip shown over a cell whose text does not fit, with the whole text.
class CTitleTipWnd {
 public:
  static constexpr int kMargin = 2;
  void Create(CListCtrlEx& list) { list_ = &list; }
  // Shown over the cell only when the text is wider than the cell less twice the offset less 2.
  void Show(const host::ui::Rect& cell, const std::string& text, int offset, bool selected);
  void Hide();
  bool IsVisible() const { return visible_; }
  const std::string& Text() const { return text_; }
  const host::ui::Rect& WindowRect() const { return window_; }
  void Paint(host::ui::Canvas& canvas) const;

 private:
  CListCtrlEx* list_ = nullptr;
  host::ui::Rect window_;
  std::string text_;
  bool visible_ = false;
  bool selected_ = false;
};

// A report list drawn by whole rows (the highlight to the right edge) with title tips over
// cells that are cut; Alt with a click edits a row's label.
class CListCtrlEx : public CEditReportList {
 public:
  static constexpr int kNotifyCode = 4096;
  bool SubclassItem(int id, host::ui::Dialog& parent);
  // Cell helpers in display order; an empty rectangle, "" or 0 outside the list.
  host::ui::Rect GetCellRect(int row, int column) const;
  std::string GetCellText(int row, int column) const;
  int GetColumnWidth(int column) const;
  bool CellHitTest(int x, int y, int& row, int& column) const;

  void OnMouseMove(int x, int y);
  // A left click; with Alt on a cell it starts the label edit of the row (true then).
  bool OnLButtonDown(int x, int y, bool alt);
  void OnKeyDown(int key);
  void OnKillFocus();
  CTitleTipWnd& Tip() { return tip_; }
  // The rows and the tip, as the list shows them.
  host::ui::Canvas Paint() const;
  int notifyCount() const { return notified_; }

 protected:
  host::ui::Rect HighlightRect(int row) const override;

 private:
  void NotifyParent();
  CTitleTipWnd tip_;
  int notified_ = 0;
};

class CTextConvDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 129,
    kList = 1000,
    kConvert = 1002,
    kFont = 1004,
    kBigFont = 1005,
    kEmpty = 1007,
    kRename = 1008,
    kAllStyles = 1009,
  };

  CTextConvDlg();
  std::vector<TextStyleEntry>& Entries() { return entries_; }
  CListCtrlEx& List() { return list_; }

  // The list built again: every style, or only those whose fonts are missing.
  void BuildStyleList(bool all);
  // The row texts of an entry: Style, UniFont, BigFont, 한글코드.
  std::vector<std::string> RowTexts(TextStyleEntry& entry, bool updating) const;
  void OnConvert();
  void Close();

  int renameStyles = 1;  // 1008: kept in the dialog's values only; it changes nothing

 private:
  void OnInit();
  void ShowRows();
  void WriteRow(int row, bool updating);
  // A row picked alone becomes the selection; Up, Down, Home and End move it, with Shift
  // spanning the rows from the one picked last.
  void OnRowPicked();
  bool OnListKey(const host::ui::KeyEvent& key);
  void SelectRows(int first, int last);
  void OnItemChanged();
  void OnBigFontChosen(const std::string& text);
  void OnFontChosen(const std::string& text);
  std::vector<int> SelectedRows() const;

  std::vector<TextStyleEntry> entries_;
  int anchor_ = -1;
  CListCtrlEx list_;
  CFontCombo fontCombo_;
  CBigFontCombo bigFontCombo_;
};

}  // namespace qv::textconv

extern "C" {
void TextConv();
void QvTextConvPurge();
}
