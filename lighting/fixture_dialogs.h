// The small dialogs of the lighting dialog library: the property editor of one symbol (131)
// and the add-symbol file dialog (130) with a preview and the new symbol's texts.
#pragma once

#include <string>

#include "host/ui/dialog.h"
#include "lighting/symbol_texts.h"
#include "runtime/dwg_preview.h"

namespace qv::lumark {

class CLightFixturePropertyDlg : public host::ui::Dialog, public SymbolTexts {
 public:
  enum : int { kIdd = 131 };
  CLightFixturePropertyDlg();
  int DoModal() { return doModal(); }
};

// An open-file dialog: the file name box (a name in the current folder, a full path, or a
// folder to go to), the preview of the named drawing and its name, and the three texts.
class CPreviewFileDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 130,
    kFileName = 1152,  // the system's file name box
    kPreview = 1022,
    kSymbolName = 1003,
    kKorean = 1004,
    kEnglish = 1005,
    kRemark = 1006,
  };
  // `filter` as "Drawing(*.DWG)|*.dwg||"; `fileName` the first text of the name box.
  CPreviewFileDlg(bool open, const std::string& defaultExtension, const std::string& fileName,
                  int flags, const std::string& filter);
  int DoModal() { return doModal(); }
  void setInitialFolder(const std::string& folder) { folder_ = folder; }

  std::string GetPathName() const { return path_; }
  std::string GetFileTitle() const;
  std::string GetKoreanName() const { return korean_; }
  std::string GetEnglishName() const { return english_; }
  std::string GetRemark() const { return remark_; }
  const std::string& folder() const { return folder_; }
  CDwgButton& preview() { return preview_; }

 private:
  void OnInit();
  void OnFileNameChange();
  void OnFolderChange();
  bool OnOK();
  // The file the name box names, from the current folder; empty for none.
  std::string namedPath() const;

  std::string defaultExtension_;
  std::string folder_;
  std::string path_;
  std::string remark_, english_, korean_;
  CDwgButton preview_;
};

}  // namespace qv::lumark
