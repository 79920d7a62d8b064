// The dimension makers: each kind lands in model space on the current layer with the drawing's
// DIM variables as its own values, so a later change of a variable, a missing text style or a
// save and read-back leaves it as drawn.
#include <cmath>
#include <numbers>

#include "dimensions/dimension_makers.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/dimension.h"
#include "host/db/mtext.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "runtime/host_calls.h"
#include "testing/drawing_test.h"

namespace qv::dim {
namespace {

using host::db::Dimension;

class DimensionMakers : public qvtest::DrawingTest {
 protected:
  const Dimension* dim(ObjectId id) { return dynamic_cast<const Dimension*>(host.db().peek(id)); }
  // The measurement text of the dimension's picture ("" when none).
  std::string pictureText(const host::db::Database& db, const Dimension& d) {
    auto* block = dynamic_cast<const host::db::BlockTableRecord*>(db.peek(d.dimBlock()));
    for (ObjectId id : block ? block->entities() : std::vector<ObjectId>{})
      if (auto* t = dynamic_cast<const host::db::MText*>(db.peek(id)); t && !t->isErased())
        return t->contents();
    return "";
  }
};

TEST_F(DimensionMakers, EachKindWithItsPointsOnTheCurrentLayer) {
  run("-layer m DIMS \n");
  struct Case {
    const char* name;
    ObjectId (*make)();
    Dimension::Type type;
    double measurement;
  };
  const Case cases[] = {
      {"aligned",
       [] {
         return MakeAlignedDim({0, 0, 0}, {3000, 4000, 0}, {-800, 600, 0});
       },
       Dimension::Type::kAligned, 5000},
      {"rotated",
       [] {
         return MakeRotatedDim({0, 0, 0}, {3000, 4000, 0}, {0, 5000, 0}, 0);
       },
       Dimension::Type::kRotated, 3000},
      {"diametric",
       [] {
         return MakeDiametricDim({-500, 0, 0}, {500, 0, 0}, 0);
       },
       Dimension::Type::kDiameter, 1000},
      {"radial",
       [] {
         return MakeRadialDim({0, 0, 0}, {0, 700, 0}, 0);
       },
       Dimension::Type::kRadius, 700},
      {"two lines",
       [] {
         return Make2LineAngularDim({500, 300, 0}, {0, 0, 0}, {1000, 0, 0}, {0, 0, 0},
                                    {1000, 1000, 0});
       },
       Dimension::Type::kAngular2Line, std::numbers::pi / 4},
      {"three points",
       [] {
         return Make3PointAngularDim({500, 300, 0}, {0, 0, 0}, {1000, 0, 0}, {0, 1000, 0});
       },
       Dimension::Type::kAngular3Point, std::numbers::pi / 2},
      {"ordinate X",
       [] {
         return MakeOrdinateDim({1500, 700, 0}, 1, 0, {1500, 1500, 0}, {});
       },
       Dimension::Type::kOrdinate, 1500},
      {"ordinate Y",
       [] {
         return MakeOrdinateDim({1500, 700, 0}, 0, 1, {2500, 700, 0}, {});
       },
       Dimension::Type::kOrdinate, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectId id = c.make();
    ASSERT_FALSE(id.isNull());
    const Dimension* d = dim(id);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->type(), c.type);
    EXPECT_NEAR(d->measurement(), c.measurement, 1e-9);
    EXPECT_EQ(d->layer(), "DIMS");
    EXPECT_EQ(d->ownerId(), host.db().modelSpaceId());
    EXPECT_FALSE(d->dimBlock().isNull());
  }
}

TEST_F(DimensionMakers, KeepTheirOwnValuesWhenTheVariablesChange) {
  run("-style\nHGTXT\nromans\n0\n\n\n\n\n\n");
  ASSERT_EQ(setSysString("DIMTXSTY", "hgtxt"), host::RTNORM);
  setSysReal("DIMSCALE", 100);
  setSysReal("DIMTXT", 3);
  setSysInt("DIMCLRD", 3);
  setSysInt("DIMUNIT", 8);
  setSysInt("DIMDEC", 0);
  setSysString("DIMTXSTY", "hgtxt");
  ObjectId id = MakeRotatedDim({0, 0, 0}, {2500, 0, 0}, {1000, 800, 0}, 0);
  ASSERT_FALSE(id.isNull());
  setSysReal("DIMTXT", 10);
  setSysInt("DIMCLRD", 1);
  setSysInt("DIMUNIT", 2);
  // Opened and closed, as a later command does: nothing of the drawing's new values comes in.
  host::db::Dimension* open = nullptr;
  ASSERT_EQ(host.db().open(open, id, host::db::OpenMode::kForWrite), host::ErrorStatus::eOk);
  open->setPoint(14, {2600, 0, 0});
  open->setPoint(14, {2500, 0, 0});
  open->close();

  auto check = [&](const host::db::Database& db, const Dimension& d) {
    EXPECT_DOUBLE_EQ(d.dimVarOverride(140)->real(), 3);
    EXPECT_EQ(d.dimVarOverride(176)->integer(), 3);
    EXPECT_DOUBLE_EQ(d.dimVarOverride(40)->real(), 100);
    EXPECT_EQ(db.recordName(d.dimVarOverride(340)->id()), "HGTXT");
    EXPECT_EQ(pictureText(db, d), "2,500");
  };
  check(host.db(), *dim(id));

  std::string text;
  ASSERT_EQ(host::dxf::writeDxf(host.db(), text), host::ErrorStatus::eOk);
  host::dxf::ReadResult read = host::dxf::readDxf(text);
  ASSERT_TRUE(read.db);
  const Dimension* back = nullptr;
  for (ObjectId each : read.db->modelSpaceEntities())
    if (auto* d = dynamic_cast<const Dimension*>(read.db->peek(each))) back = d;
  ASSERT_NE(back, nullptr);
  check(*read.db, *back);
  EXPECT_EQ(back->point(10), dim(id)->point(10));
}

TEST_F(DimensionMakers, AStyleTheDrawingLacksLeavesTheDefaultTextStyle) {
  setSysString("DIMTXSTY", "NOSUCH");
  ObjectId id = MakeRotatedDim({0, 0, 0}, {1000, 0, 0}, {0, 500, 0}, 0);
  ASSERT_FALSE(id.isNull());
  EXPECT_FALSE(dim(id)->dimVarOverride(340).has_value());
}

TEST_F(DimensionMakers, CopyOfThePlacementOntoAnotherDimension) {
  ObjectId source = MakeRotatedDim({0, 0, 0}, {1000, 0, 0}, {0, 500, 0}, 0);
  ObjectId target = MakeRotatedDim({0, 0, 0}, {2000, 0, 0}, {0, 900, 0}, 0);
  host::db::Dimension* d = nullptr;
  ASSERT_EQ(host.db().open(d, source, host::db::OpenMode::kForWrite), host::ErrorStatus::eOk);
  d->setTextOverride("<> typ.");
  d->setTextPosition({300, 700, 0});
  d->setTextRotation(0.5);
  d->close();

  CopyDimensionProperties(*dim(source), target, false);
  EXPECT_EQ(dim(target)->textOverride(), "<> typ.");
  EXPECT_EQ(dim(target)->textPosition(), Point3d(300, 700, 0));
  EXPECT_DOUBLE_EQ(dim(target)->textRotation(), 0.5);

  CopyDimensionProperties(*dim(source), target, true);
  EXPECT_FALSE(dim(target)->flags() & Dimension::kUserTextPosition);
  EXPECT_NEAR(dim(target)->textPosition().x, 1000, 1e-9);
  // A target that is no dimension is left alone.
  CopyDimensionProperties(*dim(source), host.db().layerZero(), true);
}

}  // namespace
}  // namespace qv::dim
