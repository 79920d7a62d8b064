// The size of the plan dialogs' picture buttons: the module's 48 x 36 pictures fitted whole
// inside the button's frame (a button of the default 75 x 23 cut them to a band).
#pragma once

namespace qv::plan {

inline constexpr int kPictureButtonWidth = 50, kPictureButtonHeight = 38;

}  // namespace qv::plan
