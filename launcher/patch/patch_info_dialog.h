// The patch notes (dialog 1537): Data/PatchInfo.txt of the medium, the maker's address as a
// link, "시작(&S)" to install and "취소(&C)" to leave.
#pragma once

#include "host/ui/dialog.h"

namespace qv::patch {

class CPatchInfoDlg : public host::ui::Dialog {
 public:
  static constexpr int kDialogId = 1537;
  static constexpr int kNotesId = 1018;
  static constexpr int kLinkId = 1020;
  static constexpr int kGroupId = 1019;
  static constexpr int kIconId = 1021;

  CPatchInfoDlg();

 private:
  void OnInitDialog();
};

}  // namespace qv::patch
