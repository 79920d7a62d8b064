// SNAP: the snap grid: a spacing (SNAPUNIT, switching snap on), ON/OFF (SNAPMODE), Aspect,
// Rotate (SNAPBASE and SNAPANG) and Style (SNAPSTYL).
#include <string>

#include "host/commands/settings_commands.h"
#include "host/commands/settings_helpers.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"

namespace host::commands {

using namespace settings;

using editor::getDist;
using editor::initGet;
using editor::rtos;

namespace {

// Asks for base point and angle before storing either, so a cancel at the angle leaves SNAPBASE as
// it was.
void rotate() {
  geom::Point3d base = pointVar("SNAPBASE");
  geom::Point3d newBase;
  int rc = editor::getPoint(nullptr, "\nSpecify base point <" + pointText(base) + ">: ", newBase);
  // Enter keeps the current base point; any result other than a point or Enter ends the option.
  if (rc == RTNORM)
    base = newBase;
  else if (rc != RTNONE)
    return;
  double angle = realVar("SNAPANG");
  rc =
      editor::getOrient(&base, "\nSpecify rotation angle <" + editor::angtos(angle) + ">: ", angle);
  if (rc != RTNORM && rc != RTNONE) return;
  setPointVar("SNAPBASE", {base.x, base.y, 0});
  setRealVar("SNAPANG", angle);
}

// Takes the spacings in use as defaults and stores both in one step, so a cancel at the second
// prompt changes nothing.
void aspect(const geom::Point3d& unit) {
  double x = unit.x, y = unit.y;
  initGet(editor::kNoZero | editor::kNoNegative);
  int rc = getDist(nullptr, "\nSpecify horizontal spacing <" + rtos(x) + ">: ", x);
  if (rc != RTNORM && rc != RTNONE) return;
  // The limits set by initGet hold for one prompt only, so they are set again for the second.
  initGet(editor::kNoZero | editor::kNoNegative);
  rc = getDist(nullptr, "\nSpecify vertical spacing <" + rtos(y) + ">: ", y);
  if (rc != RTNORM && rc != RTNONE) return;
  setPointVar("SNAPUNIT", {x, y, 0});
}

void style() {
  initGet(0, "Standard Isometric");
  std::string answer;
  // The default is shown as a letter, and Enter returns below without touching SNAPSTYL.
  std::string current = shortVar("SNAPSTYL") ? "I" : "S";
  if (editor::getKword("\nEnter snap grid style [Standard/Isometric] <" + current + ">: ",
                       answer) != RTNORM ||
      answer.empty())
    return;
  setShortVar("SNAPSTYL", answer == "Isometric" ? 1 : 0);
}

}  // namespace

void snapCommand() {
  if (!activeDocument()) return;
  // Only the horizontal spacing is offered as the default, though the two may differ.
  geom::Point3d unit = pointVar("SNAPUNIT");
  initGet(editor::kNoZero | editor::kNoNegative, "ON OFF Aspect Rotate Style");
  double spacing = unit.x;
  int rc = getDist(
      nullptr,
      "\nSpecify snap spacing or [ON/OFF/Aspect/Rotate/Style] <" + rtos(unit.x) + ">: ", spacing);
  if (rc == RTNORM) {
    // A typed spacing makes the grid square: with 10 by 5 in use, the answer 2 gives 2 by 2. It
    // also turns snap on.
    setPointVar("SNAPUNIT", {spacing, spacing, 0});
    setShortVar("SNAPMODE", 1);
    return;
  }
  // Enter and cancel both leave here with nothing changed.
  if (rc != RTKWORD) return;
  std::string option;
  // The distance prompt reports only that a keyword was given; getInput fetches which one, and
  // must run before an option asks its own question.
  editor::getInput(option);
  if (option == "ON" || option == "OFF")
    setShortVar("SNAPMODE", option == "ON" ? 1 : 0);
  else if (option == "Rotate")
    rotate();
  else if (option == "Aspect")
    aspect(unit);
  else if (option == "Style")
    style();
}

}  // namespace host::commands
