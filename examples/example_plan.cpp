// Draws a small apartment plan (walls, a door block, windows, room names, a dimension, column
// hatches and grid lines) and saves it as DXF: the picture the README's main command shows.
#include <cstdio>
#include <numbers>
#include <string>

#include "host/db/arc.h"
#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/dimension.h"
#include "host/db/hatch.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/db/linetype_table_record.h"
#include "host/db/lwpolyline.h"
#include "host/db/text.h"
#include "host/dxf/dxf_writer.h"

using namespace host::db;
using host::geom::Point2d;
using host::geom::Point3d;

namespace {

ObjectId addLinetype(Database& db, const char* name, const char* description,
                     std::vector<double> pattern) {
  auto lt = std::make_unique<LinetypeTableRecord>();
  lt->setName(name);
  lt->setDescription(description);
  std::vector<LinetypeDash> dashes;
  for (double d : pattern) {
    LinetypeDash dash;
    dash.length = d;
    dashes.push_back(dash);
  }
  lt->setDashes(std::move(dashes));
  return addRecordTo(db, db.linetypeTableId(), std::move(lt));
}

ObjectId addLayer(Database& db, const char* name, int color, ObjectId linetype = {}) {
  auto layer = std::make_unique<LayerTableRecord>();
  layer->setName(name);
  layer->setColorIndex(color);
  layer->setLinetypeId(linetype.isNull() ? db.continuousLinetype() : linetype);
  return addRecordTo(db, db.layerTableId(), std::move(layer));
}

void put(Database& db, std::unique_ptr<Entity> e, ObjectId layer) {
  e->setLayer(layer);
  ObjectId id;
  db.appendEntity(std::move(e), id);
}

// A wall of thickness t between two centre-line points, as its two face lines.
void wall(Database& db, Point2d a, Point2d b, double t, ObjectId layer) {
  host::geom::Vector2d n = (b - a).normal().perp() * (t / 2);
  put(db, std::make_unique<Line>(Point3d(a + n), Point3d(b + n)), layer);
  put(db, std::make_unique<Line>(Point3d(a - n), Point3d(b - n)), layer);
}

ObjectId doorBlock(Database& db, ObjectId layer) {
  auto record = std::make_unique<BlockTableRecord>();
  record->setName("DOOR900");
  ObjectId block = addRecordTo(db, db.blockTableId(), std::move(record));
  BlockTableRecord* btr = nullptr;
  db.open(btr, block, OpenMode::kForWrite);
  ObjectId id;
  auto leaf = std::make_unique<Line>(Point3d(0, 0), Point3d(0, 900));
  leaf->setLayer(layer);
  btr->appendEntity(std::move(leaf), id);
  auto swing = std::make_unique<Arc>(Point3d(0, 0), 900, 0, std::numbers::pi / 2);
  swing->setLayer(layer);
  btr->appendEntity(std::move(swing), id);
  btr->close();
  return block;
}

void roomName(Database& db, const char* name, Point2d at, ObjectId layer) {
  auto t = std::make_unique<Text>();
  t->setTextString(name);
  t->setHeight(300);
  t->setHorizontalMode(TextHorzMode::kCenter);
  t->setVerticalMode(TextVertMode::kMiddle);
  t->setPosition(Point3d(at));
  t->setAlignmentPoint(Point3d(at));
  put(db, std::move(t), layer);
}

void column(Database& db, Point2d c, ObjectId layer) {
  auto outline = std::make_unique<LwPolyline>();
  for (Point2d p : {Point2d(c.x - 250, c.y - 250), Point2d(c.x + 250, c.y - 250),
                    Point2d(c.x + 250, c.y + 250), Point2d(c.x - 250, c.y + 250)})
    outline->addVertex(p);
  outline->setClosed(true);
  host::geom::Polyline2d loop;
  for (std::size_t i = 0; i < 4; ++i)
    loop.addVertex(outline->pointAt(i).to2d());
  loop.closed = true;
  put(db, std::move(outline), layer);
  auto hatch = std::make_unique<Hatch>();
  hatch->setSolidFill(true);
  hatch->appendLoop(HatchLoop::fromPolyline(loop));
  put(db, std::move(hatch), layer);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: example_plan OUT.dxf\n");
    return 2;
  }
  Database db;
  ObjectId center = addLinetype(db, "CENTER", "Center ____ _ ____ _", {1250, -250, 250, -250});
  ObjectId walls = addLayer(db, "벽체", 1);
  ObjectId doors = addLayer(db, "창호", 4);
  ObjectId names = addLayer(db, "실명", 7);
  ObjectId dims = addLayer(db, "치수", 3);
  ObjectId columns = addLayer(db, "기둥", 8);
  ObjectId grid = addLayer(db, "중심선", 1, center);

  // Grid lines on the column centres.
  for (double x : {0.0, 6000.0, 10800.0})
    put(db, std::make_unique<Line>(Point3d(x, -1500), Point3d(x, 9900)), grid);
  for (double y : {0.0, 8400.0})
    put(db, std::make_unique<Line>(Point3d(-1500, y), Point3d(12300, y)), grid);

  // Outer walls, and the walls between the rooms.
  const Point2d corners[] = {{0, 0}, {10800, 0}, {10800, 8400}, {0, 8400}};
  for (int i = 0; i < 4; ++i)
    wall(db, corners[i], corners[(i + 1) % 4], 200, walls);
  wall(db, {6000, 0}, {6000, 8400}, 150, walls);
  wall(db, {6000, 4200}, {10800, 4200}, 150, walls);

  for (Point2d c : corners)
    column(db, c, columns);
  column(db, {6000, 0}, columns);
  column(db, {6000, 8400}, columns);

  ObjectId door = doorBlock(db, doors);
  for (auto [at, angle] : {std::pair{Point2d(6075, 1200), 0.0}, std::pair{Point2d(6075, 5400), 0.0},
                           std::pair{Point2d(1500, 100), std::numbers::pi / 2}}) {
    auto ref = std::make_unique<BlockReference>(door, Point3d(at));
    ref->setRotation(angle);
    put(db, std::move(ref), doors);
  }
  // Windows in the south wall: the sill as two lines across the wall.
  for (double x : {2000.0, 7600.0}) {
    put(db, std::make_unique<Line>(Point3d(x, -100), Point3d(x + 1800, -100)), doors);
    put(db, std::make_unique<Line>(Point3d(x, 0), Point3d(x + 1800, 0)), doors);
    put(db, std::make_unique<Line>(Point3d(x, 100), Point3d(x + 1800, 100)), doors);
  }

  roomName(db, "거실", {3000, 4200}, names);
  roomName(db, "침실 1", {8400, 6300}, names);
  roomName(db, "침실 2", {8400, 2100}, names);

  auto dim = std::make_unique<Dimension>(Dimension::Type::kRotated);
  dim->setPoint(13, Point3d(0, 8400));
  dim->setPoint(14, Point3d(10800, 8400));
  dim->setPoint(10, Point3d(10800, 9300));
  dim->setDimVarOverride(40, TypedValue(40, 100.0));  // DIMSCALE
  dim->setDimVarOverride(271, TypedValue(271, 0));    // DIMDEC: whole millimetres
  dim->setLayer(dims);
  ObjectId dimId;
  db.appendEntity(std::move(dim), dimId);
  Dimension* d = nullptr;
  if (db.open(d, dimId, OpenMode::kForWrite) == host::ErrorStatus::eOk) {
    d->recomputeDimensionBlock();
    d->close();
  }

  host::ErrorStatus es = host::dxf::writeDxfFile(db, argv[1]);
  if (es != host::ErrorStatus::eOk) {
    std::fprintf(stderr, "%s: 저장하지 못했습니다 (%s)\n", argv[1], host::statusText(es));
    return 1;
  }
  return 0;
}
