// PLINE: a lightweight polyline drawn point by point, with widths (Width, Halfwidth), arc
// segments (Arc: tangent end point, Second pt, CEnter; Line goes back), Close and Undo.
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "host/commands/draw_helpers.h"
#include "host/commands/host_commands.h"
#include "host/db/lwpolyline.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"

namespace host::commands {

using editor::getDist;
using editor::getPoint;
using editor::initGet;
using geom::Point2d;
using geom::Point3d;

namespace {

struct Vertex {
  Point2d pt;
  double bulge = 0, startWidth = 0, endWidth = 0;
};

// The bulge of the arc from a to b through m (three points on it).
std::optional<double> bulgeThrough(Point2d a, Point2d m, Point2d b) {
  double cross = (m - a).cross(b - a);
  if (std::abs(cross) < 1e-12) return std::nullopt;
  // The bulge is tan(sweep/4); the inscribed angle at m is pi - sweep/2.
  double angleAtM = std::atan2((a - m).cross(b - m), (a - m).dot(b - m));
  double sweep = 2 * (std::numbers::pi - std::abs(angleAtM));
  double bulge = std::tan(sweep / 4);
  return cross < 0 ? bulge : -bulge;
}

// The bulge of the arc from a to b that leaves a along `direction`.
double tangentBulge(Point2d a, Point2d b, geom::Vector2d direction) {
  geom::Vector2d chord = b - a;
  if (chord.length() == 0 || direction.length() == 0) return 0;
  double theta = std::atan2(direction.cross(chord), direction.dot(chord));
  return std::tan(theta / 2);
}

// The direction in which the polyline leaves its last vertex.
geom::Vector2d lastDirection(const std::vector<Vertex>& v) {
  if (v.size() < 2) return {1, 0};
  const Vertex& a = v[v.size() - 2];
  Point2d b = v.back().pt;
  geom::Vector2d chord = b - a.pt;
  double turn = 4 * std::atan(a.bulge);  // the arc's sweep; the tangent turns by half of it
  double c = std::cos(turn / 2), s = std::sin(turn / 2);
  return geom::Vector2d(chord.x * c - chord.y * s, chord.x * s + chord.y * c).normal();
}

std::string widthText(double w) {
  return editor::rtos(w);
}

}  // namespace

void plineCommand() {
  editor::Session& session = editor::Session::current();
  Point3d start;
  if (getPoint(nullptr, "\nSpecify start point: ", start) != RTNORM) return;
  double width = session.sysvars().getReal(session.currentDocument(), "PLINEWID", 0);
  session.print("\nCurrent line-width is " + widthText(width));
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

  for (;;) {
    Point3d last(vertices.back().pt);
    bool canClose = vertices.size() >= 2;
    int rc;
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
      addPoint(next.to2d(),
               arcMode ? tangentBulge(last.to2d(), next.to2d(), lastDirection(vertices)) : 0);
      continue;
    }
    if (rc != RTKWORD) break;  // Enter ends, cancel ends too
    std::string kw;
    editor::getInput(kw);
    if (kw == "Arc") {
      arcMode = true;
    } else if (kw == "Line") {
      arcMode = false;
    } else if (kw == "Close" || kw == "CLose") {
      if (vertices.size() >= 2) {
        if (arcMode)
          vertices.back().bulge =
              tangentBulge(last.to2d(), vertices.front().pt, lastDirection(vertices));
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
    } else if (kw == "Width" || kw == "Halfwidth") {
      bool half = kw == "Halfwidth";
      double w = half ? width / 2 : width;
      std::string p1 = half ? "\nSpecify starting half-width <" : "\nSpecify starting width <";
      int r = getDist(&last, p1 + widthText(w) + ">: ", w);
      if (r == RTCAN) break;
      double startW = r == RTNORM ? w : (half ? width / 2 : width);
      double endW = startW;
      std::string p2 = half ? "\nSpecify ending half-width <" : "\nSpecify ending width <";
      r = getDist(&last, p2 + widthText(startW) + ">: ", endW);
      if (r == RTCAN) break;
      if (r != RTNORM) endW = startW;
      segStart = half ? 2 * startW : startW;
      segEnd = width = half ? 2 * endW : endW;
    } else if (kw == "Second") {
      Point3d second, end;
      if (getPoint(&last, "\nSpecify second point on arc: ", second) != RTNORM) break;
      if (getPoint(&second, "\nSpecify end point of arc: ", end) != RTNORM) break;
      std::optional<double> b = bulgeThrough(last.to2d(), second.to2d(), end.to2d());
      addPoint(end.to2d(), b.value_or(0));
    } else if (kw == "CEnter") {
      Point3d center, end;
      if (getPoint(&last, "\nSpecify center point of arc: ", center) != RTNORM) break;
      if (getPoint(&center, "\nSpecify endpoint of arc or [Angle/Length]: ", end) != RTNORM) break;
      // Counter-clockwise from the last point round the centre to the ray through `end`.
      double r = (last - center).length();
      double a0 = std::atan2(last.y - center.y, last.x - center.x);
      double a1 = std::atan2(end.y - center.y, end.x - center.x);
      double sweep = std::fmod(a1 - a0 + 4 * std::numbers::pi, 2 * std::numbers::pi);
      Point2d to(center.x + r * std::cos(a1), center.y + r * std::sin(a1));
      addPoint(to, std::tan(sweep / 4));
    }
  }
  if (vertices.size() < 2) return;
  auto pl = std::make_unique<db::LwPolyline>();
  for (const Vertex& v : vertices)
    pl->addVertex(v.pt, v.bulge, v.startWidth, v.endWidth);
  pl->setClosed(closed);
  addToCurrentSpace(std::move(pl));
}

}  // namespace host::commands
