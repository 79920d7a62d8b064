// SOLID and TRACE (filled quadrilaterals) and 3DFACE (edges).
#include "host/render/draw_kinds.h"

namespace host::render {

void drawSolid(Painter& p, const db::Entity& e, const EntityGroups& g, const DrawState& s) {
  // Corners in the order 1, 2, 4, 3; a triangle repeats its third corner as the fourth.
  geom::Point3d c1 = g.point(10), c2 = g.point(11), c3 = g.point(12);
  geom::Point3d c4 = g.has(13) ? g.point(13) : c3;
  Path path;
  path.moveTo(c1.to2d());
  path.lineTo(c2.to2d());
  path.lineTo(c4.to2d());
  path.lineTo(c3.to2d());
  path.close();
  p.fill(path, ocsMatrix(g.normal(), c1.z), e, s);
}

void drawFace(Painter& p, const db::Entity& e, const EntityGroups& g, const DrawState& s) {
  geom::Point3d corners[4] = {g.point(10), g.point(11), g.point(12),
                              g.has(13) ? g.point(13) : g.point(12)};
  int hidden = int(g.integer(70));
  Path path;
  for (int i = 0; i < 4; ++i) {
    if (hidden & (1 << i)) continue;
    path.moveTo(corners[i].to2d());
    path.lineTo(corners[(i + 1) % 4].to2d());
  }
  p.stroke(path, geom::Matrix3d::identity(), e, s);
}

}  // namespace host::render
