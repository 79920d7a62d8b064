// A small drawing for renderer tests: layers, a dashed linetype, entities made from groups.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/entity_copy.h"
#include "host/db/layer_table_record.h"
#include "host/db/linetype_table_record.h"
#include "host/render/render.h"

namespace host::render::testing {

class RenderTest : public ::testing::Test {
 protected:
  db::ObjectId addLayer(const std::string& name, int color, db::ObjectId linetype = {}) {
    auto layer = std::make_unique<db::LayerTableRecord>();
    layer->setName(name);
    layer->setColorIndex(color);
    layer->setLinetypeId(linetype.isNull() ? db_.continuousLinetype() : linetype);
    return db::addRecordTo(db_, db_.layerTableId(), std::move(layer));
  }

  db::ObjectId addLinetype(const std::string& name, std::vector<double> lengths) {
    auto lt = std::make_unique<db::LinetypeTableRecord>();
    lt->setName(name);
    std::vector<db::LinetypeDash> dashes;
    for (double l : lengths) {
      db::LinetypeDash dash;
      dash.length = l;
      dashes.push_back(dash);
    }
    lt->setDashes(std::move(dashes));
    return db::addRecordTo(db_, db_.linetypeTableId(), std::move(lt));
  }

  db::ObjectId addBlock(const std::string& name, geom::Point3d origin = {}) {
    auto block = std::make_unique<db::BlockTableRecord>();
    block->setName(name);
    block->setOrigin(origin);
    return db::addRecordTo(db_, db_.blockTableId(), std::move(block));
  }

  // An entity of a registered kind from its groups (common groups such as 8 and 62 included),
  // appended to model space or to `block`.
  db::ObjectId add(const char* kind, const db::TypedValues& groups, db::ObjectId block = {}) {
    std::unique_ptr<db::Entity> e = db::makeEntity(kind, groups, &db_);
    EXPECT_NE(e, nullptr) << kind;
    if (!e) return {};
    db::ObjectId id;
    EXPECT_EQ(db_.appendEntity(std::move(e), id, block), ErrorStatus::eOk);
    return id;
  }

  db::ObjectId addLine(geom::Point3d a, geom::Point3d b, db::TypedValues more = {},
                       db::ObjectId block = {}) {
    more.push_back({10, a});
    more.push_back({11, b});
    return add("LINE", more, block);
  }

  template <class Fn>
  void editLayer(db::ObjectId id, Fn fn) {
    db::LayerTableRecord* layer = nullptr;
    ASSERT_EQ(db_.open(layer, id, db::OpenMode::kForWrite), ErrorStatus::eOk);
    fn(*layer);
    layer->close();
  }

  // A fixed 100 x 100 view shown 100 pixels wide: one drawing unit is one pixel and the
  // picture's y runs down from 100.
  static RenderOptions unitView() {
    RenderOptions o;
    o.pixelWidth = 100;
    o.view = geom::Extents2d({0, 0}, {100, 100});
    return o;
  }

  db::Database db_;
};

inline bool contains(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

inline std::size_t countOf(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++n;
  return n;
}

}  // namespace host::render::testing
