// The fixture selection dialog (133, "조명 기기 선택"): the symbols of the work folder as a
// preview grid with the texts of the selected one; gives the chosen drawing's path.
#pragma once

#include <string>

#include "host/ui/dialog.h"
#include "lighting/symbol_texts.h"

namespace qv::lumark {

class CSymbolPreviewList;

class CLightFixtureSelectDlg : public host::ui::Dialog, public SymbolTexts {
 public:
  enum : int {
    kIdd = 133,
    kPlaceholder = 1001,
  };
  static constexpr int kGridWidth = 356, kGridHeight = 402;

  CLightFixtureSelectDlg();
  int DoModal() { return doModal(); }
  CSymbolPreviewList* previewList() const { return preview_; }

  std::string selectedFile;  // the first selection, then the clicked cell's drawing

 private:
  void OnInitDialog();
  void OnPreviewClick(int cell);
  bool OnOK();

  CSymbolPreviewList* preview_ = nullptr;
};

}  // namespace qv::lumark
