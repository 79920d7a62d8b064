// POLYGON: a closed regular polyline of POLYSIDES sides, round a centre (inscribed in or
// circumscribed about a circle) or on one edge; width PLINEWID.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "host/commands/draw_commands.h"
#include "host/commands/draw_helpers.h"
#include "host/commands/draw_prompts.h"
#include "host/commands/settings_helpers.h"
#include "host/commands/ucs_placement.h"
#include "host/db/lwpolyline.h"
#include "host/editor/prompts.h"
#include "host/geom/angle.h"

namespace host::commands {

using editor::getPoint;
using editor::initGet;
using geom::Point2d;
using geom::Point3d;

namespace {

constexpr int kMinSides = 3, kMaxSides = 1024;

void makePolygon(const std::vector<Point2d>& corners, double z) {
  double width = settings::realVar("PLINEWID");
  auto pl = std::make_unique<db::LwPolyline>();
  for (Point2d p : corners)
    pl->addVertex(p, 0, width, width);
  pl->setClosed(true);
  pl->setElevation(z);
  addFromUcs(std::move(pl));
}

// Corners at `radius` from `center`, the first at `angle`, counter-clockwise.
std::vector<Point2d> cornersRound(Point2d center, double radius, double angle, int sides) {
  std::vector<Point2d> out;
  for (int i = 0; i < sides; ++i) {
    double a = angle + i * geom::kTwoPi / sides;
    out.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
  }
  return out;
}

bool askSides(int& sides) {
  sides = settings::shortVar("POLYSIDES", 4);
  for (;;) {
    int n = sides;
    int rc = editor::getInt("\nEnter number of sides <" + std::to_string(sides) + ">: ", n);
    if (rc == RTNONE) return true;
    if (rc != RTNORM) return false;
    if (n >= kMinSides && n <= kMaxSides) {
      sides = n;
      settings::setShortVar("POLYSIDES", n);
      return true;
    }
    if (!retryAfterRefusal("\nRequires an integer between 3 and 1024.")) return false;
  }
}

void byEdge(int sides) {
  Point3d a, b;
  if (getPoint(nullptr, "\nSpecify first endpoint of edge: ", a) != RTNORM) return;
  for (;;) {
    if (getPoint(&a, "\nSpecify second endpoint of edge: ", b) != RTNORM) return;
    if (a.to2d() != b.to2d()) break;
    if (!retryAfterRefusal("\n*Invalid*")) return;
  }
  std::vector<Point2d> corners{a.to2d(), b.to2d()};
  geom::Vector2d edge = b.to2d() - a.to2d();
  double turn = geom::kTwoPi / sides;
  for (int i = 2; i < sides; ++i) {
    double c = std::cos(turn * (i - 1)), s = std::sin(turn * (i - 1));
    corners.push_back(corners.back() +
                      geom::Vector2d(edge.x * c - edge.y * s, edge.x * s + edge.y * c));
  }
  makePolygon(corners, a.z);
}

void byCenter(const Point3d& center, int sides) {
  DrawDefaults& defaults = drawDefaults();
  initGet(0, "Inscribed Circumscribed");
  std::string option = defaults.circumscribed ? "Circumscribed" : "Inscribed";
  int rc = editor::getKword(std::string("\nEnter an option [Inscribed in circle/Circumscribed "
                                        "about circle] <") +
                                (defaults.circumscribed ? "C" : "I") + ">: ",
                            option);
  if (rc == RTNONE)
    option = defaults.circumscribed ? "Circumscribed" : "Inscribed";
  else if (rc != RTNORM)
    return;
  defaults.circumscribed = option == "Circumscribed";
  double radius = 0;
  std::optional<Point3d> picked;
  initGet(editor::kNoNull | editor::kNoZero | editor::kNoNegative);
  if (getDistOrPoint(center, "\nSpecify radius of circle: ", radius, picked) != RTNORM) return;
  // A typed radius puts the bottom edge along the snap angle; a point places a corner
  // (inscribed) or an edge's midpoint (circumscribed).
  double half = geom::kPi / sides;
  double toPoint = picked ? geom::angleFromTo(center.to2d(), picked->to2d())
                          : settings::realVar("SNAPANG") - geom::kPi / 2;
  double first = picked && !defaults.circumscribed ? toPoint : toPoint - half;
  double reach = defaults.circumscribed ? radius / std::cos(half) : radius;
  makePolygon(cornersRound(center.to2d(), reach, first, sides), center.z);
}

}  // namespace

void polygonCommand() {
  int sides = 0;
  if (!askSides(sides)) return;
  initGet(0, "Edge");
  Point3d center;
  int rc = getPoint(nullptr, "\nSpecify center of polygon or [Edge]: ", center);
  if (rc == RTKWORD) return byEdge(sides);
  if (rc == RTNORM) byCenter(center, sides);
}

}  // namespace host::commands
