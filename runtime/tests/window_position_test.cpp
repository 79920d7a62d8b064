// A window's stored placement must come back as it was written, a zoomed window must be marked
// so, and a malformed value must leave the window where it is.
#include <gtest/gtest.h>

#include "host/ui/dialog.h"
#include "host/ui/scripted_presenter.h"
#include "host/ui/tests/presenter_guard.h"
#include "runtime/registry_settings.h"
#include "runtime/window_position.h"
#include "testing/temp_install.h"

namespace {

using host::ui::WindowPlacement;

TEST(WindowPosition, TextsParseOnlyWithTenNumbers) {
  WindowPlacement p;
  p.flags = 0;
  p.showCmd = 1;
  p.normal = {100, 50, 420, 330};
  const std::string text = qv::formatWindowPos(p);
  EXPECT_EQ(text, "0,1,-1,-1,-1,-1,100,50,420,330");
  WindowPlacement back;
  ASSERT_TRUE(qv::parseWindowPos(text, back));
  EXPECT_EQ(back, p);
  for (const char* bad : {"", "1,2,3", "0,1,-1,-1,-1,-1,100,50,420", "0,1,-1,-1,-1,-1,1,2,3,4x",
                          "a,1,-1,-1,-1,-1,1,2,3,4"})
    EXPECT_FALSE(qv::parseWindowPos(bad, back)) << bad;
  EXPECT_EQ(back, p);
}

TEST(WindowPosition, AWindowIsStoredAndMovedBackAndAMissingValueMovesNothing) {
  qvtest::TempInstall install{false};
  host::ui::ScriptedPresenter presenter;
  host::ui::PresenterGuard guard(presenter);
  CRegistrySettings store;
  store.SetBaseKey(host::os::Hive::kCurrentUser, "Software\\Test\\Window");
  host::ui::Dialog window(129, "List");
  EXPECT_FALSE(qv::restoreWindowPos(window, store, "Settings"));
  EXPECT_EQ(window.placement(), WindowPlacement{});

  WindowPlacement zoomed;
  zoomed.showCmd = 3;
  zoomed.normal = {5, 6, 200, 160};
  window.setPlacement(zoomed);
  qv::saveWindowPos(window, store, "Settings");
  EXPECT_EQ(store.ReadString("Settings", "WindowPos", ""), "2,3,-1,-1,-1,-1,5,6,200,160");

  host::ui::Dialog again(129, "List");
  ASSERT_TRUE(qv::restoreWindowPos(again, store, "Settings"));
  EXPECT_EQ(again.placement().normal, zoomed.normal);
  store.WriteString("Settings", "WindowPos", "broken").report();
  host::ui::Dialog third(129, "List");
  EXPECT_FALSE(qv::restoreWindowPos(third, store, "Settings"));
  EXPECT_EQ(third.placement(), WindowPlacement{});
}

}  // namespace
