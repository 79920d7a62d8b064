// A round column (types 2 and 3) at a base point: the hatch, the column circle, the finish
// circle, finish lines cut back to the finish circle and the circle opened where a wall comes
// in, walls cut back to the column circle, the steel section on the centre.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "plan/column_drawing.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"
#include "rxCoordSystems.h"
#include "rxDatabase.h"
#include "rxGeometry.h"

namespace qv::plan {

using host::db::ObjectId;
using host::editor::InputToken;
using host::geom::Point3d;

namespace columndraw {
namespace {

// "CIRCLE" at the centre with the radius; the new circle's id, marked when on the finish layer.
ObjectId DrawCircleEntity(const Point3d& c, double r, const std::string& layer, short color) {
  useLayer(layer, color);
  const ObjectId made = Drawn({InputToken::typed("CIRCLE"), qv::at(c), qv::number(r)});
  markIfFinish(made, layer);
  return made;
}

// A line crossing one side of the square around the finish circle.
struct SideLine {
  ObjectId id;
  Point3d start, end;
};
struct SideRecords {
  std::vector<SideLine> finish, column;  // the first three of each kind
  int finishCount = 0;
};
constexpr std::size_t kRecordsPerKind = 3;

// The two cutting edges of a side: two column lines, a finish line with the column line whose
// start lies farther from its start, or two finish lines; none when the side lacks them.
bool sideEdges(const SideRecords& side, ObjectId& first, ObjectId& second) {
  const auto& f = side.finish;
  const auto& c = side.column;
  switch (side.finishCount) {
    case 0:
      if (c.size() < 2) return false;
      first = c[0].id, second = c[1].id;
      return true;
    case 1:
      if (c.empty()) return false;
      first = f[0].id;
      if (c.size() == 1)
        second = c[0].id;
      else
        second = f[0].start.distanceTo(c[0].start) > f[0].start.distanceTo(c[1].start) ? c[0].id
                                                                                       : c[1].id;
      return true;
    case 2:
      first = f[0].id, second = f[1].id;
      return true;
    default:
      return false;
  }
}

// The live piece of the finish circle that runs past the direction of `toward` from the centre.
ObjectId pieceFacing(const std::vector<ObjectId>& pieces, const Point3d& c, const Point3d& toward) {
  host::db::Database* db = rxWorkingDatabase();
  if (!db) return ObjectId();
  const double angle = rxNormalizeAngle(rxAngle(c, toward));
  for (ObjectId id : pieces) {
    if (id.isNull() || id.isErased()) continue;
    const host::db::DbObject* o = db->peek(id);
    if (dynamic_cast<const host::db::Circle*>(o)) return id;
    if (const auto* arc = dynamic_cast<const host::db::Arc*>(o)) {
      const double from = rxNormalizeAngle(arc->startAngle());
      const double sweep = rxNormalizeAngle(arc->endAngle() - arc->startAngle());
      if (rxNormalizeAngle(angle - from) <= sweep) return id;
    }
  }
  return ObjectId();
}

// Opens the finish circle on each side of the square that a column-layer line crosses.
void openFinishCircle(const Point3d& c, double bigR, ObjectId finishCircle, ObjectId columnCircle,
                      const ColumnDrawValues& v) {
  std::array<Point3d, 4> square;
  for (std::size_t i = 0; i < 4; ++i)
    square[i] =
        qv::polar(c, rxUcsToWcsAngle(rxDegToRad(45 + 90 * double(i))), bigR * std::sqrt(2.0) + 10);
  std::array<SideRecords, 4> sides;
  for (ObjectId id : crossingPolygon({square.begin(), square.end()})) {
    if (id == finishCircle || id == columnCircle) continue;
    Point3d start, end;
    if (!lineEnds(id, start, end)) continue;
    const std::string layer = layerOf(id);
    const bool finish = host::sameIgnoringAsciiCase(layer, v.finishLayer);
    if (!finish && !host::sameIgnoringAsciiCase(layer, v.columnLayer)) continue;
    for (std::size_t k = 0; k < 4; ++k) {
      Point3d at;
      if (!segmentsMeet(start, end, square[k], square[(k + 1) % 4], at)) continue;
      SideRecords& side = sides[k];
      std::vector<SideLine>& records = finish ? side.finish : side.column;
      if (records.size() < kRecordsPerKind) records.push_back({id, start, end});
      if (finish) ++side.finishCount;
    }
  }
  host::db::Database* db = rxWorkingDatabase();
  std::vector<ObjectId> pieces = {finishCircle};
  for (std::size_t k = 0; k < 4; ++k) {
    if (sides[k].column.empty()) continue;
    ObjectId first, second;
    if (!sideEdges(sides[k], first, second)) continue;
    const Point3d& from = square[k];
    const Point3d& to = square[(k + 1) % 4];
    const double half = double(static_cast<long long>(from.distanceTo(to)) / 2);
    const Point3d m = qv::polar(from, rxAngle(from, to), half);
    const ObjectId circle = pieceFacing(pieces, c, m);
    if (circle.isNull()) continue;
    const ObjectId before = db ? db->lastEntity() : ObjectId();
    Trim({first, second}, {{circle, m}});
    const ObjectId after = db ? db->lastEntity() : ObjectId();
    if (after != before) pieces.push_back(after);
  }
}

}  // namespace
}  // namespace columndraw

int DrawRoundColumn(const Point3d& base) {
  using namespace columndraw;
  const ColumnDrawValues& v = columnValues.get();
  qv::setSysInt("OSMODE", 0);
  const std::string centre = LookupLahLayer("C01");
  // The centre lies X - A/2 right of and Y - A/2 above the base point, in the UCS, where the
  // column is drawn square.
  const Point3d b = rxWcsToUcsPoint(base);
  const Point3d c = rxUcsToWcsPoint({b.x + v.x - v.a / 2, b.y + v.y - v.a / 2, b.z});
  const double r = v.a / 2, bigR = r + v.finishThickness;
  const double d45 = rxUcsToWcsAngle(rxDegToRad(45)), d225 = rxUcsToWcsAngle(rxDegToRad(225));
  std::vector<ObjectId> own;  // the column's lines and circles, which its cut leaves alone
  if (v.hatchOn) {
    const double delta = std::sinh(v.hatchSpacing / r);
    useLayer(v.hatchLayer, v.hatchColor);
    own.push_back(Line(qv::polar(c, d45, r), qv::polar(c, d225, r)));
    own.push_back(Line(qv::polar(c, d45 + delta, r), qv::polar(c, d225 - delta, r)));
    own.push_back(Line(qv::polar(c, d45 - delta, r), qv::polar(c, d225 + delta, r)));
  }
  const ObjectId columnCircle = DrawCircleEntity(c, r, v.columnLayer, v.columnColor);
  ObjectId finishCircle;
  if (v.finishOn) finishCircle = DrawCircleEntity(c, bigR, v.finishLayer, v.finishColor);
  own.push_back(columnCircle);
  own.push_back(finishCircle);
  if (v.wallCut) {
    if (v.finishOn && !finishCircle.isNull()) {
      std::vector<Point3d> octagon;
      for (int i = 0; i < 8; ++i)
        octagon.push_back(qv::polar(c, rxUcsToWcsAngle(rxDegToRad(45.0 * i)), bigR));
      std::vector<std::pair<ObjectId, Point3d>> picks;
      for (ObjectId id : crossingPolygon(octagon))
        if (id != finishCircle && id != columnCircle &&
            host::sameIgnoringAsciiCase(layerOf(id), v.finishLayer))
          picks.push_back({id, c});
      Trim({finishCircle}, picks);
      openFinishCircle(c, bigR, finishCircle, columnCircle, v);
    }
    std::vector<std::pair<ObjectId, Point3d>> picks;
    for (ObjectId id : Crossing(qv::polar(c, d45, r), qv::polar(c, d225, r)))
      if (std::find(own.begin(), own.end(), id) == own.end() &&
          !host::sameIgnoringAsciiCase(layerOf(id), centre))
        picks.push_back({id, c});
    if (picks.empty())
      sayNothingToCut();
    else
      Trim({columnCircle}, picks);
  }
  if (v.type == 3) drawSteelSectionAt(c);
  return host::RTNORM;
}

}  // namespace qv::plan
