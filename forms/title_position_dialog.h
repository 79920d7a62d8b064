// CTitlePositionDlg (182, "위치 설정 삭제"): the title fields whose box the form's box file
// holds, and the button that deletes the selected one's box.
#pragma once

#include <string>

#include "host/ui/dialog.h"
#include "runtime/check_list.h"
#include "runtime/picture_button.h"

namespace qv::forms {

class CTitlePositionDlg : public host::ui::Dialog {
 public:
  enum : int { kIdd = 182, kList = 185, kDelete = 186, kDeleteBitmap = 183 };

  explicit CTitlePositionDlg(std::string formPath);
  int DoModal() { return doModal(); }

 private:
  void OnInitDialog();
  void OnDelete();

  std::string formPath_;
  CBButton delete_;
  CCheckListCtrl list_;
};

}  // namespace qv::forms
