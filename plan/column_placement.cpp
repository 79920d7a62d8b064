// The drawing values taken from the settings, and the placement loop: by base point, or at
// the crossings of selected centre lines.
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/geom/box_index.h"
#include "host/geom/path2d.h"
#include "host/geom/segment_crossings.h"
#include "plan/column_drawing.h"
#include "plan/column_settings.h"
#include "runtime/host_calls.h"
#include "rxCoordSystems.h"
#include "rxDatabase.h"
#include "rxSelectionSet.h"

namespace qv::plan {

using host::db::ObjectId;
using host::geom::Point3d;

ModuleState<ColumnDrawValues> columnValues;

// Must run before PlaceColumns, which reads columnValues and not the settings. Without settings
// the former values stay.
void PrepareColumnDrawing() {
  const ColumnSettings* s = columnSettings.current();
  if (!s) return;
  ColumnDrawValues& v = columnValues.get();
  v.type = s->columnType;
  v.columnLayer = s->columnLayer.GetLayer(), v.columnColor = s->columnLayer.GetColor();
  v.finishLayer = s->finishLayer.GetLayer(), v.finishColor = s->finishLayer.GetColor();
  v.hatchLayer = s->hatchLayer.GetLayer(), v.hatchColor = s->hatchLayer.GetColor();
  v.steelLayer = s->steelLayer.GetLayer(), v.steelColor = s->steelLayer.GetColor();
  v.finishOn = s->finishOn != 0;
  v.hatchOn = s->hatchOn != 0;
  v.wallCut = s->wallCut != 0;
  // Steel alone draws with sizes of 0, but the settings keep their own, so changing the type back
  // finds the old 600, for example.
  v.a = s->columnType == 4 ? 0 : s->sizeA;
  v.b = s->columnType == 4 ? 0 : s->sizeB;
  v.x = s->positionX, v.y = s->positionY;
  v.steelH = s->steelH, v.steelB = s->steelB, v.steelT1 = s->steelT1, v.steelT2 = s->steelT2;
  v.finishThickness = s->finishThickness, v.hatchSpacing = s->hatchSpacing;
  v.columnAngle = s->columnAngle, v.steelAngle = s->steelAngle;
  v.method = s->method;
  columndraw::startCutNotes();
}

namespace {

void drawColumnAt(const Point3d& p) {
  if (columnIsRound(columnValues.get().type))
    DrawRoundColumn(p);
  else
    DrawRectColumn(p);
}

int placeByPoints() {
  for (;;) {
    // Set again before each pick, so the prompt does not depend on what drawing the last column
    // left behind.
    qv::setSysInt("OSMODE", 32);
    Point3d picked;
    const int rc = host::editor::getPoint(nullptr, "\n기준점 : ", picked);
    if (rc == host::RTCAN || rc == host::RTNONE) return host::RTNORM;
    if (rc != host::RTNORM) return host::RTERROR;
    // The prompt answers in the user's coordinate system, while the drawing routines take world
    // coordinates.
    drawColumnAt(rxUcsToWcsPoint(picked));
  }
}

// Repeats selection and drawing until a selection fails or is empty, which gives RTERROR, or a
// stop is requested between two columns, which gives RTCAN. Columns drawn before that stay.
int placeAtCentreLines() {
  for (;;) {
    qv::print("\n중심선 선택: ");
    RxSelectionSet set;
    if (set.UserSelect() != 0) return host::RTERROR;
    const int length = set.Length();
    if (length <= 0) return host::RTERROR;
    RxIdArray ids;
    set.GetIds(ids);
    // The crossings are worked out in full before the first column is drawn, so lines added by the
    // columns take no part.
    for (const Point3d& p : centreLineCrossings(ids)) {
      if (qv::stopRequested()) return host::RTCAN;
      drawColumnAt(p);
    }
  }
}

}  // namespace

std::vector<Point3d> centreLineCrossings(const std::vector<ObjectId>& ids) {
  host::db::Database* db = rxWorkingDatabase();
  std::vector<Point3d> points;
  if (!db) return points;
  // The lines alone take part, each pair by the host's one crossing test.
  std::vector<host::geom::LineSeg2d> segments;
  // Runs parallel to segments: both grow in the same step, so the index of a crossing's first
  // segment also finds its height.
  std::vector<double> heights;
  for (ObjectId id : ids)
    if (const auto* line = dynamic_cast<const host::db::Line*>(db->peek(id))) {
      segments.push_back({line->startPoint().to2d(), line->endPoint().to2d()});
      heights.push_back(line->startPoint().z);
    }
  // Lines through one point give one column there: each crossing is tried against those found
  // that near, in their order.
  auto around = [](const host::geom::Point2d& at) {
    host::geom::Extents2d box(at, at);
    // The box reaches twice the tolerance to each side, wide enough to bring up near points as
    // candidates; the distance test below decides.
    box.expand(2 * host::geom::toleranceFor(box).equalPoint);
    return box;
  };
  host::geom::BoxIndex found;
  for (const host::geom::SegmentCrossing& c : host::geom::segmentCrossings(segments)) {
    // Crossings are found in plan, and the height is that of the first line's start point. The
    // distance test includes z, so crossings above one another at heights 0 and 3000 remain two
    // points. Three lines through one point at one height cross in three pairs but leave one
    // point.
    const Point3d at(c.at.x, c.at.y, heights[c.first]);
    bool known = false;
    for (std::uint32_t k : found.meeting(around(c.at))) {
      const Point3d& p = points[k];
      host::geom::Extents2d box({p.x, p.y}, {at.x, at.y});
      known = known || p.distanceTo(at) <= host::geom::toleranceFor(box).equalPoint;
    }
    if (known) continue;
    // Added before push_back, while points.size() is still the index that the new point will get.
    found.add(around(c.at), static_cast<std::uint32_t>(points.size()));
    points.push_back(at);
  }
  return points;
}

int PlaceColumns() {
  return columnValues.get().method == 1 ? placeAtCentreLines() : placeByPoints();
}

}  // namespace qv::plan
