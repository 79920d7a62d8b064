// SOLID: filled quadrilaterals, each from the last two corners of the one before; Enter at a
// fourth point makes a triangle, Enter at a third point ends.
#include "host/commands/draw_commands.h"
#include "host/commands/draw_helpers.h"
#include "host/commands/ucs_placement.h"
#include "host/db/solid.h"
#include "host/editor/prompts.h"

namespace host::commands {

using editor::getPoint;
using geom::Point3d;

void solidCommand() {
  Point3d first, second;
  if (getPoint(nullptr, "\nSpecify first point: ", first) != RTNORM) return;
  if (getPoint(&first, "\nSpecify second point: ", second) != RTNORM) return;
  for (bool again = false;; again = true) {
    Point3d third, fourth;
    if (getPoint(&second, again ? "\nSpecify third point or <exit>: " : "\nSpecify third point: ",
                 third) != RTNORM)
      return;
    int rc = getPoint(&third, "\nSpecify fourth point or <exit>: ", fourth);
    if (rc == RTNONE)
      fourth = third;
    else if (rc != RTNORM)
      return;
    addFromUcs(std::make_unique<db::Solid>(first, second, third, fourth));
    first = third;
    second = fourth;
  }
}

}  // namespace host::commands
