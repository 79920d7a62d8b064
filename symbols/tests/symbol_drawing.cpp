/*
 * Turns the live entities of the test host's drawing into plain values that a test can compare,
 * and supplies the input and user geometry around them. The readers for single kinds all go
 * through eachLive, which walks model space in stored order and hands over entities of one class.
 * They build a fresh vector at every call, so a result taken before a command doesn't show what
 * that command drew. The comparison helpers at the end work on these values alone and don't touch
 * the host.
 */
#include "symbols/tests/symbol_drawing.h"

#include <cstdio>

#include "host/db/arc.h"
#include "host/db/block_reference.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/ellipse.h"
#include "host/db/entity.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/solid.h"
#include "host/db/text.h"
#include "host/editor/input_source.h"
#include "host/editor/session.h"
#include "host/geom/ucs.h"
#include "rxEntityMakers.h"
#include "rxSymbolTables.h"
#include "testing/same_geometry.h"

namespace symtest {

// The queue is a local, so it is popped before the function returns; the session's input stack is
// then as it was before the call.
std::string SymbolDrawing::runInput(std::initializer_list<host::editor::InputToken> tokens) {
  host::editor::QueueInput input(tokens);
  test_.host.session().pushInput(input);
  std::string error;
  test_.host.session().run(&error);
  test_.host.session().popInput();
  return test_.host.takeOutput();
}

// Goes through the host's own setvar as a real with six decimals, so 0.9 is sent as 0.900000 and
// fractional scales stay fractional.
void SymbolDrawing::setLtscale(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(setvar \"LTSCALE\" %.6f)", value);
  test_.host.lisp(buf);
}

// Calls f for each entity that is a T or derives from it. The cast gives null for other kinds and
// for a null peek, so both are passed over, as are erased ids.
template <class T, class F>
static void eachLive(qvtest::HeadlessHost& host, F f) {
  for (host::db::ObjectId id : host.db().modelSpaceEntities())
    if (const auto* e = dynamic_cast<const T*>(host.db().peek(id)); e && !id.isErased()) f(*e);
}

std::vector<LineE> SymbolDrawing::lines() {
  std::vector<LineE> out;
  eachLive<host::db::Line>(test_.host, [&](const host::db::Line& l) {
    out.push_back({l.startPoint(), l.endPoint(), l.layer(), l.colorIndex()});
  });
  return out;
}

// A circle's centre is stored in the plane set by its normal, so it is converted to world
// coordinates before tests compare it; the arcs and block insertions get the same treatment.
std::vector<CircleE> SymbolDrawing::circles() {
  std::vector<CircleE> out;
  eachLive<host::db::Circle>(test_.host, [&](const host::db::Circle& c) {
    out.push_back(
        {host::geom::ocsToWcs(c.center(), c.normal()), c.radius(), c.layer(), c.colorIndex()});
  });
  return out;
}

std::vector<ArcE> SymbolDrawing::arcs() {
  std::vector<ArcE> out;
  eachLive<host::db::Arc>(test_.host, [&](const host::db::Arc& a) {
    out.push_back({host::geom::ocsToWcs(a.center(), a.normal()), a.radius(), a.startAngle(),
                   a.endAngle(), a.layer()});
  });
  return out;
}

std::vector<TextE> SymbolDrawing::texts() {
  std::vector<TextE> out;
  eachLive<host::db::Text>(test_.host, [&](const host::db::Text& t) {
    // Only default-aligned text is placed by its position. For centred or right-aligned text the
    // alignment point is the one the drawing code chose, so that is reported.
    const bool left = t.isDefaultAlignment();
    out.push_back({t.textString(), left ? t.position() : t.alignmentPoint(), t.height(),
                   static_cast<int>(t.horizontalMode()), static_cast<int>(t.verticalMode()),
                   t.layer(), t.colorIndex()});
  });
  return out;
}

// Points, bulges and widths share one index: bulge i shapes the segment leaving point i, and 1
// means a half circle. Z is set to 0, and a closed polyline is told by its flag, not by a repeated
// first point.
std::vector<PlineE> SymbolDrawing::plines() {
  std::vector<PlineE> out;
  eachLive<host::db::LwPolyline>(test_.host, [&](const host::db::LwPolyline& p) {
    PlineE e;
    e.closed = p.isClosed();
    e.layer = p.layer();
    e.color = p.colorIndex();
    for (const auto& v : p.vertices()) {
      e.points.push_back({v.pt.x, v.pt.y, 0});
      e.bulges.push_back(v.bulge);
      e.startWidths.push_back(v.startWidth);
      e.endWidths.push_back(v.endWidth);
    }
    out.push_back(e);
  });
  return out;
}

std::vector<SolidE> SymbolDrawing::solids() {
  std::vector<SolidE> out;
  eachLive<host::db::Solid>(test_.host, [&](const host::db::Solid& e) {
    out.push_back({e.outline(), e.layer(), e.colorIndex()});
  });
  return out;
}

std::vector<InsertE> SymbolDrawing::inserts() {
  std::vector<InsertE> out;
  eachLive<host::db::BlockReference>(test_.host, [&](const host::db::BlockReference& e) {
    out.push_back({e.blockName(), host::geom::ocsToWcs(e.position(), e.normal()),
                   e.scaleFactors().x, e.rotation() * 180 / 3.14159265358979323846, e.layer(),
                   e.colorIndex()});
  });
  return out;
}

std::vector<EllipseE> SymbolDrawing::ellipses() {
  std::vector<EllipseE> out;
  eachLive<host::db::Ellipse>(test_.host, [&](const host::db::Ellipse& e) {
    // These are the lengths of the half axes: an ellipse 400 by 200 gives 200 and 100.
    out.push_back({e.center(), e.majorAxis().length(), e.minorAxis().length(), e.layer()});
  });
  return out;
}

host::db::ObjectId SymbolDrawing::userLine(const Point3d& a, const Point3d& b,
                                           const std::string& layer) {
  // The layer is made only when absent, so one a test has already set up keeps its colour. Colour
  // 256 on the entity is BYLAYER.
  if (!rxHasLayer(layer)) rxMakeLayer(layer, 5, "CONTINUOUS");
  host::db::ObjectId id;
  EXPECT_EQ(rxMakeLineId(id, a, b, layer, 256), host::ErrorStatus::eOk);
  return id;
}

host::db::ObjectId SymbolDrawing::userCircle(const Point3d& c, double r) {
  if (!rxHasLayer("USER")) rxMakeLayer("USER", 5, "CONTINUOUS");
  host::db::ObjectId id;
  EXPECT_EQ(rxMakeCircleId(id, c, r, "USER", 256), host::ErrorStatus::eOk);
  return id;
}

std::vector<std::string> SymbolDrawing::kindsInOrder() {
  std::vector<std::string> out;
  for (host::db::ObjectId id : test_.host.db().modelSpaceEntities())
    if (const auto* e = dynamic_cast<const host::db::Entity*>(test_.host.db().peek(id));
        e && !id.isErased())
      out.push_back(e->dxfName());
  return out;
}

static std::string pointText(const Point3d& p) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "(%.4f, %.4f)", p.x, p.y);
  return buf;
}

::testing::AssertionResult SameLines(const std::vector<LineE>& actual,
                                     const std::vector<std::pair<Point3d, Point3d>>& expected,
                                     double tol) {
  // Layer and colour are dropped here, so a test that cares about them checks them on the LineE
  // values.
  std::vector<qvtest::Seg> drawn, wanted;
  for (const LineE& l : actual)
    drawn.push_back({"", l.a, l.b});
  for (const auto& [a, b] : expected)
    wanted.push_back({"", a, b});
  return qvtest::SameLines(drawn, wanted, tol);
}

::testing::AssertionResult Near(const Point3d& a, const Point3d& b, double tol) {
  // A distance equal to tol still passes. The failure text shows x and y only, to four decimals.
  if (a.distanceTo(b) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << pointText(a) << " is not " << pointText(b);
}

TextE TextNamed(const std::vector<TextE>& texts, const std::string& content) {
  // With no match the caller gets a default TextE, with several the last one; the failure is
  // recorded without ending the test, since a fatal assertion can't be used in a function that
  // returns a value.
  TextE found;
  int n = 0;
  for (const TextE& t : texts)
    if (t.text == content) found = t, ++n;
  EXPECT_EQ(n, 1) << "texts \"" << content << "\"";
  return found;
}

}  // namespace symtest
