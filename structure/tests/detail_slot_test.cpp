// The shipped detail drawings, inserted at the schedules' scales, lie inside the slots the
// schedules give them and fill a fair part of them: slab legends overran their neighbours and
// pile caps came out as dots, and a slab table of three or more rows laid its legend details
// over each other and past the table's edges.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "structure/tests/structure_fixture.h"

namespace structuretest {
namespace {

struct Slot {
  double left, right, bottom, top;
};

struct SlotCase {
  const char* name;
  const char* section;
  std::vector<std::string> rows;
  std::string command;  // the command with its dialog answers and the two corners
  std::size_t details;
  // Where detail i may lie, and the least share of the slot's height it fills.
  Slot (*slot)(std::size_t i);
  double leastShare;
};

class DetailSlots : public StructureTest {};

TEST_F(DetailSlots, EachInsertedDetailFitsItsSlot) {
  const SlotCase cases[] = {
      // h = 2000 / 20 = 100, u = 200: two halves of 8 u, 12 h between the titles and header.
      {"footing",
       "FOOTING LIST",
       {"F1_I_", "F2_L_", "F3_I_", "F4_I_", "F5_I_"},
       "FOOT_LIST_DRAW\n#dialog 1177\n#click 1192\n0,2000\n3200,0\n",
       2,
       [](std::size_t i) {
         return i == 0 ? Slot{1600, 3200, 650, 1850} : Slot{0, 1600, 650, 1850};
       },
       0.3},
      // ROW 2, COLUMN 2: cells 1000 x 1000; the cap lies below the name strip (h / 12) and
      // above the three text bands (h / 6).
      {"pile cap",
       "PILE-FOOT LIST",
       {"P1_4_350_9_", "P2_12_400_9_", "P3_1_300_9_", "P4_7_350_9_"},
       "PILE_FOOT_LIST_DRAW\n#dialog 1177\n#click 1192\n0,2000\n2500,0\n",
       4,
       [](std::size_t i) {
         const double x = 1000.0 * (i % 2 + 1), top = 2000 - 1000.0 * (i / 2);
         return Slot{x - 500, x + 500, top - 1000 + 1000.0 / 6, top - 1000.0 / 12};
       },
       0.2},
      // Four rows, h = 100, slots 1250 wide between the table's bottom and the captions.
      {"slab legend",
       "SLAB LIST",
       {"S1_A_", "S2_B_", "S3_K_", "S4_L_"},
       "SLAB_LIST_DRAW\n#dialog 1177\n#click 1192\n0,500\n5000,0\n",
       4,
       [](std::size_t i) {
         return Slot{1250.0 * static_cast<double>(i), 1250.0 * static_cast<double>(i + 1), -550, 0};
       },
       0.2},
      // h = 100, u = 200: four slots of 1100 between the captions and the header.
      {"wall",
       "WALL LIST",
       {"W1_A_", "W2_B_", "W3_C_", "W4_D_"},
       "WALL_LIST_DRAW\n#dialog 1177\n#click 1192\n0,1600\n4400,0\n",
       4,
       [](std::size_t i) {
         return Slot{1100.0 * static_cast<double>(i), 1100.0 * static_cast<double>(i + 1), 500,
                     1400};
       },
       0.3},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    writeSetting("ROW", "2");
    writeSetting("COLUMN", "2");
    writeRows(c.section, c.rows);
    script(c.command);
    const std::vector<InsertSeen> details = inserts();
    ASSERT_EQ(details.size(), c.details);
    for (std::size_t i = 0; i < details.size(); ++i) {
      const InsertSeen& d = details[i];
      const Slot s = c.slot(i);
      SCOPED_TRACE(d.block);
      EXPECT_GE(d.low.x, s.left);
      EXPECT_LE(d.high.x, s.right);
      EXPECT_GE(d.low.y, s.bottom);
      EXPECT_LE(d.high.y, s.top);
      EXPECT_GE(std::max(d.high.y - d.low.y, d.high.x - d.low.x),
                c.leastShare * (s.top - s.bottom));
    }
  }
}

// Every shape the slab command accepts, from the least width it takes (25 h wide) to a table
// 25 times as wide as high: each legend detail stays in its quarter of the width, between the
// table (or the captions above) and its caption, at the scale H x 0.005 or filling its slot.
TEST_F(DetailSlots, SlabLegendDetailsKeepToTheirSlotsAtEveryAcceptedShape) {
  struct ShapeCase {
    int rows;
    double widthPerHeight;
  };
  const ShapeCase cases[] = {{1, 25},   {3, 25.0 / 3}, {3, 12},  {3, 25},
                             {10, 2.5}, {10, 5},       {10, 10}, {10, 25}};
  const double height = 2000;
  for (const ShapeCase& c : cases) {
    // A hundredth over the least width, so that the typed corner is not refused by rounding.
    char width[32];
    std::snprintf(width, sizeof width, "%.2f", height * c.widthPerHeight + 0.01);
    SCOPED_TRACE(std::to_string(c.rows) + " rows, " + width + " x 2000");
    freshDrawing();
    std::vector<std::string> rows;
    for (int i = 0; i < c.rows; ++i)
      rows.push_back("S" + std::to_string(i + 1) + "_" + std::string(1, char('A' + i)) + "_150_");
    writeRows("SLAB LIST", rows);
    script("SLAB_LIST_DRAW\n#dialog 1177\n#click 1192\n0,2000\n" + std::string(width) + ",0\n");
    const std::vector<InsertSeen> details = inserts();
    ASSERT_EQ(details.size(), static_cast<std::size_t>(c.rows));
    const double u = std::stod(width) * 0.04, h = height / (c.rows + 1);
    for (std::size_t i = 0; i < details.size(); ++i) {
      const InsertSeen& d = details[i];
      SCOPED_TRACE(d.block);
      EXPECT_EQ(d.block, std::string("SLAB_") + char('A' + i));
      const double line = static_cast<double>(i / 4), j = static_cast<double>(i % 4);
      const Slot slot{j * 6.25 * u, (j + 1) * 6.25 * u, height - (c.rows + 6.5 + 6 * line) * h,
                      height - (c.rows + 1 + 6 * line) * h};
      EXPECT_GE(d.low.x, slot.left);
      EXPECT_LE(d.high.x, slot.right);
      EXPECT_GE(d.low.y, slot.bottom);
      EXPECT_LE(d.high.y, slot.top);
      EXPECT_LE(d.scale, height * 0.005 + 1e-9);
      const bool partsScale = d.scale > height * 0.005 - 1e-9;
      const bool fillsSlot = d.high.x - d.low.x >= 0.8 * (slot.right - slot.left) ||
                             d.high.y - d.low.y >= 0.8 * (slot.top - slot.bottom);
      EXPECT_TRUE(partsScale || fillsSlot) << "scale " << d.scale;
    }
  }
}

}  // namespace
}  // namespace structuretest
