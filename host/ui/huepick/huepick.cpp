// Huepick, the colour picker library, as the host stands in for it: its one export asks the
// presenter's colour dialog. The flag 1 offers ByLayer and ByBlock besides the 255 colours.
#include "host/ui/host_dialogs.h"

// The first export, which the original library gives by ordinal only: (colour in and out,
// flag, the chosen layer's colour, 0); non-zero when a colour was picked.
extern "C" int Ordinal1(int* color, int flag, int layerColor, int reserved) {
  if (!color) return 0;
  int picked = *color;
  if (!host::ui::colorDialog(*color, flag == 1, picked)) return 0;
  *color = picked;
  return 1;
}
