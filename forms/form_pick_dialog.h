// The form picker (102, "도면폼 등록"): a folder tree, the drawings of the chosen folder and
// the preview of the selected one; gives the chosen drawing's full path.
#pragma once

#include <string>

#include "host/ui/dialog.h"
#include "runtime/dir_tree.h"
#include "runtime/dwg_preview.h"
#include "runtime/path_label.h"

namespace qv::forms {

class CFormPickDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 102,
    kTree = 125,
    kFiles = 127,
    kFolderLabel = 133,
    kPreview = 168,
    kListImages = 104,
  };

  CFormPickDlg();
  int DoModal() { return doModal(); }

  // The folder the dialog opens in ("" the program's folder); after OK the chosen drawing.
  std::string startFolder;
  const std::string& currentFolder() const { return folder_; }

 private:
  void OnInitDialog();
  void OnFolderChosen(const std::string& folder);
  void refillFiles();
  void OnItemChanged(int row);
  bool OnOK();

  std::string folder_;
  CPathLabel folderLabel_;
  CDirTree tree_;
  CDwgButton preview_;
};

// The folder a start path names: its folder part, or itself when it ends in a separator.
std::string formPickStartFolder(const std::string& startPath);
// How the picker lists a file name: lower case, a first letter in upper case.
std::string formPickListName(const std::string& fileName);

}  // namespace qv::forms
