/*
 * Turns the drawing's model space into plain Shape values for the tests to compare, and draws
 * their fixture lines and circles. The unfiltered shapes() does the reading; the filter by kind
 * builds on it and onLayer on that, so each call walks the model space afresh and sees the drawing
 * as it is then. HatchLoop goes to the entity's group data instead, because a Shape carries no
 * boundary for a hatch. The comparisons allow 1e-6: SamePoints wants the same order, HasLine takes
 * either direction.
 */
#include "detail/tests/detail_drawing.h"

#include <cmath>
#include <sstream>

#include "host/db/block_reference.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/db/hatch.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/minsert.h"
#include "rxEntityMakers.h"
#include "rxSymbolTables.h"

namespace draw2test {

std::vector<Shape> DetailDrawing::shapes() {
  std::vector<Shape> out;
  for (host::db::ObjectId id : test_.host.db().modelSpaceEntities()) {
    if (id.isErased()) continue;
    // The cast also yields null for a null pointer, so one check covers an object that is missing
    // and one that is no entity.
    const auto* e = dynamic_cast<const host::db::Entity*>(test_.host.db().peek(id));
    if (!e) continue;
    Shape s;
    s.id = id;
    s.kind = e->dxfName();
    s.layer = e->layer();
    s.linetype = e->linetype();
    s.ltscale = e->linetypeScale();
    s.color = e->colorIndex();
    if (const auto* l = dynamic_cast<const host::db::Line*>(e)) {
      s.points = {l->startPoint(), l->endPoint()};
    } else if (const auto* p = dynamic_cast<const host::db::LwPolyline*>(e)) {
      for (std::size_t i = 0; i < p->numVerts(); ++i)
        s.points.push_back(p->pointAt(i));
      s.closed = p->isClosed();
    } else if (const auto* c = dynamic_cast<const host::db::Circle*>(e)) {
      s.points = {c->center()};
      s.radius = c->radius();
    } else if (const auto* h = dynamic_cast<const host::db::Hatch*>(e)) {
      s.name = h->patternName();
      s.scale = h->patternScale();
      s.angle = h->patternAngle() * 180 / M_PI;
    } else if (const auto* r = dynamic_cast<const host::db::BlockReference*>(e)) {
      s.points = {r->position()};
      s.name = r->blockName();
      s.scale = r->scaleFactors().x;
      s.yscale = r->scaleFactors().y;
      s.angle = r->rotation() * 180 / M_PI;
      // Looked at within the insert branch, so an array of inserts has position, scale and
      // rotation filled too. A plain insert keeps 1 column and spacing 0.
      if (const auto* m = dynamic_cast<const host::db::MInsertBlock*>(e)) {
        s.columns = m->columns();
        s.columnSpacing = m->columnSpacing();
      }
    }
    // An entity of some other class is still listed, with its kind and layer but no points, so
    // counts by kind hold.
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<Shape> DetailDrawing::shapes(const std::string& kind) {
  std::vector<Shape> out;
  for (Shape& s : shapes())
    if (s.kind == kind) out.push_back(std::move(s));
  return out;
}

std::vector<Shape> DetailDrawing::onLayer(const std::string& kind, const std::string& layer) {
  std::vector<Shape> out;
  for (Shape& s : shapes(kind))
    if (s.layer == layer) out.push_back(std::move(s));
  return out;
}

host::db::ObjectId DetailDrawing::line(const std::string& layer, Point3d a, Point3d b) {
  if (!rxHasLayer(layer)) rxMakeLayer(layer, 2, "CONTINUOUS");
  host::db::ObjectId id;
  // Colour 256 is BYLAYER. A failure is recorded but does not stop the test.
  EXPECT_EQ(rxMakeLineId(id, a, b, layer, 256), host::ErrorStatus::eOk);
  return id;
}

host::db::ObjectId DetailDrawing::circle(const std::string& layer, Point3d c, double r) {
  if (!rxHasLayer(layer)) rxMakeLayer(layer, 2, "CONTINUOUS");
  host::db::ObjectId id;
  EXPECT_EQ(rxMakeCircleId(id, c, r, layer, 256), host::ErrorStatus::eOk);
  return id;
}

::testing::AssertionResult SamePoints(const std::vector<Point3d>& actual,
                                      const std::vector<Point3d>& expected) {
  std::ostringstream text;
  for (const Point3d& p : actual)
    text << " (" << p.x << "," << p.y << ")";
  // Sizes are compared first, as the loop indexes both lists by the length of one.
  if (actual.size() != expected.size()) return ::testing::AssertionFailure() << "got" << text.str();
  for (std::size_t i = 0; i < actual.size(); ++i)
    if (actual[i].distanceTo(expected[i]) > 1e-6)
      return ::testing::AssertionFailure() << "point " << i << " differs; got" << text.str();
  return ::testing::AssertionSuccess();
}

std::vector<Point3d> HatchLoop(host::db::ObjectId hatch) {
  host::db::TypedValues data;
  std::vector<Point3d> loop;
  if (host::db::entget(hatch, data) != host::ErrorStatus::eOk) return loop;
  bool inLoop = false;
  for (const auto& g : data) {
    // Group 92 opens a boundary path and 97 follows its edges. The hatch's elevation point is also
    // a group 10 and comes earlier, so points count only after the first 92. A line edge has its
    // end in group 11, so a rectangle of four edges gives four points.
    if (g.code == 92) inLoop = true;
    if (inLoop && g.code == 10) loop.push_back(g.point());
    if (inLoop && g.code == 97) break;
  }
  return loop;
}

bool HasLine(const std::vector<Shape>& shapes, Point3d a, Point3d b) {
  for (const Shape& s : shapes) {
    // The kind is checked before the ends are read, since a circle holds a single point.
    if (s.kind != "LINE") continue;
    if ((s.points[0].distanceTo(a) < 1e-6 && s.points[1].distanceTo(b) < 1e-6) ||
        (s.points[0].distanceTo(b) < 1e-6 && s.points[1].distanceTo(a) < 1e-6))
      return true;
  }
  return false;
}

}  // namespace draw2test
