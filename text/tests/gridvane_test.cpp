// The table tool must total size lists as drawn (refusing lists it cannot draw), keep its
// dialog's rules and settings, and draw the border and inner lines where the lists, counts and
// window put them, in the current UCS far from the origin too.
#include <filesystem>
#include <string>
#include <vector>

#include "host/db/database.h"
#include "host/db/polyline.h"
#include "host/db/vertex.h"
#include "host/editor/coord_trans.h"
#include "host/os/ini_file.h"
#include "testing/drawing_test.h"
#include "text/gridvane.h"

namespace gridvanetest {
namespace {

using host::geom::Point3d;
using qv::gridvane::ParseSizeList;

// Covers separators, repeat marks, the zero count and the limit of 15 digits: 999999999999999
// passes, while a number of 16 digits refuses its whole list.
TEST(GridvaneSizeList, TotalsWellFormedListsAndRefusesTheRest) {
  struct Case {
    std::string text;
    int wellFormed;
    double total;
  } cases[] = {
      {"1000*2", 1, 2000},
      {"1000, 2000, 3000, 1000*5", 1, 11000},
      {"200,300*2,150,500", 1, 1450},
      {"1000 2000,,3000", 1, 6000},
      {"", 1, 0},
      {"1.5", 1, 6},  // a point only separates
      {"300*2*", 0, 0},
      {"*3", 0, 0},
      {"2*3*4", 0, 0},
      {"300*0", 1, 0},
      {"100,300*00", 1, 100},
      {"999999999999999", 1, 999999999999999.0},
      {"1000,1234567890123456", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A total that no case expects, so the empty list passes only if the parser really writes 0.
    double total = -7;
    qv::gridvane::SizeTokens tokens;
    EXPECT_EQ(ParseSizeList(c.text, total, tokens), c.wellFormed);
    // What a refused list leaves in the total is not pinned down.
    if (c.wellFormed) {
      EXPECT_DOUBLE_EQ(total, c.total);
    }
  }
  qv::gridvane::SizeTokens tokens;
  double total = 0;
  ASSERT_EQ(ParseSizeList("300*2,150", total, tokens), 1);
  // The four tokens are 300, the mark, 2 and 150. The drawing code relies on this layout when it
  // looks two tokens ahead for a count.
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_EQ(tokens[1].kind, 1);
  EXPECT_DOUBLE_EQ(tokens[2].value, 2);
}

// Plain copies of what a polyline holds, so the tests can compare after the entities are closed
// again.
struct PolySeen {
  bool closed = false;
  std::vector<Point3d> points;  // world
  std::vector<double> startWidths, endWidths;
  std::string layer;
};

class GridvaneTest : public qvtest::DrawingTest {
 protected:
  void SetUp() override { ASSERT_EQ(host.load("Gridvane"), ""); }
  // Gathers the polylines in model space order, which the tests take to be drawing order: the
  // border first, then column lines, then row lines. Erased entities and those that do not open as
  // a polyline are skipped.
  std::vector<PolySeen> polylines() {
    std::vector<PolySeen> out;
    host::db::Database& db = host.db();
    for (host::db::ObjectId id : db.modelSpaceEntities()) {
      host::db::Polyline* p = nullptr;
      if (id.isErased() || db.open(p, id, host::db::OpenMode::kForRead) != host::ErrorStatus::eOk)
        continue;
      PolySeen seen;
      seen.closed = p->isClosed();
      seen.layer = p->layer();
      const host::geom::Vector3d normal = p->normal();
      for (host::db::ObjectId vid : p->vertices()) {
        host::db::Vertex* v = nullptr;
        if (db.open(v, vid, host::db::OpenMode::kForRead) != host::ErrorStatus::eOk) continue;
        Point3d at = v->location();
        // The height of an old-style 2D polyline belongs to the polyline, so it replaces the
        // vertex's own z before the point is turned into world coordinates.
        at.z = p->elevation();
        seen.points.push_back(host::geom::ocsToWcs(at, normal));
        seen.startWidths.push_back(v->startWidth());
        seen.endWidths.push_back(v->endWidth());
        v->close();
      }
      p->close();
      out.push_back(seen);
    }
    return out;
  }
  // A UCS point in the world.
  Point3d world(double x, double y) {
    return host::editor::databaseUcs(&host.db()).toWorld(Point3d(x, y, 0));
  }
  // A missing key reads as "?", which no test expects, so a key that was not written fails the
  // comparison.
  std::string setting(const std::string& key) {
    return host::os::getProfileString("GRIDVANE", key, "?", install.info() / "QVCFG.INI");
  }
  // The polylines as UCS numbers: "x1,y1 x2,y2 ..." each.
  std::vector<std::string> shapes() {
    const host::geom::CoordSystem ucs = host::editor::databaseUcs(&host.db());
    std::vector<std::string> out;
    for (const PolySeen& p : polylines()) {
      std::string s = p.closed ? "closed" : "open";
      for (const Point3d& w : p.points) {
        const Point3d u = ucs.fromWorld(w);
        char text[96];
        // Adding 0.0 turns a negative zero into a plain one, which would otherwise print as
        // -0.000000 and spoil the text comparison.
        std::snprintf(text, sizeof text, " %.6f,%.6f", u.x + 0.0, u.y + 0.0);
        s += text;
      }
      out.push_back(s);
    }
    return out;
  }
};

// The corners follow the order in which MakeRectanglePolyline writes them: first corner, along x,
// opposite corner, back along x. A table hangs down from its base, so y2 is the smaller y.
std::string rect(double x1, double y1, double x2, double y2) {
  char text[256];
  std::snprintf(text, sizeof text, "closed %.6f,%.6f %.6f,%.6f %.6f,%.6f %.6f,%.6f", x1, y1, x2, y1,
                x2, y2, x1, y2);
  return text;
}
std::string openLine(double x1, double y1, double x2, double y2) {
  char text[160];
  std::snprintf(text, sizeof text, "open %.6f,%.6f %.6f,%.6f", x1, y1, x2, y2);
  return text;
}

// The default table: 11000 wide in eight columns, 2000 high in two rows.
std::vector<std::string> defaultTable(double x, double y) {
  // Running sums of 1000, 2000, 3000, 1000*5 give the seven inner lines; the eighth sum, 11000, is
  // the border. With one row line and the border that makes nine polylines, listed here in drawing
  // order.
  std::vector<std::string> out{rect(x, y, x + 11000, y - 2000)};
  for (double c : {1000, 3000, 6000, 7000, 8000, 9000, 10000})
    out.push_back(openLine(x + c, y, x + c, y - 2000));
  out.push_back(openLine(x, y - 1000, x + 11000, y - 1000));
  return out;
}

TEST_F(GridvaneTest, DefaultsDrawNinePolylinesFromThePointOnTheCurrentLayer) {
  // Makes TBL the current layer, so the layer check below can tell it from the default layer.
  run("-layer\nm\nTBL\n\n");
  const std::string out = run("#dialog 129\n#click 1\nTableDraw\n0,0\n");
  EXPECT_EQ(shapes(), defaultTable(0, 0)) << out;
  for (const PolySeen& p : polylines()) {
    EXPECT_EQ(p.layer, "TBL");
    for (double w : p.startWidths)
      EXPECT_EQ(w, 0);
  }
  EXPECT_EQ(setting("COLUMN_ARRAY"), "1000*2");
  EXPECT_EQ(setting("ROW_ARRAY"), "1000, 2000, 3000, 1000*5");
  EXPECT_EQ(setting("DRAW_ALIGN2"), "1");
  EXPECT_EQ(setting("INSERT_X"), "0.000000");
}

// Every key written once, rows under the COLUMN keys and columns under the ROW keys, and read
// back into the same members; OK on the values read writes the same bytes again.
TEST_F(GridvaneTest, OkWritesEveryKeyInItsPlaceAndReadsItBack) {
  // The values differ from field to field, so two swapped members or keys would show. The run
  // breaks off at the point prompt, which is enough because OK has already written the settings.
  const std::string out =
      run("#dialog 129\n#set 1002 500*2\n#set 1003 700,800\n#set 1019 100.25\n#set 1020 -50\n"
          "#click 1001\n#set 1006 3\n#set 1007 4\n#set 1008 250.5\n#set 1009 300\n"
          "#click 1013\n#set 1015 2.5\n#click 1014\n#set 1016 5\n#click 1011\n"
          "#select 1012 2\n#select 1021 0\n#click 1\nTableDraw\n#break\n");
  const std::string written = install.readFile("Info/QVCFG.INI");
  // The whole file is compared, which fixes the key order, the line ends and the number forms:
  // sizes with six decimals, counts bare, checks as 0 or 1.
  EXPECT_EQ(written,
            "[GRIDVANE]\r\nCOLUMN_ARRAY=500*2\r\nROW_ARRAY=700,800\r\nCOLUMN_COUNT=3\r\n"
            "COLUMN_HEIGHT=250.500000\r\nCOUNT_CHECK=1\r\nINNER_LINE_WIDTH=2.500000\r\n"
            "INSERT_METHOD=1\r\nINSERT_X=100.250000\r\nINSERT_Y=-50.000000\r\n"
            "OUTER_LINE_WIDTH_CHECK=1\r\nOUTER_LINE_WIDTH=5.000000\r\nROW_COUNT=4\r\n"
            "ROW_WIDTH=300.000000\r\nSPACE_CHECK=0\r\nDRAW_BASE=1\r\nDRAW_ALIGN=2\r\n"
            "INNER_LINE_WIDTH_CHECK=1\r\nDRAW_ALIGN2=0\r\n")
      << out;

  // Constructing the dialog is what loads the saved settings; it need not be shown.
  qv::gridvane::CGridvaneDlg read;
  EXPECT_EQ(read.drawBase, 1);
  EXPECT_EQ(read.rowArray, "500*2");
  EXPECT_EQ(read.columnArray, "700,800");
  EXPECT_EQ(read.rowCount, 3);
  EXPECT_EQ(read.columnCount, 4);
  EXPECT_EQ(read.rowSpacing, 250.5);
  EXPECT_EQ(read.columnSpacing, 300);
  EXPECT_TRUE(read.countCheck);
  EXPECT_FALSE(read.spaceCheck);
  EXPECT_TRUE(read.innerCheck);
  EXPECT_TRUE(read.outerCheck);
  EXPECT_EQ(read.innerWidth, 2.5);
  EXPECT_EQ(read.outerWidth, 5);
  EXPECT_EQ(read.insertMethod, 1);
  EXPECT_EQ(read.insertX, 100.25);
  EXPECT_EQ(read.insertY, -50);
  EXPECT_EQ(read.align, 2);
  EXPECT_EQ(read.align2, 0);

  // OK without an edit must give the same bytes, so no value may drift on its way through the
  // dialog's fields.
  run("#dialog 129\n#click 1\nTableDraw\n#break\n");
  EXPECT_EQ(install.readFile("Info/QVCFG.INI"), written);
}

TEST_F(GridvaneTest, InTheCurrentUcsAtSiteCoordinates) {
  for (const char* origin : {"1000000,1000000", "100000000,-100000000"}) {
    SCOPED_TRACE(origin);
    // shapes() reads all of model space, so each origin needs an empty drawing or the earlier
    // table would be counted too.
    freshDrawing();
    run(std::string("ucs\no\n") + origin + "\nucs\nn\nz\n30\n");
    const std::string out = run("#dialog 129\n#click 1\nTableDraw\n2000,500\n");
    const std::vector<std::string> expected = defaultTable(2000, 500);
    const std::vector<std::string> seen = shapes();
    // Stops here on a wrong number of polylines, since the loop indexes both lists by the same i.
    ASSERT_EQ(seen.size(), expected.size()) << out;
    // UCS numbers read back through the turn: equal to the printed micrometre.
    for (std::size_t i = 0; i < seen.size(); ++i)
      EXPECT_EQ(seen[i], expected[i]);
    const PolySeen border = polylines()[0];
    // shapes() converts back through the same UCS and would match even if the UCS had not turned.
    // The world x extent of the top edge proves the turn: 11000 * cos 30° is about 9526.28.
    EXPECT_NEAR(border.points[1].x - border.points[0].x, 11000 * std::cos(M_PI / 6), 1e-6);
  }
}

// Zero counts stand at the start, middle and end of a list. At the end is the hardest place:
// 500*2,300*0 must not draw a line at 1000, which is already the border.
TEST_F(GridvaneTest, ColumnListsRepeatWithoutALineOnTheBorder) {
  struct Case {
    const char* list;
    std::vector<double> lines;
    double width;
  } cases[] = {{"500*3,200", {500, 1000, 1500}, 1700},
               {"500*3", {500, 1000}, 1500},
               {"200,300*2,150,500", {200, 500, 800, 950}, 1450},
               // A count of 0 makes no column: the list totals what is drawn.
               {"1000,300*0,500", {1000}, 1500},
               {"300*0,500*2", {500}, 1000},
               {"500*2,300*0", {500}, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    freshDrawing();
    const std::string out = run(std::string("#dialog 129\n#set 1003 ") + c.list +
                                "\n#set 1002 300\n#click 1\nTableDraw\n0,0\n");
    // The row list is a single 300, so there are no row lines and the polylines after the border
    // are all column lines.
    std::vector<std::string> expected{rect(0, 0, c.width, -300)};
    for (double x : c.lines)
      expected.push_back(openLine(x, 0, x, -300));
    EXPECT_EQ(shapes(), expected) << out;
  }
}

TEST_F(GridvaneTest, WidthsGoToEveryVertexAndOffsetsMoveTheCorner) {
  // Two columns of 1000 and two rows of 500 make a 2000 by 1000 table, and the offsets 100 and
  // -100 move its upper left corner from the origin to 100,-100.
  const std::string out =
      run("#dialog 129\n#set 1003 1000*2\n#set 1002 500*2\n#click 1014\n#set 1016 10\n"
          "#click 1013\n#set 1015 5\n#set 1019 100\n#set 1020 -100\n#click 1\nTableDraw\n\n");
  const std::vector<std::string> expected{rect(100, -100, 2100, -1100),
                                          openLine(1100, -100, 1100, -1100),
                                          openLine(100, -600, 2100, -600)};
  EXPECT_EQ(shapes(), expected) << out;  // Enter took the origin
  const std::vector<PolySeen> all = polylines();
  ASSERT_EQ(all.size(), 3u);
  for (std::size_t i = 0; i < all.size(); ++i) {
    // The border is drawn first and has the outer width, 10; the inner lines after it have 5.
    const double w = i == 0 ? 10 : 5;
    for (std::size_t v = 0; v < all[i].points.size(); ++v) {
      EXPECT_EQ(all[i].startWidths[v], w);
      EXPECT_EQ(all[i].endWidths[v], w);
    }
  }
  EXPECT_EQ(setting("OUTER_LINE_WIDTH_CHECK"), "1");
  EXPECT_EQ(setting("OUTER_LINE_WIDTH"), "10.000000");
}

// In the spacing case the window is 1000 by 400: 1000 / 300 is cut to 3 columns, 900 wide, and
// right alignment starts them at x = 100. Its corners are picked from upper right to lower left,
// so the picking order is tested too. In the sized case the 500 by 200 table keeps its size and is
// only placed.
TEST_F(GridvaneTest, EvenTablesFitOrAreCutToTheWindow) {
  struct Case {
    const char* name;
    std::string directives, corners;
    std::vector<std::string> shapes;
  } cases[] = {
      {"count only",
       "#click 1001\n#set 1007 4\n#set 1006 2\n#click 1011\n",
       "0,0\n2000,-1000\n",
       {rect(0, 0, 2000, -1000), openLine(500, 0, 500, -1000), openLine(1000, 0, 1000, -1000),
        openLine(1500, 0, 1500, -1000), openLine(0, -500, 2000, -500)}},
      {"spacing only, right, top",
       "#click 1001\n#set 1009 300\n#set 1008 400\n#click 1010\n#set 1012 오른쪽\n"
       "#set 1021 위\n",
       "1000,400\n0,0\n",
       {rect(100, 400, 1000, 0), openLine(400, 400, 400, 0), openLine(700, 400, 700, 0)}},
      {"sized, bottom, middle",
       "#click 1000\n#set 1003 500\n#set 1002 200\n#click 1018\n#set 1012 중간\n#set 1021 아래\n",
       "0,0\n1000,1000\n",
       {rect(250, 200, 750, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    const std::string out =
        run("#dialog 129\n" + c.directives + "#click 1\nTableDraw\n" + c.corners);
    EXPECT_EQ(shapes(), c.shapes) << out;
    EXPECT_EQ(setting("INSERT_METHOD"), "1");
  }
}

TEST_F(GridvaneTest, CountAndSpacingChecksKeepOneCheckedAndTheOffsetsBoth) {
  // Unchecking the count switches to the window; unchecking the spacing then checks the count.
  std::string out =
      run("#dialog 129\n#click 1001\n#click 1010\n#click 1011\n#click 1\n"
          "TableDraw\n#break\n");
  // Neither method button was clicked, so the saved 1 comes from the check boxes alone.
  EXPECT_EQ(setting("INSERT_METHOD"), "1") << out;
  EXPECT_EQ(setting("COUNT_CHECK"), "1");
  EXPECT_EQ(setting("SPACE_CHECK"), "0");
  // The break comes after OK, so the settings are saved although nothing is drawn.
  EXPECT_EQ(count("POLYLINE"), 0);  // Escape at the point
  // The offsets method checks both again.
  out = run("#dialog 129\n#click 1017\n#click 1\nTableDraw\n#break\n");
  // This dialog starts from the settings saved above, with the window method on and the spacing
  // unchecked, so the values below show what the click on 1017 changed.
  EXPECT_EQ(setting("INSERT_METHOD"), "0") << out;
  EXPECT_EQ(setting("SPACE_CHECK"), "1");
}

TEST_F(GridvaneTest, BadValuesAreRefusedAndCancelSavesNothing) {
  // A refused OK leaves the dialog open. One script can therefore mend a value, meet the next
  // refusal and cancel at the end.
  std::string out =
      run("#dialog 129\n#click 1001\n#set 1006 0\n#set 1007 5\n#click 1\n"
          "#msgbox ok 갯수가 1이상 이어야 합니다.\n#set 1006 2\n#set 1008 0\n#click 1\n"
          "#msgbox ok 높이나 너비가 0이거나 음수일수는 없습니다.\n#click 2\nTableDraw\n");
  // The file does not exist at all, so neither a refused OK nor the cancel wrote any settings.
  EXPECT_FALSE(std::filesystem::exists(install.info() / "QVCFG.INI")) << out;

  // An ill-formed list shows -1 as its total, while 300*0 is well formed, shows 0 and is still
  // refused at OK. The last refusal is a negative inner width, tested with its check box on.
  out =
      run("#dialog 129\n#set 1003 300*2*\n#click 1\n"
          "#msgbox ok 수식이 잘못 되었습니다.\n#wait 1005 -1\n"
          "#set 1003 100\n#set 1002 \n#click 1\n#msgbox ok 최소 한개씩 값은 입력이\n"
          // "300*0" is well formed and totals 0.
          "#set 1002 300*0\n#click 1\n#msgbox ok 최소 한개씩 값은 입력이\n#wait 1004 0\n"
          "#set 1002 100\n#click 1013\n#set 1015 -1\n#click 1\n#msgbox ok 폭이 음수일수 없습니다.\n"
          "#click 2\nTableDraw\n");
  EXPECT_FALSE(std::filesystem::exists(install.info() / "QVCFG.INI")) << out;
  EXPECT_EQ(count("POLYLINE"), 0);
}

TEST_F(GridvaneTest, EnterInAListShowsItsTotalAndTypingTakesSizeCharactersOnly) {
  // Enter in a list updates the total and keeps the dialog open. Of the keys typed next, the
  // letter a is dropped and Backspace takes back the 2, leaving 500*3,7; leaving the field with
  // Tab then shows 1500 + 7 = 1507.
  const std::string out =
      run("#dialog 129\n#focus 1003\n#set 1003 500*3\n#key Enter\n#wait 1005 1500\n"
          "#key a\n#key ,\n#key 2\n#key Backspace\n#key 7\n#key Tab\n#wait 1005 1507\n"
          "#focus 1002\n#key Enter\n#wait 1004 2000\n#click 1\nTableDraw\n0,0\n");
  EXPECT_EQ(setting("ROW_ARRAY"), "500*3,7") << out;
  EXPECT_EQ(count("POLYLINE"), 5);  // border, three column lines, one row line
}

}  // namespace
}  // namespace gridvanetest
