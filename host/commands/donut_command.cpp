// DONUT: filled rings as closed two-arc polylines, one per centre until Enter; the diameters
// are DONUTID and DONUTOD.
#include <string>
#include <utility>

#include "host/commands/draw_commands.h"
#include "host/commands/draw_helpers.h"
#include "host/commands/draw_prompts.h"
#include "host/commands/settings_helpers.h"
#include "host/commands/ucs_placement.h"
#include "host/db/lwpolyline.h"
#include "host/editor/prompts.h"

namespace host::commands {

using editor::getDist;
using editor::initGet;
using editor::rtos;
using geom::Point3d;

namespace {

// Two half circles on the ring's centre line, as wide as the ring.
std::unique_ptr<db::LwPolyline> donut(const Point3d& center, double inside, double outside) {
  double radius = (inside + outside) / 4;
  double width = (outside - inside) / 2;
  auto pl = std::make_unique<db::LwPolyline>();
  pl->addVertex({center.x - radius, center.y}, 1, width, width);
  pl->addVertex({center.x + radius, center.y}, 1, width, width);
  pl->setClosed(true);
  pl->setElevation(center.z);
  return pl;
}

}  // namespace

void donutCommand() {
  double inside = settings::realVar("DONUTID", 0.5), outside = settings::realVar("DONUTOD", 1.0);
  initGet(editor::kNoNegative);
  int rc = getDist(nullptr, "\nSpecify inside diameter of donut <" + rtos(inside) + ">: ", inside);
  if (rc != RTNORM && rc != RTNONE) return;
  initGet(editor::kNoZero | editor::kNoNegative);
  rc = getDist(nullptr, "\nSpecify outside diameter of donut <" + rtos(outside) + ">: ", outside);
  if (rc != RTNORM && rc != RTNONE) return;
  if (inside > outside) std::swap(inside, outside);
  settings::setRealVar("DONUTID", inside);
  settings::setRealVar("DONUTOD", outside);
  for (;;) {
    Point3d center;
    if (editor::getPoint(nullptr, "\nSpecify center of donut or <exit>: ", center) != RTNORM)
      return;
    addFromUcs(donut(center, inside, outside));
  }
}

}  // namespace host::commands
