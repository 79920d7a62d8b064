// The area a curve or region encloses must be exact for every kind a program may hand over:
// circles, ellipses and arcs (a partial one closed by its chord), polylines of both kinds
// closed from the last vertex to the first with their bulges, regions; at site coordinates as
// near the origin; and nothing for kinds without an area.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "host/commands/module_services.h"
#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/ellipse.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/polyline.h"
#include "host/db/region.h"
#include "host/db/text.h"
#include "host/db/vertex.h"

namespace host::commands {
namespace {

using geom::Point2d;
using geom::Point3d;
constexpr double kPi = std::numbers::pi;

// The entity is handed over to the database, and its id is the handle the area calls take. A
// failed append is reported without ending the test, so the id comes back even then.
db::ObjectId add(db::Database& db, std::unique_ptr<db::Entity> e) {
  db::ObjectId id;
  EXPECT_EQ(db.appendEntity(std::move(e), id), ErrorStatus::eOk);
  return id;
}

// The polyline joins the database before it has vertices. It is then reopened by id for writing,
// and each vertex is appended through that open object and gets an id of its own.
db::ObjectId oldPolyline(db::Database& db, const std::vector<std::pair<Point2d, double>>& vertices,
                         bool closed) {
  auto pl = std::make_unique<db::Polyline>();
  pl->setClosed(closed);
  const db::ObjectId id = add(db, std::move(pl));
  db::Polyline* open = nullptr;
  EXPECT_EQ(db.open(open, id, db::OpenMode::kForWrite), ErrorStatus::eOk);
  for (const auto& [p, bulge] : vertices) {
    db::ObjectId v;
    open->appendVertex(std::make_unique<db::Vertex>(Point3d(p.x, p.y, 0), bulge), v);
  }
  // Ends the write access before the id is handed out, so that enclosedArea does not meet a
  // polyline still open for writing.
  open->close();
  return id;
}

TEST(EnclosedArea, CurvesAndRegionsNearTheOriginAndAtSiteCoordinates) {
  // At 5e7 a product of two coordinates is about 2.5e15, where neighbouring doubles lie 0.5 apart.
  // An area summed from raw products would lose small shapes such as the quarter arc, about 1.14,
  // so the second pass fails unless the calculation works relative to a nearby point.
  for (const double site : {0.0, 5e7}) {
    SCOPED_TRACE(site);
    db::Database db;
    const Point2d o(site, site);
    // Takes vertices relative to the site and shifts them itself, whereas at() gives points
    // already shifted; passing at() points here would shift them twice.
    const auto lw = [&](std::vector<std::pair<Point2d, double>> vertices, bool closed) {
      auto pl = std::make_unique<db::LwPolyline>();
      for (const auto& [p, bulge] : vertices)
        pl->addVertex(p + (o - Point2d()), bulge);
      pl->setClosed(closed);
      return add(db, std::move(pl));
    };
    const auto at = [&](double x, double y) { return Point2d(site + x, site + y); };
    geom::RegionFace face;
    face.outer.closed = true;
    face.outer.vertices = {{at(0, 0), 0}, {at(4000, 0), 0}, {at(4000, 3000), 0}, {at(0, 3000), 0}};
    face.holes.push_back({});
    face.holes[0].closed = true;
    // The hole runs in the same direction as the outer loop, so it has to be subtracted for being
    // a hole and not because of its winding: 4000 x 3000 - 1000 x 1000 = 11e6.
    face.holes[0].vertices = {
        {at(1000, 1000), 0}, {at(2000, 1000), 0}, {at(2000, 2000), 0}, {at(1000, 2000), 0}};
    // An arc closed by its chord encloses r²/2 (t - sin t) for a sweep t. With r = 2, the quarter
    // gives 2(pi/2 - 1) = pi - 2. The arc from pi/2 to 0 runs on through pi, a sweep of 3pi/2, and
    // gives 3pi + 2. The ellipses have half axes 3 and 3 x 0.5 = 1.5.
    const struct {
      const char* name;
      db::ObjectId id;
      double area;
    } cases[] = {
        {"circle", add(db, std::make_unique<db::Circle>(Point3d(site, site, 0), 1000)), kPi * 1e6},
        {"half arc", add(db, std::make_unique<db::Arc>(Point3d(site, site, 0), 2, 0, kPi)),
         2 * kPi},
        {"quarter arc", add(db, std::make_unique<db::Arc>(Point3d(site, site, 0), 2, 0, kPi / 2)),
         kPi - 2},
        {"three-quarter arc",
         add(db, std::make_unique<db::Arc>(Point3d(site, site, 0), 2, kPi / 2, 0)), 3 * kPi + 2},
        {"ellipse",
         add(db, std::make_unique<db::Ellipse>(Point3d(site, site, 0), geom::Vector3d(0, 0, 1),
                                               geom::Vector3d(3, 0, 0), 0.5)),
         kPi * 3 * 1.5},
        {"half ellipse",
         add(db, std::make_unique<db::Ellipse>(Point3d(site, site, 0), geom::Vector3d(0, 0, 1),
                                               geom::Vector3d(3, 0, 0), 0.5, 0, kPi)),
         kPi * 3 * 1.5 / 2},
        {"open square",
         lw({{{0, 0}, 0}, {{12000, 0}, 0}, {{12000, 5000}, 0}, {{0, 5000}, 0}}, false), 6e7},
        // A half circle of radius 1 on the bottom side, bulging out.
        {"square with a bulge", lw({{{0, 0}, 1}, {{2, 0}, 0}, {{2, 2}, 0}, {{0, 2}, 0}}, true),
         4 + kPi / 2},
        {"old-style polyline",
         oldPolyline(db, {{at(0, 0), 1}, {at(2, 0), 0}, {at(2, 2), 0}, {at(0, 2), 0}}, true),
         4 + kPi / 2},
        {"open old-style polyline",
         oldPolyline(db, {{at(0, 0), 0}, {at(10, 0), 0}, {at(10, 10), 0}}, false), 50},
        {"region with a hole",
         add(db, std::make_unique<db::Region>(std::vector{face}, 0.0, "Tue Dec 15 05:47:04 2026")),
         11e6},
    };
    for (const auto& c : cases) {
      std::optional<double> area = enclosedArea(db, c.id);
      // Must end the test when there is no value, since the next line dereferences the optional.
      ASSERT_TRUE(area.has_value()) << c.name;
      // The tolerance is relative, one part in a million: 60 for the open square of 6e7, about
      // 1.14e-6 for the quarter arc.
      EXPECT_NEAR(*area, c.area, 1e-6 * std::max(1.0, c.area)) << c.name;
    }
    // The optional itself is tested, not the number in it, so an answer of 0 for a line would fail
    // here.
    EXPECT_FALSE(
        enclosedArea(db, add(db, std::make_unique<db::Line>(Point3d(), Point3d(1, 1, 0)))));
    EXPECT_FALSE(enclosedArea(db, add(db, std::make_unique<db::Text>(Point3d(), "A", 1))));
    EXPECT_FALSE(enclosedArea(db, db::ObjectId()));
  }
}

}  // namespace
}  // namespace host::commands
