// The balcony drawn through host commands: in plan the parapet, the floor, the railing, its
// balusters and the floor hatch; in elevation the parapet face with the railing opening.
#include <numbers>
#include <string>

#include "detail/balcony.h"
#include "detail/draw2_host.h"
#include "runtime/command_environment.h"
#include "runtime/layer_setup.h"
#include "rxCoordSystems.h"
#include "rxGeometry.h"

namespace draw2 {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kBalusterPitch = 140;
constexpr double kBalusterRadius = 25.0;

void closedPline(const std::vector<Point3d>& points) {
  std::vector<InputToken> answers{word("pline")};
  for (const Point3d& p : points)
    answers.push_back(at(p));
  answers.push_back(word("c"));
  command(std::move(answers));
}

void line(const Point3d& a, const Point3d& b) {
  command({word("line"), at(a), at(b), word("")});
}

// n columns of the last entity along the snap angle; nothing for one column or none.
void arrayLast(const char* last, int columns, double spacing) {
  if (columns <= 1) return;
  command({word("array"), word(last), word(""), word("R"), word(""), InputToken::of(columns),
           InputToken::of(spacing)});
}

// The host lays columns along the snap angle folded into (-90, 90] degrees: a railing that
// runs the other way needs a negative spacing.
double spacingAlong(double angle) {
  const double degrees = rxRadToDeg(rxAngleMod2Pi(angle));
  return degrees > 90 && degrees <= 270 ? -kBalusterPitch : kBalusterPitch;
}

}  // namespace

void DrawBalconyPlan(const BalconySettings& s, const Point3d& b, double u, double v) {
  const int halfW = s.width / 2, halfR = s.railing / 2, halfT = s.thickness / 2;
  const int inner = s.depth - s.thickness;
  const Point3d a0 = polar(b, u, halfW - s.thickness);
  const Point3d a1 = polar(a0, v, inner);
  const Point3d a2 = polar(b, u + kPi, halfW - s.thickness);
  const Point3d a3 = polar(a2, v, inner);
  const Point3d a4 = polar(b, u, halfW);
  const Point3d a5 = polar(a4, v, s.depth);
  const Point3d a6 = polar(b, u + kPi, halfW);
  const Point3d a7 = polar(a6, v, s.depth);
  const Point3d a8 = polar(polar(b, u, halfR), v, inner);
  const Point3d m8 = polar(a8, v, halfT);
  const Point3d a9 = polar(m8, v - kPi, 25), a10 = polar(m8, v, 25);
  const Point3d a11 = polar(a8, v, s.thickness);
  const Point3d a12 = polar(polar(b, u + kPi, halfR), v, inner);
  const Point3d m12 = polar(a12, v, halfT);
  const Point3d a13 = polar(m12, v - kPi, 25), a14 = polar(m12, v, 25);
  const Point3d a15 = polar(a12, v, s.thickness);

  SetSysVarInt("OSMODE", 0);
  // Ortho is off while the balcony is drawn (the frame restores it).
  SetSysVarInt("ORTHOMODE", 0);
  MakeLayerCurrent(s.layer.c_str());
  closedPline({a0, a1, a3, a2, a6, a7, a5, a4});
  closedPline({a0, a1, a3, a2});
  const host::db::ObjectId floor = lastEntity();
  line(a12, a15);
  line(a8, a11);
  line(a10, a14);
  line(a9, a13);

  const int n = s.railing / kBalusterPitch, rest = s.railing % kBalusterPitch;
  if (n > 0) {
    const Point3d first =
        polar(polar(a12, v, s.thickness * 0.5), rxAngle(a13, a9), (rest + kBalusterPitch) * 0.5);
    command({word("circle"), at(first), word(realText(kBalusterRadius))});
    const double along = rxWcsToUcsAngle(rxAngle(a2, a0));
    command({word("snapang"), word(realText(rxRadToDeg(along)))});
    arrayLast("LAST", n, spacingAlong(along));
  }
  MakeLayerCurrent("HAT");
  if (s.hatch == "1") {
    // The floor by name: a bare point there lies on the picked wall line as well.
    const Point3d pick = polar(a0, rxAngle(a0, a2), s.thickness * 0.5);
    command({word("hatch"), word("net"), InputToken::of(s.hatchScale),
             word(realText(rxRadToDeg(rxWcsToUcsAngle(v)))), InputToken::pick(floor, toUcs(pick)),
             word("")});
  }
  command({word("snapang"), word("0")});
}

void DrawBalconyElevation(const BalconySettings& s, const Point3d& b) {
  // Drawn square to the UCS.
  const double right = rxUcsToWcsAngle(0), left = rxUcsToWcsAngle(kPi),
               down = rxUcsToWcsAngle(3 * kPi / 2);
  const int halfW = s.width / 2, halfR = s.railing / 2;
  const int opening = s.height - s.railTerm;
  const Point3d e0 = polar(b, right, halfR);
  const Point3d e1 = polar(e0, down, 100), e2 = polar(e1, down, 50);
  const Point3d e3 = polar(e2, down, opening);
  const Point3d e4 = polar(b, left, halfR);
  const Point3d e5 = polar(e4, down, 100), e6 = polar(e5, down, 50);
  const Point3d e7 = polar(e6, down, opening);
  const Point3d e8 = polar(b, right, halfW), e9 = polar(e8, down, s.height);
  const Point3d e10 = polar(b, left, halfW), e11 = polar(e10, down, s.height);

  SetSysVarInt("OSMODE", 0);
  // Ortho is off while the balcony is drawn (the frame restores it).
  SetSysVarInt("ORTHOMODE", 0);
  MakeLayerCurrent(s.layer.c_str());
  closedPline({e0, e3, e7, e4, e10, e11, e9, e8});
  line(e1, e5);
  line(e2, e6);
  const int n = s.railing / kBalusterPitch, rest = s.railing % kBalusterPitch;
  if (n <= 0) return;
  const double mid = (rest + kBalusterPitch) * 0.5;
  closedPline({polar(e6, right, mid - 25), polar(e6, right, mid + 25), polar(e7, right, mid + 25),
               polar(e7, right, mid - 25)});
  // The bars follow the face, whatever snap angle is current.
  command({word("snapang"), word("0")});
  arrayLast("l", n, kBalusterPitch);
}

}  // namespace draw2
