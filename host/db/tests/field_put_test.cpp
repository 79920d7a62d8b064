// A field's direct writer must give a filer the group its getter gives (same code, same value
// type, same value), or files would differ from entity data lists and from what they were.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/db/arc.h"
#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/db/linetype_table_record.h"
#include "host/db/list_filer.h"
#include "host/db/object_factory.h"
#include "host/db/text.h"

using namespace host;
using namespace host::db;
using host::geom::Point3d;

namespace {

// Every field of the object's tables that has a direct writer, written both ways.
void expectPutsMatchGets(const DbObject& o, const Database* db, const std::string& what) {
  std::vector<const FieldTable*> tables = {&o.fieldTable()};
  if (objectCast<Entity>(&o)) tables.insert(tables.begin(), &entityCommonFields());
  for (const FieldTable* table : tables) {
    for (const Subclass& sub : *table) {
      for (const Field& f : sub.fields) {
        if (!f.put) continue;
        ListFiler direct(const_cast<Database*>(db));
        f.put(o, db, f.code, direct);
        TypedValue expected = f.get(o, db);
        expected.code = f.code;
        EXPECT_EQ(direct.values(), TypedValues{expected}) << what << " " << f.name;
      }
    }
  }
}

TEST(FieldPut, EveryKindWritesWhatItsGettersGive) {
  for (const char* kind :
       {"LINE",     "ARC",    "CIRCLE",  "POINT",      "ELLIPSE",     "SOLID",    "TRACE",
        "TEXT",     "MTEXT",  "ATTDEF",  "ATTRIB",     "INSERT",      "MINSERT",  "LWPOLYLINE",
        "POLYLINE", "VERTEX", "SEQEND",  "HATCH",      "DIMENSION",   "VIEWPORT", "REGION",
        "LAYER",    "LTYPE",  "STYLE",   "DIMSTYLE",   "VPORT",       "VIEW",     "UCS",
        "APPID",    "LAYOUT", "XRECORD", "DICTIONARY", "BLOCK_RECORD"}) {
    std::unique_ptr<DbObject> o = ObjectFactory::instance().make(kind);
    ASSERT_NE(o, nullptr) << kind;
    expectPutsMatchGets(*o, nullptr, kind);
  }
}

TEST(FieldPut, NamesOfRecordsAndValuesInADrawing) {
  Database db;
  auto layer = std::make_unique<LayerTableRecord>();
  layer->setName("벽체");
  SymbolTable* table = nullptr;
  ASSERT_EQ(db.open(table, db.layerTableId(), OpenMode::kForWrite), ErrorStatus::eOk);
  ObjectId walls;
  ASSERT_EQ(table->add(std::move(layer), walls), ErrorStatus::eOk);
  table->close();
  auto dashed = std::make_unique<LinetypeTableRecord>();
  dashed->setName("DASHED");
  ASSERT_EQ(db.open(table, db.linetypeTableId(), OpenMode::kForWrite), ErrorStatus::eOk);
  ObjectId dashedId;
  ASSERT_EQ(table->add(std::move(dashed), dashedId), ErrorStatus::eOk);
  table->close();

  auto line = std::make_unique<Line>();
  line->setStartPoint(Point3d(1.5, -2, 3));
  line->setEndPoint(Point3d(1e20, 0.1, 0));
  ObjectId lineId;
  ASSERT_EQ(db.appendEntity(std::move(line), lineId), ErrorStatus::eOk);
  auto arc = std::make_unique<Arc>();
  arc->setRadius(2.5);
  arc->setStartAngle(0.75);
  ObjectId arcId;
  ASSERT_EQ(db.appendEntity(std::move(arc), arcId), ErrorStatus::eOk);
  auto insert = std::make_unique<BlockReference>();
  insert->setBlockTableRecord(db.modelSpaceId());
  insert->setRotation(1);
  ObjectId insertId;
  ASSERT_EQ(db.appendEntity(std::move(insert), insertId), ErrorStatus::eOk);
  auto text = std::make_unique<Text>();
  text->setTextString("문 D1");
  ObjectId textId;
  ASSERT_EQ(db.appendEntity(std::move(text), textId), ErrorStatus::eOk);

  Entity* e = nullptr;
  ASSERT_EQ(db.open(e, lineId, OpenMode::kForWrite), ErrorStatus::eOk);
  e->setLayer(walls);
  e->setLinetype(dashedId);
  e->close();

  for (ObjectId id : {lineId, arcId, insertId, textId})
    expectPutsMatchGets(*db.peek(id), &db, db.peek(id)->dxfName());
}

}  // namespace
