// The spatial index against a plain scan of model space, on random drawings and after changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/spatial_index.h"
#include "host/db/text.h"
#include "host/db/undo_journal.h"

namespace host::db {
namespace {

using geom::Point2d;
using geom::Point3d;

// The reference answer for a window query: an entity is taken only when its whole box lies inside,
// an edge on the border counting as inside. Entities that report no extents are left out. Results
// keep model space order, and since the callers compare vectors, the index has to answer in that
// order too.
std::vector<ObjectId> scanWindow(const Database& db, Point2d lo, Point2d hi) {
  std::vector<ObjectId> out;
  for (ObjectId id : db.modelSpaceEntities()) {
    auto* e = objectCast<Entity>(db.peek(id));
    geom::Extents3d ext;
    if (e->extents(ext) && ext.min().x >= lo.x && ext.min().y >= lo.y && ext.max().x <= hi.x &&
        ext.max().y <= hi.y)
      out.push_back(id);
  }
  return out;
}

// The reference answer for a crossing query. The choice rests on each entity's own crossesRect,
// not on its box, so an index that stopped at overlapping boxes would disagree wherever the two
// differ.
std::vector<ObjectId> scanCrossing(const Database& db, Point2d lo, Point2d hi) {
  std::vector<ObjectId> out;
  for (ObjectId id : db.modelSpaceEntities())
    if (objectCast<Entity>(db.peek(id))->crossesRect(lo, hi)) out.push_back(id);
  return out;
}

// GoogleTest builds a new fixture for each test, so each starts from a new Database and the same
// seed. Drawing and queries share one generator: a draw added to fill shifts the rectangles that
// follow.
class SpatialIndexTest : public ::testing::Test {
 protected:
  // Appends count entities, the five kinds in turn, and keeps their ids in order of appending. A
  // failed ASSERT here ends fill alone, not the test that called it.
  void fill(std::size_t count) {
    std::uniform_real_distribution<double> pos(0, 10000), len(10, 800), ang(0, 6.283);
    for (std::size_t i = 0; i < count; ++i) {
      Point3d p(pos(rng_), pos(rng_));
      std::unique_ptr<Entity> e;
      switch (i % 5) {
        case 0:
          e = std::make_unique<Line>(p, Point3d(p.x + len(rng_), p.y + len(rng_) - 400));
          break;
        case 1: {
          double a = ang(rng_);
          // The sweep is 2 radians. A start of 6 ends at 8, past a full turn, so arcs over the
          // zero angle can come up as well.
          e = std::make_unique<Arc>(p, len(rng_) / 2, a, a + 2);
          break;
        }
        case 2:
          e = std::make_unique<Circle>(p, len(rng_) / 3);
          break;
        case 3: {
          auto pl = std::make_unique<LwPolyline>();
          pl->addVertex(p.to2d());
          pl->addVertex({p.x + len(rng_), p.y}, 0.5);
          pl->addVertex({p.x + 100, p.y + len(rng_)});
          e = std::move(pl);
          break;
        }
        default: {
          auto t = std::make_unique<Text>();
          t->setPosition(p);
          t->setHeight(250);
          t->setTextString("거실");
          e = std::move(t);
        }
      }
      ObjectId id;
      ASSERT_EQ(db_.appendEntity(std::move(e), id), ErrorStatus::eOk);
      ids_.push_back(id);
    }
  }

  void expectQueriesMatchScan() {
    std::uniform_real_distribution<double> pos(-500, 10500), size(0, 3000);
    for (int q = 0; q < 200; ++q) {
      Point2d lo(pos(rng_), pos(rng_));
      Point2d hi(lo.x + size(rng_), lo.y + size(rng_));
      ASSERT_EQ(db_.spatialIndex().window(lo, hi), scanWindow(db_, lo, hi)) << "query " << q;
      ASSERT_EQ(db_.spatialIndex().crossing(lo, hi), scanCrossing(db_, lo, hi)) << "query " << q;
    }
    // A crossing of zero size picks what passes through the point.
    Point2d at(5000, 5000);
    EXPECT_EQ(db_.spatialIndex().crossing(at, at), scanCrossing(db_, at, at));
  }

  Database db_;
  std::mt19937 rng_{20261214};
  std::vector<ObjectId> ids_;
};

// A crossing box of no width (two corners on one level or upright line, as a line drawn with
// ortho gives them) takes every entity touching that segment and nothing beside or past it.
TEST_F(SpatialIndexTest, ACrossingOfNoWidthTakesWhatTouchesItsSegment) {
  auto add = [this](Point3d a, Point3d b) {
    ObjectId id;
    EXPECT_EQ(db_.appendEntity(std::make_unique<Line>(a, b), id), ErrorStatus::eOk);
    return id;
  };
  const ObjectId across = add({0, 0, 0}, {0, 2000, 0});
  const ObjectId endOn = add({1000, 1000, 0}, {1000, 3000, 0});
  const ObjectId along = add({1500, 1000, 0}, {2500, 1000, 0});
  add({3000, 1200, 0}, {3000, 3000, 0});  // stops short of the segment
  add({5000, 0, 0}, {5000, 2000, 0});     // past its end
  // At y = 1000 this line is at x = 3700, short of the query's end at 4000.
  const ObjectId slanted = add({3500, 0, 0}, {3900, 2000, 0});
  EXPECT_EQ(db_.spatialIndex().crossing({-500, 1000}, {4000, 1000}),
            (std::vector<ObjectId>{across, endOn, along, slanted}));
  EXPECT_EQ(db_.spatialIndex().crossing({0, -500}, {0, 500}), (std::vector<ObjectId>{across}));
  EXPECT_EQ(db_.spatialIndex().crossing({1000, 3000}, {1000, 4000}),
            (std::vector<ObjectId>{endOn}));
  EXPECT_TRUE(db_.spatialIndex().crossing({1000, 3001}, {1000, 4000}).empty());
}

TEST_F(SpatialIndexTest, QueriesEqualAScanOnRandomDrawings) {
  fill(2000);
  expectQueriesMatchScan();
}

TEST_F(SpatialIndexTest, StaysInStepWithMovesErasesAndUndo) {
  fill(600);
  db_.undo().beginGroup();
  // Of the 200 entities visited, those at odd positions (3, 9, ...) are erased and those at even
  // ones (0, 6, ...) moved, so one undo step has to put back both kinds of change.
  for (std::size_t i = 0; i < ids_.size(); i += 3) {
    Entity* e = nullptr;
    ASSERT_EQ(db_.open(e, ids_[i], OpenMode::kForWrite), ErrorStatus::eOk);
    if (i % 2)
      e->erase();
    else
      e->transformBy(geom::Matrix3d::translation({1234, -321, 0}));
    e->close();
  }
  db_.undo().endGroup();
  expectQueriesMatchScan();
  ASSERT_EQ(db_.undo().undo(1), ErrorStatus::eOk);
  expectQueriesMatchScan();
  // The count shows an entry left over or lost where no random rectangle happened to fall.
  EXPECT_EQ(db_.spatialIndex().size(), ids_.size());
}

// Many entities of one box, erased, brought back, moved away and back again, in steps that
// pack the tree again and steps that do not: the answers stay those of a scan.
TEST_F(SpatialIndexTest, EqualBoxesStayInStepThroughErasesUndoRedoAndMoves) {
  fill(500);
  std::vector<ObjectId> equal;
  // These 3000 lines share the box (0,0)-(10,10), so a box alone does not tell whose entry is to
  // be removed.
  for (int i = 0; i < 3000; ++i) {
    ObjectId id;
    ASSERT_EQ(db_.appendEntity(std::make_unique<Line>(Point3d(0, 0, 0), Point3d(10, 10, 0)), id),
              ErrorStatus::eOk);
    equal.push_back(id);
  }
  const std::size_t all = ids_.size() + equal.size();
  // Changes every stride-th of the equal lines as one undo step, so the undo counts below are
  // counts of calls. Stride 1 changes 3000 lines, stride 7 changes 429.
  auto each = [&](std::size_t stride, auto change) {
    db_.undo().beginGroup();
    for (std::size_t i = 0; i < equal.size(); i += stride) {
      Entity* e = nullptr;
      ASSERT_EQ(db_.open(e, equal[i], OpenMode::kForWrite), ErrorStatus::eOk);
      change(*e);
      e->close();
    }
    db_.undo().endGroup();
  };
  const auto erase = [](Entity& e) { e.erase(); };
  const auto away = [](Entity& e) { e.transformBy(geom::Matrix3d::translation({500, 0, 0})); };
  const auto back = [](Entity& e) { e.transformBy(geom::Matrix3d::translation({-500, 0, 0})); };
  for (std::size_t stride : {1, 7}) {
    SCOPED_TRACE(stride);
    each(stride, erase);
    expectQueriesMatchScan();
    EXPECT_EQ(db_.spatialIndex().crossing({0, 0}, {1, 1}), scanCrossing(db_, {0, 0}, {1, 1}));
    ASSERT_EQ(db_.undo().undo(1), ErrorStatus::eOk);
    expectQueriesMatchScan();
    EXPECT_EQ(db_.spatialIndex().size(), all);
    ASSERT_EQ(db_.undo().redo(), ErrorStatus::eOk);
    expectQueriesMatchScan();
    ASSERT_EQ(db_.undo().undo(1), ErrorStatus::eOk);
    each(stride, away);
    each(stride, back);
    each(stride, away);
    expectQueriesMatchScan();
    EXPECT_EQ(db_.spatialIndex().size(), all);
    ASSERT_EQ(db_.undo().undo(3), ErrorStatus::eOk);
    expectQueriesMatchScan();
    // Counts the equal lines alone, which needs that nothing from fill reaches the unit square at
    // the origin. A new seed or other sizes in fill can upset it.
    EXPECT_EQ(db_.spatialIndex().crossing({0, 0}, {1, 1}).size(), equal.size());
  }
}

// Entities are appended while indexing is off and must be found once it is on again, which has to
// happen before the first query.
TEST_F(SpatialIndexTest, BulkLoadGivesTheSameAnswers) {
  db_.setIndexing(false);
  fill(1000);
  db_.setIndexing(true);
  expectQueriesMatchScan();
}

}  // namespace
}  // namespace host::db
