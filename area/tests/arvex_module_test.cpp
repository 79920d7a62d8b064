// The module as the host loads it: its three commands by either name, the list window shown,
// hidden by Enter and shown again by a script, the commands its buttons queue run afterwards
// with the current layer kept, and its pictures registered.
#include <gtest/gtest.h>

#include "host/editor/resource_store.h"
#include "host/editor/session.h"
#include "runtime/icon_popup_menu.h"
#include "testing/drawing_test.h"

namespace areatest {
namespace {

class ArvexModule : public qvtest::DrawingTest {
 protected:
  void SetUp() override { ASSERT_EQ(host.load("Arvex"), ""); }
};

TEST_F(ArvexModule, TheWindowOpensHidesAndShowsAgainAndItsButtonsRunTheCommands) {
  run("-layer\nm\nWALL\n\n");
  std::string error;
  // A posted command runs where its block ends: Escape ends each at its first prompt.
  ASSERT_TRUE(
      host.runScript("Arvex\n"
                     "#window 129\n#focus 1000\n#key Enter\n#end\n"
                     "QvArvex\n"
                     "#window 면적계산\n#click 1002\n#end\n#break\n"
                     "#window 면적계산\n#click 1003\n#end\n#break\n",
                     &error))
      << error << host.takeOutput();
  const std::vector<std::string>& log = host.presenter().log();
  const auto count = [&](const std::string& line) {
    return std::count(log.begin(), log.end(), line);
  };
  EXPECT_EQ(count("modeless dialog 129 \"면적계산\" shown"), 2);
  EXPECT_EQ(count("modeless dialog 129 \"면적계산\" hidden"), 1);
  EXPECT_EQ(host.session().postedTexts(),
            (std::vector<std::string>{"QvPointingArea ", "QvDrawAreaBox "}));
  EXPECT_EQ(sysString("CLAYER"), "WALL");
  EXPECT_EQ(host.lisp("(tblsearch \"LAYER\" \"AREABOUNDARY\")") != "nil", true);
  EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
}

// HELP tells that QvPointingArea works only with the list window open, as it refuses without.
TEST_F(ArvexModule, HelpSaysPointingNeedsTheListWindow) {
  ASSERT_EQ(host.load("Qv90Main"), "");
  const std::string said = run("help QvPointingArea\n");
  EXPECT_NE(said.find("QVPOINTINGAREA (Arvex): 면적 목록 창(QvArvex)이 열려 있어야 합니다"),
            std::string::npos)
      << said;
  EXPECT_NE(run("QvPointingArea\n").find(">>명령을 실행할 수 없습니다."), std::string::npos);
}

TEST_F(ArvexModule, UnloadingAfterTheWindowWasCancelledOrHiddenFreesItOnce) {
  for (const char* answer : {"#close cancel\n", "#key Enter\n", ""}) {
    std::string error;
    ASSERT_TRUE(host.runScript(std::string("QvArvex\n#window 129\n") + answer + "#end\n", &error))
        << answer << error << host.takeOutput();
    EXPECT_EQ(host.modules().unload("Arvex"), host::ErrorStatus::eOk) << answer;
    ASSERT_EQ(host.load("Arvex"), "") << answer;
  }
  EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
}

TEST_F(ArvexModule, ThePicturesAndTheToolbarAreInTheModulesResources) {
  const auto& store = host::editor::resources();
  EXPECT_NE(store.bitmap("Arvex", 134), nullptr);
  EXPECT_NE(store.bitmap("Arvex", 203), nullptr);
  host::editor::ResourceModuleScope own("Arvex");
  const std::string* toolbar = store.findData(qv::RT_TOOLBAR, 203);
  ASSERT_NE(toolbar, nullptr);
  EXPECT_EQ(toolbar->size(), 12u);
}

TEST_F(ArvexModule, TheMeasuringCommandsKeepTheCurrentLayer) {
  run("-layer\nm\nWALL\n\n");
  run("QvPointingArea\n");
  run("qvdrawareabox\n");
  EXPECT_EQ(sysString("CLAYER"), "WALL");
}

}  // namespace
}  // namespace areatest
