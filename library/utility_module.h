// The utility module Qv90Util: block making tools, the font utility, the plot manager and the
// user macro editor, each a DCL dialog of the install.
#pragma once

#include <string>

extern "C" {
void FontUtility();
// RTNORM.
int PlotManager();
// RTNORM.
int BlockMakeTools();
void UserMacroEdit();
}

namespace qv::util {

// The first character of `name` that a block name may not hold; 0 when there is none.
char invalidBlockNameCharacter(const std::string& name);

}  // namespace qv::util
