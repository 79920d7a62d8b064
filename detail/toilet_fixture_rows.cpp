// Rows of washbowls and urinals along a wall line, evenly spaced, the washbowls with their
// plan or elevation counter.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "detail/draw2_host.h"
#include "detail/draw2_settings.h"
#include "detail/toilet.h"
#include "host/editor/prompts.h"
#include "runtime/command_environment.h"
#include "rxGeometry.h"

namespace draw2 {

namespace {

constexpr double kRowTurn = std::numbers::pi / 2;
constexpr double kCounterDepth = 540;
constexpr double kWallGap = 270;
constexpr double kMargin = 450;  // from each end of the line to the first and last fixture

void useToiletLayer() {
  const std::string& layer = toiletSettings().layer;
  if (!layer.empty()) SetSysVarString("CLAYER", layer.c_str());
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
    rxPrint(message);
    w = w < 700 ? 700 : 900;
  }
  return true;
}

}  // namespace

double DrawPlanCounter(const Point3d& p, const Point3d& q, double a, double b) {
  const double fromA = rxAngleMod2Pi(b - a);
  const double c = fromA > 0 && fromA < std::numbers::pi ? a + kRowTurn : a - kRowTurn;
  command({word("pline"), at(p), at(q), at(polar(q, c, kCounterDepth)),
           at(polar(p, c, kCounterDepth)), word("c")});
  return c;
}

void DrawElevationCounter(const Point3d& p, const Point3d& q, double a) {
  const double e = a + kRowTurn;
  const Point3d p1 = polar(p, e, 610), q1 = polar(q, e, 610);
  const Point3d p2 = polar(p1, e, 170), q2 = polar(q1, e, 170);
  const Point3d p3 = polar(p1, e, 120), q3 = polar(q1, e, 120);
  command({word("pline"), at(p1), at(q1), at(q2), at(p2), word("C")});
  command({word("line"), at(p3), at(q3), word("")});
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
    if (askPoint(&p, "\n방향: ", side) != host::RTNORM) return;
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
  const int n = static_cast<int>(std::trunc((length - 2 * kMargin) / (given ? w : 700))) + 1;
  Point3d base;
  if (n <= 1) {
    base = polar(polar(p, a, length / 2), b, kWallGap);
  } else {
    if (!given) w = (length - 2 * kMargin) / (n - 1);
    base = polar(polar(p, a, kMargin), b, kWallGap);
    if (w > 900) {
      rxPrint("\n<*ERROR*> Washbowls 사이의 폭은 900mm 이하이어야 합니다.");
      w = 900;
      base = polar(polar(p, a, (length - 900 * (n - 1)) / 2), b, kWallGap);
    }
  }
  const std::string degrees = realText(rxRadToDeg(rotation));
  for (int i = 0; i < n; ++i) {
    command({word("insert"), word(block), at(base), word(""), word(""), word(degrees)});
    base = polar(base, a, w);
  }
}

}  // namespace draw2
