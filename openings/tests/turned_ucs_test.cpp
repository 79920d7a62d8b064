// The door and window commands drawn in a turned UCS, or with ortho on, must leave the drawing
// they leave in the world with ortho off: a leaf or swing arc laid out square to the world, a
// wall looked for at a point of the wrong system, or a handed-over point bent by ortho shows
// here.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "host/os/ini_file.h"
#include "openings/tests/opening_drawing.h"
#include "openings/window/window_dialogs.h"
#include "testing/drawing_test.h"
#include "testing/turned_ucs.h"

namespace openingtest {

using namespace qv::openings;
namespace {

class OpeningsInTurnedUcs : public qvtest::DrawingTest, public OpeningDrawing {
 public:
  OpeningsInTurnedUcs() : OpeningDrawing(this) {}

 protected:
  void SetUp() override {
    ASSERT_EQ(host.load("QvDoor"), "");
    ASSERT_EQ(host.load("QvWindow"), "");
    // The revolving door's symbol drawing is found through the install's profile.
    const std::string windows = (install.root() / "windows").string();
    ::setenv("QV_WINDOWS_DIR", windows.c_str(), 1);
    host::os::writeProfileString("INSTALL", "PATH", install.root().string(), "Quarvent.ini");
  }
  void TearDown() override { ::unsetenv("QV_WINDOWS_DIR"); }
  // Dialog 164 in the module's Detail style: the method, extra directives, then OK.
  static std::string door(int method, const std::string& extra = "") {
    return "#dialog 164\n#select 1081 " + std::to_string(method) + "\n" + extra + "#close 1\n";
  }
  // Dialog 204 in the module's Detail style: the method (1 to 3), the type, then OK.
  static std::string window(int method, int type, const std::string& extra = "") {
    return "#dialog 204\n#click 240\n#dialog 205\n#click " +
           std::to_string(CWindowTypeDlg::kButtons[type - 1]) + "\n#select 249 " +
           std::to_string(method - 1) + "\n" + extra + "#close 1\n";
  }
  std::vector<qvtest::DraftingRow> rows() {
    auto plainWall = [this] {
      wall("WAL", -2000, 0, 4000, 0);
      wall("WAL", -2000, 200, 4000, 200);
    };
    auto finishedWall = [this] {
      wall("FINISH", 0, -20, 8000, -20);
      wall("WAL", 0, 0, 8000, 0);
      wall("WAL", 0, 200, 8000, 200);
    };
    std::vector<qvtest::DraftingRow> rows = {
        {"door at one point of a face", plainWall, door(0) + "doorPlanDraw\n1000,0\n\n"},
        {"door between two points of a face", plainWall,
         door(1) + "doorPlanDraw\n500,0\n900,0\n\n\n"},
        {"door by two points across the wall", plainWall,
         door(2) + "doorPlanDraw\n1000,-100\n1000,300\n2\n\n"},
        {"door by two points across the wall, its side picked", plainWall,
         door(2) + "doorPlanDraw\n1000,-100\n1000,300\n3000,100\n\n"},
        {"door standing free", nullptr, door(2) + "doorPlanDraw\n0,0\n0,200\n100,0\n\n"},
        {"door opened 30 degrees", plainWall,
         door(0, "#select 1080 1\n#set 1085 30\n") + "doorPlanDraw\n500,0\n\n"},
        {"window at one point of a face", finishedWall,
         window(1, 9) + "windowPlanDraw\n3000,0\n\n"},
        {"window between two points, adjusted", finishedWall,
         window(2, 9) + "windowPlanDraw\n1000,0\n2000,0\n150\n\n"},
        {"window across a finished wall", finishedWall,
         window(3, 1) + "windowPlanDraw\n3000,-100\n3000,300\n2\n\n"},
        {"window across a finished wall, its side picked", finishedWall,
         window(3, 1) + "windowPlanDraw\n3000,-100\n3000,300\n6000,100\n\n"},
        {"window standing free", nullptr, window(3, 9) + "windowPlanDraw\n0,0\n0,200\n100,0\n\n"},
    };
    // Every door type's leaves, swing arcs, frames and symbols, and every window type's panes.
    static const std::vector<std::string> names = [] {
      std::vector<std::string> out;
      for (int button : kDoorTypes)
        out.push_back("door type " + std::to_string(button));
      for (int type = 1; type <= 10; ++type)
        out.push_back("window type " + std::to_string(type));
      return out;
    }();
    std::size_t name = 0;
    for (int button : kDoorTypes)
      rows.push_back({names[name++].c_str(), plainWall,
                      door(0, "#click 1104\n#dialog 167\n#click " + std::to_string(button) + "\n") +
                          "doorPlanDraw\n500,0\n\n"});
    for (int type = 1; type <= 10; ++type)
      rows.push_back(
          {names[name++].c_str(), finishedWall, window(1, type) + "windowPlanDraw\n3000,0\n\n"});
    return rows;
  }
  static constexpr int kDoorTypes[] = {1105, 1106, 1107, 1108, 1109, 1110,
                                       1111, 1112, 1114, 1115, 1116, 1117};
};

TEST_F(OpeningsInTurnedUcs, EveryDraftingCommandDrawsAsInTheWorld) {
  qvtest::expectSameInTurnedUcs(host, rows());
}

TEST_F(OpeningsInTurnedUcs, OrthoLeavesEveryDraftingCommandAlone) {
  qvtest::expectSameWithOrtho(host, rows());
}

}  // namespace
}  // namespace openingtest
