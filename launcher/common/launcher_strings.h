// The start program's string table and its messages.
#pragma once

#include <string>

namespace qv::launch {

inline constexpr int kIconQuarvent = 128;  // the program's icon, shown beside every host too
inline constexpr const char* kStartCaption = "Quarvent";

// The texts of string-table entries 101 (the about item), 102, 107 and 108 (messages); "" for
// another id.
std::string loadLauncherString(int id);

// The message numbers ShowStartMessage takes and the string each shows.
enum StartMessage : int {
  kMsgNoHost = 0,        // 102: no host installed, or none this installation was set up for
  kMsgBadSelection = 5,  // 107: OK without a chosen host
  kMsgNoInstall = 6,     // 108: no install record, or an empty install folder
};
int startMessageString(int message);

}  // namespace qv::launch
