// The drawing base of the schedules: records split into fields with nothing left from the
// record before, runs of parallel lines, moved copies of a line, bands, and the table's
// dimension style made current from the drawing's DIM variables.
#include "structure/list_table.h"
#include "host/db/database.h"
#include "host/db/dim_style_table_record.h"
#include "host/db/line.h"
#include "host/db/trace.h"
#include "structure/tests/structure_fixture.h"

namespace structuretest {
namespace {

using host::geom::Point3d;
using qv::structure::StructureListTable;

class TypeLog : public StructureListTable {
 public:
  void OnRecordType(const std::string& type) override { types.push_back(type); }
  std::vector<std::string> types;
};

TEST_F(StructureTest, SplitRecordEmptiesEveryFieldFirst) {
  TypeLog table;
  table.SplitRecord("A_B_C_D_E_");
  table.SplitRecord("X_ _Y_");
  EXPECT_EQ(table.fields[0], "X");
  EXPECT_EQ(table.fields[1], "");
  EXPECT_EQ(table.fields[2], "Y");
  EXPECT_EQ(table.fields[3], "");
  EXPECT_EQ(table.fields[4], "");
  table.SplitRecord("P__Q_");
  EXPECT_EQ(table.fields[1], "Q");
  EXPECT_EQ(table.types, (std::vector<std::string>{"B", "", "Q"}));
}

TEST_F(StructureTest, LinesBandsAndCopies) {
  StructureListTable table;
  table.DrawParallelLines(Point3d(10, 100, 0), true, 50, 3, 20);
  table.DrawParallelLines(Point3d(10, 100, 0), false, 50, 0, 20);
  const std::vector<qvtest::Seg> drawn = lines();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(countColour("LINE", 5), 3);
  const auto* last =
      dynamic_cast<const host::db::Line*>(host.db().peek(host.db().modelSpaceEntities().back()));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->startPoint(), Point3d(10, 60, 0));
  EXPECT_EQ(last->endPoint(), Point3d(60, 60, 0));

  host::db::Line line(Point3d(0, 0, 0), Point3d(0, 10, 0));
  EXPECT_EQ(StructureListTable::CopyLineMoved(line, 1, 1, 5), nullptr);
  auto moved = StructureListTable::CopyLineMoved(line, 0, -2, 5);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->startPoint(), Point3d(0, -10, 0));

  table.DrawBar(Point3d(5, 5, 0), Point3d(5, 5, 0), 2);
  EXPECT_EQ(count("TRACE"), 0);
  table.DrawBar(Point3d(5, 0, 0), Point3d(5, 10, 0), 2);
  table.DrawBar(Point3d(0, 0, 0), Point3d(10, 10, 0), 2);
  std::vector<const host::db::Trace*> bars;
  for (host::db::ObjectId id : host.db().modelSpaceEntities())
    if (const auto* t = dynamic_cast<const host::db::Trace*>(host.db().peek(id))) bars.push_back(t);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0]->corner(0), Point3d(4, 0, 0));
  EXPECT_EQ(bars[0]->corner(3), Point3d(6, 10, 0));
  EXPECT_NEAR(bars[1]->corner(0).x, -std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(bars[1]->corner(0).y, std::sqrt(0.5), 1e-12);
}

TEST_F(StructureTest, TheListDimensionStyleIsMadeCurrent) {
  setReal("DIMCEN", 3.5);
  StructureListTable table;
  table.rows = 4;
  table.SetUpListDimStyle(Point3d(0, 2000, 0), Point3d(3000, 0, 0));
  ASSERT_FALSE(table.dimStyleId.isNull());
  const auto* style =
      dynamic_cast<const host::db::DimStyleTableRecord*>(host.db().peek(table.dimStyleId));
  ASSERT_NE(style, nullptr);
  EXPECT_DOUBLE_EQ(style->dimscale(), 50);
  EXPECT_DOUBLE_EQ(style->dimexo(), 0.12);
  EXPECT_DOUBLE_EQ(style->dimasz(), 0.1);
  EXPECT_DOUBLE_EQ(style->dimtxt(), 0.3);
  EXPECT_EQ(style->dimtad(), 1);
  EXPECT_EQ(style->integer("DIMTIH"), 0);
  EXPECT_DOUBLE_EQ(style->dimexe(), 0.18);
  EXPECT_DOUBLE_EQ(style->real("DIMGAP"), 0.09);
  EXPECT_DOUBLE_EQ(style->real("DIMCEN"), 3.5);  // taken from the drawing
  EXPECT_EQ(sysString("DIMSTYLE"), "STRUCTURE_LIST");
  EXPECT_DOUBLE_EQ(sysReal("DIMSCALE"), 50);
  EXPECT_EQ(sysInt("DIMTAD"), 1);
}

}  // namespace
}  // namespace structuretest
