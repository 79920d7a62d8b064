// A drawing with every entity kind the host has, tables, dictionaries, extended data, a
// custom object and Korean text, shared by the document-level DXF tests.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/custom_object.h"
#include "host/db/database.h"
#include "host/db/dictionary.h"
#include "host/db/dimension.h"
#include "host/db/entity_copy.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/db/minsert.h"
#include "host/db/polyline.h"
#include "host/db/regapp_table_record.h"
#include "host/db/xrecord.h"

namespace host::dxf::testing {

using db::ObjectId;
using db::TypedValue;
using geom::Point3d;

// A module's own object class that files itself.
class TestInfo : public db::CustomObject {
 public:
  TestInfo() = default;
  const char* dxfName() const override { return "QV_TESTINFO"; }
  const char* className() const override { return "QvTestInfo"; }
  std::unique_ptr<db::DbObject> clone() const override {
    return std::unique_ptr<db::DbObject>(new TestInfo(*this));
  }
  const db::FieldTable& fieldTable() const override {
    static const db::FieldTable table{
        {"QvTestInfo",
         {db::field<&TestInfo::title_>(1, "title"), db::field<&TestInfo::scale_>(40, "scale"),
          db::field<&TestInfo::count_>(90, "count")}}};
    return table;
  }
  std::string title_;
  double scale_ = 1;
  int count_ = 0;

 private:
  TestInfo(const TestInfo&) = default;
};

inline void registerTestInfo() {
  db::registerCustomClass<TestInfo>("QV_TESTINFO", "QvTestInfo", "QV_TEST");
}

// One entity kind made from its groups. A kind the host has not registered yet is left out,
// so adding a kind to the drawing is one line here.
struct KindSample {
  const char* dxfName;
  db::TypedValues groups;
};

inline const std::vector<KindSample>& kindSamples() {
  static const std::vector<KindSample> samples = {
      {"LINE", {{8, "벽"}, {10, Point3d(0, 0, 0)}, {11, Point3d(100, 50, 0)}}},
      {"ARC", {{10, Point3d(50, 50, 0)}, {40, 25.0}, {50, 30.0}, {51, 120.0}}},
      {"CIRCLE", {{62, 1}, {10, Point3d(10, 10, 0)}, {40, 5.0}}},
      {"POINT", {{10, Point3d(3, 4, 0)}}},
      {"ELLIPSE",
       {{10, Point3d(0, 0, 0)},
        {11, Point3d(20, 0, 0)},
        {40, 0.5},
        {41, 0.0},
        {42, 6.283185307179586}}},
      {"SOLID",
       {{10, Point3d(0, 0, 0)},
        {11, Point3d(5, 0, 0)},
        {12, Point3d(0, 5, 0)},
        {13, Point3d(5, 5, 0)}}},
      {"TRACE",
       {{10, Point3d(0, 0, 0)},
        {11, Point3d(5, 0, 0)},
        {12, Point3d(0, 1, 0)},
        {13, Point3d(5, 1, 0)}}},
      {"TEXT", {{8, "치수"}, {10, Point3d(1, 2, 0)}, {40, 2.5}, {1, "한글 문자 TEXT"}}},
      {"MTEXT", {{10, Point3d(5, 5, 0)}, {40, 3.0}, {41, 50.0}, {1, "첫째 줄\\P둘째 줄 ①"}}},
      {"LWPOLYLINE",
       {{90, 3},
        {70, 1},
        {10, Point3d(0, 0, 0)},
        {10, Point3d(10, 0, 0)},
        {42, 0.5},
        {10, Point3d(10, 10, 0)}}},
      {"HATCH",
       {{10, Point3d(0, 0, 0)},
        {210, Point3d(0, 0, 1)},
        {2, "SOLID"},
        {70, 1},
        {71, 0},
        {91, 1},
        {92, 2},
        {72, 0},
        {73, 1},
        {93, 4},
        {10, Point3d(0, 0, 0)},
        {10, Point3d(10, 0, 0)},
        {10, Point3d(10, 10, 0)},
        {10, Point3d(0, 10, 0)},
        {97, 0},
        {75, 0},
        {76, 1},
        {98, 0}}},
  };
  return samples;
}

inline ObjectId addLayer(db::Database& db, const char* name, int color) {
  auto layer = std::make_unique<db::LayerTableRecord>();
  layer->setName(name);
  layer->setColorIndex(color);
  layer->setLinetypeId(db.continuousLinetype());
  return db::addRecordTo(db, db.layerTableId(), std::move(layer));
}

inline ObjectId append(db::Database& db, std::unique_ptr<db::Entity> e, ObjectId block = {}) {
  ObjectId id;
  EXPECT_EQ(db.appendEntity(std::move(e), id, block), ErrorStatus::eOk);
  return id;
}

// The kinds that went into the drawing, by DXF name, and how many of each in model space.
struct SampleDrawing {
  std::unique_ptr<db::Database> db;
  std::map<std::string, int> modelSpaceKinds;
};

inline SampleDrawing makeSampleDrawing() {
  registerTestInfo();
  SampleDrawing out;
  out.db = std::make_unique<db::Database>();
  db::Database& db = *out.db;
  addLayer(db, "벽", 3);
  addLayer(db, "치수", 2);
  auto app = std::make_unique<db::RegAppTableRecord>();
  app->setName("QV_APP");
  db::addRecordTo(db, db.regAppTableId(), std::move(app));

  for (const KindSample& k : kindSamples()) {
    auto e = db::makeEntity(k.dxfName, k.groups, &db);
    if (!e) continue;
    append(db, std::move(e));
    ++out.modelSpaceKinds[k.dxfName];
  }

  // Extended data with Korean text, and an extension dictionary holding an XRECORD.
  ObjectId tagged = append(db, std::make_unique<db::Line>(Point3d(0, 0, 0), Point3d(0, 30, 0)));
  ++out.modelSpaceKinds["LINE"];
  db::DbObject* obj = nullptr;
  EXPECT_EQ(db.openObject(obj, tagged, db::OpenMode::kForWrite), ErrorStatus::eOk);
  obj->xdata().set("QV_APP", {TypedValue(1000, "문 번호 한글"), TypedValue(1040, 2.5),
                              TypedValue(1070, 7), TypedValue(1010, Point3d(1, 2, 3))});
  EXPECT_EQ(obj->createExtensionDictionary(), ErrorStatus::eOk);
  ObjectId xdictId = obj->extensionDictionary();
  obj->close();
  db::Dictionary* xdict = nullptr;
  EXPECT_EQ(db.open(xdict, xdictId, db::OpenMode::kForWrite), ErrorStatus::eOk);
  auto note = std::make_unique<db::Xrecord>();
  note->setData({TypedValue(1, "메모"), TypedValue(40, 1.25), TypedValue(70, 3)});
  ObjectId noteId;
  EXPECT_EQ(xdict->setAt("QV_NOTE", std::move(note), noteId), ErrorStatus::eOk);
  xdict->close();

  // A block with an attribute definition, inserted with its attribute.
  auto block = std::make_unique<db::BlockTableRecord>();
  block->setName("문");
  ObjectId blockId = db::addRecordTo(db, db.blockTableId(), std::move(block));
  append(db, std::make_unique<db::Line>(Point3d(0, 0, 0), Point3d(9, 0, 0)), blockId);
  if (auto attdef = db::makeEntity(
          "ATTDEF",
          {{10, Point3d(0, 1, 0)}, {40, 2.0}, {1, "D-00"}, {3, "문 번호?"}, {2, "문번호"}, {70, 0}},
          &db))
    append(db, std::move(attdef), blockId);
  ObjectId insertId = append(db, std::make_unique<db::BlockReference>(blockId, Point3d(20, 20, 0)));
  ++out.modelSpaceKinds["INSERT"];
  db::BlockReference* insert = nullptr;
  EXPECT_EQ(db.open(insert, insertId, db::OpenMode::kForWrite), ErrorStatus::eOk);
  auto attrib = std::make_unique<db::AttributeReference>();
  attrib->setTag("문번호");
  attrib->setValue("D-01 한글");
  attrib->setPosition(Point3d(20, 21, 0));
  ObjectId attribId;
  EXPECT_EQ(insert->appendAttribute(std::move(attrib), attribId), ErrorStatus::eOk);
  insert->close();

  // An old-style polyline with its vertices.
  ObjectId plineId = append(db, std::make_unique<db::Polyline>(1));
  ++out.modelSpaceKinds["POLYLINE"];
  db::Polyline* pline = nullptr;
  EXPECT_EQ(db.open(pline, plineId, db::OpenMode::kForWrite), ErrorStatus::eOk);
  for (Point3d p : {Point3d(0, 0, 0), Point3d(30, 0, 0), Point3d(30, 15, 0)}) {
    ObjectId v;
    EXPECT_EQ(pline->appendVertex(std::make_unique<db::Vertex>(p, 0.25), v), ErrorStatus::eOk);
  }
  pline->close();

  // A rotated dimension with its picture block and style overrides, and a MINSERT grid.
  auto dim = std::make_unique<db::Dimension>(db::Dimension::Type::kRotated);
  dim->setPoint(13, Point3d(0, 0, 0));
  dim->setPoint(14, Point3d(3600, 0, 0));
  dim->setPoint(10, Point3d(3600, 800, 0));
  dim->setDimVarOverride(40, TypedValue(40, 50.0));
  ObjectId dimId = append(db, std::move(dim));
  ++out.modelSpaceKinds["DIMENSION"];
  db::Dimension* dimension = nullptr;
  EXPECT_EQ(db.open(dimension, dimId, db::OpenMode::kForWrite), ErrorStatus::eOk);
  EXPECT_EQ(dimension->recomputeDimensionBlock(), ErrorStatus::eOk);
  dimension->close();
  auto grid = std::make_unique<db::MInsertBlock>();
  grid->setBlockTableRecord(blockId);
  grid->setPosition(Point3d(100, 100, 0));
  grid->setColumns(3);
  grid->setRows(2);
  grid->setColumnSpacing(20);
  grid->setRowSpacing(15);
  append(db, std::move(grid));
  ++out.modelSpaceKinds["INSERT"];  // a grid files as an INSERT

  // Paper space.
  append(db, std::make_unique<db::Line>(Point3d(0, 0, 0), Point3d(297, 210, 0)), db.paperSpaceId());

  // The named-object dictionary: an XRECORD and a custom object.
  db::Dictionary* nod = nullptr;
  EXPECT_EQ(db.open(nod, db.namedObjectsDictionaryId(), db::OpenMode::kForWrite), ErrorStatus::eOk);
  auto settings = std::make_unique<db::Xrecord>();
  settings->setData({TypedValue(1, "설정 값"), TypedValue(40, 1.5), TypedValue(70, 3)});
  ObjectId settingsId;
  EXPECT_EQ(nod->setAt("QV_SETTINGS", std::move(settings), settingsId), ErrorStatus::eOk);
  auto info = std::make_unique<TestInfo>();
  info->title_ = "도면 정보";
  info->scale_ = 100;
  info->count_ = 42;
  ObjectId infoId;
  EXPECT_EQ(nod->setAt("QV_INFO", std::move(info), infoId), ErrorStatus::eOk);
  nod->close();
  return out;
}

}  // namespace host::dxf::testing
