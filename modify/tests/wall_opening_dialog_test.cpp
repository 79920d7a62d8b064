// Dialog 129 on its own: what OK, Enter in an edit and Cancel leave in the settings, and the
// method held at one point for the block library.
#include <sstream>

#include "host/ui/script_directives.h"
#include "modify/tests/modify_fixture.h"
#include "modify/wall_opening_dialog.h"

namespace modifytest {
namespace {

using qv::modify::WallOpeningDialog;
using qv::modify::WallOpeningSettings;

class OpeningDialog129 : public WallModifyTest {
 protected:
  int show(WallOpeningSettings& s, bool forLibrary, const std::string& directives) {
    std::istringstream in("#dialog 129\n" + directives);
    std::string line, error;
    while (std::getline(in, line))
      EXPECT_TRUE(host::ui::applyDirective(host.presenter(), line, error)) << error;
    WallOpeningDialog dialog(s, forLibrary);
    const int code = dialog.DoModal();
    distanceEnabled = dialog.control(WallOpeningDialog::kDistance)->enabled();
    threePointsEnabled = dialog.control(WallOpeningDialog::kThreePoints)->enabled();
    return code;
  }
  bool distanceEnabled = false, threePointsEnabled = false;
};

TEST_F(OpeningDialog129, OkTakesTheControlsAndEnterInAnEditKeepsItOpen) {
  WallOpeningSettings s;
  EXPECT_EQ(show(s, false, "#click 666\n#set 667 0\n#click 670\n#close 1\n"), host::ui::IDOK);
  EXPECT_EQ(s.method, 2);
  EXPECT_EQ(s.sill, 0);
  EXPECT_EQ(s.trimType, 3);
  EXPECT_FALSE(distanceEnabled);

  EXPECT_EQ(
      show(s, false, "#click 665\n#set 672 1200\n#key Enter\n#set 663 300\n#key Enter\n#close 2\n"),
      host::ui::IDCANCEL);
  EXPECT_EQ(s.width, 1200);  // typed values stay though the dialog was cancelled
  EXPECT_EQ(s.distance, 300);
  EXPECT_EQ(s.method, 2);  // the choice waits for OK
  EXPECT_TRUE(distanceEnabled);
}

// Enter in either edit refuses OK: the method, the sill tick and the trim type chosen before it
// wait for an accepted OK, and a Cancel after it leaves them as they were.
TEST_F(OpeningDialog129, ARefusedOkTakesNoChoiceAndTheAcceptedOkTakesThemAll) {
  const struct {
    int method, sill, trimType;  // stored before
    const char* directives;
    int newMethod, newSill, newTrimType;
  } cases[] = {
      {1, 1, 1, "#click 666\n#click 667\n#click 670\n#set 672 1200\n#key Enter\n", 2, 0, 3},
      {2, 0, 2, "#click 665\n#click 667\n#click 671\n#set 663 300\n#key Enter\n", 1, 1, 4},
  };
  for (const auto& c : cases) {
    for (bool accepted : {false, true}) {
      WallOpeningSettings s;
      s.method = c.method;
      s.sill = c.sill;
      s.trimType = c.trimType;
      EXPECT_EQ(
          show(s, false, std::string(c.directives) + (accepted ? "#click 1\n" : "#close 2\n")),
          accepted ? host::ui::IDOK : host::ui::IDCANCEL);
      EXPECT_EQ(s.method, accepted ? c.newMethod : c.method) << c.directives << accepted;
      EXPECT_EQ(s.sill, accepted ? c.newSill : c.sill) << c.directives << accepted;
      EXPECT_EQ(s.trimType, accepted ? c.newTrimType : c.trimType) << c.directives << accepted;
    }
  }
}

TEST_F(OpeningDialog129, TheLibraryPlacesAtOnePoint) {
  WallOpeningSettings s;
  s.method = 2;
  EXPECT_EQ(show(s, true, "#close 1\n"), host::ui::IDOK);
  EXPECT_EQ(s.method, 1);
  EXPECT_FALSE(threePointsEnabled);
}

}  // namespace
}  // namespace modifytest
