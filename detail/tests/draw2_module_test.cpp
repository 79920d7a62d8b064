// The module's frame: its group registered in table order and removed at unload, settings
// back at their defaults after a reload, and the install's Lisp folder on the support path.
#include "detail/tests/draw2_fixture.h"
#include "host/editor/command_stack.h"
#include "host/editor/modules.h"
#include "host/editor/session.h"

namespace draw2test {
namespace {

using Draw2Module = Draw2Test;

TEST_F(Draw2Module, UnloadRemovesTheGroupAndAReloadStartsFromTheDefaults) {
  line("WALL", {0, 0, 0}, {6000, 0, 0});
  run("#dialog bcn\n#set bw 3000\n#click cancel\nBalconyDraw\n");
  const auto& stack = host.session().commands();
  ASSERT_NE(stack.lookup("QvBalconyDraw"), nullptr);
  EXPECT_NE(stack.lookup("BalconyDraw"), nullptr);
  for (const char* name : {"QvGlassWallDraw", "GlassWallDraw", "QvToiletDraw", "ToiletDraw"})
    EXPECT_NE(stack.lookup(name), nullptr) << name;
  ASSERT_EQ(host.modules().unload("Qv90Draw2"), host::ErrorStatus::eOk);
  EXPECT_EQ(stack.lookup("QvBalconyDraw"), nullptr);
  EXPECT_EQ(stack.lookup("BalconyDraw"), nullptr);

  ASSERT_EQ(host.load("Qv90Draw2"), "");
  run("#dialog bcn\n#click accept\nBalconyDraw\n3000,0\n3000,1000\n");
  auto plines = shapes("LWPOLYLINE");
  ASSERT_EQ(plines.size(), 2u);
  EXPECT_NEAR(plines[0].points[4].x, 1000, 1e-6);  // W 4000 again
}

TEST_F(Draw2Module, TheLispFolderIsOnTheSupportPathOnce) {
  const std::string path = sysString("ACADPREFIX");
  EXPECT_NE(path.find(install.lisp().string()), std::string::npos) << path;
  ASSERT_EQ(host.modules().unload("Qv90Draw2"), host::ErrorStatus::eOk);
  ASSERT_EQ(host.load("Qv90Draw2"), "");
  EXPECT_EQ(sysString("ACADPREFIX"), path);
}

}  // namespace
}  // namespace draw2test
