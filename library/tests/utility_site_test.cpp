// The block making tools at site coordinates, with the UCS turned 30 degrees about a far point
// and ORTHOMODE on: whichever way the block is made and however the drag is typed, the objects
// come back where they were moved to (a block is defined in the UCS it was made in), Escape
// leaves the drawing whole and U gives it back; the plot manager plots such a drawing by its
// world extents.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "library/tests/site_ucs.h"
#include "library/tests/utility_fixture.h"
#include "testing/temp_install.h"

namespace libtest {
namespace {

using host::geom::Point3d;
using qvtest::Seg;

const Point3d kBase{1e8, 5e7, 0};

struct MakeCase {
  const char* what;
  const char* way;
  // The answers after the dialog: base point, selection, drag (and what follows).
  std::string answers;
  // Where the two lines are seen after it, moved from where they were, and what model space
  // holds.
  double dx, dy;
  std::vector<std::string> kinds;
  // Typed before, after the lines are drawn.
  std::string before = "";
};
void PrintTo(const MakeCase& c, std::ostream* os) {
  *os << c.what;
}

std::vector<MakeCase> makeCases() {
  const double c = std::cos(kSiteTurn), s = std::sin(kSiteTurn);
  const std::string base = typedInSiteUcs(kBase) + "\nall\n\n";
  const std::vector<std::string> insert{"INSERT"}, lines{"LINE", "LINE"};
  return {
      {"bi dragged by a relative point in the UCS", "bi", base + "@500,0\n", 500 * c, 500 * s,
       insert},
      {"bi dragged by a polar point whose angle is in the UCS", "bi", base + "@500<90\n", -500 * s,
       500 * c, insert},
      {"bi dragged to a typed point, which ortho does not bend", "bi",
       base + typedInSiteUcs({kBase.x + 1000, kBase.y + 700, 0}) + "\n", 1000, 700, insert},
      {"wbi writes the file in the UCS and inserts it", "wbi", base + "@500,0\n", 500 * c, 500 * s,
       insert},
      {"wxi writes the file in the UCS and attaches it", "wxi", base + "@500,0\n", 500 * c, 500 * s,
       insert},
      {"Escape at the selection leaves the lines", "bi", typedInSiteUcs(kBase) + "\n#break\n", 0, 0,
       lines},
      {"Escape at the drag leaves the block where the lines were", "bi", base + "#break\n", 0, 0,
       insert},
      {"Enter at the base point makes nothing", "bi", "\n", 0, 0, lines},
      {"bi over the block the lines are in takes the pieces of its exploded insert", "bi",
       "#dialog b_repl\n#click yes\n" + base + "#dialog b_exists\n#click yes\n@500,0\n", 500 * c,
       500 * s, insert,
       "block\nDESK\n" + typedInSiteUcs(kBase) + "\nall\n\ninsert\nDESK\n" + typedInSiteUcs(kBase) +
           "\n\n\n\n"},
      {"U after bi gives the lines back", "bi", base + "@500,0\nU\n", 0, 0, lines},
  };
}

class BlockMakeSite : public UtilityTest, public ::testing::WithParamInterface<MakeCase> {
 protected:
  void SetUp() override {
    UtilityTest::SetUp();
    turnSiteUcs(host.db());
    run("ORTHOMODE\n1\n");
  }
  // The lines as seen: those of model space, and those of each insert's block where it puts them.
  std::vector<Seg> seenLines() {
    std::vector<Seg> out;
    host::db::Database& db = host.db();
    for (host::db::ObjectId id : db.modelSpaceEntities()) {
      const host::db::DbObject* o = db.peek(id);
      if (o->isErased()) continue;
      if (const auto* l = dynamic_cast<const host::db::Line*>(o)) {
        out.push_back({"", l->startPoint(), l->endPoint()});
      } else if (const auto* r = dynamic_cast<const host::db::BlockReference*>(o)) {
        auto* block =
            host::db::objectCast<host::db::BlockTableRecord>(db.peek(r->blockTableRecord()));
        const host::geom::Matrix3d placed = r->blockTransform();
        for (host::db::ObjectId e : block->entities())
          if (const auto* l = dynamic_cast<const host::db::Line*>(db.peek(e)); l && !e.isErased())
            out.push_back({"", placed.apply(l->startPoint()), placed.apply(l->endPoint())});
      }
    }
    return out;
  }
};

TEST_P(BlockMakeSite, TheObjectsComeBackWhereTheyWereMovedTo) {
  const MakeCase& c = GetParam();
  const Point3d x{kBase.x + 100, kBase.y, 0}, y{kBase.x, kBase.y + 100, 0};
  run("line\n" + typedInSiteUcs(kBase) + "\n" + typedInSiteUcs(x) + "\n\nline\n" +
      typedInSiteUcs(kBase) + "\n" + typedInSiteUcs(y) + "\n\n");
  run(c.before);
  ASSERT_TRUE(qvtest::SameLines(seenLines(), {{"", kBase, x}, {"", kBase, y}}, 1e-6));

  std::string error;
  host.runScript(std::string("BlockMakeTools\n#dialog blmake\n#set bname DESK\n#click ") + c.way +
                     "\n" + c.answers,
                 &error);
  const std::string said = host.takeOutput();
  EXPECT_EQ(modelKinds(), c.kinds) << said;
  const host::geom::Vector3d shift{c.dx, c.dy, 0};
  EXPECT_TRUE(qvtest::SameLines(
      seenLines(), {{"", kBase + shift, x + shift}, {"", kBase + shift, y + shift}}, 1e-6))
      << said;
}

INSTANTIATE_TEST_SUITE_P(UcsTurnedAtSiteWithOrtho, BlockMakeSite, ::testing::ValuesIn(makeCases()),
                         [](const ::testing::TestParamInfo<MakeCase>& info) {
                           return "row" + std::to_string(info.index);
                         });

// The plot manager's script plots a drawing at site coordinates by its extents, fitted to the
// sheet: the two lines drawn along the turned UCS span 866.03 by 933.01 in the world, so the
// 1189 by 841 sheet takes them at 841 / 933.01.
TEST_F(BlockMakeSite, APlotOfExtentsFarOutFitsTheirWorldSize) {
  const std::string a = (work() / "a.dxf").string();
  run("line\n" + typedInSiteUcs(kBase) + "\n@1000,0\n@500<90\n\nsaveas\n" + a + "\n");
  install.writeFile("Info/PLOT_LST.TXT", a + ",1,1.0,1.0,0,0.0,0.0,E\n");
  const std::string out = runs("PlotManager\n#dialog plot_mng\n#click accept\n");
  EXPECT_NE(out.find("Effective plotting area:  780.62 wide by 841.00 high"), std::string::npos)
      << out;
  EXPECT_EQ(qvtest::Occurrences(qvtest::readBytes(work() / "a.svg"), "<path "), 2u);
}

}  // namespace
}  // namespace libtest
