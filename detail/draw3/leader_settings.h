// The leader command's settings: kept from one run to the next while the module is loaded,
// the typed numbers as the dialog's edit boxes give them.
#pragma once

#include <string>

namespace qv::detail {

namespace draw3 {

struct LeaderSettings {
  std::string textHeight = "300";
  std::string markSize = "50";
  std::string fixedAngle = "60";  // degrees
  std::string fixedLength = "225";
  std::string textRotation = "0";
  std::string textStyle = "Standard";
  std::string textStylePosition = "0";
  int angleMode = 1;   // 1 free, 2 fixed
  int lengthMode = 1;  // 1 free, 2 fixed
  int markKind = 1;    // 1-9
  int leaderType = 1;  // 1-7
  int leaderColor = 256;
  int textColor = 256;
  std::string leaderLayer;  // C22 on the first run
  std::string textLayer;    // C17 on the first run
};
LeaderSettings& leaderSettings();

}  // namespace draw3

}  // namespace qv::detail
