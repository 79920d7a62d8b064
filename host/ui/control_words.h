// A dialog's controls in words, as the terminal lists them and echoes what an action changed.
#pragma once

#include <string>
#include <vector>

#include "host/ui/dialog_view.h"

namespace host::ui {

// "[key] kind "label": value", then the rows of a list, one a line, with their indexes; a
// group without a key of its own is a heading, "-- label --", over the controls it holds.
std::string controlLine(const ControlView& control);
// What names the control to a person: its tooltip, else its label (the value or the action it
// stands for), else the slide or bitmap it shows.
std::string controlName(const ControlView& control);
// What the control holds: an edit's text, "on" or "off", the selected rows' text...
std::string valueWords(const ControlView& control);
// What changed from `before` to `after`, one "key = words" (or "key disabled"...) a line.
std::vector<std::string> changedControls(const std::vector<ControlView>& before,
                                         const std::vector<ControlView>& after);
// A colour number as a person reads it: "3 (green)", "ByLayer" (256), "ByBlock" (0), "30".
std::string colorWords(int color);
// "0..11" for a control with rows; empty when it has none.
std::string rowRange(const ControlView& control);

}  // namespace host::ui
