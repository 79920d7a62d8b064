// A person at the terminal must learn from the listing what the single module's pictures are:
// each wall type slot by the type it shows, each joint style and parking layout by its words,
// and which slot and which joint style are the current ones.
#include <sstream>
#include <string>

#include "host/ui/terminal_presenter.h"
#include "legacy/tests/legacy_fixture.h"

namespace legacytest {
namespace {

class PicturesAtTerminal : public LegacyTest {
 protected:
  // What the terminal showed for `typed` through `command` (the wall tool's type list unless
  // told).
  std::string atTerminal(const std::string& typed, const std::string& command = "(c:wfd)\n") {
    std::istringstream in(typed);
    std::ostringstream shown;
    host::ui::TerminalPresenter person(in, shown);
    host::ui::setPresenter(&person);
    run(command);
    host::ui::setPresenter(&host.presenter());
    return shown.str();
  }
  static void expectLines(const std::string& out, std::initializer_list<const char*> lines) {
    for (const char* line : lines)
      EXPECT_NE(out.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << out;
  }
};

TEST_F(PicturesAtTerminal, SlotsAreNamedByTheirTypesAndTheSelectedOneIsMarked) {
  const std::string out = atTerminal("click next\nlist\ncancel\n");
  // The shipped list's first three types; the other slots are empty.
  expectLines(out, {"  [sw1] image_button \"EX200\" (highlighted)", "  [sw2] image_button \"W150\"",
                    "  [sw3] image_button \"CAV250\"", "  [sw9] image_button"});
  // After "next" the mark has moved to the second slot.
  const std::string listed = out.substr(out.rfind("== fwall_data"));
  expectLines(listed,
              {"  [sw1] image_button \"EX200\"", "  [sw2] image_button \"W150\" (highlighted)"});
  EXPECT_EQ(out.find("image_button \"1\""), std::string::npos) << out;
}

TEST_F(PicturesAtTerminal, JointStylesSayWhatTheyAreAndWhichIsChosen) {
  const std::string out =
      atTerminal("click home\nclick modify\nclick ctm3\nlist\ncancel\ncancel\n");
  const std::string opened = out.substr(out.find("== wall_edit"));
  expectLines(opened,
              {"  [ctm1] image_button showing \"모서리 이음 1: 모든 선을 모서리에서 맞춤\" "
               "(highlighted)",
               "  [ctm2] image_button showing \"모서리 이음 2: 안쪽 두 선을 물려 끝내고 "
               "사이를 막음\"",
               "  [ctm3] image_button showing \"모서리 이음 3: 안쪽 첫 선은 모서리까지, 둘째 "
               "선은 끊고 사이를 막음\"",
               "  [ctm4] image_button showing \"모서리 이음 4: 안쪽 둘째 선은 모서리까지, 첫 "
               "선은 끊고 사이를 막음\""});
  // The style picked is the one marked now.
  const std::string listed = out.substr(out.rfind("== wall_edit"));
  EXPECT_NE(listed.find("모서리에서 맞춤\"\n"), std::string::npos) << listed;
  EXPECT_NE(listed.find("사이를 막음\" (highlighted)\n  [ctm4]"), std::string::npos) << listed;
  EXPECT_EQ(out.find("QUAR0(ctm"), std::string::npos) << out;
}

TEST_F(PicturesAtTerminal, ParkingLayoutsAndPlacingsSayWhatTheyAre) {
  const std::string out = atTerminal("click pkdr_sel_type\ncancel\ncancel\n", "(c:pad)\n");
  expectLines(out, {"  [h_image] image showing \"직각 한 줄 주차\"",
                    "  [pkdr_draw_left] image_button showing \"왼쪽(시작점 쪽)에 맞춤\"",
                    "  [pkdr_draw_center] image_button showing \"가운데에 맞춤\"",
                    "  [pkdr_draw_right] image_button showing \"오른쪽(끝점 쪽)에 맞춤\"",
                    "  [0] image_button showing \"직각 한 줄 주차\"",
                    "  [3] image_button showing \"직각 두 줄 주차, 칸마다 끝선과 사선\"",
                    "  [5] image_button showing \"빗각 두 줄 주차\"",
                    "  [8] image_button showing \"평행 주차, 칸마다 끝선과 사선\""});
  EXPECT_EQ(out.find("QUAR3("), std::string::npos) << out;
}

}  // namespace
}  // namespace legacytest
