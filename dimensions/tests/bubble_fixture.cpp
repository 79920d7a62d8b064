#include "dimensions/tests/bubble_fixture.h"

#include <cmath>
#include <numbers>

#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/lwpolyline.h"
#include "host/db/text.h"
#include "runtime/host_calls.h"

namespace dimtest {

namespace {

bool near(const Point3d& a, const Point3d& b) {
  return a.distanceTo(b) < 1e-6 * (1 + std::abs(a.x) + std::abs(a.y));
}

}  // namespace

void BubbleTest::SetUp() {
  DimensionTest::SetUp();
  qv::setSysReal("DIMSCALE", 100);
}

std::vector<CircleSeen> BubbleTest::circles() {
  std::vector<CircleSeen> out;
  for (host::db::ObjectId id : host.db().modelSpaceEntities())
    if (auto* c = dynamic_cast<const host::db::Circle*>(host.db().peek(id)); c && !c->isErased())
      out.push_back({c->layer(), c->center(), c->radius()});
  return out;
}

std::vector<TextSeen> BubbleTest::texts() {
  std::vector<TextSeen> out;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    auto* t = dynamic_cast<const host::db::Text*>(host.db().peek(id));
    if (!t || t->isErased()) continue;
    out.push_back({t->layer(), t->textString(), t->textStyleName(), t->alignmentPoint(),
                   t->height(), t->rotation() * 180 / std::numbers::pi,
                   t->horizontalMode() == host::db::TextHorzMode::kCenter &&
                       t->verticalMode() == host::db::TextVertMode::kMiddle});
  }
  return out;
}

std::vector<PolylineSeen> BubbleTest::polylines() {
  std::vector<PolylineSeen> out;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    auto* p = dynamic_cast<const host::db::LwPolyline*>(host.db().peek(id));
    if (!p || p->isErased()) continue;
    PolylineSeen seen{p->layer(), {}, p->isClosed(), 0};
    for (std::size_t i = 0; i < p->vertices().size(); ++i) {
      seen.points.push_back(p->pointAt(i));
      seen.width = std::max({seen.width, p->vertices()[i].startWidth, p->vertices()[i].endWidth});
    }
    out.push_back(seen);
  }
  return out;
}

::testing::AssertionResult BubbleTest::hasBubble(const Point3d& a, const Point3d& b,
                                                 const Point3d& center, double r,
                                                 const std::string& label, double h,
                                                 double rotation) {
  bool line = false, circle = false, text = false;
  for (const qvtest::Seg& s : linesOn("DIM"))
    line = line || (near(s.a, a) && near(s.b, b)) || (near(s.a, b) && near(s.b, a));
  for (const CircleSeen& c : circles())
    circle =
        circle || (c.layer == "DIM" && near(c.center, center) && std::abs(c.radius - r) < 1e-9);
  for (const TextSeen& t : texts())
    text = text || (t.layer == "LEADER" && t.text == label && near(t.at, center) &&
                    std::abs(t.height - h) < 1e-9 && t.middleCentred &&
                    std::abs(std::remainder(t.rotationDegrees - rotation, 360)) < 1e-6);
  if (line && circle && text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << label << ": line " << line << ", circle " << circle << ", text " << text;
}

}  // namespace dimtest
