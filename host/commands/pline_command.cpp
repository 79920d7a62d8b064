// PLINE: a lightweight polyline drawn point by point, with widths (Width, Halfwidth), straight
// segments continued by Length, arc segments (tangent end point, Angle, CEnter, Direction,
// Radius, Second pt; Line goes back), Close and Undo. Enter or Escape keeps what is drawn; an
// answer a script gives that the host refuses drops it.
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "host/commands/draw_helpers.h"
#include "host/commands/draw_prompts.h"
#include "host/commands/host_commands.h"
#include "host/commands/settings_helpers.h"
#include "host/commands/ucs_placement.h"
#include "host/db/lwpolyline.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/geom/angle.h"

namespace host::commands {

using editor::getDist;
using editor::getPoint;
using editor::initGet;
using geom::Point2d;
using geom::Point3d;
using geom::Vector2d;

namespace {

struct Vertex {
  Point2d pt;
  double bulge = 0, startWidth = 0, endWidth = 0;
};

Vector2d rotated(Vector2d v, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The bulge of the arc from a to b through m (three points on it).
std::optional<double> bulgeThrough(Point2d a, Point2d m, Point2d b) {
  double cross = (m - a).cross(b - a);
  if (std::abs(cross) < 1e-12) return std::nullopt;
  // The bulge is tan(sweep/4); the inscribed angle at m is pi - sweep/2.
  double angleAtM = std::atan2((a - m).cross(b - m), (a - m).dot(b - m));
  double sweep = 2 * (std::numbers::pi - std::abs(angleAtM));
  double bulge = std::tan(sweep / 4);
  return cross > 0 ? bulge : -bulge;  // m right of the chord: counter-clockwise
}

// The bulge of the arc from a to b that leaves a along `direction`.
double tangentBulge(Point2d a, Point2d b, Vector2d direction) {
  Vector2d chord = b - a;
  if (chord.length() == 0 || direction.length() == 0) return 0;
  double theta = std::atan2(direction.cross(chord), direction.dot(chord));
  return std::tan(theta / 2);
}

// The direction in which the polyline leaves its last vertex.
Vector2d lastDirection(const std::vector<Vertex>& v) {
  if (v.size() < 2) return {1, 0};
  const Vertex& a = v[v.size() - 2];
  Vector2d chord = v.back().pt - a.pt;
  // The arc's sweep is 4 atan(bulge); the end tangent turns from the chord by half of it.
  return rotated(chord, 2 * std::atan(a.bulge)).normal();
}

// One arc segment: its end point and bulge, or why there is none (RTNONE: back to the main
// prompt; RTCAN and RTERROR end the command).
struct ArcStep {
  int code = RTNORM;
  Point2d end;
  double bulge = 0;
};

ArcStep arcAround(Point2d from, Point2d center, double sweep) {
  return {RTNORM, center + rotated(from - center, sweep), std::tan(sweep / 4)};
}

// A chord of `length` from `from` leaving at `direction` for an arc through `sweep`.
ArcStep arcAlong(Point2d from, double direction, double length, double sweep) {
  return {RTNORM, from + Vector2d(std::cos(direction), std::sin(direction)) * length,
          std::tan(sweep / 4)};
}

// The sweep of the minor arc on a chord; a negative radius turns clockwise.
std::optional<double> sweepOfChord(double radius, double chord) {
  if (radius == 0 || chord > 2 * std::abs(radius)) return std::nullopt;
  double minor = 2 * std::asin(chord / (2 * std::abs(radius)));
  return radius > 0 ? minor : -minor;
}

ArcStep failed(int code) {
  return {code == RTCAN || code == RTERROR ? code : RTNONE, {}, 0};
}

ArcStep refused() {
  return failed(retryAfterRefusal("\n*Invalid*") ? RTNONE : RTERROR);
}

// CEnter: the end on the ray from the centre, an included angle or a chord length.
ArcStep arcByCenter(Point2d from) {
  Point3d last(from), center, end;
  int rc = getPoint(&last, "\nSpecify center point of arc: ", center);
  if (rc != RTNORM) return failed(rc);
  initGet(0, "Angle Length");
  rc = getPoint(&center, "\nSpecify endpoint of arc or [Angle/Length]: ", end);
  Point2d c = center.to2d();
  if (rc == RTNORM) {
    double sweep =
        geom::normalizeAngle(geom::angleFromTo(c, end.to2d()) - geom::angleFromTo(c, from));
    return arcAround(from, c, sweep);
  }
  if (rc != RTKWORD) return failed(rc);
  std::string option;
  editor::getInput(option);
  if (option == "Angle") {
    double sweep = 0;
    rc = getSignedAngle("\nSpecify included angle: ", sweep);
    if (rc != RTNORM) return failed(rc);
    return arcAround(from, c, sweep);
  }
  double chord = 0;
  initGet(editor::kNoZero);
  rc = getDist(&last, "\nSpecify length of chord: ", chord);
  if (rc != RTNORM) return failed(rc);
  double radius = from.distanceTo(c);
  std::optional<double> sweep = sweepOfChord(chord > 0 ? radius : -radius, std::abs(chord));
  if (!sweep) return refused();
  return arcAround(from, c, *sweep);
}

// Angle: the included angle, then the end point, the centre or a radius and chord direction.
ArcStep arcByAngle(Point2d from) {
  Point3d last(from), end;
  double sweep = 0;
  int rc = getSignedAngle("\nSpecify included angle: ", sweep);
  if (rc != RTNORM) return failed(rc);
  if (sweep == 0) return refused();
  initGet(0, "CEnter Radius");
  rc = getPoint(&last, "\nSpecify endpoint of arc or [CEnter/Radius]: ", end);
  if (rc == RTNORM) return {RTNORM, end.to2d(), std::tan(sweep / 4)};
  if (rc != RTKWORD) return failed(rc);
  std::string option;
  editor::getInput(option);
  if (option == "CEnter") {
    Point3d center;
    rc = getPoint(&last, "\nSpecify center point of arc: ", center);
    if (rc != RTNORM) return failed(rc);
    return arcAround(from, center.to2d(), sweep);
  }
  double radius = 0, direction = 0;
  initGet(editor::kNoZero | editor::kNoNegative);
  rc = getDist(&last, "\nSpecify radius of arc: ", radius);
  if (rc != RTNORM) return failed(rc);
  rc = editor::getOrient(&last, "\nSpecify direction of chord for arc: ", direction);
  if (rc != RTNORM) return failed(rc);
  return arcAlong(from, direction, 2 * radius * std::sin(std::abs(sweep) / 2), sweep);
}

// Radius: the radius, then the end point (the minor arc) or an included angle and chord
// direction.
ArcStep arcByRadius(Point2d from) {
  Point3d last(from), end;
  double radius = 0;
  initGet(editor::kNoZero);
  int rc = getDist(&last, "\nSpecify radius of arc: ", radius);
  if (rc != RTNORM) return failed(rc);
  initGet(0, "Angle");
  rc = getPoint(&last, "\nSpecify endpoint of arc or [Angle]: ", end);
  if (rc == RTNORM) {
    std::optional<double> sweep = sweepOfChord(radius, from.distanceTo(end.to2d()));
    if (!sweep || *sweep == 0) return refused();
    return {RTNORM, end.to2d(), std::tan(*sweep / 4)};
  }
  if (rc != RTKWORD) return failed(rc);
  double sweep = 0, direction = 0;
  rc = getSignedAngle("\nSpecify included angle: ", sweep);
  if (rc != RTNORM) return failed(rc);
  rc = editor::getOrient(&last, "\nSpecify direction of chord for arc: ", direction);
  if (rc != RTNORM) return failed(rc);
  return arcAlong(from, direction, 2 * std::abs(radius) * std::sin(std::abs(sweep) / 2), sweep);
}

ArcStep arcByDirection(Point2d from) {
  Point3d last(from), end;
  double direction = 0;
  int rc = editor::getOrient(
      &last, "\nSpecify the tangent direction for the start point of arc: ", direction);
  if (rc != RTNORM) return failed(rc);
  rc = getPoint(&last, "\nSpecify endpoint of the arc: ", end);
  if (rc != RTNORM) return failed(rc);
  return {RTNORM, end.to2d(),
          tangentBulge(from, end.to2d(), Vector2d(std::cos(direction), std::sin(direction)))};
}

ArcStep arcBySecondPoint(Point2d from) {
  Point3d last(from), second, end;
  int rc = getPoint(&last, "\nSpecify second point on arc: ", second);
  if (rc != RTNORM) return failed(rc);
  rc = getPoint(&second, "\nSpecify end point of arc: ", end);
  if (rc != RTNORM) return failed(rc);
  std::optional<double> b = bulgeThrough(from, second.to2d(), end.to2d());
  return {RTNORM, end.to2d(), b.value_or(0)};
}

}  // namespace

void plineCommand() {
  Point3d start;
  if (getPoint(nullptr, "\nSpecify start point: ", start) != RTNORM) return;
  double width = settings::realVar("PLINEWID", 0);
  editor::printMessage("\nCurrent line-width is " + editor::rtos(width));
  std::vector<Vertex> vertices{{start.to2d(), 0, width, width}};
  bool arcMode = false;
  bool closed = false;
  // The widths of the next segment; after it the ending width goes on.
  double segStart = width, segEnd = width;

  auto addPoint = [&](Point2d p, double bulge) {
    vertices.back().bulge = bulge;
    vertices.back().startWidth = segStart;
    vertices.back().endWidth = segEnd;
    segStart = segEnd = width;
    vertices.push_back({p, 0, width, width});
  };

  int rc = RTNORM;
  while (rc != RTERROR) {
    Point3d last(vertices.back().pt, start.z);
    Point2d from = vertices.back().pt;
    bool canClose = vertices.size() >= 2;
    Point3d next;
    if (!arcMode) {
      initGet(0, canClose ? "Arc Close Halfwidth Length Undo Width"
                          : "Arc Halfwidth Length Undo Width");
      rc = getPoint(&last,
                    canClose ? "\nSpecify next point or [Arc/Close/Halfwidth/Length/Undo/Width]: "
                             : "\nSpecify next point or [Arc/Halfwidth/Length/Undo/Width]: ",
                    next);
    } else {
      initGet(0, "Angle CEnter CLose Direction Halfwidth Line Radius Second Undo Width");
      rc = getPoint(&last,
                    "\nSpecify endpoint of arc or\n"
                    "[Angle/CEnter/CLose/Direction/Halfwidth/Line/Radius/Second pt/Undo/Width]: ",
                    next);
    }
    if (rc == RTNORM) {
      addPoint(next.to2d(), arcMode ? tangentBulge(from, next.to2d(), lastDirection(vertices)) : 0);
      continue;
    }
    if (rc != RTKWORD) break;  // Enter or Escape ends, a refused answer drops the polyline
    std::string kw;
    editor::getInput(kw);
    ArcStep arc{RTNONE, {}, 0};
    if (kw == "Arc") {
      arcMode = true;
    } else if (kw == "Line") {
      arcMode = false;
    } else if (kw == "Close" || kw == "CLose") {
      if (vertices.size() >= 2) {
        if (arcMode)
          vertices.back().bulge = tangentBulge(from, vertices.front().pt, lastDirection(vertices));
        vertices.back().startWidth = segStart;
        vertices.back().endWidth = segEnd;
        closed = true;
        break;
      }
    } else if (kw == "Undo") {
      if (vertices.size() > 1) {
        vertices.pop_back();
        vertices.back().bulge = 0;
      }
    } else if (kw == "Length") {
      double length = 0;
      rc = getDist(&last, "\nSpecify length of line: ", length);
      if (rc == RTNORM) addPoint(from + lastDirection(vertices) * length, 0);
    } else if (kw == "Width" || kw == "Halfwidth") {
      bool half = kw == "Halfwidth";
      double w = half ? width / 2 : width;
      std::string p1 = half ? "\nSpecify starting half-width <" : "\nSpecify starting width <";
      initGet(editor::kNoNegative);
      rc = getDist(&last, p1 + editor::rtos(w) + ">: ", w);
      if (rc != RTNORM && rc != RTNONE) break;
      double endW = w;
      std::string p2 = half ? "\nSpecify ending half-width <" : "\nSpecify ending width <";
      initGet(editor::kNoNegative);
      rc = getDist(&last, p2 + editor::rtos(w) + ">: ", endW);
      if (rc != RTNORM && rc != RTNONE) break;
      segStart = half ? 2 * w : w;
      segEnd = width = half ? 2 * endW : endW;
      rc = RTNORM;
    } else if (kw == "Second") {
      arc = arcBySecondPoint(from);
    } else if (kw == "CEnter") {
      arc = arcByCenter(from);
    } else if (kw == "Angle") {
      arc = arcByAngle(from);
    } else if (kw == "Radius") {
      arc = arcByRadius(from);
    } else if (kw == "Direction") {
      arc = arcByDirection(from);
    }
    if (arc.code == RTNORM) addPoint(arc.end, arc.bulge);
    if (arc.code == RTCAN || arc.code == RTERROR) rc = arc.code;
    if (rc == RTCAN) break;
  }
  if (rc == RTERROR || vertices.size() < 2) return;
  auto pl = std::make_unique<db::LwPolyline>();
  for (const Vertex& v : vertices)
    pl->addVertex(v.pt, v.bulge, v.startWidth, v.endWidth);
  pl->setClosed(closed);
  pl->setElevation(start.z);
  addFromUcs(std::move(pl));
}

}  // namespace host::commands
