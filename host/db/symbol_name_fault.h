// Which of the host's symbol name rules a name breaks, for callers that say why a name is
// refused; SymbolTableRecord::isValidName is true exactly when there is no fault.
#pragma once

#include <string_view>

namespace host::db {

struct NameFault {
  enum Kind { kNone, kEmpty, kTooLong, kBlankAtEnd, kCharacter, kControl } kind = kNone;
  char character = 0;  // the character that breaks the rule (kCharacter, kControl)
};

// The host's name rules: not empty, at most 255 bytes, none of <>/\":;?*|,=`, no control
// character and no leading or trailing blank. "*" starts anonymous block names and is allowed
// there only; "|" joins an external drawing's name to a record's name.
NameFault symbolNameFault(std::string_view name, bool allowAnonymous = false);

}  // namespace host::db
