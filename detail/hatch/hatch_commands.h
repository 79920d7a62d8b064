// The commands of module Qv90Hatch: the handlers the host calls and the bodies, plain
// functions that any build can register or call.
#pragma once

extern "C" {
// Each runs its command and answers RTNORM, or RTERROR when its dialog file or a dialog fails.
int HatchDraw();
int WallHatchDraw();
}

namespace qv::detail::hatch {
// The wall hatch dialog loop (main dialog and type dialog): 1 when it was accepted, 0 when it
// was cancelled, -1 when the dialog file or a dialog failed (reported).
int RunWallHatchDialog();
}  // namespace qv::detail::hatch
