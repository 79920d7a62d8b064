// What the commands of module Qv90Draw3 keep from one run to the next while the module is
// loaded: the libraries' selected rows, the chosen phrase, the shared last text angle and the
// box settings of the text library.
#pragma once

#include <string>

namespace qv::detail {

namespace draw3 {

struct LibraryState {
  int leaderSelected = 0;    // LTLIB.DAT row
  int textSelected = 0;      // TLIB.DAT row
  std::string chosenPhrase;  // the text field of the leader library's record chosen last
  int leaderMode = 1;        // 0 opened from the leader command, 1 from its own command
  double lastTextAngle = 0;  // radians, shared by both libraries
};
LibraryState& libraryState();

struct TextBoxSettings {
  int height = 8;  // before scaling
  int width = 30;
  std::string boxed = "0";  // "1": every placed text gets a box
  std::string fixedWidth = "0";
};
TextBoxSettings& textBoxSettings();

}  // namespace draw3

}  // namespace qv::detail
