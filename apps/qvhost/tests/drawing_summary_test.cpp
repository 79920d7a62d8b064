/*
 * Builds a small database in memory, with one line left on layer 0, one moved to a named layer and
 * one erased, and checks the counts, extents and text summarised from it.
 */
#include <gtest/gtest.h>

#include "apps/qvhost/drawing_summary.h"
#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"

using namespace host::db;

TEST(DrawingSummary, CountsLiveEntitiesByKindAndLayer) {
  Database db;
  auto layer = std::make_unique<LayerTableRecord>();
  layer->setName("벽체");
  addRecordTo(db, db.layerTableId(), std::move(layer));
  ObjectId a, b, c;
  db.appendEntity(std::make_unique<Line>(host::geom::Point3d(0, 0), host::geom::Point3d(100, 0)),
                  a);
  auto wall = std::make_unique<Line>(host::geom::Point3d(0, 0), host::geom::Point3d(0, 50));
  db.appendEntity(std::move(wall), b);
  // Reaches out to x = -500 and is erased below: a summary that still counted it would give three
  // entities and a minimum x of -500 instead of 0.
  db.appendEntity(std::make_unique<Line>(host::geom::Point3d(-500, 0), host::geom::Point3d(0, 0)),
                  c);
  Line* line = nullptr;
  ASSERT_EQ(db.open(line, b, OpenMode::kForWrite), host::ErrorStatus::eOk);
  line->setLayer("벽체");
  line->close();
  ASSERT_EQ(db.open(line, c, OpenMode::kForWrite), host::ErrorStatus::eOk);
  line->erase();
  line->close();

  qvhost::DrawingSummary s = qvhost::summarize(db);
  EXPECT_EQ(s.entityCount, 2u);
  EXPECT_EQ(s.byKind["LINE"], 2u);
  EXPECT_EQ(s.byLayer["0"], 1u);
  EXPECT_EQ(s.byLayer["벽체"], 1u);
  EXPECT_EQ(s.extents.min().x, 0);
  EXPECT_EQ(s.extents.max().x, 100);
  EXPECT_NE(qvhost::formatSummary(s).find("벽체 1"), std::string::npos);
}
