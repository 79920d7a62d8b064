// The colour picker stand-in must answer through the presenter's colour dialog: a picked
// colour is written back and reported, a cancel leaves the colour as it was, and ByLayer is
// offered only with the flag 1.
#include <gtest/gtest.h>

#include "host/os/module_library.h"
#include "host/ui/scripted_presenter.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace {

using PickColor = int(int* color, int flag, int layerColor, int reserved);

TEST(Huepick, TheStandInAsksThePresentersColourDialog) {
  os::ModuleLibrary library;
  ASSERT_EQ(library.loadFile(QV_HUEPICK_LIBRARY), ErrorStatus::eOk);
  PickColor* pick = library.findFunction<PickColor>("Ordinal1");
  ASSERT_NE(pick, nullptr);
  ScriptedPresenter p;
  PresenterGuard guard(p);
  p.answerColor(5).cancelColor().answerColor(256).answerColor(256);
  int color = 256;
  EXPECT_EQ(pick(&color, 1, 3, 0), 1);
  EXPECT_EQ(color, 5);
  EXPECT_EQ(pick(&color, 1, 3, 0), 0);
  EXPECT_EQ(color, 5);
  EXPECT_EQ(pick(&color, 1, 3, 0), 1);
  EXPECT_EQ(color, 256);
  color = 7;
  EXPECT_EQ(pick(&color, 0, 3, 0), 0);
  EXPECT_EQ(color, 7);
  EXPECT_EQ(pick(nullptr, 1, 3, 0), 0);
  EXPECT_EQ(p.pending(), 0u);
}

}  // namespace
}  // namespace host::ui
