// Dialog 136 on its own (settings it writes on OK, Cancel and Enter in the thickness), the
// main command running the chosen method's loop, and the command group the two wall modules
// share.
#include <sstream>

#include "host/editor/command_stack.h"
#include "host/editor/resource_store.h"
#include "host/editor/session.h"
#include "host/ui/script_directives.h"
#include "modify/tests/modify_fixture.h"
#include "modify/wall_modify_dialog.h"
#include "modify/wall_modify_settings.h"

namespace modifytest {
namespace {

using qv::modify::WallModifyDialog;
using qv::modify::WallModifySettings;

class ModifyDialog136 : public WallModifyTest {
 protected:
  // Runs dialog 136 over `s` answered by the directive lines; its end code.
  int show(WallModifySettings& s, const std::string& directives) {
    std::istringstream in("#dialog 136\n" + directives);
    std::string line, error;
    while (std::getline(in, line))
      EXPECT_TRUE(host::ui::applyDirective(host.presenter(), line, error)) << error;
    WallModifyDialog dialog(s);
    return dialog.DoModal();
  }
};

TEST_F(ModifyDialog136, OkTakesTheControlsAndTeeOrCapLeaveTrimType2) {
  const struct {
    const char* directives;
    int method, trimType, different;
  } cases[] = {
      {"#close 1\n", 1, 2, 0},
      {"#click 656\n#click 661\n#set 653 1\n#close 1\n", 3, 4, 1},
      {"#click 656\n#click 661\n#click 655\n#close 1\n", 2, 2, 0},
      {"#click 656\n#click 660\n#click 657\n#close 1\n", 4, 2, 0},
  };
  for (const auto& c : cases) {
    WallModifySettings s;
    s.capTrimType = 3;
    EXPECT_EQ(show(s, c.directives), host::ui::IDOK) << c.directives;
    EXPECT_EQ(s.method, c.method) << c.directives;
    EXPECT_EQ(s.capTrimType, c.trimType) << c.directives;
    EXPECT_EQ(s.differentWalls, c.different) << c.directives;
  }
}

TEST_F(ModifyDialog136, CancelKeepsATypedThickness) {
  WallModifySettings s;
  EXPECT_EQ(show(s, "#click 656\n#set 662 150\n#close 2\n"), host::ui::IDCANCEL);
  EXPECT_EQ(s.capThickness, 150);
  EXPECT_EQ(s.method, 1);
  EXPECT_EQ(show(s, "#set 662 abc\n#close 2\n"), host::ui::IDCANCEL);
  EXPECT_EQ(s.capThickness, 0);
}

// Enter in the thickness refuses OK: the choices made before it wait for an accepted OK, and a
// Cancel after it leaves them as they were; the typed thickness is stored at once either way.
TEST_F(ModifyDialog136, EnterInTheThicknessKeepsTheDialogOpenAndTheChoicesWaitForOk) {
  const char* const choices = "#click 656\n#click 658\n#click 653\n#set 662 80\n";
  for (bool accepted : {false, true}) {
    WallModifySettings s;
    s.capTrimType = 4;
    EXPECT_EQ(show(s, std::string(choices) + "#focus 662\n#key Enter\n" +
                          (accepted ? "#click 1\n" : "#close 2\n")),
              accepted ? host::ui::IDOK : host::ui::IDCANCEL);
    EXPECT_EQ(s.method, accepted ? 3 : 1) << accepted;
    EXPECT_EQ(s.capTrimType, accepted ? 1 : 4) << accepted;
    EXPECT_EQ(s.differentWalls, accepted ? 1 : 0) << accepted;
    EXPECT_EQ(s.capThickness, 80) << accepted;
  }
}

TEST_F(WallModifyTest, MainCommandRunsTheChosenMethodsLoop) {
  // A plain L: the corner method joins it; Cancel runs nothing.
  wall(kFace, 2000, 0, 100, 0);
  wall(kFace, 2000, 200, 100, 200);
  wall(kFace, 0, 2000, 0, 100);
  wall(kFace, 200, 2000, 200, 100);
  const std::vector<Seg> before = lines();
  run("wallmodifymain\n#dialog 136\n#click 656\n#close 2\n");
  EXPECT_TRUE(SameLines(lines(), before, 0));
  run("wallmodifymain\n" + ModifyDialog("#click 656\n") + box(300, 300, -100, -100) + "\n");
  EXPECT_TRUE(SameLines(lines(),
                        {seg(kFace, 2000, 0, 0, 0), seg(kFace, 2000, 200, 200, 200),
                         seg(kFace, 0, 2000, 0, 0), seg(kFace, 200, 2000, 200, 200)},
                        1e-6));
}

TEST_F(WallModifyTest, DialogPicturesAreTheModules) {
  for (int id = 130; id <= 140; ++id)
    EXPECT_NE(host::editor::resources().bitmap("Qv90Wall", id), nullptr) << id;
}

TEST_F(WallModifyTest, EachModuleUnloadsOnlyItsOwnCommands) {
  auto& commands = host.session().commands();
  const char* const own[] = {"WallModifyMain", "WallCrossTrim", "WallTeeTrim",
                             "WallCornerTrim", "WallCapModify", "WallOpenTrim"};
  for (const char* name : own)
    EXPECT_NE(commands.lookup(name), nullptr) << name;
  ASSERT_EQ(host.modules().unload("Qv90Wall"), host::ErrorStatus::eOk);
  for (const char* name : own)
    EXPECT_EQ(commands.lookup(name), nullptr) << name;
  EXPECT_NE(commands.lookup("WallDraw"), nullptr);

  ASSERT_EQ(host.load("Qv90Wall"), "");
  ASSERT_EQ(host.modules().unload("Qv90WallDraw"), host::ErrorStatus::eOk);
  EXPECT_EQ(commands.lookup("WallDraw"), nullptr);
  for (const char* name : own)
    EXPECT_NE(commands.lookup(name), nullptr) << name;
  EXPECT_NE(commands.lookup("QvWallCapModify"), nullptr);
}

}  // namespace
}  // namespace modifytest
