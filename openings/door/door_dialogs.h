// The door command's dialogs: the opening dialogs over the door's table (the door dialog 164,
// "문 그리기", its type picker 167, set-up 166 and layer and colour dialog 168). Most controls
// write into DoorSettings at once, so that a change outlives a cancelled dialog; OK stores the
// rest.
#pragma once

#include "openings/opening_dialog.h"
#include "openings/opening_helpers.h"

namespace qv::openings {

struct DoorSettings;

class CDoorDlg : public OpeningDialog {
 public:
  explicit CDoorDlg(DoorSettings& settings);
};

}  // namespace qv::openings
