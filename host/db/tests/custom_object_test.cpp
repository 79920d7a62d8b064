/*
 * Checks how classes from outside the core are filed, both when their code is registered and when
 * it is absent. Registered classes are made by name through the process-wide object factory and
 * file themselves either by hand or through a field table. Without a class, a proxy keeps the
 * groups as read and writes them back in the same order. Each check passes values out through one
 * ListFiler and, where it reads back, in through another. Registrations outlive a test's database,
 * so the test that makes them also removes them.
 */
#include <gtest/gtest.h>

#include "host/db/custom_object.h"
#include "host/db/database.h"
#include "host/db/dictionary.h"
#include "host/db/layer_table_record.h"
#include "host/db/list_filer.h"
#include "host/db/proxy_object.h"
#include "host/db/tables.h"

using namespace host;
using namespace host::db;
using host::geom::Point3d;

namespace {

// A module's object that files itself by hand after its own marker.
class DrawingInfo : public CustomObject {
 public:
  // This name and the class name below have to equal the ones given to registerCustomClass, which
  // refuses a mismatch.
  const char* dxfName() const override { return "QV_DWGINFO"; }
  const char* className() const override { return "QvDrawingInfo"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new DrawingInfo(*this));
  }
  void dxfOutFields(DxfFiler& filer) const override {
    // The marker comes before the fields and must match the name that dxfInFields passes to
    // readGroupsAfter, or the fields would not be found again.
    filer.write(100, "QvDrawingInfo");
    // Widened to the integer type the groups hold; reading narrows it back to int.
    filer.write(90, std::int64_t(version));
    filer.write(1, project);
    filer.write(40, scale);
    filer.write(10, origin);
    filer.write(340, layer);
  }
  void dxfInFields(DxfFiler& filer) override {
    // Fields are matched by code and not by place, so their order is free. A group that is missing
    // leaves its member at the default, and an unknown code is skipped.
    for (const TypedValue& v : readGroupsAfter(filer, "QvDrawingInfo")) {
      switch (v.code) {
        case 90:
          version = int(v.integer());
          break;
        case 1:
          project = v.str();
          break;
        case 40:
          scale = v.real();
          break;
        case 10:
          origin = v.point();
          break;
        case 340:
          layer = v.id();
          break;
        default:
          break;
      }
    }
  }
  int version = 2;
  std::string project;
  double scale = 1;
  Point3d origin;
  ObjectId layer;
};

// A module's object filed through a field table.
class RoomTag : public CustomObject {
 public:
  const char* dxfName() const override { return "QV_ROOMTAG"; }
  const char* className() const override { return "QvRoomTag"; }
  std::unique_ptr<DbObject> clone() const override {
    return std::unique_ptr<DbObject>(new RoomTag(*this));
  }
  // RoomTag has no filing methods of its own; the inherited ones work from this table. It is
  // static because a reference is returned, and it is shared by all tags since it names members
  // and not their values.
  const FieldTable& fieldTable() const override {
    static const FieldTable table{
        {"QvRoomTag", {field<&RoomTag::room>(1, "room"), field<&RoomTag::area>(40, "area")}}};
    return table;
  }
  std::string room;
  double area = 0;
};

TEST(CustomClasses, RegisteredFiledAndReadBack) {
  ObjectFactory& f = ObjectFactory::instance();
  ASSERT_EQ(registerCustomClass<DrawingInfo>("QV_DWGINFO", "QvDrawingInfo", "QUARVENT"),
            ErrorStatus::eOk);
  ASSERT_EQ(registerCustomClass<RoomTag>("QV_ROOMTAG", "QvRoomTag", "QUARVENT"), ErrorStatus::eOk);
  // Names that differ from the class's own are refused.
  EXPECT_EQ(registerCustomClass<RoomTag>("QV_OTHER", "QvRoomTag", "QUARVENT"),
            ErrorStatus::eInvalidInput);
  // The refused registration must leave nothing behind under the new name.
  EXPECT_EQ(f.find("QV_OTHER"), nullptr);

  // Lookup ignores case: the class was registered in capitals.
  const ClassInfo* info = f.find("qv_dwginfo");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->isCustom);
  EXPECT_FALSE(info->isEntity);
  EXPECT_EQ(info->className, "QvDrawingInfo");
  EXPECT_EQ(info->appName, "QUARVENT");
  // Counts just these two names, so other custom classes in the shared factory do not disturb the
  // sum.
  int listed = 0;
  for (const ClassInfo* c : f.customClasses())
    listed += c->dxfName == "QV_DWGINFO" || c->dxfName == "QV_ROOMTAG";
  EXPECT_EQ(listed, 2);

  // Kept in the named-object dictionary, filed and read back into an object the factory made.
  Database db;
  Dictionary* nod = nullptr;
  ASSERT_EQ(db.open(nod, db.namedObjectsDictionaryId(), OpenMode::kForWrite), ErrorStatus::eOk);
  auto infoObj = std::make_unique<DrawingInfo>();
  infoObj->version = 3;
  infoObj->project = "서울 주택 설계";
  infoObj->scale = 0.01;
  infoObj->origin = {100, 200, 0};
  infoObj->layer = db.layerZero();
  ObjectId infoId;
  // The dictionary takes over the object, so infoObj is empty from here on and the object is
  // reached by infoId.
  ASSERT_EQ(nod->setAt("QV_DWGINFO", std::move(infoObj), infoId), ErrorStatus::eOk);
  nod->close();

  ListFiler out(&db);
  db.peek(infoId)->dxfOutFields(out);
  auto made = f.make("QV_DWGINFO");
  ASSERT_NE(made, nullptr);
  ListFiler in(&db, out.values());
  made->dxfInFields(in);
  // The factory hands back a base pointer; the cast also proves that it made the right class.
  auto* back = objectCast<DrawingInfo>(made.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->version, 3);
  EXPECT_EQ(back->project, "서울 주택 설계");
  EXPECT_DOUBLE_EQ(back->scale, 0.01);
  EXPECT_EQ(back->origin, Point3d(100, 200, 0));
  EXPECT_EQ(back->layer, db.layerZero());

  RoomTag tag;
  tag.room = "거실";
  tag.area = 24.5;
  ListFiler tagOut(&db);
  tag.dxfOutFields(tagOut);
  // The marker comes first, then the fields in the order of the table.
  EXPECT_EQ(tagOut.values(), (TypedValues{{100, "QvRoomTag"}, {1, "거실"}, {40, 24.5}}));
  auto tagBack = f.make("QV_ROOMTAG");
  ListFiler tagIn(&db, tagOut.values());
  tagBack->dxfInFields(tagIn);
  EXPECT_EQ(objectCast<RoomTag>(tagBack.get())->room, "거실");

  // Clears the shared factory for other tests in the process. The second name is in lower case to
  // show that removal ignores case too.
  unregisterCustomClass("QV_DWGINFO");
  unregisterCustomClass("qv_roomtag");
  EXPECT_EQ(f.find("QV_DWGINFO"), nullptr);
  EXPECT_EQ(f.make("QV_ROOMTAG"), nullptr);
}

TEST(Proxies, UnknownObjectKeepsEveryGroup) {
  Database db;
  // Codes 100 and 1 each occur twice, so a store keyed by code would lose groups. The zero byte in
  // the binary value and the null id are further values that must come through unchanged.
  TypedValues groups = {
      {100, "AcDbSomething"},
      {90, std::int64_t(7)},
      {1, "한글 값"},
      {10, Point3d(1, 2, 3)},
      {40, 1e-9},
      {330, db.layerZero()},
      {100, "AcDbNested"},
      {1071, std::int64_t(-1)},
      {310, Binary{0x00, 0xFF, 0x10}},
      {1, ""},
      {280, 1},
      {340, ObjectId()},
  };
  ProxyObject proxy(ProxyClass{"ACAD_UNKNOWN", "AcDbUnknown", "OtherApp"});
  ListFiler in(&db, groups);
  proxy.dxfInFields(in);
  EXPECT_STREQ(proxy.dxfName(), "ACAD_UNKNOWN");
  EXPECT_STREQ(proxy.className(), "AcDbUnknown");
  EXPECT_EQ(proxy.proxyClass().appName, "OtherApp");

  ListFiler out(&db);
  proxy.dxfOutFields(out);
  EXPECT_EQ(out.values(), groups);

  // The copy must carry the class names as well as the groups.
  auto copy = proxy.clone();
  ListFiler again(&db);
  copy->dxfOutFields(again);
  EXPECT_EQ(again.values(), groups);
  EXPECT_STREQ(copy->dxfName(), "ACAD_UNKNOWN");

  // References follow a deep clone's id map.
  ObjectId other = db.modelSpaceId();
  // The callback swaps layer 0 for model space and returns other ids as they are. Group 5,
  // counting from 0, is the 330 reference to layer 0.
  copy->remapReferences([&](ObjectId id) { return id == db.layerZero() ? other : id; });
  auto* p = static_cast<ProxyObject*>(copy.get());
  EXPECT_EQ(p->groups()[5].id(), other);

  ProxyObject unnamed(ProxyClass{"QV_GONE", "", ""});
  // Without a class name, the DXF name stands in for it.
  EXPECT_STREQ(unnamed.className(), "QV_GONE");
}

TEST(Proxies, UnknownEntityKeepsItsOwnGroupsAndLiveProperties) {
  Database db;
  ObjectId layer;
  {
    // The layer must exist before the entity is read, because group 8 gives a name that has to
    // resolve to this record's id.
    LayerTable* t = nullptr;
    ASSERT_EQ(db.open(t, db.layerTableId(), OpenMode::kForWrite), ErrorStatus::eOk);
    auto r = std::make_unique<LayerTableRecord>();
    r->setName("A-벽");
    t->add(std::move(r), layer);
    t->close();
  }
  TypedValues groups = {
      {100, "AcDbEntity"},     {8, "A-벽"},     {62, 3},
      {420, 0x00FF00},         {100, "QvWall"}, {10, Point3d(0, 0, 0)},
      {11, Point3d(10, 0, 0)}, {40, 200.0},     {1, "외벽"},
  };
  ProxyEntity wall(ProxyClass{"QV_WALL", "QvWall", "QUARVENT"});
  ListFiler in(&db, groups);
  wall.dxfInFields(in);
  EXPECT_EQ(wall.layerId(), layer);
  EXPECT_EQ(wall.colorIndex(), 3);
  // The first four groups are the common entity part, which the proxy takes in as live properties.
  // Its own groups start at the QvWall marker, index 4.
  TypedValues own(groups.begin() + 4, groups.end());
  EXPECT_EQ(wall.groups(), own);

  ListFiler out(&db);
  wall.dxfOutFields(out);
  // Writing puts the common part back in front of the kept groups, so the whole list matches the
  // input.
  EXPECT_EQ(out.values(), groups);
  geom::Extents3d ext;
  // Groups 10 and 11 hold points, but the proxy does not take them for geometry: it has no extents
  // and declines a transform.
  EXPECT_FALSE(wall.extents(ext));
  EXPECT_EQ(wall.transformBy(geom::Matrix3d()), ErrorStatus::eNotApplicable);
}

}  // namespace
