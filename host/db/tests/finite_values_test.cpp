// Entities with an infinite or NaN number never join a drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/finite_values.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/spatial_index.h"
#include "host/db/tests/db_test_support.h"
#include "host/db/text.h"
#include "host/db/undo_journal.h"

namespace host::db {
namespace {

using geom::Point3d;

TEST(FiniteValues, EntitiesWithInfiniteOrNaNNumbersAreRefused) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::nan("");
  struct Case {
    const char* what;
    std::function<std::unique_ptr<Entity>()> make;
    bool finite;
  };
  const Case cases[] = {
      {"line", [] { return std::make_unique<Line>(Point3d(0, 0), Point3d(1e8, 1e8)); }, true},
      {"line to inf", [=] { return std::make_unique<Line>(Point3d(0, 0), Point3d(inf, 0)); },
       false},
      {"line from nan", [=] { return std::make_unique<Line>(Point3d(0, nan), Point3d(1, 0)); },
       false},
      {"circle of nan radius", [=] { return std::make_unique<Circle>(Point3d(0, 0), nan); }, false},
      {"arc ending at inf", [=] { return std::make_unique<Arc>(Point3d(0, 0), 5, 0, inf); }, false},
      {"text of inf height",
       [=] {
         auto t = std::make_unique<Text>();
         t->setTextString("벽");
         t->setHeight(inf);
         return t;
       },
       false},
      {"polyline with a nan vertex",
       [=] {
         auto p = std::make_unique<LwPolyline>();
         p->addVertex({0, 0});
         p->addVertex({nan, 1});
         return p;
       },
       false},
      {"polyline with an inf bulge",
       [=] {
         auto p = std::make_unique<LwPolyline>();
         p->addVertex({0, 0}, inf);
         p->addVertex({1, 1});
         return p;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Database db;
    std::unique_ptr<Entity> e = c.make();
    EXPECT_EQ(hasOnlyFiniteValues(*e), c.finite);
    ObjectId id;
    EXPECT_EQ(db.appendEntity(std::move(e), id),
              c.finite ? ErrorStatus::eOk : ErrorStatus::eInvalidInput);
    EXPECT_EQ(id.isNull(), !c.finite);
    EXPECT_EQ(db.modelSpaceEntities().size(), c.finite ? 1u : 0u);
  }
}

// A setter can still give an entity of the drawing such a number; its close goes back to the
// entity as that open found it, and says so.
TEST(FiniteValues, CloseOfAWrittenEntityRefusesThem) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::nan("");
  struct Case {
    const char* what;
    std::function<std::unique_ptr<Entity>()> make;
    std::function<void(Entity&)> spoil;
  };
  const Case cases[] = {
      {"line end at inf", [] { return std::make_unique<Line>(Point3d(0, 0), Point3d(100, 0)); },
       [=](Entity& e) {
         auto& l = static_cast<Line&>(e);
         l.setStartPoint({5, 5, 0});  // a sound change of the same open goes back too
         l.setEndPoint({inf, 0, 0});
       }},
      {"circle of nan radius", [] { return std::make_unique<Circle>(Point3d(0, 0), 50); },
       [=](Entity& e) { static_cast<Circle&>(e).setRadius(nan); }},
      {"text of inf height",
       [] {
         auto t = std::make_unique<Text>();
         t->setTextString("벽");
         t->setHeight(250);
         return t;
       },
       [=](Entity& e) { static_cast<Text&>(e).setHeight(inf); }},
      {"polyline vertex at nan",
       [] {
         auto p = std::make_unique<LwPolyline>();
         p->addVertex({0, 0});
         p->addVertex({100, 100});
         return p;
       },
       [=](Entity& e) {
         static_cast<LwPolyline&>(e).addVertex({nan, 3});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Database db;
    ObjectId id;
    ASSERT_EQ(db.appendEntity(c.make(), id), ErrorStatus::eOk);
    TypedValues sound = dbtest::groupsOf(*db.peek(id), &db);
    geom::Extents3d box;
    ASSERT_TRUE(static_cast<const Entity*>(db.peek(id))->extents(box));

    Entity* e = nullptr;
    ASSERT_EQ(db.open(e, id, OpenMode::kForWrite), ErrorStatus::eOk);
    c.spoil(*e);
    // Kept open for write while it holds the number.
    EXPECT_EQ(e->downgradeOpen(), ErrorStatus::eInvalidInput);
    EXPECT_TRUE(e->isWriteEnabled());
    EXPECT_EQ(e->close(), ErrorStatus::eInvalidInput);

    const DbObject* now = db.peek(id);
    EXPECT_TRUE(hasOnlyFiniteValues(*now));
    EXPECT_EQ(dbtest::groupsOf(*now, &db), sound);
    EXPECT_FALSE(now->isWriteEnabled());
    // The index keeps the sound extents and the entity opens again as usual.
    std::vector<ObjectId> found = db.spatialIndex().candidates(box.min().to2d(), box.max().to2d());
    EXPECT_NE(std::find(found.begin(), found.end(), id), found.end());
    ASSERT_EQ(db.open(e, id, OpenMode::kForWrite), ErrorStatus::eOk);
    e->setColorIndex(3);
    EXPECT_EQ(e->close(), ErrorStatus::eOk);
    EXPECT_EQ(static_cast<const Entity*>(db.peek(id))->colorIndex(), 3);
  }
}

TEST(FiniteValues, RefusedCloseLeavesUndoAsItWas) {
  Database db;
  ObjectId id;
  ASSERT_EQ(db.appendEntity(std::make_unique<Line>(Point3d(0, 0), Point3d(10, 0)), id),
            ErrorStatus::eOk);
  Line* l = nullptr;
  db.undo().beginGroup();
  ASSERT_EQ(db.open(l, id, OpenMode::kForWrite), ErrorStatus::eOk);
  l->setEndPoint({20, 0, 0});
  EXPECT_EQ(l->close(), ErrorStatus::eOk);
  ASSERT_EQ(db.open(l, id, OpenMode::kForWrite), ErrorStatus::eOk);
  l->setEndPoint({std::numeric_limits<double>::infinity(), 0, 0});
  EXPECT_EQ(l->close(), ErrorStatus::eInvalidInput);
  db.undo().endGroup();
  // The first, sound change of the step stays; undo takes the step back.
  EXPECT_EQ(static_cast<const Line*>(db.peek(id))->endPoint(), Point3d(20, 0));
  ASSERT_EQ(db.undo().undo(), ErrorStatus::eOk);
  EXPECT_EQ(static_cast<const Line*>(db.peek(id))->endPoint(), Point3d(10, 0));
}

}  // namespace
}  // namespace host::db
