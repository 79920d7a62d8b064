// The steel H-section: a closed polyline of twelve corners, H high, flanges Bs wide and t2
// thick, web t1 thick, turned by the column and steel angles.
#include "plan/column_drawing.h"
#include "runtime/host_calls.h"
#include "rxCoordSystems.h"
#include "rxGeometry.h"

namespace qv::plan {

using host::editor::InputToken;
using host::geom::Point3d;

void DrawSteelSection(Point3d& p) {
  const ColumnDrawValues& v = columnValues.get();
  // The centre, found in the unrotated axes of the UCS.
  p = qv::polar(p, rxUcsToWcsAngle(rxDegToRad(180)), v.a / 2 - v.x);
  p = qv::polar(p, rxUcsToWcsAngle(rxDegToRad(270)), v.b / 2 - v.y);
  drawSteelSectionAt(p);
}

void drawSteelSectionAt(const Point3d& c) {
  const ColumnDrawValues& v = columnValues.get();
  const double theta = rxUcsToWcsAngle(rxDegToRad(v.steelAngle + v.columnAngle));
  const double phi = theta + rxDegToRad(90), back = rxDegToRad(180);
  const double h = v.steelH, bs = v.steelB, t1 = v.steelT1, t2 = v.steelT2;
  const double step = bs / 2 - t1 / 2;
  Point3d p[14];
  p[1] = qv::polar(c, phi, h / 2);
  p[2] = qv::polar(p[1], theta, bs / 2);
  p[3] = qv::polar(p[2], phi + back, t2);
  p[4] = qv::polar(p[3], theta + back, step);
  p[5] = qv::polar(p[4], phi + back, h - 2 * t2);
  p[6] = qv::polar(p[5], theta, step);
  p[7] = qv::polar(p[6], phi + back, t2);
  p[8] = qv::polar(p[7], theta + back, bs);
  p[9] = qv::polar(p[8], phi, t2);
  p[10] = qv::polar(p[9], theta, step);
  p[11] = qv::polar(p[10], phi, h - 2 * t2);
  p[12] = qv::polar(p[11], theta + back, step);
  p[13] = qv::polar(p[12], phi, t2);
  columndraw::useLayer(v.steelLayer, v.steelColor);
  std::vector<InputToken> answers = {InputToken::typed("pline")};
  for (int i = 2; i <= 13; ++i)
    answers.push_back(qv::at(p[i]));
  answers.push_back(InputToken::typed("c"));
  qv::command(std::move(answers));
}

}  // namespace qv::plan
