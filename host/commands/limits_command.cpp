// LIMITS: the drawing limits (LIMMIN, LIMMAX) by two corners, or limits checking ON/OFF
// (LIMCHECK).
#include <string>

#include "host/commands/settings_commands.h"
#include "host/commands/settings_helpers.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"

namespace host::commands {

using namespace settings;

using editor::initGet;

void limitsCommand() {
  if (!activeDocument()) return;
  bool paper = shortVar("TILEMODE", 1) == 0 && shortVar("CVPORT", 2) == 1;
  editor::printMessage(paper ? "\nReset Paper space limits:" : "\nReset Model space limits:");
  geom::Point3d lower = pointVar("LIMMIN"), upper = pointVar("LIMMAX");
  for (;;) {
    initGet(editor::kNoLimits, "ON OFF");
    geom::Point3d p;
    int rc = editor::getPoint(
        nullptr, "\nSpecify lower left corner or [ON/OFF] <" + pointText(lower) + ">: ", p);
    if (rc == RTKWORD) {
      std::string option;
      editor::getInput(option);
      setShortVar("LIMCHECK", option == "ON" ? 1 : 0);
      return;
    }
    if (rc == RTNORM)
      lower = p;
    else if (rc != RTNONE)
      return;
    initGet(editor::kNoLimits);
    rc = editor::getPoint(&lower, "\nSpecify upper right corner <" + pointText(upper) + ">: ", p);
    if (rc == RTNORM)
      upper = p;
    else if (rc != RTNONE)
      return;
    if (upper.x > lower.x && upper.y > lower.y) break;
    if (refuseAnswer("\nInvalid limits.")) return;
  }
  setPointVar("LIMMIN", {lower.x, lower.y, 0});
  setPointVar("LIMMAX", {upper.x, upper.y, 0});
}

}  // namespace host::commands
