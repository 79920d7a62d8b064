// Stall numbers and their circles: where they stand, their size by LTSCALE, and how numbers run
// on through single and double rows and from row to row.
#include "host/base/status.h"
#include "plan/parking_row.h"
#include "plan/tests/parking_fixture.h"
#include "runtime/host_calls.h"

namespace plantest {
namespace {

using host::geom::Point3d;

class ParkingMarks : public ParkingTest {
 protected:
  // The texts come in drawing order, which for double rows is not counting order.
  std::vector<std::string> numbers() {
    std::vector<std::string> out;
    for (const Drawn& t : drawn("TEXT"))
      out.push_back(t.text);
    return out;
  }
};

TEST_F(ParkingMarks, TheMarkIsCentredInsideTheOpenSideAndSizedByLtscale) {
  // The inset is 0.7 of the diameter times LTSCALE: 6 gives 4.2 and 7 gives 4.9. Height and radius
  // use half the diameter in whole numbers, so 7 gives 3, and 30 at LTSCALE 10.
  struct Case {
    double ltscale;
    int diameter;
    double height, radius, inset;
  } cases[] = {{1, 6, 3, 3, 4.2}, {100, 6, 300, 300, 420}, {1, 7, 3, 3, 4.9}, {10, 7, 30, 30, 49}};
  double y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "LTSCALE " << c.ltscale << " diameter " << c.diameter);
    ASSERT_EQ(qv::setSysReal("LTSCALE", c.ltscale), host::RTNORM);
    ParkingSettings s = defaults();
    s.markDiameter = c.diameter;
    // Earlier rows stay in the drawing, so the counts taken here are the indexes of this row's
    // first text and circle.
    const std::size_t texts = drawn("TEXT").size(), circles = drawn("CIRCLE").size();
    DrawParkingRow(s, pt(0, y), pt(11000, y));
    const Drawn text = drawn("TEXT")[texts];
    const Drawn circle = drawn("CIRCLE")[circles];
    EXPECT_EQ(text.text, "1");
    EXPECT_EQ(text.layer, textLayer);
    EXPECT_EQ(circle.layer, markLayer);
    EXPECT_DOUBLE_EQ(text.width, c.height);
    EXPECT_DOUBLE_EQ(circle.width, c.radius);
    // The mark stands at half the stall's width, 2300 / 2 = 1150, and lies back from the open side
    // at 5000 by the inset.
    EXPECT_TRUE(qvtest::SamePoints(text.points, {pt(1150, y + 5000 - c.inset)}, 1e-6));
    EXPECT_TRUE(qvtest::SamePoints(circle.points, {pt(1150, y + 5000 - c.inset)}, 1e-6));
    y += 20000;
  }
}

TEST_F(ParkingMarks, NumbersRunOnFromRowToRow) {
  // Over 11000 there is room for four stalls of 2300, numbered 1 to 4. The next row of 4600 holds
  // exactly two, which take 5 and 6.
  ParkingSettings s = defaults();
  row(s, 11000);
  EXPECT_EQ(numbers(), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(s.startNumber, 5);
  DrawParkingRow(s, pt(0, 20000), pt(4600, 20000));
  EXPECT_EQ(numbers(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(s.startNumber, 7);
  EXPECT_EQ(drawn("CIRCLE").size(), 6u);
  // The number comes before its circle, after its stall.
  const std::vector<Drawn> all = drawn();
  EXPECT_EQ(all[0].kind, "PLINE");
  EXPECT_EQ(all[1].kind, "TEXT");
  EXPECT_EQ(all[2].kind, "CIRCLE");
}

TEST_F(ParkingMarks, DoubleRowsNumberTheFirstSideThenTheOther) {
  // Stalls are drawn pair by pair, but the first side is numbered through before the other. With
  // step 2 the first side takes 1, 3, 5 and 7 and the other goes on from 9 to 15. The next start
  // is 16, the last number plus one and not plus the step.
  struct Case {
    int step;
    std::vector<std::string> numbers;
    int next;
  } cases[] = {{1, {"1", "5", "2", "6", "3", "7", "4", "8"}, 9},
               {2, {"1", "9", "3", "11", "5", "13", "7", "15"}, 16}};
  double y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    ParkingSettings s = defaults();
    s.kind = 1;
    s.numberStep = c.step;
    const std::size_t before = drawn("TEXT").size();
    DrawParkingRow(s, pt(0, y), pt(11000, y));
    y += 20000;
    std::vector<Drawn> texts = drawn("TEXT");
    ASSERT_EQ(texts.size() - before, c.numbers.size());
    for (std::size_t i = 0; i < c.numbers.size(); ++i) {
      EXPECT_EQ(texts[before + i].text, c.numbers[i]) << i;
      // First side above the line, the other below it.
      EXPECT_EQ(texts[before + i].points[0].y > pt(0, y - 20000).y, i % 2 == 0) << i;
    }
    EXPECT_EQ(s.startNumber, c.next);
  }
}

TEST_F(ParkingMarks, NumberOnlyDrawsNoCircleAndNumberingOffDrawsNoMark) {
  ParkingSettings s = defaults();
  s.numberStyle = 0;
  row(s, 4600);
  EXPECT_EQ(drawn("TEXT").size(), 2u);
  EXPECT_TRUE(drawn("CIRCLE").empty());
  // A new start number with numbering off falls back to the one after the last numbered stall.
  s.numbering = 0;
  s.startNumber = 50;
  DrawParkingRow(s, pt(0, 20000), pt(4600, 20000));
  EXPECT_EQ(drawn("TEXT").size(), 2u);
  EXPECT_EQ(drawn("PLINE").size(), 4u);
  // The last numbered stall was 2, so the 50 gives way to 3.
  EXPECT_EQ(s.startNumber, 3);
}

}  // namespace
}  // namespace plantest
