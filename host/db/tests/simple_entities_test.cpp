// Filing of the simple entity kinds: round trips through entity data lists, group layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/ellipse.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/db/list_filer.h"
#include "host/db/lwpolyline.h"
#include "host/db/mtext.h"
#include "host/db/object_factory.h"
#include "host/db/point_entity.h"
#include "host/db/solid.h"
#include "host/db/tests/db_test_support.h"
#include "host/db/text.h"
#include "host/db/trace.h"
#include "host/db/viewport.h"
#include "host/geom/angle.h"

using namespace host;
using namespace host::db;
using geom::kPi;
using geom::Point2d;
using geom::Point3d;
using geom::Vector3d;

namespace {

using dbtest::groupsOf;

// Equal codes and value types; reals and points within 1e-9 (angles pass degrees -> radians
// -> degrees, which may move the last bit).
void expectSameGroups(const TypedValues& a, const TypedValues& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE("group #" + std::to_string(i) + " code " + std::to_string(a[i].code));
    ASSERT_EQ(a[i].code, b[i].code);
    ASSERT_EQ(a[i].value.index(), b[i].value.index());
    if (a[i].isDouble()) {
      EXPECT_NEAR(a[i].real(), b[i].real(), 1e-9 * (1 + std::abs(a[i].real())));
    } else if (a[i].isPoint()) {
      EXPECT_NEAR(a[i].point().distanceTo(b[i].point()), 0, 1e-9);
    } else {
      EXPECT_TRUE(a[i] == b[i]);
    }
  }
}

// Writes, reads into a fresh object made by the factory from the DXF name, writes again.
std::unique_ptr<DbObject> roundTrip(const DbObject& o, Database* db) {
  TypedValues first = groupsOf(o, db);
  std::unique_ptr<DbObject> fresh = ObjectFactory::instance().make(o.dxfName());
  EXPECT_NE(fresh, nullptr) << o.dxfName();
  if (!fresh) return nullptr;
  EXPECT_EQ(typeid(*fresh), typeid(o));
  ListFiler in(db, first);
  fresh->dxfInFields(in);
  expectSameGroups(first, groupsOf(*fresh, db));
  return fresh;
}

template <class T>
std::unique_ptr<T> roundTripAs(const T& o, Database* db) {
  std::unique_ptr<DbObject> fresh = roundTrip(o, db);
  return std::unique_ptr<T>(static_cast<T*>(fresh.release()));
}

const TypedValue* group(const TypedValues& list, int code, int nth = 0) {
  for (const TypedValue& v : list)
    if (v.code == code && nth-- == 0) return &v;
  return nullptr;
}

int countOf(const TypedValues& list, int code) {
  int n = 0;
  for (const TypedValue& v : list)
    n += v.code == code;
  return n;
}

std::string korean(int syllables) {
  std::string s;
  for (int i = 0; i < syllables; ++i) {
    unsigned cp = 0xAC00 + unsigned(i * 37 % 11172);
    s += char(0xE0 | (cp >> 12));
    s += char(0x80 | ((cp >> 6) & 0x3F));
    s += char(0x80 | (cp & 0x3F));
  }
  return s;
}

// A filer that files as a DXF file does (the compact LWPOLYLINE form).
class FileKindFiler : public ListFiler {
 public:
  using ListFiler::ListFiler;
  Kind kind() const override { return Kind::kFile; }
};

class SimpleEntityFiling : public ::testing::Test {
 protected:
  ObjectId addLayer(const std::string& name) {
    auto rec = std::make_unique<LayerTableRecord>();
    rec->setName(name);
    return addRecordTo(db, db.layerTableId(), std::move(rec));
  }
  Database db;
};

TEST_F(SimpleEntityFiling, EveryKindSurvivesARoundTrip) {
  std::vector<std::unique_ptr<Entity>> kinds;

  auto arc = std::make_unique<Arc>(Point3d(1, 2, 3), 5, kPi / 6, 4 * kPi / 3);
  arc->setThickness(2);
  arc->setNormal({0.6, 0, 0.8});
  kinds.push_back(std::move(arc));
  auto circle = std::make_unique<Circle>(Point3d(-4, 7, 0), 2.5);
  circle->setThickness(1);
  kinds.push_back(std::move(circle));
  auto point = std::make_unique<PointEntity>(Point3d(3, 4, 5));
  point->setXAxisAngle(kPi / 4);
  point->setThickness(0.5);
  kinds.push_back(std::move(point));
  kinds.push_back(std::make_unique<Ellipse>(Point3d(1, 1, 0), Vector3d(0, 0, 1), Vector3d(4, 3, 0),
                                            0.5, 0.25, 5.5));
  auto solid = std::make_unique<Solid>(Point3d(0, 0), Point3d(4, 0), Point3d(0, 3), Point3d(4, 3));
  solid->setThickness(3);
  kinds.push_back(std::move(solid));
  kinds.push_back(
      std::make_unique<Trace>(Point3d(0, 0), Point3d(4, 0), Point3d(0, 1), Point3d(4, 1)));
  auto text = std::make_unique<Text>(Point3d(10, 20), "평면도", 2.5, kPi / 2);
  text->setWidthFactor(0.8);
  text->setOblique(geom::toRadians(15));
  text->setGenerationFlags(kTextBackward);
  kinds.push_back(std::move(text));
  auto mtext = std::make_unique<MText>(Point3d(5, 5), "1층 평면도\\P{\\fGulim|b1;2층}", 3.0);
  mtext->setWidth(40);
  mtext->setAttachment(MText::kMiddleCenter);
  mtext->setRotation(kPi / 3);
  mtext->setLineSpacingFactor(1.5);
  kinds.push_back(std::move(mtext));
  auto pline = std::make_unique<LwPolyline>();
  pline->addVertex({0, 0}, 0.5, 0.1, 0.2);
  pline->addVertex({10, 0}, 0, 0.2, 0.3);
  pline->addVertex({10, 5}, -1);
  pline->setClosed(true);
  pline->setPlinegen(true);
  pline->setElevation(2);
  kinds.push_back(std::move(pline));
  auto vp = std::make_unique<Viewport>(Point3d(150, 100), 200, 120);
  vp->setStatus(2);
  vp->setNumber(2);
  vp->setViewCenter({500, 300});
  vp->setViewHeight(2400);
  vp->setTwistAngle(kPi / 6);
  vp->freezeLayer(addLayer("A-WALL"));
  vp->freezeLayer(db.layerZero());
  kinds.push_back(std::move(vp));

  for (auto& e : kinds) {
    SCOPED_TRACE(e->dxfName());
    e->setColorIndex(3);
    ASSERT_EQ(e->setLayer(db.layerZero()), ErrorStatus::eOk);
    std::unique_ptr<DbObject> fresh = roundTrip(*e, &db);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(static_cast<Entity&>(*fresh).colorIndex(), 3);
  }
}

TEST_F(SimpleEntityFiling, ArcGroupsFollowTheFileLayout) {
  Arc arc({1, 2, 0}, 5, kPi / 6, 3 * kPi / 2);
  TypedValues list = groupsOf(arc, &db);
  // AcDbCircle carries the circle's groups, AcDbArc the angles in degrees.
  ASSERT_NE(group(list, 100, 1), nullptr);
  EXPECT_EQ(group(list, 100, 1)->str(), "AcDbCircle");
  EXPECT_EQ(group(list, 100, 2)->str(), "AcDbArc");
  EXPECT_NEAR(group(list, 50)->real(), 30.0, 1e-12);
  EXPECT_NEAR(group(list, 51)->real(), 270.0, 1e-12);
  EXPECT_EQ(group(list, 39), nullptr);   // default thickness left out
  EXPECT_EQ(group(list, 210), nullptr);  // default normal left out
  auto back = roundTripAs(arc, &db);
  EXPECT_NEAR(back->startAngle(), kPi / 6, 1e-12);
  EXPECT_NEAR(back->endAngle(), 3 * kPi / 2, 1e-12);
}

TEST_F(SimpleEntityFiling, SolidCornersKeepFileOrder) {
  // Drawn 1-2-3-4 around a square, a solid files its corners as 1, 2, 4, 3.
  Solid s({0, 0}, {4, 0}, {0, 4}, {4, 4});
  TypedValues list = groupsOf(s, &db);
  EXPECT_EQ(group(list, 100, 1)->str(), "AcDbTrace");
  EXPECT_EQ(group(list, 12)->point(), Point3d(0, 4));
  EXPECT_EQ(group(list, 13)->point(), Point3d(4, 4));
  std::vector<Point3d> outline = s.outline();
  ASSERT_EQ(outline.size(), 4u);
  EXPECT_EQ(outline[2], Point3d(4, 4));
  EXPECT_EQ(outline[3], Point3d(0, 4));
  // A triangle repeats its third corner and outlines three points.
  EXPECT_EQ(Solid({0, 0}, {4, 0}, {0, 4}).outline().size(), 3u);
}

TEST_F(SimpleEntityFiling, TextStyleByIdOrKeptName) {
  ObjectId standard = db.findRecord(Database::kTextStyleTable, "STANDARD");
  ASSERT_FALSE(standard.isNull());

  Text known({0, 0}, "평면도", 2.5);
  known.setTextStyle(standard);
  auto back = roundTripAs(known, &db);
  EXPECT_EQ(back->textStyle(), standard);
  EXPECT_EQ(back->textString(), "평면도");

  // A name in another case resolves to the record and is written as the record spells it.
  ListFiler in(&db, {TypedValue(1, "x"), TypedValue(7, "standard")});
  Text lower;
  lower.dxfInFields(in);
  EXPECT_EQ(lower.textStyle(), standard);
  EXPECT_EQ(group(groupsOf(lower, &db), 7)->str(), "STANDARD");

  // A style the table lacks stays a name and is written back unchanged.
  ListFiler in2(&db, {TypedValue(1, "x"), TypedValue(7, "한글체")});
  Text unknown;
  unknown.dxfInFields(in2);
  EXPECT_TRUE(unknown.textStyle().isNull());
  EXPECT_EQ(unknown.textStyleName(), "한글체");
  EXPECT_EQ(group(groupsOf(unknown, &db), 7)->str(), "한글체");
  roundTrip(unknown, &db);

  // Outside a database the name is all there is.
  EXPECT_EQ(group(groupsOf(Text({0, 0}, "a", 1), nullptr), 7)->str(), "STANDARD");
  EXPECT_EQ(known.setTextStyle("NOSUCH"), ErrorStatus::eNoDatabase);
}

TEST_F(SimpleEntityFiling, TextJustificationSurvivesEveryMode) {
  for (int h = 0; h <= 5; ++h) {
    for (int v = 0; v <= 3; ++v) {
      SCOPED_TRACE("72=" + std::to_string(h) + " 73=" + std::to_string(v));
      Text t({1, 2}, "ABC", 2.5);
      t.setHorizontalMode(TextHorzMode(h));
      t.setVerticalMode(TextVertMode(v));
      t.setAlignmentPoint({5, 6});
      TypedValues list = groupsOf(t, &db);
      bool justified = h != 0 || v != 0;
      // The alignment point is filed only for justified text; 73 sits in the second AcDbText.
      EXPECT_EQ(group(list, 11) != nullptr, justified);
      EXPECT_EQ(group(list, 72) != nullptr, h != 0);
      EXPECT_EQ(group(list, 73) != nullptr, v != 0);
      EXPECT_EQ(countOf(list, 100), 3);
      if (v != 0) {
        auto marker = std::find_if(list.begin(), list.end(), [](const TypedValue& g) {
          return g.code == 100 && g.str() == "AcDbText";
        });
        auto second =
            std::find_if(marker + 1, list.end(), [](const TypedValue& g) { return g.code == 100; });
        ASSERT_NE(second, list.end());
        EXPECT_EQ((second + 1)->code, 73);
      }
      auto back = roundTripAs(t, &db);
      EXPECT_EQ(back->horizontalMode(), TextHorzMode(h));
      EXPECT_EQ(back->verticalMode(), TextVertMode(v));
      if (justified) {
        EXPECT_EQ(back->alignmentPoint(), Point3d(5, 6));
      }
    }
  }
}

TEST_F(SimpleEntityFiling, MTextContentsAreChunkedAndJoined) {
  std::string contents = korean(200);  // 600 bytes of three-byte characters
  ASSERT_EQ(contents.size(), 600u);
  MText m({0, 0}, contents, 2.5);
  TypedValues list = groupsOf(m, &db);
  ASSERT_EQ(countOf(list, 3), 2);
  ASSERT_EQ(countOf(list, 1), 1);
  std::string joined;
  bool lastWasOne = false;
  for (const TypedValue& g : list) {
    if (g.code != 3 && g.code != 1) continue;
    EXPECT_FALSE(lastWasOne) << "group 1 ends the contents";
    EXPECT_LE(g.str().size(), 250u);
    // Each chunk starts and ends on a character boundary.
    ASSERT_FALSE(g.str().empty());
    EXPECT_NE(static_cast<unsigned char>(g.str()[0]) & 0xC0, 0x80);
    EXPECT_EQ(g.str().size() % 3, 0u);
    joined += g.str();
    lastWasOne = g.code == 1;
  }
  EXPECT_EQ(joined, contents);
  auto back = roundTripAs(m, &db);
  EXPECT_EQ(back->contents(), contents);

  // Short contents go in group 1 alone; a paragraph code stays in the contents.
  MText shortText({0, 0}, "1층\\P2층", 2.5);
  TypedValues shortList = groupsOf(shortText, &db);
  EXPECT_EQ(countOf(shortList, 3), 0);
  EXPECT_EQ(group(shortList, 1)->str(), "1층\\P2층");
  EXPECT_EQ(roundTripAs(shortText, &db)->plainText(), "1층\n2층");
}

TEST_F(SimpleEntityFiling, MTextRotationAndDirectionAgree) {
  MText m({0, 0}, "A", 1);
  m.setRotation(kPi / 2);
  TypedValues list = groupsOf(m, &db);
  ASSERT_NE(group(list, 11), nullptr);
  ASSERT_NE(group(list, 50), nullptr);
  EXPECT_NEAR(group(list, 50)->real(), 90.0, 1e-9);
  // Group 50 alone sets the direction.
  ListFiler in(&db, {TypedValue(1, "A"), TypedValue(50, 180.0)});
  MText byAngle;
  byAngle.dxfInFields(in);
  EXPECT_NEAR(byAngle.direction().x, -1, 1e-12);
  EXPECT_NEAR(byAngle.direction().y, 0, 1e-12);
  // The default direction files neither group.
  TypedValues plain = groupsOf(MText({0, 0}, "A", 1), &db);
  EXPECT_EQ(group(plain, 11), nullptr);
  EXPECT_EQ(group(plain, 50), nullptr);
}

TEST_F(SimpleEntityFiling, LwPolylineVertexGroupsInFilesAndLists) {
  LwPolyline p;
  p.addVertex({0, 0}, 0, 0.5, 0.5);
  p.addVertex({10, 0}, 1, 0.5, 0.5);
  p.addVertex({10, 10}, 0, 0.5, 0.5);

  // A file states the common width once and the bulges that are not zero.
  FileKindFiler file(&db);
  p.dxfOutFields(file);
  const TypedValues& f = file.values();
  EXPECT_EQ(group(f, 90)->integer(), 3);
  ASSERT_NE(group(f, 43), nullptr);
  EXPECT_EQ(group(f, 43)->real(), 0.5);
  EXPECT_EQ(countOf(f, 10), 3);
  EXPECT_EQ(countOf(f, 40), 0);
  EXPECT_EQ(countOf(f, 42), 1);
  LwPolyline fromFile;
  ListFiler fileIn(&db, f);
  fromFile.dxfInFields(fileIn);
  EXPECT_EQ(fromFile.vertices(), p.vertices());

  // A data list gives every vertex its widths and bulge.
  TypedValues list = groupsOf(p, &db);
  EXPECT_EQ(countOf(list, 40), 3);
  EXPECT_EQ(countOf(list, 42), 3);
  auto back = roundTripAs(p, &db);
  EXPECT_EQ(back->vertices(), p.vertices());

  // Varying widths leave group 43 out.
  p.setWidthsAt(1, 0, 2);
  EXPECT_EQ(group(groupsOf(p, &db), 43), nullptr);
  EXPECT_EQ(roundTripAs(p, &db)->vertices(), p.vertices());
}

TEST_F(SimpleEntityFiling, PartialListsKeepRepeatedGroups) {
  // entmod hands over only the groups that change: vertices and frozen layers stay.
  LwPolyline p;
  p.addVertex({0, 0});
  p.addVertex({5, 0});
  p.addVertex({5, 5});
  ListFiler closeIt(&db, {TypedValue(70, 1)});
  p.dxfInFields(closeIt);
  EXPECT_EQ(p.numVerts(), 3u);
  EXPECT_TRUE(p.isClosed());
  ListFiler widen(&db, {TypedValue(43, 0.25)});
  p.dxfInFields(widen);
  EXPECT_EQ(p.constantWidth(), 0.25);
  ListFiler replace(&db, {TypedValue(10, Point3d(1, 1)), TypedValue(10, Point3d(2, 2))});
  p.dxfInFields(replace);
  ASSERT_EQ(p.numVerts(), 2u);
  EXPECT_EQ(p.point2dAt(1), Point2d(2, 2));

  Viewport vp({0, 0}, 10, 10);
  ObjectId wall = addLayer("A-WALL");
  vp.freezeLayer(wall);
  ListFiler resize(&db, {TypedValue(40, 20.0)});
  vp.dxfInFields(resize);
  EXPECT_EQ(vp.width(), 20);
  EXPECT_TRUE(vp.isLayerFrozen(wall));
  ListFiler refreeze(&db, {TypedValue(341, db.layerZero()), TypedValue(331, wall)});
  vp.dxfInFields(refreeze);
  EXPECT_EQ(vp.frozenLayers(), (std::vector<ObjectId>{db.layerZero(), wall}));

  MText m({0, 0}, "keep", 1);
  ListFiler taller(&db, {TypedValue(40, 5.0)});
  m.dxfInFields(taller);
  EXPECT_EQ(m.contents(), "keep");
}

TEST_F(SimpleEntityFiling, ViewportFrozenLayersAreIds) {
  Viewport vp({10, 10}, 100, 50);
  ObjectId a = addLayer("A"), b = addLayer("B");
  vp.freezeLayer(a);
  vp.freezeLayer(b);
  vp.freezeLayer(a);  // once only
  TypedValues list = groupsOf(vp, &db);
  ASSERT_EQ(countOf(list, 341), 2);
  EXPECT_EQ(group(list, 341, 0)->id(), a);
  EXPECT_EQ(group(list, 341, 1)->id(), b);
  EXPECT_EQ(roundTripAs(vp, &db)->frozenLayers(), (std::vector<ObjectId>{a, b}));
  vp.thawLayer(a);
  EXPECT_FALSE(vp.isLayerFrozen(a));
  EXPECT_TRUE(vp.isLayerFrozen(b));
}

}  // namespace

namespace {

// Properties most entities leave alone live apart from the entity: a copy must own its own
// values, and back at their defaults they leave the groups out again.
TEST_F(SimpleEntityFiling, PropertiesKeptApartAreCopiedWholeAndFiledOnlyWhenSet) {
  std::vector<std::unique_ptr<Entity>> kinds;
  kinds.push_back(std::make_unique<Line>(Point3d(0, 0), Point3d(10, 0)));
  kinds.push_back(std::make_unique<Arc>(Point3d(1, 2), 5, 0, kPi));
  kinds.push_back(std::make_unique<Text>(Point3d(10, 20), "평면도", 2.5, 0));
  auto pline = std::make_unique<LwPolyline>();
  pline->addVertex({0, 0});
  pline->addVertex({10, 0}, 0.5);
  kinds.push_back(std::move(pline));
  const Vector3d tilted(0.6, 0, 0.8);
  for (auto& e : kinds) {
    SCOPED_TRACE(e->dxfName());
    ASSERT_EQ(e->setLayer(db.layerZero()), ErrorStatus::eOk);
    EXPECT_EQ(countOf(groupsOf(*e, &db), 39) + countOf(groupsOf(*e, &db), 48), 0);
    ASSERT_EQ(e->setLinetypeScale(2), ErrorStatus::eOk);
    e->setTrueColor(0x123456);
    e->setTransparency(0x02000080);
    // Each kind's own thickness and extrusion, through the groups a file gives.
    TypedValues set = {TypedValue(39, 7.5), TypedValue(210, Point3d(tilted.x, tilted.y, tilted.z))};
    ListFiler in(&db, set);
    e->dxfInFields(in);

    std::unique_ptr<Entity> copy(static_cast<Entity*>(e->clone().release()));
    copy->setTrueColor(-1);
    ASSERT_EQ(copy->setLinetypeScale(1), ErrorStatus::eOk);
    const TypedValues mine = groupsOf(*e, &db), copied = groupsOf(*copy, &db);
    EXPECT_EQ(e->trueColor(), 0x123456);
    EXPECT_EQ(e->linetypeScale(), 2);
    EXPECT_EQ(e->transparency(), 0x02000080);
    ASSERT_NE(group(mine, 39), nullptr);
    EXPECT_EQ(group(mine, 39)->real(), 7.5);
    ASSERT_NE(group(mine, 210), nullptr);
    EXPECT_EQ(group(mine, 210)->point(), Point3d(0.6, 0, 0.8));
    EXPECT_EQ(countOf(copied, 420) + countOf(copied, 48), 0);
    EXPECT_EQ(countOf(copied, 440), 1);
    EXPECT_NE(group(copied, 39), nullptr);

    TypedValues back = {TypedValue(39, 0.0), TypedValue(210, Point3d(0, 0, 1)),
                        TypedValue(440, std::int64_t(-1))};
    ListFiler reset(&db, back);
    copy->dxfInFields(reset);
    const TypedValues plain = groupsOf(*copy, &db);
    for (int code : {39, 48, 210, 420, 440})
      EXPECT_EQ(countOf(plain, code), 0) << code;
  }
}

}  // namespace
