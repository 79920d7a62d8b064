// Entities with an infinite or NaN number never join a drawing.
#include <gtest/gtest.h>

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
#include "host/db/text.h"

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

}  // namespace
}  // namespace host::db
