// The slab, wall, pile-footing, column and girder schedules against hand-computed places:
// legends and detail slots by the types used, cap drawings by size and count, section sketches
// with their bars, ties, dimensions and steel, and the bar texts of each girder section.
#include <algorithm>
#include <cmath>

#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/dimension.h"
#include "host/db/line.h"
#include "host/geom/extents.h"
#include "structure/tests/structure_fixture.h"

namespace structuretest {
namespace {

using host::geom::Point3d;

// Values copied out of a circle, so a check does not hold on to the database object.
struct CircleSeen {
  Point3d centre;
  double radius;
  int colour;
};

// Shared by the schedule tests: each writes its rows to the INI, runs the command between two
// picked corners and reads the drawing back. The readers return entities in model space order, and
// the tests that index their results rely on that order.
class Schedules : public StructureTest {
 protected:
  std::vector<CircleSeen> circles() {
    std::vector<CircleSeen> out;
    for (host::db::ObjectId id : host.db().modelSpaceEntities())
      if (const auto* c = dynamic_cast<const host::db::Circle*>(host.db().peek(id)))
        out.push_back({c->center(), c->radius(), c->colorIndex()});
    return out;
  }
  // The pointers belong to the drawing's database, so use them before another drawing is started.
  std::vector<const host::db::Dimension*> dimensions() {
    std::vector<const host::db::Dimension*> out;
    for (host::db::ObjectId id : host.db().modelSpaceEntities())
      if (const auto* d = dynamic_cast<const host::db::Dimension*>(host.db().peek(id)))
        out.push_back(d);
    return out;
  }
  int linesOfColour(int colour) { return countColour("LINE", colour); }
};

TEST_F(Schedules, TheSlabLegendShowsEachTypeUsedInLetterOrder) {
  // C is used twice but gets one legend place, and the places follow the letters, not the rows.
  // S2, with type A, therefore comes second in the table and first in the legend.
  writeRows("SLAB LIST", {"S1_C_150_", "S2_A_150_", "S3_C_150_", "S4_F_150_"});
  // The height of 500 is shared by a heading and four rows, so a row is 100 high. The width of
  // 5000 gives four legend places of 1250, the first centred at 625. The legend lies eight rows
  // below the top: 500 - 800 = -300.
  script("SLAB_LIST_DRAW\n#dialog 1177\n#click 1192\n5000,0\n0,500\n");
  const std::vector<InsertSeen> legend = inserts();
  ASSERT_EQ(legend.size(), 3u);
  const char* names[] = {"SLAB_A", "SLAB_C", "SLAB_F"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(legend[i].block, names[i]);
    EXPECT_NEAR(legend[i].at.x, 625 + 1250.0 * i, 1e-6);
    EXPECT_NEAR(legend[i].at.y, -300, 1e-6);
    EXPECT_NEAR(legend[i].scale, 2.5, 1e-12);
  }
  const TextSeen* caption = findText("종류C");
  ASSERT_NE(caption, nullptr);
  EXPECT_NEAR(caption->at.x, 1875, 1e-6);
  EXPECT_NEAR(caption->at.y, -550, 1e-6);
  const TextSeen* row = findText("S2");
  ASSERT_NE(row, nullptr);
  // S2 is the second row: one heading and one and a half rows down is 250 below the top.
  EXPECT_NEAR(row->at.y, 500 - 2.5 * 100, 1e-6);
}

TEST_F(Schedules, FiveSlabTypesTakeTwoLegendLinesAndAnUnknownTypeNone) {
  // Six rows and the heading share 700, which keeps a row at 100. The legend starts three rows
  // under the table, at ten rows from the top. A line holds four types, so E wraps to the first
  // place, six rows lower.
  writeRows("SLAB LIST", {"S1_A_", "S2_B_", "S3_C_", "S4_D_", "S5_E_", "S6_M_"});
  script("SLAB_LIST_DRAW\n#dialog 1177\n#click 1192\n0,700\n5000,0\n");
  const std::vector<InsertSeen> legend = inserts();
  ASSERT_EQ(legend.size(), 5u);
  EXPECT_NEAR(legend[0].at.y, 700 - 10 * 100, 1e-6);
  EXPECT_EQ(legend[4].block, "SLAB_E");
  EXPECT_NEAR(legend[4].at.x, 625, 1e-6);
  EXPECT_NEAR(legend[4].at.y, 700 - 16 * 100, 1e-6);
  // The unknown type still shows in its own row; it only lacks a block and a caption in the
  // legend.
  EXPECT_NE(findText("M"), nullptr);
  EXPECT_EQ(findText("종류M"), nullptr);
}

TEST_F(Schedules, ASlabListWithoutRowsDrawsNothing) {
  writeRows("SLAB LIST", {});
  // The script gives no corners because the command has to stop before it asks for them.
  const std::string out = script("SLAB_LIST_DRAW\n#dialog 1177\n#click 1192\n");
  EXPECT_NE(out.find("\n그릴 슬래브 목록이 없습니다."), std::string::npos) << out;
  EXPECT_EQ(out.find("First Corner"), std::string::npos);
  EXPECT_EQ(count("LINE"), 0);
}

TEST_F(Schedules, WallDetailsFillOneSlotPerTypeFromTwoTypesOn) {
  writeRows("WALL LIST", {"W1_B_200_", "W2_A_200_", "W3_B_200_"});
  script("WALL_LIST_DRAW\n#dialog 1177\n#click 1192\n0,1500\n4400,0\n");
  // h = 1500 / 15 = 100, u = 200: two slots of 2200.
  const std::vector<InsertSeen> details = inserts();
  ASSERT_EQ(details.size(), 2u);
  EXPECT_EQ(details[0].block, "WALL_A");
  EXPECT_NEAR(details[0].at.x, 1100, 1e-6);
  EXPECT_NEAR(details[0].at.y, 1500 - 650, 1e-6);
  EXPECT_NEAR(details[0].scale, 0.15, 1e-12);
  EXPECT_EQ(details[1].block, "WALL_B");
  EXPECT_NEAR(details[1].at.x, 3300, 1e-6);
  const TextSeen* a = findText("종류A");
  ASSERT_NE(a, nullptr);
  EXPECT_NEAR(a->at.y, 1400, 1e-6);
  // The last row ends at 15 h, so its middle is at 14.5 h, or 50 above the lower edge.
  EXPECT_NEAR(findText("W3")->at.y, 1500 - 14.5 * 100, 1e-6);

  freshDrawing();
  // Two walls of the same type count as one type, so neither a block nor a caption is drawn and
  // the lines are all the table's own.
  writeRows("WALL LIST", {"W1_C_200_", "W2_C_200_"});
  script("WALL_LIST_DRAW\n#dialog 1177\n#click 1192\n0,1400\n4400,0\n");
  EXPECT_TRUE(inserts().empty());
  EXPECT_EQ(findText("종류C"), nullptr);
  EXPECT_EQ(count("LINE"), 4 + 3 + 1 + 10);
}

TEST_F(Schedules, PileCapsByTheirSizeAndCount) {
  writeSetting("ROW", "2");
  writeSetting("COLUMN", "2");
  writeRows("PILE-FOOT LIST", {"P1_4_350_12000_", "P2_2_450_9000_", "P3_13_300_9000_"});
  // Half a column of headings and two columns share 2500, so a cell is 1000 wide, with centres at
  // x = 1000 and 2000. Two rows share 2000, so a cell is 1000 high. P2 goes to the right of P1,
  // and P3 starts the second row.
  script("PILE_FOOT_LIST_DRAW\n#dialog 1177\n#click 1192\n0,2000\n2500,0\n");
  const std::vector<InsertSeen> caps = inserts();
  // Only P1, size 350 with 4 piles, gets a block. P2 and P3 are still listed by their texts, which
  // the checks below find in their cells.
  ASSERT_EQ(caps.size(), 1u);
  EXPECT_EQ(caps[0].block, "PF350_4");
  EXPECT_NEAR(caps[0].at.x, 1000, 1e-6);
  EXPECT_NEAR(caps[0].at.y, 1550, 1e-6);
  EXPECT_NEAR(caps[0].scale, 0.02, 1e-12);
  const TextSeen* size = findText("450");
  ASSERT_NE(size, nullptr);
  EXPECT_NEAR(size->at.x, 2000, 1e-6);
  EXPECT_NEAR(size->at.y, 2000 - 1000 + 3000.0 / 36, 1e-6);
  const TextSeen* third = findText("P3");
  ASSERT_NE(third, nullptr);
  EXPECT_NEAR(third->at.x, 1000, 1e-6);
  EXPECT_NEAR(third->at.y, 1000 - 1000.0 / 24, 1e-6);
}

// One column cell on an area that makes h = 15000 / 7 (k = 1).
class ColumnCell : public Schedules {
 protected:
  // Replaces the whole list with one record and starts an empty drawing, so counts made after a
  // call cover this one column. The rows live in the INI file and outlast the change of drawing.
  void draw(const std::string& record) {
    writeSetting("ROW", "1");
    writeSetting("COLUMN", "1");
    writeRows("COLUMN LIST", {record});
    freshDrawing();
    // The width of 1.5 kW is half a column for the headings and one column of kW, which puts the
    // middle of the cell at x = kW.
    script("S_COLUMN_LIST_DRAW\n#dialog 1177\n#click 1192\n0," + std::to_string(kH) + "\n" +
           std::to_string(1.5 * kW) + ",0\n");
  }
  static constexpr double kH = 15000.0 / 7, kW = 3000;
  // The section centre.
  Point3d centre() const { return Point3d(kW, kH - 0.45 * kH, 0); }
  // With k = 1 a bar is a circle of radius 10. The radius alone tells bars from other circles,
  // such as those of a pipe.
  int bars() {
    int n = 0;
    for (const CircleSeen& c : circles())
      if (std::abs(c.radius - 10) < 1e-9) ++n;
    return n;
  }
};

TEST_F(ColumnCell, ARectangularSectionHasItsBarsTiesAndDimensions) {
  draw("C1_B_600_800_HD22_12_4422_HD10@300_HD10@150_A_ _ _ _ _ _");
  EXPECT_EQ(bars(), 12);
  // Hoop (4) and 2 + 2 ties in colour 2.
  EXPECT_EQ(linesOfColour(2), 8);
  const auto dims = dimensions();
  // The width comes first and the height second, turned by a quarter circle.
  ASSERT_EQ(dims.size(), 2u);
  EXPECT_EQ(dims[0]->textOverride(), "600");
  EXPECT_EQ(dims[1]->textOverride(), "800");
  EXPECT_EQ(dims[0]->colorIndex(), 3);
  EXPECT_NEAR(dims[1]->rotation(), M_PI / 2, 1e-12);
  const TextSeen* bars = findText("12-HD22");
  ASSERT_NE(bars, nullptr);
  EXPECT_NEAR(bars->at.y, kH / 6, 1e-6);
  EXPECT_EQ(sysString("DIMSTYLE"), "STRUCTURE_LIST");
  // The style stays current after the command, so its scale can be read here: a tenth of the cell
  // height, about 214.3.
  EXPECT_NEAR(sysReal("DIMSCALE"), kH * 0.1, 1e-6);
}

// The table's dimension style kept the drawing's gap and extension, which put the width's text
// and extension lines over the member name.
TEST_F(ColumnCell, TheWidthDimensionStaysBelowTheNameStrip) {
  draw("C1_B_600_800_HD22_12_4422_HD10@300_HD10@150_A_ _ _ _ _ _");
  const auto dims = dimensions();
  ASSERT_EQ(dims.size(), 2u);
  host::geom::Extents3d box;
  ASSERT_TRUE(dims[0]->extents(box));
  // The name takes the top tenth of the cell. The extents include text and extension lines, so
  // nothing of the dimension may reach above 0.9 kH, about 1928.6.
  EXPECT_LT(box.max().y, kH - 0.1 * kH);
  EXPECT_NEAR(sysReal("DIMGAP"), 0.09, 1e-12);
}

TEST_F(ColumnCell, SketchesByArrangementAndShape) {
  draw("C1_B_600_800_HD22_4_2200_ _ _ _ _ _ _ _ _");
  EXPECT_EQ(bars(), 4);
  EXPECT_EQ(linesOfColour(2), 4);
  // An arrangement of 1400 gives no bar circles, yet the bar text is still written. The blank
  // arrangement after it gives no circles of any kind.
  draw("C1_B_600_800_HD22_4_1400_ _ _ _ _ _ _ _ _");
  EXPECT_EQ(bars(), 0);
  EXPECT_NE(findText("4-HD22"), nullptr);
  draw("C1_B_600_800_HD22_4_ _ _ _ _ _ _ _ _ _");
  EXPECT_EQ(circles().size(), 0u);
  draw("C1_C_500_ _HD22_8_ _ _ _ _ _ _ _ _ _");
  std::vector<CircleSeen> ring;
  for (const CircleSeen& c : circles())
    if (std::abs(c.radius - 10) < 1e-9) ring.push_back(c);
  // The bars are expected in drawing order, from angle 0 in steps of 45 degrees. Their ring of 220
  // is half of 500 less 30.
  ASSERT_EQ(ring.size(), 8u);
  for (std::size_t j = 0; j < 8; ++j) {
    const double a = j * M_PI / 4;
    EXPECT_NEAR(ring[j].centre.x, centre().x + 220 * std::cos(a), 1e-6);
    EXPECT_NEAR(ring[j].centre.y, centre().y + 220 * std::sin(a), 1e-6);
  }
  // Diamond ties: four, each off the centre by the bar radius.
  draw("C1_B_600_600_HD22_8_3322_ _ _B_ _ _ _ _ _");
  EXPECT_EQ(linesOfColour(2), 4 + 4);
  // Steel: an H of three traces, a box of two rectangles, a pipe of two circles.
  draw("C1_S_ _ _ _ _ _ _ _ _H_300_300_10_15_");
  EXPECT_EQ(count("TRACE"), 3);
  EXPECT_NE(findText("300*300*10*15"), nullptr);
  draw("C1_S_ _ _ _ _ _ _ _ _B_300_200_10_ _");
  // Ten lines belong to the table and eight to the two rectangles.
  EXPECT_EQ(count("LINE"), 10 + 8);
  draw("C1_S_ _ _ _ _ _ _ _ _C_300_ _10_ _");
  ASSERT_EQ(circles().size(), 2u);
  // The inner circle is the outer radius less the wall: 300 / 2 - 10 = 140.
  EXPECT_NEAR(circles()[1].radius, 140, 1e-6);
}

TEST_F(Schedules, GirderSectionsTakeTheirOwnBarSets) {
  writeSetting("ROW", "1");
  writeSetting("COLUMN", "1");
  // The three bar codes run centre, interior, exterior, but the sections are drawn interior,
  // centre, exterior. The top count adds a code's first two digits: 4200 gives 4 + 2 = 6, 3022
  // gives 3 and 4022 gives 4.
  writeRows("GIRDER LIST",
            {"G1_3_400_700_HD22_4200_3022_4022_HD10_150_200_150_HD13_0_2_ _ _ _ _ _ _"});
  script("BEAM_GIRDER_LIST_DRAW\n#dialog 1177\n#click 1192\n0,3000\n6000,0\n");
  // The top bars, one line above the bottom bars of each section: INT, CEN, EXT.
  std::vector<TextSeen> topBars;
  // The bound at x = 2000 leaves out the heading column, and the height picks a single line of
  // text.
  for (const TextSeen& t : texts())
    if (std::abs(t.at.y - 7 * 3000.0 / 36) < 1e-6 && t.at.x > 2000) topBars.push_back(t);
  ASSERT_EQ(topBars.size(), 3u);
  // Sorting by x makes the checks independent of the order in which the sections were drawn.
  std::sort(topBars.begin(), topBars.end(),
            [](const TextSeen& a, const TextSeen& b) { return a.at.x < b.at.x; });
  EXPECT_EQ(topBars[0].text, "3-HD22");
  EXPECT_NEAR(topBars[0].at.x, 4000 - 0.2857 * 4000, 1e-6);
  EXPECT_EQ(topBars[1].text, "6-HD22");
  EXPECT_EQ(topBars[2].text, "4-HD22");
  EXPECT_NEAR(topBars[2].at.x, 4000 + 0.2857 * 4000, 1e-6);
  for (const char* text : {"CEN", "INT", "EXT", "HD10@200"})
    EXPECT_NE(findText(text), nullptr) << text;
  // Sp-Num 0 for the centre, 2 for the interior end: two X there.
  int xs = 0;
  for (const TextSeen& t : texts())
    if (t.text == "X") ++xs;
  EXPECT_EQ(xs, 2);
  EXPECT_EQ(dimensions().size(), 2u);
}

}  // namespace
}  // namespace structuretest
