// The module's settings: zero when it loads, shared by every drawing, gone when it unloads.
#include "symbols/symdraw1/symdraw1_commands.h"

namespace qv::symbols {

TagDialogState TagDialog;
int StructMarkKind = 0;
int SelectedLineTool = 0;
double DoubleLineWidth = 0;
double OffsetDistance = 0;
double CentredLineWidth = 0;
RibSettings RibLineSettings;

void ResetSymDraw1Settings() {
  TagDialog = TagDialogState{};
  StructMarkKind = 0;
  SelectedLineTool = 0;
  DoubleLineWidth = 0;
  OffsetDistance = 0;
  CentredLineWidth = 0;
  RibLineSettings = RibSettings{};
}

}  // namespace qv::symbols
