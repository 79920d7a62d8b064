// The balcony drawn through host commands: in plan the parapet, the floor, the railing, its
// balusters and the floor hatch; in elevation the parapet face with the railing opening.
#include <numbers>
#include <string>

#include "detail/balcony.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "rxCoordSystems.h"
#include "rxGeometry.h"

namespace qv::detail {

using host::editor::InputToken;
using host::geom::Point3d;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kBalusterPitch = 140;
constexpr double kBalusterRadius = 25.0;

void closedPline(const std::vector<Point3d>& points) {
  std::vector<InputToken> answers{qv::word("pline")};
  for (const Point3d& p : points)
    answers.push_back(qv::at(p));
  answers.push_back(qv::word("c"));
  qv::command(std::move(answers));
}

void line(const Point3d& a, const Point3d& b) {
  qv::command({qv::word("line"), qv::at(a), qv::at(b), qv::word("")});
}

// n columns of the last entity along the snap angle; nothing for one column or none.
void arrayLast(const char* last, int columns, double spacing) {
  if (columns <= 1) return;
  qv::command({qv::word("array"), qv::word(last), qv::word(""), qv::word("R"), qv::word(""),
               InputToken::of(columns), InputToken::of(spacing)});
}

// The host lays columns along the snap angle folded into (-90, 90] degrees: a railing that
// runs the other way needs a negative spacing.
double spacingAlong(double angle) {
  const double degrees = rxRadToDeg(rxAngleMod2Pi(angle));
  return degrees > 90 && degrees <= 270 ? -kBalusterPitch : kBalusterPitch;
}

}  // namespace

void drawBalconyPlan(const BalconySettings& s, const Point3d& b, double u, double v) {
  const int halfW = s.width / 2, halfR = s.railing / 2, halfT = s.thickness / 2;
  const int inner = s.depth - s.thickness;
  const Point3d a0 = qv::polar(b, u, halfW - s.thickness);
  const Point3d a1 = qv::polar(a0, v, inner);
  const Point3d a2 = qv::polar(b, u + kPi, halfW - s.thickness);
  const Point3d a3 = qv::polar(a2, v, inner);
  const Point3d a4 = qv::polar(b, u, halfW);
  const Point3d a5 = qv::polar(a4, v, s.depth);
  const Point3d a6 = qv::polar(b, u + kPi, halfW);
  const Point3d a7 = qv::polar(a6, v, s.depth);
  const Point3d a8 = qv::polar(qv::polar(b, u, halfR), v, inner);
  const Point3d m8 = qv::polar(a8, v, halfT);
  const Point3d a9 = qv::polar(m8, v - kPi, 25), a10 = qv::polar(m8, v, 25);
  const Point3d a11 = qv::polar(a8, v, s.thickness);
  const Point3d a12 = qv::polar(qv::polar(b, u + kPi, halfR), v, inner);
  const Point3d m12 = qv::polar(a12, v, halfT);
  const Point3d a13 = qv::polar(m12, v - kPi, 25), a14 = qv::polar(m12, v, 25);
  const Point3d a15 = qv::polar(a12, v, s.thickness);

  qv::setSysInt("OSMODE", 0);
  // Ortho is off while the balcony is drawn (the frame restores it).
  qv::setSysInt("ORTHOMODE", 0);
  MakeLayerCurrent(s.layer.c_str());
  closedPline({a0, a1, a3, a2, a6, a7, a5, a4});
  closedPline({a0, a1, a3, a2});
  const host::db::ObjectId floor = qv::lastEntity();
  line(a12, a15);
  line(a8, a11);
  line(a10, a14);
  line(a9, a13);

  const int n = s.railing / kBalusterPitch, rest = s.railing % kBalusterPitch;
  if (n > 0) {
    const Point3d first = qv::polar(qv::polar(a12, v, s.thickness * 0.5), rxAngle(a13, a9),
                                    (rest + kBalusterPitch) * 0.5);
    qv::command({qv::word("circle"), qv::at(first), qv::word(qv::numberText(kBalusterRadius))});
    const double along = rxWcsToUcsAngle(rxAngle(a2, a0));
    qv::command({qv::word("snapang"), qv::word(qv::numberText(rxRadToDeg(along)))});
    arrayLast("LAST", n, spacingAlong(along));
  }
  MakeLayerCurrent("HAT");
  if (s.hatch == "1") {
    // The floor by name: a bare point there lies on the picked wall line as well.
    const Point3d pick = qv::polar(a0, rxAngle(a0, a2), s.thickness * 0.5);
    qv::command({qv::word("hatch"), qv::word("net"), InputToken::of(s.hatchScale),
                 qv::word(qv::numberText(rxRadToDeg(rxWcsToUcsAngle(v)))),
                 InputToken::pick(floor, qv::toUcs(pick)), qv::word("")});
  }
  qv::command({qv::word("snapang"), qv::word("0")});
}

void drawBalconyElevation(const BalconySettings& s, const Point3d& b) {
  // Drawn square to the UCS.
  const double right = rxUcsToWcsAngle(0), left = rxUcsToWcsAngle(kPi),
               down = rxUcsToWcsAngle(3 * kPi / 2);
  const int halfW = s.width / 2, halfR = s.railing / 2;
  const int opening = s.height - s.railTerm;
  const Point3d e0 = qv::polar(b, right, halfR);
  const Point3d e1 = qv::polar(e0, down, 100), e2 = qv::polar(e1, down, 50);
  const Point3d e3 = qv::polar(e2, down, opening);
  const Point3d e4 = qv::polar(b, left, halfR);
  const Point3d e5 = qv::polar(e4, down, 100), e6 = qv::polar(e5, down, 50);
  const Point3d e7 = qv::polar(e6, down, opening);
  const Point3d e8 = qv::polar(b, right, halfW), e9 = qv::polar(e8, down, s.height);
  const Point3d e10 = qv::polar(b, left, halfW), e11 = qv::polar(e10, down, s.height);

  qv::setSysInt("OSMODE", 0);
  // Ortho is off while the balcony is drawn (the frame restores it).
  qv::setSysInt("ORTHOMODE", 0);
  MakeLayerCurrent(s.layer.c_str());
  closedPline({e0, e3, e7, e4, e10, e11, e9, e8});
  line(e1, e5);
  line(e2, e6);
  const int n = s.railing / kBalusterPitch, rest = s.railing % kBalusterPitch;
  if (n <= 0) return;
  const double mid = (rest + kBalusterPitch) * 0.5;
  closedPline({qv::polar(e6, right, mid - 25), qv::polar(e6, right, mid + 25),
               qv::polar(e7, right, mid + 25), qv::polar(e7, right, mid - 25)});
  // The bars follow the face, whatever snap angle is current.
  qv::command({qv::word("snapang"), qv::word("0")});
  arrayLast("l", n, kBalusterPitch);
}

}  // namespace qv::detail
