// TableDraw: the table dialog, a point or a window in the current UCS, then the table's border
// and inner lines as old-style 2D polylines with widths on the current layer.
#include <algorithm>
#include <cmath>
#include <functional>

#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/editor/coord_trans.h"
#include "host/editor/prompts.h"
#include "host/editor/resource_store.h"
#include "host/geom/ucs.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/module_frame.h"
#include "rxDatabase.h"
#include "text/gridvane.h"

namespace qv::gridvane {

namespace {

using host::db::TypedValues;

// The polylines lie in the plane of the current UCS: their points in its entity coordinates.
struct Plane {
  // Goes both to wcsToOcs and into group 210 of the header; if the two differed, the host would
  // read the vertices in another plane.
  host::geom::Vector3d normal;
  // UCS numbers go to world first, since entity coordinates follow from the normal alone and take
  // no account of the UCS origin or X axis.
  Point3d toOcs(const Point3d& ucs) const { return host::geom::wcsToOcs(toWorld(ucs), normal); }
};

Plane currentPlane() {
  return {host::editor::databaseUcs(rxWorkingDatabase()).zAxis()};
}

bool make(const TypedValues& list) {
  host::db::Database* db = rxWorkingDatabase();
  host::db::ObjectId id;
  return db && host::db::entmake(*db, list, id) == host::ErrorStatus::eOk;
}

// A polyline through UCS points; a vertex or end the host refuses drops the whole polyline.
int makePolyline(std::initializer_list<Point3d> points, bool closed, double width) {
  const Plane plane = currentPlane();
  // One elevation serves the whole polyline, taken from its first point. That fits because a
  // table's points share one UCS z; a point at another z would be flattened to this one.
  const double elevation = plane.toOcs(*points.begin()).z;
  TypedValues head{{0, "POLYLINE"},
                   {66, 1},
                   {10, Point3d(0, 0, elevation)},
                   {210, Point3d(plane.normal.x, plane.normal.y, plane.normal.z)}};
  // Bit 1 joins the last vertex to the first, so a rectangle needs four vertices, not five.
  if (closed) head.push_back({70, 1});
  bool made = make(head);
  for (const Point3d& p : points) {
    if (!made) break;
    const Point3d o = plane.toOcs(p);
    made = MakePolylineVertex({o.x, o.y, elevation}, width) == 1;
  }
  if (made) made = make({{0, "SEQEND"}});
  if (!made) {
    // The header and vertices wait in the host until SEQEND, so an unfinished polyline has to be
    // dropped before another entity is made.
    if (host::db::Database* db = rxWorkingDatabase()) host::db::entmakeAbandon(*db);
    print(" Unable to create polyline entity.\n");
    return 0;
  }
  return 1;
}

Point3d right(const Point3d& p, double d) {
  return {p.x + d, p.y, p.z};
}
Point3d down(const Point3d& p, double d) {
  return {p.x, p.y - d, p.z};
}

// The inner lines of one direction: `step` moves the point along the sizes, `line` draws from
// it. "n*m" is m sizes of n in all; no line on the table's far edge.
bool walkSizes(const SizeTokens& items, const Point3d& base,
               Point3d (*step)(const Point3d&, double),
               const std::function<bool(const Point3d&)>& line) {
  // A line is drawn before each move but the first, so the last move ends on the border.
  Point3d at = base;
  bool moved = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].kind != 0) continue;
    const double size = items[i].value;
    long long count = 1;
    // A mark after a number makes the next token its count. Skipping both keeps the count from
    // being read as a size: in 300*2,150 the walk goes from 300 straight to 150.
    if (i + 2 < items.size() && items[i + 1].kind == 1) {
      count = static_cast<long long>(items[i + 2].value);
      i += 2;
    }
    for (long long k = 0; k < count; ++k) {
      // For 500*3,200 the lines fall at 500, 1000 and 1500, and the last move ends at 1700. A
      // count of 0 leaves `moved` as it was, so 300*0,500*2 gets one line, at 500.
      if (moved && !line(at)) return false;
      at = step(at, size);
      moved = true;
    }
  }
  return true;
}

double innerWidth(const CGridvaneDlg& d) {
  return d.innerCheck ? d.innerWidth : 0;
}
double borderWidth(const CGridvaneDlg& d) {
  return d.outerCheck ? d.outerWidth : 0;
}

// `base` is the table's upper left corner: columns run to larger x, rows to smaller y.
bool border(const Point3d& base, double w, double h, const CGridvaneDlg& d) {
  return MakeRectanglePolyline(base, down(right(base, w), h), borderWidth(d)) == 1;
}

void tableDraw() {
  CGridvaneDlg dlg;
  int rc = 0;
  {
    host::editor::ResourceModuleScope resources(moduleName());
    rc = dlg.doModal();
  }
  if (rc != host::ui::IDOK) return;
  const bool byWindow = dlg.insertMethod == 1;
  Point3d first;
  rc = host::editor::getPoint(nullptr, byWindow ? "\n영역의 대각선 시작점: " : "\n시작점: ", first);
  // Enter takes the UCS origin; a cancel or an error ends the command with nothing drawn.
  if (rc == host::RTNONE)
    first = Point3d();
  else if (rc != host::RTNORM)
    return;

  const bool even = dlg.drawBase == 1;
  Point3d base = first;
  if (!byWindow) {
    base = {first.x + dlg.insertX, first.y + dlg.insertY, first.z};
  } else {
    Point3d second;
    if (host::editor::getCorner(first, "영역의 대각선 끝점: ", second) != host::RTNORM) return;
    const double xmin = std::min(first.x, second.x), xmax = std::max(first.x, second.x);
    const double ymin = std::min(first.y, second.y), ymax = std::max(first.y, second.y);
    const double width = xmax - xmin, height = ymax - ymin;
    // The size lists fix the table's size, so for them the window sets the position alone.
    double w = dlg.columnTotal, h = dlg.rowTotal;
    if (even) {
      if (dlg.countCheck && !dlg.spaceCheck) {
        if (dlg.columnCount <= 0 || dlg.rowCount <= 0) return;
        // The count is kept and the spacing fitted: 4 columns in a window 2000 wide are 500 each.
        dlg.columnSpacing = width / dlg.columnCount;
        dlg.rowSpacing = height / dlg.rowCount;
      } else if (!dlg.countCheck) {
        if (dlg.columnSpacing <= 0 || dlg.rowSpacing <= 0) return;
        // The spacing is kept and the count cut to a whole number: 300 in a window 1000 wide gives
        // 3 columns, 900 in all.
        dlg.columnCount = static_cast<int>(width / dlg.columnSpacing);
        dlg.rowCount = static_cast<int>(height / dlg.rowSpacing);
      }
      w = dlg.columnCount * dlg.columnSpacing;
      h = dlg.rowCount * dlg.rowSpacing;
    }
    // The base is the upper left corner, so each alignment works back from the table's size. A 500
    // by 200 table in a window from 0,0 to 1000,1000, centred at the bottom, gets x = 1000 - 500 -
    // 250 = 250 and y = 0 + 200.
    base.x = dlg.align == 0 ? xmin : dlg.align == 1 ? xmax - width / 2 - w / 2 : xmax - w;
    base.y = dlg.align2 == 0 ? ymax : dlg.align2 == 1 ? ymax - height / 2 + h / 2 : ymin + h;
  }
  if (even)
    DrawEvenTable(base, dlg);
  else
    DrawSizedTable(base, dlg);
}

}  // namespace

int MakePolylineVertex(const Point3d& point, double width) {
  // Groups 40 and 41 are the start and end widths; equal values keep the segment from tapering.
  return make({{0, "VERTEX"}, {10, point}, {40, width}, {41, width}}) ? 1 : 0;
}

int MakeRectanglePolyline(const Point3d& corner1, const Point3d& corner2, double width) {
  return makePolyline({corner1, Point3d(corner2.x, corner1.y, corner1.z), corner2,
                       Point3d(corner1.x, corner2.y, corner1.z)},
                      true, width);
}

int MakeLinePolyline(const Point3d& point1, const Point3d& point2, double width) {
  return makePolyline({point1, point2}, false, width);
}

// The totals must belong to the same lists as the items, since they set the border and the line
// lengths while the items set the positions. The first refused polyline stops the drawing, and
// what was already made stays.
void DrawSizedTable(const Point3d& base, const CGridvaneDlg& dlg) {
  const double w = dlg.columnTotal, h = dlg.rowTotal, inner = innerWidth(dlg);
  if (!border(base, w, h, dlg)) return;
  const bool columns = walkSizes(dlg.columnItems, base, right, [&](const Point3d& p) {
    return MakeLinePolyline(p, down(p, h), inner) == 1;
  });
  if (!columns) return;
  walkSizes(dlg.rowItems, base, down,
            [&](const Point3d& p) { return MakeLinePolyline(p, right(p, w), inner) == 1; });
}

void DrawEvenTable(const Point3d& base, const CGridvaneDlg& dlg) {
  const double w = dlg.columnCount * dlg.columnSpacing, h = dlg.rowCount * dlg.rowSpacing;
  const double inner = innerWidth(dlg);
  if (!border(base, w, h, dlg)) return;
  for (int k = 1; k < dlg.columnCount; ++k) {
    // Multiplying from the base, not adding step by step, keeps rounding from building up over
    // many columns.
    const Point3d p = right(base, k * dlg.columnSpacing);
    if (!MakeLinePolyline(p, down(p, h), inner)) return;
  }
  for (int k = 1; k < dlg.rowCount; ++k) {
    const Point3d p = down(base, k * dlg.rowSpacing);
    if (!MakeLinePolyline(p, right(p, w), inner)) return;
  }
}

}  // namespace qv::gridvane

extern "C" void TableDraw() {
  qv::runCommand({.guard = true, .keepVars = false, .undoStep = true}, qv::gridvane::tableDraw);
}
