// AREA: the area and perimeter of a polygon given by its corners or of an object (circle,
// polyline); Add and Subtract keep a running total. AREA and PERIMETER keep the last result.
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "host/commands/boundary_engine.h"
#include "host/commands/query_commands.h"
#include "host/commands/settings_helpers.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/ellipse.h"
#include "host/db/hatch.h"
#include "host/db/lwpolyline.h"
#include "host/db/polyline.h"
#include "host/db/region.h"
#include "host/editor/answer_channel.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/geom/polygon.h"

namespace host::commands {

using editor::initGet;
using editor::rtos;

namespace {

struct Measure {
  double area = 0;
  double perimeter = 0;
  bool circle = false;  // reported as a circumference
};

using settings::session;

void report(const Measure& m) {
  editor::printMessage("\nArea = " + rtos(m.area) +
                       (m.circle ? ", Circumference = " : ", Perimeter = ") + rtos(m.perimeter));
  editor::Document* doc = session().currentDocument();
  session().sysvars().set(doc, "AREA", db::TypedValue(editor::RTREAL, m.area), true);
  session().sysvars().set(doc, "PERIMETER", db::TypedValue(editor::RTREAL, m.perimeter), true);
}

// A hatch: its loops, each inside an odd number of others taken away.
Measure hatchMeasure(const db::Hatch& hatch) {
  std::vector<geom::Polyline2d> loops;
  for (const db::HatchLoop& loop : hatch.loops()) {
    geom::Polyline2d pl = loop.polyline;
    if (!loop.isPolyline())
      for (const db::LoopPiece& piece : db::loopPieces(loop))
        pl.addVertex(piece.a, piece.isArc ? geom::arcToBulge(piece.arc) : 0);
    pl.closed = true;
    if (!pl.vertices.empty()) loops.push_back(std::move(pl));
  }
  Measure m;
  for (const geom::Polyline2d& loop : loops) {
    int depth = 0;
    for (const geom::Polyline2d& other : loops)
      if (&other != &loop &&
          geom::pointInPolygon(loop.vertices[0].pt, other) == geom::Containment::kInside)
        ++depth;
    m.area += (depth % 2 ? -1 : 1) * geom::area(loop);
    m.perimeter += loop.length();
  }
  return m;
}

std::optional<Measure> measureObject(db::ObjectId id) {
  const db::DbObject* o = session().workingDatabase()->peek(id);
  if (auto* c = dynamic_cast<const db::Circle*>(o))
    return Measure{std::numbers::pi * c->radius() * c->radius(), 2 * std::numbers::pi * c->radius(),
                   true};
  // An open polyline's area is that of the polygon its closing segment would make.
  if (auto* p = dynamic_cast<const db::LwPolyline*>(o)) return Measure{p->area(), p->length()};
  if (auto* e = dynamic_cast<const db::Ellipse*>(o); e && e->isFull()) {
    double a = e->majorAxis().length(), b = a * e->radiusRatio();
    // Ramanujan's second approximation of the circumference.
    double h = (a - b) * (a - b) / ((a + b) * (a + b));
    return Measure{std::numbers::pi * a * b,
                   std::numbers::pi * (a + b) * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h)))};
  }
  if (auto* h = dynamic_cast<const db::Hatch*>(o)) return hatchMeasure(*h);
  // A region whose body this host reads: its faces less their holes.
  if (auto* r = dynamic_cast<const db::Region*>(o))
    return r->faces() ? std::optional(Measure{r->area(), r->perimeter()}) : std::nullopt;
  // Old-style polylines and partial ellipses as the polygon they close.
  if (!dynamic_cast<const db::Polyline*>(o) && !dynamic_cast<const db::Ellipse*>(o))
    return std::nullopt;
  std::vector<geom::Path2d> paths = boundaryPaths(*session().workingDatabase(), id);
  if (paths.empty()) return std::nullopt;
  return Measure{geom::area(paths[0].toPolyline()), paths[0].length()};
}

// Object mode: one pick; "Last" takes the last object drawn.
int pickObject(Measure& out) {
  for (;;) {
    initGet(0, "Last");
    db::ObjectId id;
    geom::Point3d at;
    int rc = editor::entSel("\nSelect objects: ", id, at);
    if (rc == RTKWORD) {
      id = session().workingDatabase()->lastEntity();
      rc = id.isNull() ? RTERROR : RTNORM;
    }
    if (rc != RTNORM) return rc;
    if (auto m = measureObject(id)) {
      out = *m;
      return RTNORM;
    }
    session().print("\nSelected object does not have an area.");
    editor::AnswerChannel& channel = editor::currentChannel();
    if (!channel.isScripted()) continue;
    // A program's call fails with it; a script goes on past it.
    if (channel.isCommandCall()) channel.answerRejected("Selected object does not have an area.");
    return RTERROR;
  }
}

// Corner mode: points until Enter; the polygon closes on its first point.
int cornerPolygon(const geom::Point3d& first, Measure& out) {
  std::vector<geom::Point3d> corners{first};
  for (;;) {
    geom::Point3d next;
    int rc = editor::getPoint(&corners.back(),
                              "\nSpecify next corner point or press ENTER for total: ", next);
    if (rc == RTNONE) break;
    if (rc != RTNORM) return rc;
    corners.push_back(next);
  }
  std::vector<geom::Point2d> polygon;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    polygon.push_back({corners[i].x, corners[i].y});
    out.perimeter += corners[i].distanceTo(corners[(i + 1) % corners.size()]);
  }
  out.area = geom::area(polygon);
  return RTNORM;
}

// One area in the running mode (0 none, 1 add, -1 subtract); RTNONE ends the mode.
int measureOne(int mode, double& total) {
  for (;;) {
    const char* prompt = mode == 0  ? "\nSpecify first corner point or [Object/Add/Subtract]: "
                         : mode > 0 ? "\nSpecify first corner point or [Object/Subtract]: "
                                    : "\nSpecify first corner point or [Object/Add]: ";
    // "Entity" is the older name of Object.
    initGet(0, "Object Add Subtract Entity");
    geom::Point3d first;
    int rc = editor::getPoint(nullptr, prompt, first);
    Measure m;
    if (rc == RTKWORD) {
      std::string option;
      editor::getInput(option);
      if (option == "Add" || option == "Subtract") return option == "Add" ? 1 : -1;
      rc = pickObject(m);
    } else if (rc == RTNORM) {
      rc = cornerPolygon(first, m);
    }
    if (rc != RTNORM) return rc;
    report(m);
    if (mode == 0) return RTNORM;
    total += mode * m.area;
    editor::printMessage("\nTotal area = " + rtos(total));
  }
}

}  // namespace

void areaCommand() {
  if (!session().workingDatabase()) return;
  double total = 0;
  int mode = 0;
  for (;;) {
    int rc = measureOne(mode, total);
    if (rc == 1 || rc == -1) {
      mode = rc;
      continue;
    }
    if (rc == RTNONE && mode != 0) {
      session().sysvars().set(session().currentDocument(), "AREA",
                              db::TypedValue(editor::RTREAL, total), true);
      return;
    }
    return;
  }
}

}  // namespace host::commands
