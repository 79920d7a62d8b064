// The text library Phrasebin: dialog 102 "Text Library" with its category tree (folders under
// Info/TLIB), the texts of the selected category (TLE.DAT) edited in place, texts picked from
// the drawing, and the placement settings kept in the section "Text Library" of QVCFG.INI.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "host/ui/dialog.h"
#include "runtime/picture_button.h"

namespace qv::phrasebin {

// MTEXT contents without format codes: a font code (\F...;) and \L go whole, \P becomes a
// blank, the "\" of any other code goes and the rest stays; never longer than the contents.
std::string stripMTextCodes(const std::string& contents);

// `base`, else the first of "base (2)", "base (3)" ... that `taken` refuses.
std::string freeName(const std::string& base, const std::function<bool(const std::string&)>& taken);

// Equal ignoring the case of ASCII letters.
bool sameText(const std::string& a, const std::string& b);

class CTextListBox;

// The editor laid over one item of a CTextListBox: the dialog's edit 101, shown over the item's
// rectangle with the item's text while the edit runs.
class CTextItemEdit {
 public:
  static constexpr int kId = 101;
  CTextItemEdit(CTextListBox& list, int index, std::string text, const host::ui::Rect& rect);
  int Index() const { return index_; }
  const std::string& Text() const { return text_; }
  const host::ui::Rect& EditRect() const { return rect_; }

 private:
  CTextListBox& list_;
  int index_;
  std::string text_;
  host::ui::Rect rect_;
};

// A sorted list box of texts with an in-place editor; duplicates may be refused.
class CTextListBox {
 public:
  static constexpr int kItemHeight = 16;

  bool SubclassItem(int id, host::ui::Dialog& parent);
  bool m_bAllowDuplicates = true;

  // Opens the editor over the item: its text all selected, the focus in it.
  CTextItemEdit* EditItem(int index);
  CTextItemEdit* Editor() const { return editor_.get(); }
  // The editor's key: Enter and Escape give the focus back to the list, which ends the edit.
  bool OnEditorKey(int key);
  // The edit ends (any loss of the editor's focus): the trimmed text replaces the item in its
  // place, an empty one removes it, another item's text is refused with a message.
  void OnEditorKillFocus();
  void OnLButtonDblClk(int index);
  host::ui::Rect ItemRect(int index) const;
  host::ui::ListBox* Window() const { return list_; }

 private:
  host::ui::ListBox* list_ = nullptr;
  host::ui::Dialog* parent_ = nullptr;
  std::unique_ptr<CTextItemEdit> editor_;
};

class CPhrasebinDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 102,
    kTree = 1000,
    kList = 1001,
    kStyle = 1002,
    kHeight = 1003,
    kVerMargin = 1004,
    kHorMargin = 1005,
    kBox = 1006,
    kLeft = 1008,
    kAddCategory = 1009,
    kCentre = 1010,
    kRight = 1011,
    kBottom = 1012,
    kMiddle = 1015,
    kTop = 1016,
    kRenameCategory = 1017,
    kDeleteCategory = 1018,
    kAddText = 1020,
    kEditText = 1021,
    kDeleteText = 1022,
    kDeleteAll = 1023,
    kPickText = 1024,
  };

  CPhrasebinDlg();
  // The modal run; the selected category's list is written however it closes, and a list that
  // cannot be written keeps the dialog open unless the user lets it go.
  int DoModal();

  std::string styleName;
  std::string chosenText;  // WORKTEXT
  std::string workPath;    // WORKPATH: "a\b" below the root, empty for the root
  bool boxFlag = true;
  double textHeight = 3.0;
  int horAlign = 0;  // 0 left, 1 centre, 2 right
  int verAlign = 0;  // 0 bottom, 1 middle, 2 top
  double horMargin = 100.0, verMargin = 100.0;
  std::string rootFolder;
  int categoryEdit = 0;  // 2 while a category's name is edited

  // The settings of the section "Text Library" read into the members, and written.
  void LoadSettings();
  void SaveSettings() const;

  // The category's path below the root ("a\b"), empty for the root, and its folder.
  std::string ItemPath(int item) const;
  std::string FullPath(int item) const;
  host::ui::TreeControl& Tree() const { return *get<host::ui::TreeControl>(kTree); }
  host::ui::ListBox& List() const { return *get<host::ui::ListBox>(kList); }
  CTextListBox& textList() { return textList_; }

 private:
  void OnInit();
  void Fill(int item, const std::string& folder);
  void BuildTree();
  void SelectWorkPath();
  void OnSelChanged();
  void OnExpanded(int item);
  void OnBeginLabelEdit(host::ui::Notification& n);
  void OnEndLabelEdit(host::ui::Notification& n);
  void OnAddCategory();
  void OnRenameCategory();
  void OnDeleteCategory();
  void OnAddText();
  void OnEditText();
  void OnDeleteText();
  void OnDeleteAll();
  void OnPickText();
  bool OnOK();
  bool OnCancel();
  // The focus to the tree, which ends a category name's edit; the list read when it was not.
  void EndCategoryEdit();
  // The list box read from the item's TLE.DAT, and written to it; false, the failure reported
  // and kept for NotSavedText, when it could not be written and the file does not already hold
  // these texts.
  void ReadList(int item);
  bool WriteList(int item);
  std::string NotSavedText(int item) const;
  std::string writeFailure_;  // the file and the reason of the last list not written
  // The shown list written before the dialog closes; false (stay open) when it could not be
  // and the user would rather not lose it.
  bool WriteListToClose();
  void TakeValues();

  int root_ = 0;
  int listItem_ = 0;  // the category whose texts the list shows
  // Its texts as read from a file that read cleanly: a list still equal to them is not written.
  std::optional<std::vector<std::string>> listAsRead_;
  int editing_ = 0;  // the item whose label edit was started
  CTextListBox textList_;
  CBButton buttons_[14];
};

// The TEXT of the closed dialog at `ucsPoint` turned `ucsAngle` in the current UCS, `height`
// high; null when it could not be added. A style the drawing no longer has gives the current one.
host::db::ObjectId placeText(const CPhrasebinDlg& dlg, const host::geom::Point3d& ucsPoint,
                             double ucsAngle, double height);

// The placement loop after OK: a point, an angle (Enter keeps the last, 0 at first), the text
// at LTSCALE times the dialog's height, and its box (margins unscaled) when asked.
void PlaceLibraryText(const CPhrasebinDlg& dlg);

}  // namespace qv::phrasebin

extern "C" void Text_Library();
