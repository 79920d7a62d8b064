#include "bench/plan_generator.h"

#include <numbers>
#include <random>
#include <string>

#include "host/db/arc.h"
#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/text.h"
#include "host/db/undo_journal.h"

namespace bench {

using host::geom::Point2d;
using host::geom::Point3d;
using namespace host::db;

namespace {

std::vector<ObjectId> makeLayers(Database& db) {
  std::vector<ObjectId> layers;
  for (int i = 0; i < 50; ++i) {
    auto layer = std::make_unique<LayerTableRecord>();
    layer->setName((i % 2 ? "벽체-" : "A-PLAN-") + std::to_string(i));
    layer->setColorIndex(1 + i % 7);
    layer->setLinetypeId(db.continuousLinetype());
    layers.push_back(addRecordTo(db, db.layerTableId(), std::move(layer)));
  }
  return layers;
}

ObjectId makeDoorBlock(Database& db) {
  auto record = std::make_unique<BlockTableRecord>();
  record->setName("DOOR900");
  ObjectId block = addRecordTo(db, db.blockTableId(), std::move(record));
  BlockTableRecord* btr = nullptr;
  db.open(btr, block, OpenMode::kForWrite);
  ObjectId id;
  btr->appendEntity(std::make_unique<Line>(Point3d(0, 0), Point3d(0, 900)), id);
  btr->appendEntity(std::make_unique<Arc>(Point3d(0, 0), 900, 0, std::numbers::pi / 2), id);
  btr->close();
  return block;
}

}  // namespace

void generatePlan(Database& db, std::size_t count, unsigned seed) {
  db.undo().setRecording(false);
  db.setIndexing(false);
  std::vector<ObjectId> layers = makeLayers(db);
  ObjectId door = makeDoorBlock(db);
  ObjectId standard = db.findRecord(Database::kTextStyleTable, "STANDARD");
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> site(0, kSiteSize);
  std::uniform_real_distribution<double> size(50, 1500);
  std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi);

  BlockTableRecord* ms = nullptr;
  db.open(ms, db.modelSpaceId(), OpenMode::kForWrite);
  for (std::size_t i = 0; i < count; ++i) {
    Point3d p(site(rng), site(rng));
    std::unique_ptr<Entity> e;
    // Of every 20: 8 lines, 3 arcs, 3 polylines, 3 texts and 3 door inserts.
    const std::size_t kind = i % 20;
    switch (kind < 8 ? 0 : kind < 11 ? 1 : kind < 14 ? 2 : kind < 17 ? 3 : 4) {
      case 0:
        e = std::make_unique<Line>(p, Point3d(p.x + size(rng), p.y + (i % 2 ? 0 : size(rng))));
        break;
      case 1: {
        double a = angle(rng);
        e = std::make_unique<Arc>(p, size(rng) / 2, a, a + 1.5);
        break;
      }
      case 2: {
        auto pl = std::make_unique<LwPolyline>();
        double w = size(rng), h = size(rng);
        pl->addVertex(p.to2d());
        pl->addVertex({p.x + w, p.y}, i % 3 == 0 ? 0.4 : 0);
        pl->addVertex({p.x + w, p.y + h});
        pl->addVertex({p.x, p.y + h});
        pl->setClosed(true);
        e = std::move(pl);
        break;
      }
      case 3: {
        auto t = std::make_unique<Text>();
        t->setPosition(p);
        t->setHeight(250);
        t->setTextString(i % 2 ? "거실 " + std::to_string(i) : "ROOM " + std::to_string(i));
        t->setTextStyle(standard);
        e = std::move(t);
        break;
      }
      default: {
        auto ref = std::make_unique<BlockReference>(door, p);
        ref->setRotation(angle(rng));
        e = std::move(ref);
        break;
      }
    }
    e->setLayer(layers[i % layers.size()]);
    ObjectId id;
    ms->appendEntity(std::move(e), id);
  }
  ms->close();
  db.setIndexing(true);
  db.undo().setRecording(true);
}

std::string lineScript(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    int x = i % 100 * 10, y = i / 100 * 10;
    text += "line " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(x + 8) +
            "," + std::to_string(y + 5) + " \n";
  }
  return text;
}

}  // namespace bench
