// A line of a wall type must keep a layer while it exists: a line checked again in "wall_edit",
// or a line in "wall.dfs" saved without one, takes the layer its radios show (the wall-line
// layer unless the finish is ticked), so the old wall tool draws every line and hatches the
// gaps instead of drawing three of four lines and failing on the hatch boundary.
#include <string>

#include "legacy/tests/legacy_fixture.h"

namespace legacytest {
namespace {

class WallTypeLineLayers : public LegacyTest {
 protected:
  const std::string shipped = install.readFile("wall.dfs");
  std::string firstLine() {
    const std::string text = install.readFile("wall.dfs");
    return text.substr(0, text.find('\n') + 1);
  }
  // EX200 made current with the wall hatch on, then a closed ring of walls by points.
  std::string drawRing() {
    return run(
        "#dialog fwall_data\n#set list1 0\n#click accept\n#dialog wrun\n#set wh 1\n#click pd\n"
        "(c:wfd)\n0,0\n6000,0\n6000,4000\n0,4000\nCL\n");
  }
  // The ring of EX200 whole: its two wall lines and two finish lines on each of the four
  // sides, the gap between the wall lines hatched, no boundary left behind.
  void expectTheWholeRing(const std::string& out) {
    EXPECT_EQ(out.find("<*ERROR*>"), std::string::npos) << out;
    EXPECT_EQ(linesOn("WAL").size(), 8u);
    EXPECT_EQ(linesOn("FINISH").size(), 8u);
    EXPECT_EQ(count("HATCH"), 1);
    EXPECT_EQ(count("LWPOLYLINE") + count("POLYLINE"), 0);
  }
};

TEST_F(WallTypeLineLayers, ALineCheckedAgainKeepsTheLayerItsRadiosShowAndIsDrawn) {
  const std::string out =
      run("#dialog fwall_data\n#set list1 0\n#click modify\n"
          "#dialog wall_edit\n#click chk4\n#click chk4\n#set thick3 20\n#click accept\n"
          "#click accept\n#dialog wrun\n#set wh 1\n#click pd\n"
          "(c:wfd)\n0,0\n6000,0\n6000,4000\n0,4000\nCL\n");
  // Line 4 was a finish line: the finish radio it still shows is its layer again.
  EXPECT_EQ(firstLine(), shipped.substr(0, shipped.find('\n') + 1));
  expectTheWholeRing(out);
}

TEST_F(WallTypeLineLayers, NewLinesTakeTheWallLineLayerTheirRadiosShow) {
  run("#dialog fwall_data\n#click end\n#click append\n"
      "#dialog wall_edit\n#set wn NEW\n#click chk1\n#click chk2\n#click chk3\n"
      "#set thick1 100\n#set thick2 100\n#click accept\n#click cancel\n(c:wfd)\n");
  const std::string text = install.readFile("wall.dfs");
  EXPECT_NE(text.find("NEW,100,0,200,1,0,100, , ,1,1,100, , ,1,1, , , ,0, , , , ,0, , , , ,0, ,\n"),
            std::string::npos)
      << text;
}

// A line checked while the line before it is off stayed unchecked without a word.
TEST_F(WallTypeLineLayers, ALineCheckedBeforeTheLineAheadOfItSaysWhyItStaysOff) {
  const std::string out = run(
      "#dialog fwall_data\n#click end\n#click append\n#dialog wall_edit\n#set wn NEW\n"
      "#click chk3\n#msgbox ok 선 2가 꺼져 있어 선 3을 켤 수 없습니다.\n"
      "#click chk1\n#click chk2\n#click chk4\n#msgbox ok 선 3이 꺼져 있어 선 4를 켤 수 없습니다.\n"
      "#click cancel\n#click cancel\n(c:wfd)\n");
  EXPECT_FALSE(host.presenter().failed()) << out;
  EXPECT_EQ(install.readFile("wall.dfs"), shipped);
}

TEST_F(WallTypeLineLayers, ATypeSavedWithoutALineLayerDrawsAllItsLinesAndHatchesThem) {
  // EX200 as an earlier build saved it: line 2 exists without a layer.
  install.writeFile("wall.dfs",
                    "EX200,100,0,200,1,0,20, ,0,1, ,160,ansi31,10,1,1,20, ,0,1,0,0, ,0,0, ,0, ,0,"
                    "0, ,\n");
  expectTheWholeRing(drawRing());
}

}  // namespace
}  // namespace legacytest
