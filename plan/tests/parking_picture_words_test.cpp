// A person at the terminal must learn from the parking layer and set-up dialogs' pictures what
// their letters stand for: the layer rows A to C, and the size list's columns A to E of the type
// chosen.
#include <sstream>
#include <string>

#include "host/editor/resource_store.h"
#include "host/ui/terminal_presenter.h"
#include "plan/parking_dialogs.h"
#include "plan/tests/parking_fixture.h"

namespace plantest {
namespace {

class ParkingPictureWords : public ParkingTest {
 protected:
  // The dialog shown at the terminal with `typed`; what the terminal printed.
  std::string atTerminal(host::ui::Dialog& dialog, const std::string& typed) {
    host::editor::ResourceModuleScope resources("Qv90Draw1");
    std::istringstream in(typed);
    std::ostringstream shown;
    host::ui::TerminalPresenter person(in, shown);
    host::ui::setPresenter(&person);
    dialog.doModal();
    host::ui::setPresenter(&host.presenter());
    return shown.str();
  }
  static void expectSaid(const std::string& out, std::initializer_list<std::string> said) {
    for (const std::string& s : said)
      EXPECT_NE(out.find(s), std::string::npos) << s << "\n" << out;
    EXPECT_EQ(out.find("bitmap 15"), std::string::npos) << out;
  }
};

TEST_F(ParkingPictureWords, TheLayerPictureNamesItsRows) {
  ParkingSettings s = defaults();
  CParkingLayerDlg dialog(s);
  expectSaid(atTerminal(dialog, "cancel\n"),
             {"button showing \"주차장 레이어 그림 A: 주차, B: 문자, C: 원기호\"\n"});
}

TEST_F(ParkingPictureWords, TheSetUpPictureNamesTheColumnsOfTheTypeChosen) {
  ParkingSettings s = defaults();
  CParkingSetupDlg dialog(s);
  const std::string b = std::to_string(CParkingSetupDlg::kTypeB);
  const std::string a = std::to_string(CParkingSetupDlg::kTypeA);
  expectSaid(atTerminal(dialog, "click " + b + "\nclick " + a + "\ncancel\n"),
             {"button showing \"A형 주차 칸 그림 A: 폭, B: 길이\"\n",
              " showing \"B형 주차 칸 그림 A: 폭, B: 길이, C: 차막이 길이, D: 차막이 두께, "
              "E: 칸 뒤 선에서 차막이 먼 쪽까지 거리\"\n",
              " showing \"A형 주차 칸 그림 A: 폭, B: 길이\"\n"});
}

}  // namespace
}  // namespace plantest
