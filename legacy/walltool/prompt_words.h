// What the wall tool's methods read at their prompts: message table lines and keywords.
#pragma once

#include <cctype>
#include <string>

#include "legacy/legacy_module.h"

namespace qv::legacy {

// Message n of the table ("\n" and its text), or "" when the table cannot be read.
inline std::string messageText(int n) {
  const char* text = MSGTable(n);
  return text ? text : "";
}

inline std::string upperWord(std::string word) {
  for (char& c : word)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return word;
}

}  // namespace qv::legacy
