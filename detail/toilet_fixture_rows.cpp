// Rows of washbowls and urinals along a wall line, evenly spaced, the washbowls with their
// plan or elevation counter.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "detail/draw2_settings.h"
#include "detail/toilet.h"
#include "host/editor/prompts.h"
#include "runtime/host_calls.h"
#include "rxCoordSystems.h"
#include "rxGeometry.h"

namespace qv::detail {

using host::editor::InputToken;
using host::geom::Point3d;

namespace {

constexpr double kRowTurn = std::numbers::pi / 2;
constexpr double kCounterDepth = 540;
constexpr double kWallGap = 270;
constexpr double kMargin = 450;  // from each end of the line to the first and last fixture
constexpr double kWholeSlack = 1e-9;

void useToiletLayer() {
  const std::string& layer = toiletSettings().layer;
  if (!layer.empty()) qv::setSysString("CLAYER", layer);
}

// The spacing prompt: true with `given` set when a number was typed (held to 700 to 900),
// true with automatic spacing after Enter, false after anything else.
bool askSpacing(const char* family, bool& given, double& w) {
  char prompt[96];
  std::snprintf(prompt, sizeof prompt, "\n%s 사이의 폭 <700~900>: ", family);
  const int rc = host::editor::getReal(prompt, w);
  if (rc == host::RTNONE) {
    given = false;
    return true;
  }
  if (rc != host::RTNORM) return false;
  given = true;
  if (w < 700 || w > 900) {
    char message[128];
    std::snprintf(message, sizeof message, "\n<*ERROR*> %s 사이의 폭은 700~900mm이어야 합니다.",
                  family);
    qv::print(message);
    w = w < 700 ? 700 : 900;
  }
  return true;
}

}  // namespace

double DrawPlanCounter(const Point3d& p, const Point3d& q, double a, double b) {
  const double fromA = rxAngleMod2Pi(b - a);
  const double c = fromA > 0 && fromA < std::numbers::pi ? a + kRowTurn : a - kRowTurn;
  qv::command({qv::word("pline"), qv::at(p), qv::at(q), qv::at(qv::polar(q, c, kCounterDepth)),
               qv::at(qv::polar(p, c, kCounterDepth)), qv::word("c")});
  return c;
}

void DrawElevationCounter(const Point3d& p, const Point3d& q, double a) {
  const double e = a + kRowTurn;
  const Point3d p1 = qv::polar(p, e, 610), q1 = qv::polar(q, e, 610);
  const Point3d p2 = qv::polar(p1, e, 170), q2 = qv::polar(q1, e, 170);
  const Point3d p3 = qv::polar(p1, e, 120), q3 = qv::polar(q1, e, 120);
  qv::command({qv::word("pline"), qv::at(p1), qv::at(q1), qv::at(q2), qv::at(p2), qv::word("C")});
  qv::command({qv::word("line"), qv::at(p3), qv::at(q3), qv::word("")});
}

void DrawFixtureRow(const Point3d& p, const Point3d& q, const std::string& block) {
  const int kind = toiletSettings().kind;
  const bool planBowl = kind == 1 || kind == 7;
  useToiletLayer();
  const double a = rxAngle(p, q);
  const double length = p.distanceTo(q);
  // Only the plan washbowls ask on which side of the wall the room lies; the other fixtures
  // stand on the left of P to Q.
  double b = a + kRowTurn;
  if (planBowl) {
    Point3d side;
    if (qv::getWorldPoint(&p, "\n방향: ", side) != host::RTNORM) return;
    b = rxAngle(p, side);
  }
  const bool washbowl = planBowl || kind == 13;
  const char* family = washbowl ? "Washbowl" : "Urinals";
  bool given = false;
  double w = 0;
  if (!askSpacing(family, given, w)) return;
  double rotation = a;
  if (planBowl) rotation = DrawPlanCounter(p, q, a, b);
  if (kind == 13) DrawElevationCounter(p, q, a);
  // A row that holds a whole number of spaces holds them when its ends were given in a UCS.
  const int n =
      static_cast<int>(std::trunc((length - 2 * kMargin) / (given ? w : 700) + kWholeSlack)) + 1;
  Point3d base;
  if (n <= 1) {
    base = qv::polar(qv::polar(p, a, length / 2), b, kWallGap);
  } else {
    if (!given) w = (length - 2 * kMargin) / (n - 1);
    base = qv::polar(qv::polar(p, a, kMargin), b, kWallGap);
    if (w > 900) {
      qv::print("\n<*ERROR*> Washbowls 사이의 폭은 900mm 이하이어야 합니다.");
      w = 900;
      base = qv::polar(qv::polar(p, a, (length - 900 * (n - 1)) / 2), b, kWallGap);
    }
  }
  // INSERT measures its rotation in the UCS.
  const std::string degrees = qv::numberText(rxRadToDeg(rxWcsToUcsAngle(rotation)));
  for (int i = 0; i < n; ++i) {
    qv::command({qv::word("insert"), qv::word(block), qv::at(base), qv::word(""), qv::word(""),
                 qv::word(degrees)});
    base = qv::polar(base, a, w);
  }
}

}  // namespace qv::detail
