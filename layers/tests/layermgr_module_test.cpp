// The module as the host loads it: its thirteen commands, the window opened and closed by
// QvLayerMgr, its buttons queueing the entity commands, the window closed when the module
// unloads, and its pictures and toolbar registered.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/editor/command_stack.h"
#include "host/editor/resource_store.h"
#include "host/editor/session.h"
#include "layers/tests/layers_fixture.h"
#include "runtime/icon_popup_menu.h"

namespace layerstest {
namespace {

// Counts log lines equal to the whole of `line`, unlike boxes(), which matches only the beginning.
int logged(qvtest::HeadlessHost& host, const std::string& line) {
  const auto& log = host.presenter().log();
  return static_cast<int>(std::count(log.begin(), log.end(), line));
}

TEST_F(LayersTest, QvLayerMgrOpensThenClosesTheWindow) {
  fixture();
  // The same command under its global and then its local name: the first call opens the window,
  // the second closes it.
  play("QvLayerMgr\nLayerMgr\n");
  EXPECT_EQ(logged(host, "modeless dialog 129 \"Layer Manager\" shown"), 1)
      << ::testing::PrintToString(host.presenter().log());
  EXPECT_EQ(logged(host, "modeless dialog 129 \"Layer Manager\" closed"), 1)
      << ::testing::PrintToString(host.presenter().log());
}

TEST_F(LayersTest, TheButtonsQueueTheEntityCommands) {
  fixture();
  std::string error;
  // Each block finds the window by title and clicks one button; a click queues a command's text
  // rather than running the command inside the window.
  ASSERT_TRUE(
      host.runScript("QvLayerMgr\n"
                     "#window Layer Manager\n#click 1003\n#end\n#break\n"
                     "#window Layer Manager\n#click 1004\n#end\n#break\n"
                     "#window Layer Manager\n#click 1005\n#end\n#break\n"
                     "#window Layer Manager\n#click 1006\n#end\n#break\n"
                     "#window Layer Manager\n#click 1008\n#end\n#break\n"
                     "#window Layer Manager\n#click 1009\n#end\n#break\n",
                     &error))
      << error;
  // In click order: 1003 gives QvLayerCur and 1009 gives QvLayerOffset. The trailing space belongs
  // to the text, as a space ends a command name on the command line.
  const std::vector<std::string> expected = {"QvLayerCur ",  "QvLayerOff ",    "QvLayerFreeze ",
                                             "QvLayerLock ", "QvLayerChange ", "QvLayerOffset "};
  // Comparing the whole queue also catches a command posted twice or out of order.
  EXPECT_EQ(host.session().postedTexts(), expected);
}

TEST_F(LayersTest, UnloadingClosesTheOpenWindowFirst) {
  fixture();
  play("QvLayerMgr\n");
  // The window is still open here; unloading has to close it, as the log and the empty window list
  // then show.
  ASSERT_EQ(host.modules().unload("QvLayerMgr"), host::ErrorStatus::eOk);
  EXPECT_EQ(logged(host, "modeless dialog 129 \"Layer Manager\" closed"), 1);
  EXPECT_TRUE(host.presenter().windows().empty());
  // The layers change with nobody listening.
  run("-layer\nn\nLATER\n\n");
}

TEST_F(LayersTest, TheModulesPicturesAndToolbarAreRegistered) {
  const auto& store = host::editor::resources();
  for (int id : {132, 134, 139, 147, 150, 151, 157, 159, 160, 203})
    EXPECT_NE(store.bitmap("QvLayerMgr", id), nullptr) << id;
  // findData takes no module name, unlike bitmap, so the lookup needs this scope to find the
  // module's own toolbar.
  host::editor::ResourceModuleScope own("QvLayerMgr");
  const std::string* toolbar = store.findData(qv::RT_TOOLBAR, 203);
  ASSERT_NE(toolbar, nullptr);
  // 2 * (4 + 12) = 32 bytes.
  EXPECT_EQ(toolbar->size(), 2u * (4 + 12));
}

}  // namespace
}  // namespace layerstest
