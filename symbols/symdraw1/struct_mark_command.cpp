// QvStructMarkDraw: the dialog of seven mark pictures, opened again until a picture or a cancel
// ends it, then the marks of the chosen kind.
#include <cstdlib>

#include "host/editor/failure_report.h"
#include "host/ui/dcl_functions.h"
#include "runtime/command_frame.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"
#include "symbols/symdraw1/symdraw1_commands.h"
#include "symbols/symdraw1/symdraw1_steps.h"

namespace qv::symbols {

namespace ui = host::ui;

namespace {

const char* const kMarkSlides[] = {"quar0(61gird)", "quar0(61slab)", "quar0(61wall)",
                                   "quar0(61colu)", "quar0(61foot)", "quar0(61beam)",
                                   "quar3(stext)"};

void (*const kMarkRoutines[])() = {drawGirderMarks,     drawSlabMarks,    drawWallMarks,
                                   drawColumnMarks,     drawFootingMarks, drawBeamMarks,
                                   drawTypedGirderMarks};

int& markKind() {
  return symDraw1Settings.get().structMarkKind;
}

void onMarkPicture(const ui::DclCallbackPacket& packet) {
  markKind() = std::atoi(packet.key.c_str());
  ui::doneDialog(packet.dialog, 1);
}

}  // namespace

void runStructMarkDraw() {
  qv::DclFile file(GetLispFilePath("SMD.DCL"));
  if (!file.loaded()) return;
  for (;;) {
    ui::DclHandle d = ui::newDialog("smd", file.id());
    if (!d) {
      // A dialog that cannot be made is a failed run, not a cancel.
      qv::print(symdraw1::kDialogNotMade);
      host::editor::failCurrentCommand();
      return;
    }
    for (int i = 0; i < 7; ++i) {
      const std::string key = std::to_string(i + 1);
      ShowSlideInTile(d, key.c_str(), kMarkSlides[i]);
      ui::actionTile(d, key, onMarkPicture);
    }
    int status = 0;
    ui::startDialog(d, status);
    if (status == 0) return;
    if (status == 1 && markKind() >= 1 && markKind() <= 7) {
      kMarkRoutines[markKind() - 1]();
      return;
    }
  }
}

}  // namespace qv::symbols

extern "C" void StructMarkDraw() {
  qv::runCommand({.banner = "\n>> Structure Make Draw",
                  .bannerAt = qv::BannerAt::kAfterSave,
                  .undoStep = true},
                 qv::symbols::runStructMarkDraw);
}
