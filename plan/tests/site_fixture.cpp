/*
 * Prepares the shared drawing for the site area table tests, feeds the command its input and reads
 * back what it drew. SetUp must run first: it loads the drawing and fills the two layer names that
 * later lookups compare against. The boundary helpers put a polyline or loose lines into the
 * model, then the command runs with its dialog actions queued ahead of it. The readers filter the
 * drawn entities by kind, layer, text or end points.
 */
#include "plan/tests/site_fixture.h"

#include <algorithm>
#include <memory>

#include "host/db/database.h"
#include "host/db/lwpolyline.h"
#include "host/db/polyline.h"
#include "host/db/vertex.h"
#include "runtime/layer_setup.h"
#include "runtime/layer_variants.h"
#include "rxEntityMakers.h"

namespace plantest {

using host::geom::Point3d;

void SiteTest::SetUp() {
  ASSERT_EQ(host.load("Qv90Draw1"), "");
  // The drawing has the table's layers, as a plan made with the product has.
  ASSERT_TRUE(setlayer("C26", &areaLayer));
  ASSERT_TRUE(setlayer("C17", &siteTextLayer));
  ASSERT_TRUE(setlayer("C02"));
  run("LTSCALE\n100\n");
}

std::string SiteTest::site(const std::string& dialogActions, const std::string& answers) {
  // The dialog directives stand before the command name so that they are queued when the dialog
  // opens. Both strings need their own line ends, since they are joined as they are.
  return run("#dialog 138\n" + dialogActions + "#click 1\nQvSiteDraw\n" + answers);
}

void SiteTest::sitePline(const std::vector<Point3d>& points, bool closed) {
  auto pl = std::make_unique<host::db::LwPolyline>();
  for (const Point3d& p : points)
    pl->addVertex({p.x, p.y});
  // A lightweight polyline has a single elevation, so the first point's z serves for all of them.
  // With no points, 0 is used and front() is not called.
  pl->setElevation(points.empty() ? 0 : points.front().z);
  pl->setClosed(closed);
  host::db::ObjectId id;
  ASSERT_EQ(host.db().appendEntity(std::move(pl), id), host::ErrorStatus::eOk);
}

void SiteTest::siteOldPline(const std::vector<Point3d>& points, bool closed) {
  auto made = std::make_unique<host::db::Polyline>();
  made->setClosed(closed);
  host::db::ObjectId id;
  ASSERT_EQ(host.db().appendEntity(std::move(made), id), host::ErrorStatus::eOk);
  host::db::Polyline* pl = nullptr;
  // The vertices are added only once the polyline is in the database, through a pointer opened for
  // write. The close() at the end gives up that write access.
  ASSERT_EQ(host.db().open(pl, id, host::db::OpenMode::kForWrite), host::ErrorStatus::eOk);
  for (const Point3d& p : points) {
    host::db::ObjectId v;
    pl->appendVertex(std::make_unique<host::db::Vertex>(p, 0.0), v);
  }
  pl->close();
}

void SiteTest::siteLoop(const std::vector<Point3d>& points) {
  // The modulo closes the loop: with four points the last line runs from point 3 to point 0.
  for (std::size_t i = 0; i < points.size(); ++i)
    rxMakeLine(points[i], points[(i + 1) % points.size()], "0", 256);
}

std::vector<Drawn> SiteTest::drawnOn(const std::string& kind, const std::string& layer) {
  std::vector<Drawn> out;
  for (const Drawn& d : drawn(kind))
    if (d.layer == layer) out.push_back(d);
  return out;
}

std::vector<std::string> SiteTest::siteTexts() {
  std::vector<std::string> out;
  for (const Drawn& d : drawn("TEXT"))
    out.push_back(d.text);
  return out;
}

bool SiteTest::hasAreaLine(const Point3d& a, const Point3d& b, double tol) {
  // The tolerance applies to x and y separately and z is ignored.
  auto near = [tol](const Point3d& p, const Point3d& q) {
    return std::abs(p.x - q.x) < tol && std::abs(p.y - q.y) < tol;
  };
  for (const Drawn& d : drawnOn("LINE", areaLayer))
    if ((near(d.points[0], a) && near(d.points[1], b)) ||
        (near(d.points[0], b) && near(d.points[1], a)))
      return true;
  return false;
}

int SiteTest::countText(const std::string& text) {
  const std::vector<std::string> texts = siteTexts();
  return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

}  // namespace plantest
