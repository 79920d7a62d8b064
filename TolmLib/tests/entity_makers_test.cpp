// Entity makers in their four forms, the arc through three points, text justification and
// the line edit helpers, on a headless host's drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/point_entity.h"
#include "host/db/text.h"
#include "host/geom/ucs.h"
#include "rxBlockRecords.h"
#include "rxEntityMakers.h"
#include "rxGeometry.h"
#include "rxLineEdits.h"
#include "rxSymbolTables.h"
#include "testing/headless_host.h"

using host::ErrorStatus;
using host::db::ObjectId;
using host::db::OpenMode;
using host::geom::Point3d;

namespace {

constexpr double kPi = std::numbers::pi;

class EntityMakersTest : public ::testing::Test {
 protected:
  // Members are built before the constructor body runs, so the host's drawing already exists for
  // these calls. Layer "0" is made current on purpose: an entity found on "WAL" then proves that
  // the maker applied the name it was given, not the current layer.
  EntityMakersTest() {
    rxMakeLayer("WAL", 3, "CONTINUOUS");
    rxSetCurrentLayer("0");
  }

  // Looks at the entity without opening it, so reading does not disturb later opens for write. T
  // must be the entity's real class, since the cast gives null for another kind.
  template <class T>
  const T& read(ObjectId id) {
    const T* e = dynamic_cast<const T*>(host_.db().peek(id));
    EXPECT_NE(e, nullptr);
    return *e;
  }
  // Layer "WAL" and colour 3 are fixed here because the line edit tests expect the pieces to carry
  // the same two values.
  ObjectId makeLine(const Point3d& s, const Point3d& e) {
    ObjectId id;
    EXPECT_EQ(rxMakeLineId(id, s, e, "WAL", 3), ErrorStatus::eOk);
    return id;
  }
  // Taken before and after a refused call, this count shows that no stray entity was left behind.
  std::size_t liveModelSpaceCount() { return host_.db().modelSpaceEntities().size(); }

  qvtest::HeadlessHost host_;
};

// Each row makes one entity kind through one of the four forms.
TEST_F(EntityMakersTest, EveryMakerInItsFourFormsLandsWhereAsked) {
  using Maker = std::function<ErrorStatus(host::db::BlockTableRecord*, ObjectId*)>;
  // The points lie on one circle with centre (3, 2) and radius 2, so they serve the line from a to
  // b and also the arc through a, c and b.
  const Point3d a(1, 2), b(5, 2), c(3, 4);
  const RxPoint2dArray verts{{0, 0}, {10, 0}, {10, 5}};
  struct Row {
    const char* kind;
    Maker noId, withId, inBlock, inBlockId;
  };
  // Wraps four different signatures in one Maker type, so that a single loop can run them. Each
  // wrapper ignores the arguments its form has no use for, and the loop passes null there. The
  // wrappers copy the inner lambdas, but those hold references to the test's locals, so the table
  // must not outlive this test body.
  auto forms = [](auto plain, auto id, auto block, auto blockId) {
    return std::array<Maker, 4>{[=](auto*, ObjectId*) { return plain(); },
                                [=](auto*, ObjectId* out) { return id(*out); },
                                [=](auto* r, ObjectId*) { return block(r); },
                                [=](auto* r, ObjectId* out) { return blockId(r, *out); }};
  };
  // The text is the DXF name the made entity must report, not just a label. That is why the plain
  // arc and the arc through three points both carry "ARC".
  std::vector<std::pair<const char*, std::array<Maker, 4>>> rows = {
      {"POINT",
       forms([&] { return rxMakePoint(a, "WAL", 1); },
             [&](ObjectId& i) { return rxMakePointId(i, a, "WAL", 1); },
             [&](auto* r) { return rxMakePointInBlock(r, a, "WAL", 1); },
             [&](auto* r, ObjectId& i) { return rxMakePointInBlockId(r, i, a, "WAL", 1); })},
      {"LINE",
       forms([&] { return rxMakeLine(a, b, "WAL", 1); },
             [&](ObjectId& i) { return rxMakeLineId(i, a, b, "WAL", 1); },
             [&](auto* r) { return rxMakeLineInBlock(r, a, b, "WAL", 1); },
             [&](auto* r, ObjectId& i) { return rxMakeLineInBlockId(r, i, a, b, "WAL", 1); })},
      {"CIRCLE",
       forms([&] { return rxMakeCircle(a, 2, "WAL", 1); },
             [&](ObjectId& i) { return rxMakeCircleId(i, a, 2, "WAL", 1); },
             [&](auto* r) { return rxMakeCircleInBlock(r, a, 2, "WAL", 1); },
             [&](auto* r, ObjectId& i) { return rxMakeCircleInBlockId(r, i, a, 2, "WAL", 1); })},
      {"ARC", forms([&] { return rxMakeArc(a, 2, 0, kPi, "WAL", 1); },
                    [&](ObjectId& i) { return rxMakeArcId(i, a, 2, 0, kPi, "WAL", 1); },
                    [&](auto* r) { return rxMakeArcInBlock(r, a, 2, 0, kPi, "WAL", 1); },
                    [&](auto* r, ObjectId& i) {
                      return rxMakeArcInBlockId(r, i, a, 2, 0, kPi, "WAL", 1);
                    })},
      {"ARC",
       forms([&] { return rxMakeArc3P(a, c, b, "WAL", 1); },
             [&](ObjectId& i) { return rxMakeArc3PId(i, a, c, b, "WAL", 1); },
             [&](auto* r) { return rxMakeArc3PInBlock(r, a, c, b, "WAL", 1); },
             [&](auto* r, ObjectId& i) { return rxMakeArc3PInBlockId(r, i, a, c, b, "WAL", 1); })},
      {"LWPOLYLINE",
       forms([&] { return rxMakePolyline(verts, true, 0.5, 0, 0, "WAL", 1); },
             [&](ObjectId& i) { return rxMakePolylineId(i, verts, true, 0.5, 0, 0, "WAL", 1); },
             [&](auto* r) { return rxMakePolylineInBlock(r, verts, true, 0.5, 0, 0, "WAL", 1); },
             [&](auto* r, ObjectId& i) {
               return rxMakePolylineInBlockId(r, i, verts, true, 0.5, 0, 0, "WAL", 1);
             })},
      {"TEXT",
       forms(
           [&] { return rxMakeText("STANDARD", "벽", a, 2.5, 0, 0, "WAL", 1); },
           [&](ObjectId& i) { return rxMakeTextId(i, "STANDARD", "벽", a, 2.5, 0, 0, "WAL", 1); },
           [&](auto* r) { return rxMakeTextInBlock(r, "STANDARD", "벽", a, 2.5, 0, 0, "WAL", 1); },
           [&](auto* r, ObjectId& i) {
             return rxMakeTextInBlockId(r, i, "STANDARD", "벽", a, 2.5, 0, 0, "WAL", 1);
           })},
  };
  int row = 0;
  for (auto& [kind, makers] : rows) {
    SCOPED_TRACE(kind);
    // Numbers the block name, "B1" to "B7". Each row gets a definition of its own, so the count of
    // two entities below stays exact even though "ARC" occurs twice.
    ++row;
    auto& db = host_.db();
    // Model space, without and with the id.
    ObjectId before = db.lastEntity();
    // This form gives no id back, so a change of the drawing's last entity is the evidence that
    // something was made.
    ASSERT_EQ(makers[0](nullptr, nullptr), ErrorStatus::eOk);
    EXPECT_NE(db.lastEntity(), before);
    ObjectId id;
    ASSERT_EQ(makers[1](nullptr, &id), ErrorStatus::eOk);
    ASSERT_FALSE(id.isNull());
    const auto* ent = host::db::objectCast<host::db::Entity>(db.peek(id));
    ASSERT_NE(ent, nullptr);
    EXPECT_STREQ(ent->dxfName(), kind);
    EXPECT_EQ(ent->ownerId(), db.modelSpaceId());
    EXPECT_EQ(ent->layer(), "WAL");
    // Colour 1 differs from the layer's 3, so this shows the colour passed to the maker and not
    // the one of the layer.
    EXPECT_EQ(ent->colorIndex(), 1);
    // The makers close what they append. An entity left open for write would block the next open.
    EXPECT_FALSE(ent->isWriteEnabled());
    // An open block record, left open for the caller.
    host::db::BlockTableRecord* rec = nullptr;
    ASSERT_EQ(rxOpenOrMakeBlock("B" + std::to_string(row), rec), ErrorStatus::eOk);
    ASSERT_EQ(makers[2](rec, nullptr), ErrorStatus::eOk);
    ObjectId inBlock;
    ASSERT_EQ(makers[3](rec, &inBlock), ErrorStatus::eOk);
    // The block forms leave the record open, so several entities can go into it in a row; closing
    // it remains the caller's task.
    EXPECT_TRUE(rec->isWriteEnabled());
    EXPECT_EQ(db.peek(inBlock)->ownerId(), rec->objectId());
    EXPECT_EQ(rec->entities().size(), 2u);
    rec->close();
    // A null record refuses.
    EXPECT_EQ(makers[3](nullptr, &inBlock), ErrorStatus::eInvalidInput);
  }
}

// Entities were put on layer "0" when the drawing lacked their layer.
TEST_F(EntityMakersTest, AMissingLayerIsMadeAndColoursPassThrough) {
  struct Case {
    const char* layer;
    short color;
    const char* expectLayer;
  };
  // Colours 256 and 0 are the platform's ByLayer and ByBlock and must be stored as given. In the
  // last row the character < is not allowed in a layer name, so no such layer can be made and the
  // circle goes on "0" instead of being refused.
  for (const Case& c : {Case{"NOSUCH", 5, "NOSUCH"}, Case{"WAL", 256, "WAL"}, Case{"WAL", 0, "WAL"},
                        Case{"BAD<NAME", 3, "0"}}) {
    SCOPED_TRACE(c.layer);
    ObjectId id;
    ASSERT_EQ(rxMakeCircleId(id, Point3d(), 1, c.layer, c.color), ErrorStatus::eOk);
    EXPECT_EQ(read<host::db::Circle>(id).layer(), c.expectLayer);
    EXPECT_EQ(read<host::db::Circle>(id).colorIndex(), c.color);
  }
  // Without the runtime's maker, as entmake makes it.
  EXPECT_EQ(rxHasLayer("NOSUCH"), 1);
  // The circle had colour 5 but the new layer has 7: the entity's colour is not handed on to the
  // layer made for it.
  EXPECT_EQ(rxGetLayerColor("NOSUCH"), 7);
  // With a maker, the maker makes it.
  rxSetMissingLayerMaker(
      [](std::string_view name) { return rxMakeLayer(name, 4, "CONTINUOUS") == ErrorStatus::eOk; });
  ObjectId made;
  ASSERT_EQ(rxMakeLineId(made, Point3d(), Point3d(1, 0), "BYMAKER", 256), ErrorStatus::eOk);
  // The maker is set through a free function and is not part of the fixture, so it is taken out
  // again here to keep later makers from using it. The checks below need only the finished layer.
  rxSetMissingLayerMaker(nullptr);
  EXPECT_EQ(read<host::db::Line>(made).layer(), "BYMAKER");
  EXPECT_EQ(rxGetLayerColor("BYMAKER"), 4);
  ObjectId id;
  // Colour indexes run from 0 to 256, so 300 refuses the whole call and no id is given out. A bad
  // layer name is replaced, whereas a bad colour is an error.
  EXPECT_EQ(rxMakeLineId(id, Point3d(), Point3d(1, 0), "WAL", 300), ErrorStatus::eInvalidColor);
  EXPECT_TRUE(id.isNull());
}

TEST_F(EntityMakersTest, ArcThroughThreePointsPassesThroughTheMiddlePoint) {
  struct Case {
    Point3d p1, p2, p3;
    double start, end;  // expected angles
  };
  // Stored arcs run counter-clockwise, so a clockwise triple has its ends exchanged while the
  // middle point stays on the curve. The third row moves the centre to (5, 5) with radius 5. The
  // last row runs from 1.5 pi through zero to 0.5 pi, so a start angle larger than the end angle
  // is valid.
  const Case cases[] = {
      {{1, 0}, {0, 1}, {-1, 0}, 0, kPi},  // counter-clockwise: first to third
      {{-1, 0}, {0, 1}, {1, 0}, 0, kPi},  // clockwise: third to first
      {{10, 5}, {5, 10}, {0, 5}, 0, kPi},
      {{0, -1}, {1, 0}, {0, 1}, 1.5 * kPi, 0.5 * kPi},
  };
  for (const Case& c : cases) {
    ObjectId id;
    ASSERT_EQ(rxMakeArc3PId(id, c.p1, c.p2, c.p3, "WAL", 256), ErrorStatus::eOk);
    const auto& arc = read<host::db::Arc>(id);
    EXPECT_NEAR(arc.startAngle(), c.start, 1e-9);
    EXPECT_NEAR(arc.endAngle(), c.end, 1e-9);
    // The middle point lies within the counter-clockwise sweep.
    Point3d ctr = arc.center();
    double a2 = std::atan2(c.p2.y - ctr.y, c.p2.x - ctr.x);
    // fmod keeps the sign of its first operand, so 4 pi is added first to make it positive. In the
    // last row 0.5 pi - 1.5 pi + 4 pi is 3 pi, which leaves a sweep of pi. The middle point at
    // angle 0 gives 2.5 pi and so 0.5 pi, which is inside the sweep.
    double sweep = std::fmod(arc.endAngle() - arc.startAngle() + 4 * kPi, 2 * kPi);
    double at = std::fmod(a2 - arc.startAngle() + 4 * kPi, 2 * kPi);
    EXPECT_LT(at, sweep);
  }
  // Collinear points make nothing and say so.
  std::size_t count = liveModelSpaceCount();
  ObjectId id;
  EXPECT_EQ(rxMakeArc3PId(id, {0, 0}, {1, 1}, {2, 2}, "WAL", 1), ErrorStatus::eDegenerateGeometry);
  EXPECT_EQ(liveModelSpaceCount(), count);
  ObjectId arc;
  ASSERT_EQ(rxMakeArcId(arc, Point3d(), 1, 0, 1, "WAL", 1), ErrorStatus::eOk);
  // A refused change must leave the arc as it was; the radius of 1 read back next shows that.
  EXPECT_EQ(rxSetArc3P(arc, {0, 0}, {1, 0}, {2, 0}), ErrorStatus::eDegenerateGeometry);
  EXPECT_EQ(read<host::db::Arc>(arc).radius(), 1);
  // These points lie on a circle of radius 2 about the origin.
  EXPECT_EQ(rxSetArc3P(arc, {2, 0}, {0, 2}, {-2, 0}), ErrorStatus::eOk);
  EXPECT_NEAR(read<host::db::Arc>(arc).radius(), 2, 1e-12);
  // A null id is reported as eOutOfMemory. Callers that tell errors apart must expect this code
  // here and not eInvalidInput.
  EXPECT_EQ(rxSetArc3P(ObjectId(), {2, 0}, {0, 2}, {-2, 0}), ErrorStatus::eOutOfMemory);
}

TEST_F(EntityMakersTest, TextJustificationSetsModesAndPoints) {
  using host::db::TextHorzMode;
  using host::db::TextVertMode;
  struct Case {
    int code;
    TextHorzMode horz;
    TextVertMode vert;
  };
  // Codes 3 and 9 are easily confused: 3 is the horizontal mode kMiddle on the baseline, while 9
  // is centred horizontally with a vertical mode of kMiddle. A code without a meaning, such as 99,
  // falls back to left on the baseline instead of failing.
  const Case cases[] = {
      {0, TextHorzMode::kLeft, TextVertMode::kBase},
      {2, TextHorzMode::kCenter, TextVertMode::kBase},
      {3, TextHorzMode::kMiddle, TextVertMode::kBase},
      {4, TextHorzMode::kRight, TextVertMode::kBase},
      {5, TextHorzMode::kLeft, TextVertMode::kTop},
      {9, TextHorzMode::kCenter, TextVertMode::kMiddle},
      {13, TextHorzMode::kRight, TextVertMode::kBottom},
      {99, TextHorzMode::kLeft, TextVertMode::kBase},
  };
  const Point3d at(100, 50);
  for (const Case& c : cases) {
    ObjectId id;
    ASSERT_EQ(rxMakeTextId(id, "NOSTYLE", "가나다", at, 3, 0, c.code, "WAL", 2), ErrorStatus::eOk);
    const auto& t = read<host::db::Text>(id);
    EXPECT_EQ(t.horizontalMode(), c.horz) << c.code;
    EXPECT_EQ(t.verticalMode(), c.vert) << c.code;
    // Justified texts keep their first point at the alignment point too, never at the
    // origin, which a reader of a drawing far from it would take in.
    EXPECT_EQ(t.position(), at) << c.code;
    // Plain left baseline text is placed by its position alone, so the alignment point is compared
    // just for the other justifications.
    if (c.horz != TextHorzMode::kLeft || c.vert != TextVertMode::kBase) {
      EXPECT_EQ(t.alignmentPoint(), at) << c.code;
    }
    EXPECT_EQ(t.textStyleName(), "STANDARD");  // a missing style leaves the current one
    EXPECT_EQ(t.textString(), "가나다");
  }
}

TEST_F(EntityMakersTest, PolylineHasItsVerticesClosingAndWidth) {
  ObjectId id;
  // After the closing flag come width 0.4, thickness 2 and elevation 7. Three different values are
  // used so that an exchange of two arguments would show.
  ASSERT_EQ(rxMakePolylineId(id, {{0, 0}, {10, 0}, {10, 5}}, true, 0.4, 2, 7, "WAL", 4),
            ErrorStatus::eOk);
  const auto& pl = read<host::db::LwPolyline>(id);
  EXPECT_EQ(pl.numVerts(), 3u);
  EXPECT_TRUE(pl.isClosed());
  // Closing adds the segment from the last vertex back to the first: three vertices give three
  // segments, where an open polyline would have two.
  EXPECT_EQ(pl.segmentCount(), 3u);
  // The width is optional and must be present before it is read, hence the assertion that stops
  // the test here.
  ASSERT_TRUE(pl.constantWidth().has_value());
  EXPECT_EQ(*pl.constantWidth(), 0.4);
  EXPECT_EQ(pl.thickness(), 2);
  EXPECT_EQ(pl.elevation(), 7);
}

TEST_F(EntityMakersTest, NormalIsTheUcsOfTheSpaceAndThreePointArcsLieInItsPlane) {
  auto& header = host_.db().header();
  // A paper-space UCS tilted away from Z must not tilt entities made in model space.
  header.set("PUCSXDIR", host::db::TypedValue(10, Point3d(0, 1, 0)));
  // X (0, 1, 0) crossed with Y (1, 0, 0) is (0, 0, -1). A maker that took the paper UCS by mistake
  // would give the circle below a downward normal.
  header.set("PUCSYDIR", host::db::TypedValue(11, Point3d(1, 0, 0)));
  ObjectId circle;
  ASSERT_EQ(rxMakeCircleId(circle, Point3d(3, 4), 1, "WAL", 1), ErrorStatus::eOk);
  EXPECT_EQ(read<host::db::Circle>(circle).normal(), host::geom::Vector3d(0, 0, 1));
  EXPECT_EQ(read<host::db::Circle>(circle).center(), Point3d(3, 4));

  // A tilted model UCS: a circle takes its normal with the centre still the world point given;
  // an arc through three points of the UCS plane lies in that plane and passes through them,
  // in either turning direction.
  header.set("UCSXDIR", host::db::TypedValue(10, Point3d(1, 0, 0)));
  header.set("UCSYDIR", host::db::TypedValue(11, Point3d(0, 0.6, 0.8)));
  ObjectId tilted;
  ASSERT_EQ(rxMakeCircleId(tilted, Point3d(3, 4), 1, "WAL", 1), ErrorStatus::eOk);
  // This is the cross product of the two axes set above: (1, 0, 0) x (0, 0.6, 0.8) = (0, -0.8,
  // 0.6). It already has length 1.
  const host::geom::Vector3d ucsZ(0, -0.8, 0.6);
  EXPECT_LT((read<host::db::Circle>(tilted).normal() - ucsZ).length(), 1e-9);
  // A circle keeps its centre in the entity's own system, which is tilted here. It has to be
  // converted to world coordinates before it can be compared with the point passed in.
  EXPECT_LT(
      host::geom::ocsToWcs(read<host::db::Circle>(tilted).center(), ucsZ).distanceTo(Point3d(3, 4)),
      1e-9);
  for (bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise);
    const host::geom::Vector3d ucsY(0, 0.6, 0.8);
    // A half circle of radius 1 about (10, 0, 0) in the tilted plane. With b a quarter turn from
    // both ends, it stays the midpoint when a and c are exchanged.
    Point3d a = Point3d(11, 0), b = Point3d(10, 0) + ucsY, c = Point3d(9, 0);
    if (clockwise) std::swap(a, c);
    ObjectId arc;
    ASSERT_EQ(rxMakeArc3PId(arc, a, b, c, "WAL", 1), ErrorStatus::eOk);
    // The clockwise run must give the same normal: turning direction is handled by exchanging the
    // ends, not by flipping the plane.
    EXPECT_LT((read<host::db::Arc>(arc).normal() - ucsZ).length(), 1e-9);
    Point3d mid;
    ASSERT_TRUE(rxGetArcMidPoint(arc, mid));
    EXPECT_LT(mid.distanceTo(b), 1e-9);
  }
}

TEST_F(EntityMakersTest, BreakLineKeepsOuterPiecesWithLayerAndColour) {
  // The cuts at 3 and 7 are passed in both orders with the same outcome. p1 is the piece from the
  // line's start to 3, p2 the piece from 7 to its end, and the part between them is dropped.
  for (bool swapped : {false, true}) {
    ObjectId line = makeLine({0, 0}, {10, 0});
    Point3d c1(3, 0), c2(7, 0);
    ObjectId p1, p2;
    ASSERT_EQ(rxBreakLine(line, swapped ? c2 : c1, swapped ? c1 : c2, p1, p2), ErrorStatus::eOk);
    // The original is erased and both ids name lines of their own, so an id kept from before the
    // break no longer leads to live geometry.
    EXPECT_TRUE(line.isErased());
    const auto& l1 = read<host::db::Line>(p1);
    const auto& l2 = read<host::db::Line>(p2);
    EXPECT_EQ(l1.startPoint(), Point3d(0, 0));
    EXPECT_EQ(l1.endPoint(), c1);
    EXPECT_EQ(l2.startPoint(), c2);
    EXPECT_EQ(l2.endPoint(), Point3d(10, 0));
    for (const auto* l : {&l1, &l2}) {
      EXPECT_EQ(l->layer(), "WAL");
      EXPECT_EQ(l->colorIndex(), 3);
    }
  }
}

TEST_F(EntityMakersTest, SplitLineInThreeFollowsTheCutOrder) {
  struct Case {
    Point3d a, b, c, d;
    std::array<std::pair<Point3d, Point3d>, 3> pieces;
  };
  // Four cuts take out two gaps. With 2, 3, 6 and 8 the gaps are 2 to 3 and 6 to 8, which leaves 0
  // to 2, 3 to 6 and 8 to 10. The second row passes the same cuts from the far end, and the pieces
  // still come back in order from the line's start.
  const Case cases[] = {
      {{2, 0}, {3, 0}, {6, 0}, {8, 0}, {{{{0, 0}, {2, 0}}, {{3, 0}, {6, 0}}, {{8, 0}, {10, 0}}}}},
      {{8, 0}, {6, 0}, {3, 0}, {2, 0}, {{{{0, 0}, {2, 0}}, {{3, 0}, {6, 0}}, {{8, 0}, {10, 0}}}}},
  };
  for (const Case& c : cases) {
    ObjectId line = makeLine({0, 0}, {10, 0});
    ObjectId ids[3];
    ASSERT_EQ(rxSplitLine3(line, c.a, c.b, c.c, c.d, ids[0], ids[1], ids[2]), ErrorStatus::eOk);
    EXPECT_TRUE(line.isErased());
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(read<host::db::Line>(ids[i]).startPoint(), c.pieces[i].first) << i;
      EXPECT_EQ(read<host::db::Line>(ids[i]).endPoint(), c.pieces[i].second) << i;
      EXPECT_EQ(read<host::db::Line>(ids[i]).layer(), "WAL");
    }
  }
}

TEST_F(EntityMakersTest, CutPointOffTheLineLeavesTheLineWhole) {
  ObjectId line = makeLine({0, 0}, {10, 0});
  std::size_t count = liveModelSpaceCount();
  ObjectId p1, p2, p3;
  // The first cut is on the line and only the second is one unit off, yet no piece may remain: one
  // bad point refuses the whole edit.
  EXPECT_EQ(rxBreakLine(line, {3, 0}, {7, 1}, p1, p2), ErrorStatus::eInvalidInput);
  // Here the very first cut is off the line, and the three that follow are good.
  EXPECT_EQ(rxSplitLine3(line, {2, 1}, {3, 0}, {6, 0}, {8, 0}, p1, p2, p3),
            ErrorStatus::eInvalidInput);
  EXPECT_FALSE(line.isErased());
  EXPECT_EQ(liveModelSpaceCount(), count);
  EXPECT_TRUE(p1.isNull());
  // The line was closed again: it can be opened for write.
  auto* l = rxOpenEntity(line, OpenMode::kForWrite);
  ASSERT_NE(l, nullptr);
  l->close();
  // An entity that is no line is refused without change.
  ObjectId circle;
  ASSERT_EQ(rxMakeCircleId(circle, Point3d(), 1, "WAL", 1), ErrorStatus::eOk);
  // The exact code is left open on purpose; what counts is that the call fails and the circle
  // survives.
  EXPECT_NE(rxBreakLine(circle, {0, 0}, {1, 0}, p1, p2), ErrorStatus::eOk);
  EXPECT_FALSE(circle.isErased());
}

TEST_F(EntityMakersTest, SetLinePoints) {
  ObjectId line = makeLine({0, 0}, {1, 0});
  EXPECT_EQ(rxSetLinePoints(line, {5, 5}, {6, 6}), ErrorStatus::eOk);
  EXPECT_EQ(read<host::db::Line>(line).startPoint(), Point3d(5, 5));
  EXPECT_EQ(read<host::db::Line>(line).endPoint(), Point3d(6, 6));
  ObjectId circle;
  ASSERT_EQ(rxMakeCircleId(circle, Point3d(), 1, "WAL", 1), ErrorStatus::eOk);
  // An entity of the wrong kind gives the same eOutOfMemory that rxSetArc3P gives for a null id.
  EXPECT_EQ(rxSetLinePoints(circle, {0, 0}, {1, 1}), ErrorStatus::eOutOfMemory);
}

}  // namespace
