#include "modify/tests/modify_tools_fixture.h"

#include <sstream>

#include "host/db/arc.h"
#include "host/db/block_reference.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/editor/input_source.h"
#include "host/editor/session.h"
#include "host/ui/script_directives.h"
#include "rxSymbolTables.h"

namespace modifytest {

using host::db::TypedValue;
using host::geom::Point3d;

void ModifyToolsTest::SetUp() {
  ASSERT_EQ(host.load("Qv90WallDraw"), "");
}

void ModifyToolsTest::loadModule(const char* module) {
  module_ = module;
  ASSERT_EQ(host.load(module), "");
}

void ModifyToolsTest::reloadModule() {
  host.modules().unload(module_);
  freshDrawing();
  ASSERT_EQ(host.load(module_), "");
}

namespace {

host::db::ObjectId make(host::db::Database& db, const std::string& layer,
                        host::db::TypedValues list) {
  if (!rxHasLayer(layer)) rxMakeLayer(layer, 2, "CONTINUOUS");
  list.emplace_back(8, layer);
  host::db::ObjectId id;
  EXPECT_EQ(host::db::entmake(db, list, id), host::ErrorStatus::eOk);
  return id;
}

}  // namespace

host::db::ObjectId ModifyToolsTest::arcOn(const std::string& layer, double cx, double cy, double r,
                                          double startDeg, double endDeg) {
  return make(host.db(), layer,
              {TypedValue(0, "ARC"), TypedValue(10, Point3d(cx + offset, cy + offset)),
               TypedValue(40, r), TypedValue(50, startDeg), TypedValue(51, endDeg)});
}

host::db::ObjectId ModifyToolsTest::circleOn(const std::string& layer, double cx, double cy,
                                             double r) {
  return make(host.db(), layer,
              {TypedValue(0, "CIRCLE"), TypedValue(10, Point3d(cx + offset, cy + offset)),
               TypedValue(40, r)});
}

host::db::ObjectId ModifyToolsTest::blockAt(const std::string& layer, double x, double y) {
  host::db::Database& db = host.db();
  if (db.findRecord(host::db::Database::kBlockTable, "MARK").isNull()) {
    host::db::ObjectId none;
    EXPECT_EQ(host::db::entmake(db,
                                {TypedValue(0, "BLOCK"), TypedValue(2, "MARK"),
                                 TypedValue(10, Point3d()), TypedValue(70, 0)},
                                none),
              host::ErrorStatus::eOk);
    EXPECT_EQ(host::db::entmake(db,
                                {TypedValue(0, "LINE"), TypedValue(10, Point3d(-50, 0)),
                                 TypedValue(11, Point3d(50, 0))},
                                none),
              host::ErrorStatus::eOk);
    EXPECT_EQ(host::db::entmake(db, {TypedValue(0, "ENDBLK")}, none), host::ErrorStatus::eOk);
  }
  return make(db, layer,
              {TypedValue(0, "INSERT"), TypedValue(2, "MARK"),
               TypedValue(10, Point3d(x + offset, y + offset))});
}

std::vector<Item> ModifyToolsTest::items(const std::string& kind) {
  std::vector<Item> out;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const auto* e = dynamic_cast<const host::db::Entity*>(host.db().peek(id));
    if (!e || id.isErased() || (!kind.empty() && kind != e->dxfName())) continue;
    Item item{e->dxfName(), e->layer(), {}, 0, id};
    if (const auto* c = dynamic_cast<const host::db::Circle*>(e)) {
      item.position = c->center();
      item.radius = c->radius();
    } else if (const auto* b = dynamic_cast<const host::db::BlockReference*>(e)) {
      item.position = b->position();
    }
    out.push_back(item);
  }
  return out;
}

void ModifyToolsTest::queueDialog(const std::string& directives) {
  std::istringstream in(directives);
  std::string line, error;
  while (std::getline(in, line))
    EXPECT_TRUE(host::ui::applyDirective(host.presenter(), line, error)) << error;
}

std::string ModifyToolsTest::runKeys(const std::vector<std::string>& answers) {
  host::editor::QueueInput input;
  for (const std::string& a : answers)
    input.push(a == kEsc ? host::editor::InputToken::cancel() : host::editor::InputToken::typed(a));
  host.session().pushInput(input);
  std::string error;
  host.session().run(&error);
  host.session().popInput();
  return host.takeOutput();
}

void ModifyToolsTest::setSys(const char* name, const TypedValue& value) {
  host::editor::Session& s = host.session();
  s.sysvars().set(s.currentDocument(), name, value, true);
}

}  // namespace modifytest
