/*
 * Finds the wall that a new wall runs into and opens it there. probeWallEnd lays a window centred
 * on the end and fills a probe; finishTarget and breakWallAtEnd then read that probe, so it has to
 * be filled first.
 */
#include "walls/wall_end_break.h"

#include "host/geom/angle.h"
#include "walls/wall_drawing.h"
#include "walls/wall_geometry.h"

namespace qv::walls {

using host::geom::Point3d;

void probeWallEnd(const Point3d& at, double a, double d, WallPickPair& probe) {
  Point3d c1, c2;
  GetPolarPoint(at, a + host::geom::kPi, d, c1);
  GetPolarPoint(at, a, d, c2);
  FindLinesCrossingWindow(c1, c2, probe);
}

const WallPickHalf* finishTarget(const WallPickPair& probe) {
  if (probe.finish.found) return &probe.finish;
  if (!probe.wall.id.isNull()) return &probe.wall;
  return nullptr;
}

void breakWallAtEnd(const WallDrawParams& params, const WallPickPair& probe,
                    host::db::ObjectId face1, const Point3d cuts[], const char* question) {
  // Checked before the question, so the user is asked only about a wall that can be broken.
  if (!probe.wall.found || OnSameLayer(probe.wall.id, face1) != 1) return;
  if (params.confirmBreak == 1 && !confirmWallBreak(question)) return;
  if (params.secondLeafOn)
    splitFoundLine(probe.wall, cuts[0], cuts[1], cuts[2], cuts[3], params.cavityLayer);
  else
    breakFoundLine(probe.wall, cuts[0], cuts[1]);
}

}  // namespace qv::walls
