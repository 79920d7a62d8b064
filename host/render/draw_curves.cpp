// LINE, ARC, CIRCLE, ELLIPSE and POINT.
#include "host/geom/angle.h"
#include "host/render/draw_kinds.h"

namespace host::render {

using geom::Point3d;

void drawLine(Painter& p, const db::Entity& e, const EntityGroups& g, const DrawState& s) {
  // World points; the picture is the view along Z, so only X and Y count.
  Path path;
  path.moveTo(g.point(10).to2d());
  path.lineTo(g.point(11).to2d());
  p.stroke(path, geom::Matrix3d::identity(), e, s);
}

void drawArc(Painter& p, const db::Entity& e, const EntityGroups& g, const DrawState& s) {
  Point3d c = g.point(10);
  double r = g.real(40);
  if (!(r > 0)) return;
  Path path;
  path.arcTo(EllipseArc::circular(c.to2d(), r, geom::toRadians(g.real(50)),
                                  geom::toRadians(g.real(51, 360))));
  p.stroke(path, ocsMatrix(g.normal(), c.z), e, s);
}

void drawCircle(Painter& p, const db::Entity& e, const EntityGroups& g, const DrawState& s) {
  Point3d c = g.point(10);
  double r = g.real(40);
  if (!(r > 0)) return;
  Path path;
  path.arcTo(EllipseArc{c.to2d(), {r, 0}, {0, r}, 0, geom::kTwoPi});
  p.stroke(path, ocsMatrix(g.normal(), c.z), e, s);
}

void drawEllipse(Painter& p, const db::Entity& e, const EntityGroups& g, const DrawState& s) {
  Point3d c = g.point(10);
  geom::Vector3d major = g.point(11).asVector();
  geom::Vector3d minor = g.normal().cross(major) * g.real(40, 1);
  double t0 = g.real(41, 0), t1 = g.real(42, geom::kTwoPi);
  double sweep = geom::normalizeAngle(t1 - t0);
  if (sweep <= 1e-12) sweep = geom::kTwoPi;
  // World center and axes, seen along Z.
  Path path;
  path.arcTo(EllipseArc{c.to2d(), major.to2d(), minor.to2d(), t0, t0 + sweep});
  p.stroke(path, geom::Matrix3d::identity(), e, s);
}

void drawPoint(Painter& p, const db::Entity& e, const EntityGroups& g, const DrawState& s) {
  p.point(g.point(10), e, s);
}

}  // namespace host::render
