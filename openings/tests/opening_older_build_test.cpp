// The older builds of the door and window modules: their groups, no handler that the command
// version query could find, the layer table read only from the install folder itself, and a
// missing install record reported instead of a table read from the drive's root.
#include <filesystem>

#include "host/editor/session.h"
#include "host/os/registry.h"
#include "openings/tests/window_fixture.h"

namespace openingtest {
namespace {

class OlderBuild : public WindowTest {
 protected:
  void SetUp() override {}
  std::string load(const char* module) { return host.load(module); }
  const host::editor::CommandStack& stack() { return host.session().commands(); }
};

TEST_F(OlderBuild, RegistersTheOlderGroupsWithoutExportingTheHandlers) {
  struct Case {
    const char* module;
    const char* group;
    const char* newer;
    const char* handler;
  } cases[] = {{"QvDoorV1", "QV_DOOR", "QV95_DOOR_COMMANDS", "DoorPlanDraw"},
               {"QvWindowV1", "QV_WINDOWS", "QV95_WINDOWS_COMMAND", "WindowPlanDraw"}};
  ASSERT_EQ(load("QvVersion"), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    ASSERT_EQ(load(c.module), "");
    EXPECT_TRUE(stack().hasGroup(c.group));
    EXPECT_FALSE(stack().hasGroup(c.newer));
    const std::string out = run(std::string("QVCMDVER\n") + c.handler + "\n");
    EXPECT_EQ(out.find(">> 버전"), std::string::npos) << out;
  }
  // The newer builds are found.
  host.modules().unload("QvWindowV1");
  ASSERT_EQ(load("QvWindow"), "");
  EXPECT_NE(run("QVCMDVER\nWindowPlanDraw\n").find(">> 버전 : 9.5"), std::string::npos);
}

TEST_F(OlderBuild, ReadsTheLayerTableOfTheInstallFolderOnly) {
  // A laid-out install ships the install folder's table: the window lies on its layer.
  ASSERT_EQ(load("QvWindowV1"), "");
  wallAlongX();
  std::string out = run(WindowDialog(1, 9, true) + "windowPlanDraw\n" + at(3000, 0) + "\n\n");
  EXPECT_EQ(out.find("파일을 열지 못했습니다"), std::string::npos) << out;
  EXPECT_EQ(linesOn("DOOR").size(), 3u);
  // Without it the Info folder's table is not looked for.
  std::filesystem::remove(install.root() / "Default.LAH");
  host.modules().unload("QvWindowV1");
  ASSERT_EQ(load("QvWindowV1"), "");
  out = run("#dialog 204\n#close 2\nwindowPlanDraw\n");
  EXPECT_NE(out.find("\n<*ERROR*> Default.lah 파일을 열지 못했습니다"), std::string::npos) << out;
}

TEST_F(OlderBuild, TheDoorSaysItsOwnMessageAndAMissingRecordIsReported) {
  std::filesystem::remove(install.root() / "Default.LAH");
  ASSERT_EQ(load("QvDoorV1"), "");
  std::string out = run("#dialog 164\n#close 2\ndoorPlanDraw\n");
  EXPECT_NE(out.find("\n<*ERROR*> default.lah 파일을 열지 못했습니다."), std::string::npos) << out;
  // Without an install record nothing is read from the drive's root.
  auto hklm = host::os::Registry::open(host::os::Hive::kLocalMachine, install.registryFolder());
  hklm.deleteKey("SOFTWARE\\VELNOX\\Quarvent");
  host.modules().unload("QvDoorV1");
  ASSERT_EQ(load("QvDoorV1"), "");
  out = run("#dialog 164\n#close 2\ndoorPlanDraw\n");
  EXPECT_NE(out.find("\n<*ERROR*> 쿼벤트가 정상적으로 설치되지 않았습니다."), std::string::npos)
      << out;
  EXPECT_EQ(out.find("파일을 열지 못했습니다"), std::string::npos) << out;
}

}  // namespace
}  // namespace openingtest
