// Lays out the base of the example plan (the CENTER linetype, room names and a dimension) and
// saves it as DXF; the drafting script (examples/plan.scr) draws the plan's grid, columns and
// walls on it with the system's own commands.
#include <cstdio>
#include <string>

#include "host/db/database.h"
#include "host/db/dimension.h"
#include "host/db/layer_table_record.h"
#include "host/db/linetype_table_record.h"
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: example_plan OUT.dxf\n");
    return 2;
  }
  Database db;
  // The centre lines of the layer assignment table (C01) are drawn with this linetype.
  addLinetype(db, "CENTER", "Center ____ _ ____ _", {1250, -250, 250, -250});
  ObjectId names = addLayer(db, "실명", 7);
  ObjectId dims = addLayer(db, "치수", 3);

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
