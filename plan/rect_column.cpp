// A rectangular column (types 0 and 1) or a steel section alone (type 4) at a base point: the
// outline, the finish outline, the hatch, old steel lines cleared, walls and finish lines cut
// back at the column, the steel section.
#include <algorithm>
#include <array>
#include <cmath>

#include "host/db/database.h"
#include "plan/column_drawing.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"
#include "rxCoordSystems.h"
#include "rxDatabase.h"
#include "rxGeometry.h"
#include "rxLineEdits.h"
#include "rxSelectionSet.h"

namespace qv::plan {

using host::db::ObjectId;
using host::geom::Point3d;

namespace columndraw {
namespace {

using Corners = std::array<Point3d, 4>;

// The four edges P0-P1, P1-P2, P2-P3, P3-P0 on the layer, each a "line"; their ids.
std::array<ObjectId, 4> DrawClosedOutline(const Corners& p, const std::string& layer, short color) {
  useLayer(layer, color);
  std::array<ObjectId, 4> edges;
  for (std::size_t i = 0; i < 4; ++i) {
    edges[i] = Line(p[i], p[(i + 1) % 4]);
    markIfFinish(edges[i], layer);
  }
  return edges;
}

// The column's corners C0 (top right) to C3 turned about p by alpha; for steel only (A = B = 0)
// they all lie at one point.
Corners columnCorners(const Point3d& p, const ColumnDrawValues& v, double alpha) {
  Corners c;
  c[0] = Point3d(p.x + v.x, p.y + v.y, p.z);
  c[1] = qv::polar(c[0], rxDegToRad(180), v.a);
  c[2] = qv::polar(c[1], rxDegToRad(270), v.b);
  c[3] = qv::polar(c[2], 0, v.a);
  for (Point3d& corner : c)
    corner = qv::polar(p, rxAngle(p, corner) + alpha, p.distanceTo(corner));
  return c;
}

Corners finishCorners(const Corners& c, const ColumnDrawValues& v) {
  const double theta = rxAngle(c[0], c[1]), t = v.finishThickness;
  const double quarter = rxDegToRad(90), half = rxDegToRad(180);
  Corners f;
  f[0] = qv::polar(qv::polar(c[0], theta - quarter, t), theta - half, t);
  f[1] = qv::polar(f[0], theta, v.a + 2 * t);
  f[2] = qv::polar(f[1], theta + quarter, v.b + 2 * t);
  f[3] = qv::polar(f[2], theta + half, v.a + 2 * t);
  return f;
}

// The three hatch lines; their ids.
std::array<ObjectId, 3> drawHatch(const Corners& c, const ColumnDrawValues& v, double alpha) {
  const double d = v.hatchSpacing * std::sqrt(2.0);
  const Point3d q0 = qv::polar(c[0], alpha + rxDegToRad(180), d);
  const Point3d q1 = qv::polar(c[2], alpha + rxDegToRad(90), d);
  const Point3d q2 = qv::polar(c[0], alpha + rxDegToRad(270), d);
  const Point3d q3 = qv::polar(c[2], alpha, d);
  useLayer(v.hatchLayer, v.hatchColor);
  return {Line(q0, q1), Line(c[0], c[2]), Line(q2, q3)};
}

// Erases the steel-layer entities lying wholly inside the window.
void clearOldSteel(const Corners& c, const ColumnDrawValues& v) {
  RxResbufList filter;
  filter.AddTail(rxNewResbuf(8, v.steelLayer));
  RxSelectionSet set;
  if (set.SelectWindow(c[0], c[2], filter.Head()) != 0) return;
  qv::command({host::editor::InputToken::typed("erase"),
               host::editor::InputToken::selection(set.Name()), host::editor::InputToken::enter()});
}

// Lines through the column cut back to its edges; the centre lines (and, when a finish
// outline is drawn, the finish lines) left alone, and the column's own edges and hatch, which
// no edge cuts.
void cutWalls(const Point3d& p, const Corners& c, const std::array<ObjectId, 4>& edges,
              const std::array<ObjectId, 3>& hatch, const ColumnDrawValues& v) {
  const std::string centre = LookupLahLayer("C01");
  std::vector<std::pair<ObjectId, Point3d>> picks;
  for (ObjectId id : Crossing(c[0], c[2])) {
    if (std::find(edges.begin(), edges.end(), id) != edges.end() ||
        std::find(hatch.begin(), hatch.end(), id) != hatch.end())
      continue;
    const std::string layer = layerOf(id);
    if (host::sameIgnoringAsciiCase(layer, centre) ||
        (v.finishOn && host::sameIgnoringAsciiCase(layer, v.finishLayer)))
      continue;
    picks.push_back({id, p});
  }
  if (picks.empty()) return sayNothingToCut();
  Trim({edges.begin(), edges.end()}, picks);
}

// Finish lines cut back to the finish outline; each finish edge that a column-layer line
// crosses opened between its first and its last finish-line crossing.
void cutFinish(const Point3d& p, const Corners& f, const std::array<ObjectId, 4>& edges,
               const ColumnDrawValues& v) {
  struct EdgeCrossings {
    int columnLines = 0, finishLines = 0;
    Point3d first, latest;
  };
  std::array<EdgeCrossings, 4> crossed;
  std::vector<std::pair<ObjectId, Point3d>> picks;
  for (ObjectId id : Crossing(f[0], f[2])) {
    if (id == edges[0] || id == edges[1] || id == edges[2] || id == edges[3]) continue;
    const std::string layer = layerOf(id);
    const bool finish = host::sameIgnoringAsciiCase(layer, v.finishLayer);
    if (!finish && !host::sameIgnoringAsciiCase(layer, v.columnLayer)) continue;
    Point3d start, end;
    if (lineEnds(id, start, end)) {
      for (std::size_t k = 0; k < 4; ++k) {
        Point3d at;
        if (!segmentsMeet(start, end, f[k], f[(k + 1) % 4], at)) continue;
        EdgeCrossings& e = crossed[k];
        if (!finish) {
          ++e.columnLines;
        } else {
          (e.finishLines == 0 ? e.first : e.latest) = at;
          ++e.finishLines;
        }
      }
    }
    if (finish) picks.push_back({id, p});
  }
  Trim({edges.begin(), edges.end()}, picks);
  for (std::size_t k = 0; k < 4; ++k) {
    // Without two finish crossings there is no stretch to open: the edge stays whole.
    if (crossed[k].columnLines == 0 || crossed[k].finishLines < 2) continue;
    ObjectId piece1, piece2;
    rxBreakLine(edges[k], crossed[k].first, crossed[k].latest, piece1, piece2);
  }
}

}  // namespace
}  // namespace columndraw

int DrawRectColumn(const Point3d& p) {
  using namespace columndraw;
  const ColumnDrawValues& v = columnValues.get();
  qv::setSysInt("OSMODE", 0);
  // Square to the UCS, turned there by the column angle.
  const double alpha = rxUcsToWcsAngle(rxDegToRad(v.columnAngle));
  const Corners c = columnCorners(p, v, alpha);
  std::array<ObjectId, 4> columnEdges, finishEdges;
  std::array<ObjectId, 3> hatch;
  Corners f{};
  if (v.type != 4) {
    columnEdges = DrawClosedOutline(c, v.columnLayer, v.columnColor);
    if (v.finishOn) {
      f = finishCorners(c, v);
      finishEdges = DrawClosedOutline(f, v.finishLayer, v.finishColor);
    }
    if (v.hatchOn) hatch = drawHatch(c, v, alpha);
  }
  clearOldSteel(c, v);
  if (v.type != 4 && v.wallCut) {
    cutWalls(p, c, columnEdges, hatch, v);
    if (v.finishOn) cutFinish(p, f, finishEdges, v);
  }
  if (v.type == 1 || v.type == 4) {
    Point3d centre = p;
    DrawSteelSection(centre);
  }
  return host::RTNORM;
}

}  // namespace qv::plan
