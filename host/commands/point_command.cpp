// POINT: one point entity, after the current point display modes.
#include <string>

#include "host/commands/draw_commands.h"
#include "host/commands/draw_helpers.h"
#include "host/commands/draw_prompts.h"
#include "host/commands/settings_helpers.h"
#include "host/commands/ucs_placement.h"
#include "host/db/point_entity.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"

namespace host::commands {

void pointCommand() {
  editor::printMessage(
      "\nCurrent point modes:  PDMODE=" + std::to_string(settings::shortVar("PDMODE")) +
      "  PDSIZE=" + editor::rtos(settings::realVar("PDSIZE")));
  geom::Point3d at;
  if (editor::getPoint(nullptr, "\nSpecify a point: ", at) != RTNORM) return;
  addFromUcs(std::make_unique<db::PointEntity>(at));
}

}  // namespace host::commands
