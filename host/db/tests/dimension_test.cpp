#include <gtest/gtest.h>

#include <cmath>

#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/dim_style_table_record.h"
#include "host/db/dimension.h"
#include "host/db/line.h"
#include "host/db/list_filer.h"
#include "host/db/object_factory.h"
#include "host/db/tests/db_test_support.h"
#include "host/geom/angle.h"

using namespace host;
using namespace host::db;
using geom::Point3d;

namespace {

using dbtest::groupsOf;

bool contains(const TypedValues& list, const TypedValue& v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// A rotated dimension of (0,0)-(100,20) measured along X, its line through (100,50).
ObjectId addRotated(Database& db) {
  auto d = std::make_unique<Dimension>(Dimension::Type::kRotated);
  d->setPoint(13, {0, 0, 0});
  d->setPoint(14, {100, 20, 0});
  d->setPoint(10, {100, 50, 0});
  ObjectId id;
  EXPECT_EQ(db.appendEntity(std::move(d), id), ErrorStatus::eOk);
  return id;
}

TEST(Dimension, EveryTypeRoundTripsWithItsSubclass) {
  Database db;
  const std::pair<Dimension::Type, const char*> cases[] = {
      {Dimension::Type::kRotated, "AcDbRotatedDimension"},
      {Dimension::Type::kAligned, "AcDbAlignedDimension"},
      {Dimension::Type::kAngular2Line, "AcDb2LineAngularDimension"},
      {Dimension::Type::kDiameter, "AcDbDiametricDimension"},
      {Dimension::Type::kRadius, "AcDbRadialDimension"},
      {Dimension::Type::kAngular3Point, "AcDb3PointAngularDimension"},
      {Dimension::Type::kOrdinate, "AcDbOrdinateDimension"},
  };
  for (auto [type, marker] : cases) {
    Dimension d(type);
    for (int code = 10; code <= 16; ++code)
      d.setPoint(code, {double(code), double(code % 3), 0});
    d.setFlags(Dimension::kUserTextPosition | Dimension::kOrdinateX);
    d.setLeaderLength(4);
    d.setRotation(geom::toRadians(30));
    d.setTextOverride("<> mm");
    TypedValues first = groupsOf(d, &db);
    EXPECT_TRUE(contains(first, TypedValue(100, marker))) << marker;
    EXPECT_TRUE(contains(first, TypedValue(70, int(type) | 192))) << marker;
    EXPECT_TRUE(contains(first, TypedValue(3, "STANDARD")));
    std::unique_ptr<DbObject> fresh = ObjectFactory::instance().make("DIMENSION");
    ListFiler in(&db, first);
    fresh->dxfInFields(in);
    EXPECT_EQ(static_cast<Dimension&>(*fresh).type(), type);
    EXPECT_EQ(groupsOf(*fresh, &db), first) << marker;
  }
}

TEST(Dimension, MeasurementsFromThePoints) {
  struct Case {
    Dimension::Type type;
    std::vector<std::pair<int, Point3d>> points;
    int flags;
    double expected;
  };
  const Case cases[] = {
      {Dimension::Type::kRotated, {{13, {0, 0}}, {14, {30, 40}}}, 0, 30},
      {Dimension::Type::kAligned, {{13, {0, 0}}, {14, {30, 40}}}, 0, 50},
      {Dimension::Type::kRadius, {{10, {5, 5}}, {15, {8, 9}}}, 0, 5},
      {Dimension::Type::kDiameter, {{10, {0, 0}}, {15, {0, 12}}}, 0, 12},
      {Dimension::Type::kAngular3Point,
       {{15, {1, 1}}, {13, {5, 1}}, {14, {1, 7}}},
       0,
       geom::kHalfPi},
      {Dimension::Type::kAngular2Line,
       {{13, {0, 0}}, {14, {10, 0}}, {15, {0, 0}}, {10, {10, 10}}},
       0,
       geom::kPi / 4},
      {Dimension::Type::kOrdinate, {{10, {0, 0}}, {13, {7, 3}}}, Dimension::kOrdinateX, 7},
      {Dimension::Type::kOrdinate, {{10, {0, 0}}, {13, {7, 3}}}, 0, 3},
  };
  for (const Case& c : cases) {
    Dimension d(c.type);
    for (auto [code, p] : c.points)
      d.setPoint(code, p);
    d.setFlags(c.flags);
    EXPECT_NEAR(d.measurement(), c.expected, 1e-12) << int(c.type);
  }
}

TEST(Dimension, OverridesLiveInTheAcadExtendedData) {
  Database db;
  ObjectId id = addRotated(db);
  Dimension* d = nullptr;
  ASSERT_EQ(db.open(d, id, OpenMode::kForWrite), ErrorStatus::eOk);
  d->xdata().set("ACAD", {{1000, "OTHER"}});
  EXPECT_EQ(d->setDimVarOverride(40, TypedValue(40, 50.0)), ErrorStatus::eOk);   // DIMSCALE
  EXPECT_EQ(d->setDimVarOverride(140, TypedValue(140, 2.5)), ErrorStatus::eOk);  // DIMTXT
  EXPECT_EQ(d->setDimVarOverride(271, TypedValue(271, 1)), ErrorStatus::eOk);    // DIMDEC
  EXPECT_EQ(d->setDimVarOverride(40, TypedValue(40, "big")), ErrorStatus::eInvalidInput);
  d->close();

  const Dimension& dim = *static_cast<const Dimension*>(db.peek(id));
  const TypedValues expected{{1000, "OTHER"}, {1000, "DSTYLE"}, {1002, "{"}, {1070, 40},
                             {1040, 50.0},    {1070, 140},      {1040, 2.5}, {1070, 271},
                             {1070, 1},       {1002, "}"}};
  ASSERT_NE(dim.xdata().find("ACAD"), nullptr);
  EXPECT_EQ(*dim.xdata().find("ACAD"), expected);

  // A reader hands the extended data over with the groups or sets it afterwards. (The close
  // made the picture; a dimension outside the drawing has no block to name.)
  TypedValues groups = groupsOf(dim, &db);
  std::erase_if(groups, [](const TypedValue& v) { return v.code == 2; });
  TypedValues withXData = groups;
  for (const TypedValue& v : dim.xdata().toList())
    withXData.push_back(v);
  for (bool xdataInGroups : {true, false}) {
    Dimension fresh;
    ListFiler in(&db, xdataInGroups ? withXData : groups);
    fresh.dxfInFields(in);
    if (!xdataInGroups) fresh.xdata().mergeList(dim.xdata().toList());
    EXPECT_EQ(groupsOf(fresh, &db), groups);
    EXPECT_EQ(fresh.dimVarOverride(40), TypedValue(40, 50.0));
    EXPECT_EQ(fresh.dimVarOverride(140), TypedValue(140, 2.5));
    EXPECT_EQ(fresh.dimVarOverride(271), TypedValue(271, 1));
    EXPECT_FALSE(fresh.dimVarOverride(41).has_value());
    EXPECT_DOUBLE_EQ(fresh.dimVarReal(40, "DIMSCALE", 1), 50);
  }

  ASSERT_EQ(db.open(d, id, OpenMode::kForWrite), ErrorStatus::eOk);
  EXPECT_EQ(d->clearOverrides(), ErrorStatus::eOk);
  d->close();
  EXPECT_EQ(*dim.xdata().find("ACAD"), (TypedValues{{1000, "OTHER"}}));
}

std::vector<std::pair<Point3d, Point3d>> linesOf(Database& db, ObjectId block) {
  std::vector<std::pair<Point3d, Point3d>> out;
  auto* btr = static_cast<const BlockTableRecord*>(db.peek(block));
  for (ObjectId id : btr->entities())
    if (auto* l = dynamic_cast<const Line*>(db.peek(id)); l && !l->isErased())
      out.emplace_back(l->startPoint(), l->endPoint());
  return out;
}

bool hasLine(const std::vector<std::pair<Point3d, Point3d>>& lines, Point3d a, Point3d b) {
  auto near = [](Point3d p, Point3d q) { return p.distanceTo(q) < 1e-9; };
  for (auto& [s, e] : lines)
    if ((near(s, a) && near(e, b)) || (near(s, b) && near(e, a))) return true;
  return false;
}

// addRotated with its picture made.
ObjectId addDrawnRotated(Database& db) {
  ObjectId id = addRotated(db);
  Dimension* d = nullptr;
  EXPECT_EQ(db.open(d, id, OpenMode::kForWrite), ErrorStatus::eOk);
  if (!d) return id;
  EXPECT_EQ(d->recomputeDimensionBlock(), ErrorStatus::eOk);
  d->close();
  return id;
}

TEST(Dimension, PictureBlockOfARotatedDimension) {
  Database db;
  ObjectId id = addDrawnRotated(db);
  Dimension* d = nullptr;
  const Dimension& dim = *static_cast<const Dimension*>(db.peek(id));
  EXPECT_EQ(dim.dimBlockName(), "*D1");
  EXPECT_TRUE(dim.flags() & Dimension::kBlockOnlyThisDimension);
  ObjectId block = dim.dimBlock();
  auto lines = linesOf(db, block);
  EXPECT_TRUE(hasLine(lines, {0, 50, 0}, {100, 50, 0}));  // the dimension line
  double exo = dim.dimVarReal(42, "DIMEXO", 0.625), exe = dim.dimVarReal(44, "DIMEXE", 1.25);
  EXPECT_TRUE(hasLine(lines, {0, exo, 0}, {0, 50 + exe, 0}));
  EXPECT_TRUE(hasLine(lines, {100, 20 + exo, 0}, {100, 50 + exe, 0}));
  EXPECT_EQ(lines.size(), 3u);  // the arrow heads are filled triangles
  EXPECT_NEAR(dim.textPosition().x, 50, 1e-9);
  EXPECT_GT(dim.textPosition().y, 50);

  std::size_t count = static_cast<const BlockTableRecord*>(db.peek(block))->entities().size();
  std::vector<std::unique_ptr<Entity>> pieces;
  ASSERT_EQ(dim.explode(pieces), ErrorStatus::eOk);
  EXPECT_EQ(pieces.size(), count);
  geom::Extents3d ext;
  ASSERT_TRUE(dim.extents(ext));
  EXPECT_NEAR(ext.min().x, 0, 1e-9);
  EXPECT_GE(ext.max().y, 50 + exe);

  // Overrides scale the picture; the same block is refilled.
  ASSERT_EQ(db.open(d, id, OpenMode::kForWrite), ErrorStatus::eOk);
  ASSERT_EQ(d->setDimVarOverride(40, TypedValue(40, 50.0)), ErrorStatus::eOk);
  ASSERT_EQ(d->recomputeDimensionBlock(), ErrorStatus::eOk);
  d->close();
  EXPECT_EQ(dim.dimBlock(), block);
  lines = linesOf(db, block);
  // Heads 50 times larger no longer fit between the extension lines: they go outside, each
  // with a short line beyond it.
  EXPECT_EQ(lines.size(), 5u);
  EXPECT_TRUE(hasLine(lines, {0, 50 * exo, 0}, {0, 50 + 50 * exe, 0}));

  // Another dimension gets the next anonymous name.
  ObjectId second = addRotated(db);
  ASSERT_EQ(db.open(d, second, OpenMode::kForWrite), ErrorStatus::eOk);
  ASSERT_EQ(d->recomputeDimensionBlock(), ErrorStatus::eOk);
  EXPECT_EQ(d->dimBlockName(), "*D2");
  d->close();
}

// A dimension draws only into a "*D" block of its own: one that names a block other inserts
// show, or a "*D" block another dimension drew (files with duplicate handles give them), gets a
// new block at its first redraw, and that block is left as it was, by redraws and moves alike.
TEST(Dimension, DrawsOnlyIntoAPictureBlockOfItsOwn) {
  enum class Named { kOrdinaryBlock, kAnotherDimensionsBlock };
  for (Named named : {Named::kOrdinaryBlock, Named::kAnotherDimensionsBlock}) {
    SCOPED_TRACE(int(named));
    Database db;
    ObjectId taken;
    if (named == Named::kOrdinaryBlock) {
      auto rec = std::make_unique<BlockTableRecord>();
      rec->setName("DOOR");
      taken = addRecordTo(db, db.blockTableId(), std::move(rec));
      BlockTableRecord* btr = nullptr;
      ASSERT_EQ(db.open(btr, taken, OpenMode::kForWrite), ErrorStatus::eOk);
      ObjectId line;
      ASSERT_EQ(btr->appendEntity(std::make_unique<Line>(Point3d(0, 0), Point3d(900, 0)), line),
                ErrorStatus::eOk);
      btr->close();
    } else {
      taken = static_cast<const Dimension*>(db.peek(addDrawnRotated(db)))->dimBlock();
    }
    const auto before = linesOf(db, taken);

    auto made = std::make_unique<Dimension>(Dimension::Type::kRotated);
    made->setPoint(13, {0, 0, 0});
    made->setPoint(14, {100, 20, 0});
    made->setPoint(10, {100, 50, 0});
    made->setDimBlock(taken);
    made->setFlags(made->flags() | Dimension::kBlockOnlyThisDimension);
    ObjectId id;
    ASSERT_EQ(db.appendEntity(std::move(made), id), ErrorStatus::eOk);
    const Dimension& dim = *static_cast<const Dimension*>(db.peek(id));

    // Moved before any redraw: the block it names stays where it was.
    Dimension* d = nullptr;
    ASSERT_EQ(db.open(d, id, OpenMode::kForWrite), ErrorStatus::eOk);
    ASSERT_EQ(d->transformBy(geom::Matrix3d::translation({0, 1000, 0})), ErrorStatus::eOk);
    d->close();
    EXPECT_EQ(linesOf(db, taken), before);

    // Changed from outside: redrawn into a new anonymous block.
    ASSERT_EQ(db.open(d, id, OpenMode::kForWrite), ErrorStatus::eOk);
    d->setPoint(14, {200, 1020, 0});
    d->close();
    EXPECT_NE(dim.dimBlock(), taken);
    EXPECT_EQ(dim.dimBlockName().substr(0, 2), "*D");
    EXPECT_TRUE(hasLine(linesOf(db, dim.dimBlock()), {0, 1050, 0}, {200, 1050, 0}));
    EXPECT_EQ(linesOf(db, taken), before);

    // Its own block from then on: redrawn in place.
    const ObjectId own = dim.dimBlock();
    ASSERT_EQ(db.open(d, id, OpenMode::kForWrite), ErrorStatus::eOk);
    d->setPoint(14, {300, 1020, 0});
    d->close();
    EXPECT_EQ(dim.dimBlock(), own);
    EXPECT_EQ(linesOf(db, taken), before);
  }
}

// A dimension made in a turned UCS (group 51 minus the UCS's angle) has its text readable and
// above its line as that UCS sees them: a line running at 120 degrees in the world is upright
// in a UCS turned 30 degrees, and its text reads up it, on the side away from the measured
// points. Turning a dimension turns its group 51 with it.
TEST(Dimension, TextReadsInTheUcsOfItsHorizontalDirection) {
  Database db;
  const double up = geom::toRadians(120), away = geom::toRadians(210);
  const Point3d second(100 * std::cos(up), 100 * std::sin(up), 0);
  const Point3d line(second.x + 50 * std::cos(away), second.y + 50 * std::sin(away), 0);
  auto textSide = [&](double horizontal) {
    auto d = std::make_unique<Dimension>(Dimension::Type::kRotated);
    d->setPoint(13, {0, 0, 0});
    d->setPoint(14, second);
    d->setPoint(10, line);
    d->setRotation(up);
    d->setHorizontalDirection(horizontal);
    ObjectId id;
    EXPECT_EQ(db.appendEntity(std::move(d), id), ErrorStatus::eOk);
    Dimension* open = nullptr;
    EXPECT_EQ(db.open(open, id, OpenMode::kForWrite), ErrorStatus::eOk);
    EXPECT_EQ(open->recomputeDimensionBlock(), ErrorStatus::eOk);
    const geom::Vector3d fromLine = open->textPosition() - line;
    open->close();
    // Beyond the dimension line, seen from the measured points.
    return fromLine.x * std::cos(away) + fromLine.y * std::sin(away);
  };
  EXPECT_GT(textSide(-geom::toRadians(30)), 0);
  // In the world the same line reads downwards, its text on the points' side.
  EXPECT_LT(textSide(0), 0);

  ObjectId id = addDrawnRotated(db);
  Dimension* d = nullptr;
  ASSERT_EQ(db.open(d, id, OpenMode::kForWrite), ErrorStatus::eOk);
  ASSERT_EQ(d->transformBy(geom::Matrix3d::rotation(geom::toRadians(30))), ErrorStatus::eOk);
  EXPECT_NEAR(d->horizontalDirection(), -geom::toRadians(30), 1e-12);
  ASSERT_EQ(d->transformBy(geom::Matrix3d::rotation(-geom::toRadians(30))), ErrorStatus::eOk);
  EXPECT_EQ(d->horizontalDirection(), 0);
  d->close();
}

// A dimension changed outside the dimension commands gets its picture again when the open
// ends: its points, its overrides, its style's variables. A move takes the picture along.
TEST(Dimension, PictureFollowsChangesMadeFromOutside) {
  Database db;
  ObjectId id = addDrawnRotated(db);
  Dimension* d = nullptr;
  const Dimension& dim = *static_cast<const Dimension*>(db.peek(id));
  ObjectId block = dim.dimBlock();
  double exo = dim.dimVarReal(42, "DIMEXO", 0.625), exe = dim.dimVarReal(44, "DIMEXE", 1.25);

  // A grip moves the second extension line origin.
  ASSERT_EQ(db.open(d, id, OpenMode::kForWrite), ErrorStatus::eOk);
  d->setPoint(14, {200, 20, 0});
  d->close();
  EXPECT_EQ(dim.dimBlock(), block);
  EXPECT_TRUE(hasLine(linesOf(db, block), {0, 50, 0}, {200, 50, 0}));
  EXPECT_TRUE(hasLine(linesOf(db, block), {200, 20 + exo, 0}, {200, 50 + exe, 0}));
  EXPECT_NEAR(dim.textPosition().x, 100, 1e-9);

  // An override set by a module's setter: DIMSE2 leaves out the second extension line.
  ASSERT_EQ(db.open(d, id, OpenMode::kForWrite), ErrorStatus::eOk);
  ASSERT_EQ(d->setDimVarOverride(76, TypedValue(76, 1)), ErrorStatus::eOk);
  d->close();
  EXPECT_FALSE(hasLine(linesOf(db, block), {200, 20 + exo, 0}, {200, 50 + exe, 0}));
  EXPECT_TRUE(hasLine(linesOf(db, block), {0, exo, 0}, {0, 50 + exe, 0}));

  // The style's DIMEXO: every dimension of the style is drawn again.
  DimStyleTableRecord* style = nullptr;
  ASSERT_EQ(db.open(style, dim.dimensionStyle(), OpenMode::kForWrite), ErrorStatus::eOk);
  ASSERT_EQ(style->set("DIMEXO", TypedValue(42, 7.0)), ErrorStatus::eOk);
  style->close();
  EXPECT_TRUE(hasLine(linesOf(db, block), {0, 7, 0}, {0, 50 + exe, 0}));

  // A move takes the picture along as it stands: a piece another program drew stays.
  BlockTableRecord* btr = nullptr;
  ASSERT_EQ(db.open(btr, block, OpenMode::kForWrite), ErrorStatus::eOk);
  ObjectId extra;
  ASSERT_EQ(btr->appendEntity(std::make_unique<Line>(Point3d(-5, -5), Point3d(-1, -1)), extra),
            ErrorStatus::eOk);
  btr->close();
  ASSERT_EQ(db.open(d, id, OpenMode::kForWrite), ErrorStatus::eOk);
  ASSERT_EQ(d->transformBy(geom::Matrix3d::translation({1000, 0, 0})), ErrorStatus::eOk);
  d->close();
  EXPECT_TRUE(hasLine(linesOf(db, block), {995, -5, 0}, {999, -1, 0}));
  EXPECT_TRUE(hasLine(linesOf(db, block), {1000, 50, 0}, {1200, 50, 0}));

  // Only a colour changed: the picture is left as it is.
  ASSERT_EQ(db.open(d, id, OpenMode::kForWrite), ErrorStatus::eOk);
  d->setColorIndex(1);
  d->close();
  EXPECT_TRUE(hasLine(linesOf(db, block), {995, -5, 0}, {999, -1, 0}));
}

// Readers take the offset direction from the second extension-line point to the definition
// point: wherever the maker put it, it ends on the dimension line at the second extension line.
TEST(Dimension, DefinitionPointKeptOnTheDimensionLineAtTheSecondExtensionLine) {
  struct Case {
    const char* name;
    Dimension::Type type;
    double rotation;
    Point3d given, expected;
  };
  const Case cases[] = {
      {"rotated level, picked left of the points",
       Dimension::Type::kRotated,
       0,
       {-300, 50, 0},
       {100, 50, 0}},
      {"rotated upright", Dimension::Type::kRotated, geom::kHalfPi, {-70, 999, 0}, {-70, 20, 0}},
      // Aligned: computed below.
      {"aligned, picked beyond the first point", Dimension::Type::kAligned, 0, {-80, 60, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Database db;
    auto d = std::make_unique<Dimension>(c.type);
    d->setPoint(13, {0, 0, 0});
    d->setPoint(14, {100, 20, 0});
    d->setPoint(10, c.given);
    d->setRotation(c.rotation);
    ObjectId id;
    ASSERT_EQ(db.appendEntity(std::move(d), id), ErrorStatus::eOk);
    Dimension* open = nullptr;
    ASSERT_EQ(db.open(open, id, OpenMode::kForWrite), ErrorStatus::eOk);
    ASSERT_EQ(open->recomputeDimensionBlock(), ErrorStatus::eOk);
    open->close();
    const auto& dim = *static_cast<const Dimension*>(db.peek(id));
    Point3d expected = c.expected;
    if (c.type == Dimension::Type::kAligned) {
      // The foot of the second point's perpendicular on the line through the picked point.
      geom::Vector3d u = geom::Vector3d(100, 20, 0).normal();
      Point3d base = c.given;
      expected = base + u * (Point3d(100, 20, 0) - base).dot(u);
    }
    EXPECT_NEAR(dim.definitionPoint().distanceTo(expected), 0, 1e-9);
  }
}

}  // namespace
