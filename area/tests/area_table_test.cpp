// The area table must show every row of the list with its formula, square metres and pyeong
// in columns sized to their texts, stand where it is dragged, and close the measuring job; a
// cancelled table draws nothing and keeps the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "area/area_commands.h"
#include "area/area_config.h"
#include "area/area_records.h"
#include "area/tests/area_outline_fixture.h"
#include "host/db/database.h"
#include "host/db/text.h"
#include "host/db/text_style_table_record.h"
#include "host/editor/input_source.h"
#include "host/editor/session.h"
#include "runtime/text_style_helpers.h"

namespace areatest {
namespace {

using host::editor::InputToken;
using host::geom::Point3d;
using qv::area::g_AreaEntityIds;
using qv::area::g_AreaList;
using qv::area::g_pAreaListDlg;

// Measures a 12000 by 5000 room in SetUp(), then runs QvDrawAreaBox on the resulting list and
// reads the table back from model space. The drawing holds both the room and the table, so the
// tests tell them apart by x: the room ends at 12000, the table is placed from 20000, and 15000 is
// the divide. tableTexts() returns the texts in reading order, which lets a test address a cell by
// its index, and widthOf() supplies the text sizes from which the expected columns are built.
class AreaTable : public OutlineTest {
 protected:
  void SetUp() override {
    OutlineTest::SetUp();
    auto& commands = host.session().commands();
    commands.addCommand("ACRX_ARVEX", "QvPointingArea", "QvPointingArea", 0, QvPointingArea);
    commands.addCommand("ACRX_ARVEX", "QvDrawAreaBox", "QvDrawAreaBox", 0, QvDrawAreaBox);
    open();
    for (const auto& [a, b] : std::vector<std::pair<Point3d, Point3d>>{{{0, 0}, {12000, 0}},
                                                                       {{12000, 0}, {12000, 5000}},
                                                                       {{12000, 5000}, {0, 5000}},
                                                                       {{0, 5000}, {0, 0}}})
      fixtureLine("WALLS", a.x, a.y, b.x, b.y);
    // Leaves two rows in the list, the 60 square metre piece and its subtotal, from which each
    // test here starts.
    run("QvPointingArea\n0,2500\n6000,2500\n\n");
  }
  struct Cell {
    std::string text;
    Point3d at;
    // 0 is left, 1 centred and 2 right; the value decides which point of the text "at" refers to.
    int horizontal;
  };
  // The table's texts (those right of x = 15000), top row first, left to right.
  std::vector<Cell> tableTexts() {
    std::vector<Cell> out;
    for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
      const auto* t = dynamic_cast<const host::db::Text*>(host.db().peek(id));
      // The x limit also drops the room's own number text, which sits on the same layer as the
      // table's texts.
      if (!t || id.isErased() || t->alignmentPoint().x < 15000) continue;
      EXPECT_EQ(t->layer(), "AREATEXT");
      EXPECT_EQ(static_cast<int>(t->verticalMode()), 2);
      out.push_back({t->textString(), t->alignmentPoint(), static_cast<int>(t->horizontalMode())});
    }
    // Comparing y exactly works only while the texts of one row share the very same y; a tiny
    // difference would split the row.
    std::stable_sort(out.begin(), out.end(), [](const Cell& a, const Cell& b) {
      return a.at.y != b.at.y ? a.at.y > b.at.y : a.at.x < b.at.x;
    });
    return out;
  }
  // Measures at height 250 and width factor 1, so the result fits only a table drawn with those
  // settings. The optional output receives the text's top, used as the margin.
  double widthOf(const std::string& text, double* above = nullptr) {
    Point3d lo, hi;
    EXPECT_EQ(SetTextStyleSize(text, 250, 1.0, lo, hi), 1);
    if (above) *above = hi.y;
    return hi.x;
  }
};

TEST_F(AreaTable, TheTableShowsEveryRowInColumnsSizedToTheirTexts) {
  // The empty answer after the point ends the drag without moving the table, so its corner stays
  // at (20000, 0).
  const std::string out = run("QvDrawAreaBox\n20000,0\n\n");
  std::vector<std::string> texts;
  for (const Cell& c : tableTexts())
    texts.push_back(c.text);
  // The piece row has no pyeong and the subtotal no formula, so eleven texts come back, not
  // fifteen. 60 square metres times 0.3025 is 18.15 pyeong.
  EXPECT_EQ(texts,
            (std::vector<std::string>{"실명", "번호", "계 산 식", "면적(M2)", "면적(평)", "1",
                                      "12.000 X 5.000", "60.000000", "소계", "60.00", "18.15"}));
  // Columns: the widest text of each and two margins; the margin is the texts' height.
  double m = 0;
  widthOf("면적(평)", &m);
  const double widths[5] = {
      widthOf("실명") + 2 * m,
      std::max({widthOf("번호"), widthOf("1"), widthOf("소계"), widthOf("2")}) + 2 * m,
      std::max(widthOf("계 산 식"), widthOf("12.000 X 5.000")) + 2 * m,
      std::max(widthOf("면적(M2)"), widthOf("60.000000")) + 2 * m,
      std::max(widthOf("면적(평)"), widthOf("18.15")) + 2 * m,
  };
  double x = 20000;
  std::vector<double> edges{x};
  for (double w : widths)
    edges.push_back(x += w);
  std::vector<qvtest::Seg> expected;
  // Three rows, heading, piece and subtotal, are each two margins high, so the bottom lies at -6m,
  // and four horizontal lines bound them.
  const double bottom = -3 * 2 * m;
  for (int r = 0; r <= 3; ++r)
    expected.push_back(areaLine(20000, -r * 2 * m, edges.back(), -r * 2 * m));
  for (double e : edges)
    expected.push_back(areaLine(e, 0, e, bottom));
  std::vector<qvtest::Seg> table;
  for (const qvtest::Seg& s : linesOn("AREALINE"))
    if (s.a.x >= 15000) table.push_back(s);
  EXPECT_TRUE(qvtest::SameLines(table, expected, 1e-6));
  // Names and numbers centred, formulas from the left margin, areas to the right margin.
  const std::vector<Cell> cells = tableTexts();
  EXPECT_EQ(cells[1].horizontal, 1);
  EXPECT_NEAR(cells[1].at.x, (edges[1] + edges[2]) / 2, 1e-6);
  EXPECT_EQ(cells[6].horizontal, 0);
  EXPECT_NEAR(cells[6].at.x, edges[2] + m, 1e-6);
  EXPECT_EQ(cells[7].horizontal, 2);
  EXPECT_NEAR(cells[7].at.x, edges[4] - m, 1e-6);
  // The piece row spans -2m to -4m, so its middle is -3m.
  EXPECT_NEAR(cells[7].at.y, -3 * m, 1e-6);
  EXPECT_NEAR(cells[10].at.x, edges[5] - m, 1e-6);

  // The job is closed: the list and the window are empty, a second table has nothing to draw.
  EXPECT_EQ(g_AreaList.GetCount(), 0);
  EXPECT_TRUE(g_AreaEntityIds.empty());
  // Closing the job empties the window but leaves it open, as the next check shows.
  EXPECT_EQ(g_pAreaListDlg->List().Window()->count(), 0);
  EXPECT_TRUE(g_pAreaListDlg->isWindowVisible());
  const std::size_t drawn = host.db().modelSpaceEntities().size();
  const std::string again = run("QvDrawAreaBox\n");
  EXPECT_NE(again.find(">>면적 목록이 없습니다. \n"), std::string::npos) << again;
  EXPECT_EQ(host.db().modelSpaceEntities().size(), drawn);
}

TEST_F(AreaTable, TextsStayInsideTheirColumnsWhateverTheWidthFactor) {
  qv::area::areaConfig.get().TextWidth = 0.6;
  run("QvDrawAreaBox\n20000,0\n\n");
  std::vector<double> edges;
  // Equal x at both ends picks the vertical lines; five columns have six of them.
  for (const qvtest::Seg& s : linesOn("AREALINE"))
    if (s.a.x >= 15000 && s.a.x == s.b.x) edges.push_back(s.a.x);
  std::sort(edges.begin(), edges.end());
  ASSERT_EQ(edges.size(), 6u);
  int texts = 0;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const auto* t = dynamic_cast<const host::db::Text*>(host.db().peek(id));
    if (!t || t->alignmentPoint().x < 15000) continue;
    ++texts;
    const auto* style =
        dynamic_cast<const host::db::TextStyleTableRecord*>(host.db().peek(t->textStyle()));
    const double w =
        host::db::styleTextWidth(t->textString(), t->height(), t->widthFactor(), style);
    const double x = t->alignmentPoint().x;
    const int h = static_cast<int>(t->horizontalMode());
    // Turns the alignment point into the text's real left end: for a right-aligned text at x = 100
    // and 30 wide, that is 70.
    const double left = h == 0 ? x : h == 1 ? x - w / 2 : x - w, right = left + w;
    // upper_bound finds the first edge beyond x, so the one before it is the column's left edge
    // and the one after that its right.
    const auto column = std::upper_bound(edges.begin(), edges.end(), x) - 1;
    EXPECT_GE(left, *column - 1e-6) << t->textString();
    EXPECT_LE(right, *(column + 1) + 1e-6) << t->textString();
  }
  // Without this count the loop would also pass if it had found no texts to check.
  EXPECT_EQ(texts, 11);
}

TEST_F(AreaTable, TheDragPlacesTheTable) {
  // The drag moves the table by the difference of the two points, 5000 right and 1000 down.
  const std::string out = run("QvDrawAreaBox\n20000,0\n25000,-1000\n");
  EXPECT_NE(out.find("\n>> 위치 : "), std::string::npos) << out;
  const std::vector<Cell> cells = tableTexts();
  ASSERT_FALSE(cells.empty());
  EXPECT_EQ(cells[0].text, "실명");
  // The table's top left corner moved from the picked point by the drag.
  double left = 1e300, top = -1e300;
  for (const qvtest::Seg& s : linesOn("AREALINE"))
    if (s.a.x >= 15000) {
      left = std::min({left, s.a.x, s.b.x});
      top = std::max({top, s.a.y, s.b.y});
    }
  EXPECT_NEAR(left, 25000, 1e-6);
  EXPECT_NEAR(top, -1000, 1e-6);
}

TEST_F(AreaTable, EscapeAtTheTablePointDrawsNothingAndKeepsTheList) {
  const std::size_t before = host.db().modelSpaceEntities().size();
  // Sets known values first, so the checks at the end can tell that a cancelled command leaves
  // both variables as they were.
  run("osmode\n37\ncmdecho\n1\n");
  host::editor::QueueInput input{InputToken::typed("QvDrawAreaBox"), InputToken::cancel()};
  host.session().pushInput(input);
  host.session().run();
  host.session().popInput();
  EXPECT_EQ(host.db().modelSpaceEntities().size(), before);
  EXPECT_EQ(g_AreaList.GetCount(), 2);
  EXPECT_TRUE(g_pAreaListDlg->isWindowVisible());
  EXPECT_EQ(g_pAreaListDlg->List().Window()->count(), 2);
  EXPECT_EQ(sysInt("OSMODE"), 37);
  EXPECT_EQ(sysInt("CMDECHO"), 1);
}

TEST_F(AreaTable, RefusedWithoutTheListWindow) {
  // SetUp() left the window in place, so it has to go first. The refusal expected here differs
  // from the message for an empty list.
  qv::area::dropAreaListWindow();
  const std::string out = run("QvDrawAreaBox\n");
  EXPECT_NE(out.find(">>명령을 실행할 수 없습니다. \n"), std::string::npos) << out;
}

}  // namespace
}  // namespace areatest
