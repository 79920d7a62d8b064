// The dialogs of a list's column set: "Customize columns" (102) chooses which columns are
// shown and in which order; "Column format" (103) edits each shown column's labels, width,
// alignment and value kind.
#pragma once

#include "host/ui/dialog.h"
#include "runtime/list_column_set.h"

// The resource numbers of the two dialogs, which each program's build gives its own.
struct ColumnChooserIds {
  int dialog = 102, shown = 213, add = 214, remove = 215, up = 216, down = 218, hidden = 219;
};
struct ColumnFormatIds {
  int dialog = 103, columns = 213, format = 220, label = 223, label2 = 224, width = 225,
      right = 226, center = 227, left = 228, editorKind = 229;  // right < center < left
};

class CColumnChooserDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 102,
    kShown = 213,
    kAdd = 214,
    kRemove = 215,
    kUp = 216,
    kDown = 218,
    kHidden = 219
  };

  explicit CColumnChooserDlg(CListColumnSet& set, const ColumnChooserIds& ids = {});
  int DoModal() { return doModal(); }

 private:
  void OnInit();
  void Move(int from, int to);
  void Shift(int by);
  void UpdateButtons();
  bool OnOK();

  CListColumnSet& set_;
  ColumnChooserIds ids_;
};

class CColumnFormatDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 103,
    kColumns = 213,
    kFormat = 220,
    kLabel = 223,
    kLabel2 = 224,
    kWidth = 225,
    kRight = 226,
    kCenter = 227,
    kLeft = 228,
    kEditorKind = 229,
  };

  explicit CColumnFormatDlg(CListColumnSet& set, const ColumnFormatIds& ids = {});
  int DoModal() { return doModal(); }
  // Pixels a character of the width field stands for.
  static int CharWidth();

 private:
  void OnInit();
  void Show(int index);
  void Store();
  bool OnOK();
  CListColumnSet::Column* Current();

  CListColumnSet& set_;
  ColumnFormatIds ids_;
  CListColumnSet copy_;
  int current_ = -1;
  int widthChars_ = 0;
};
