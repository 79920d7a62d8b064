// A kept modeless window must be freed exactly once: closed by its own handler at its first show
// or later, ended by its own init, or still open when its keeper is cleared.
#include "host/ui/window_keeper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/ui/dialog.h"
#include "host/ui/scripted_presenter.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace {

struct Tally {
  int made = 0, freed = 0;
};

// Its close box closes it through the keeper, then reads itself, as a module's handler does.
struct Window : Dialog {
  Window(WindowKeeper<Window>& keeper, Tally& tally, bool endAtInit = false)
      : Dialog(900, "Forms"), tally(tally) {
    ++tally.made;
    onCancel([this, &keeper] {
      keeper.close();
      openAfterClose = isOpen();
      return false;
    });
    if (endAtInit) onInit([this] { endDialog(IDABORT); });
  }
  ~Window() override { ++tally.freed; }
  Tally& tally;
  bool openAfterClose = true;
};

int logged(const ScriptedPresenter& p, const std::string& line) {
  return static_cast<int>(std::count(p.log().begin(), p.log().end(), line));
}

TEST(WindowKeeper, AWindowClosedAtItsFirstShowWasMadeAndIsFreedOnceWhenTheNextIsMade) {
  ScriptedPresenter p;
  PresenterGuard guard(p);
  Tally tally;
  WindowKeeper<Window> keeper;
  p.expectDialog(900).close(IDCANCEL);
  Window& first = keeper.make(keeper, tally);
  EXPECT_TRUE(keeper.create());
  EXPECT_EQ(keeper.get(), nullptr);
  EXPECT_FALSE(first.openAfterClose);  // its handler still reads it: kept
  EXPECT_EQ(tally.freed, 0);
  keeper.make(keeper, tally);
  EXPECT_EQ(tally.freed, 1);
  EXPECT_TRUE(keeper.create());
  EXPECT_NE(keeper.get(), nullptr);
  EXPECT_EQ(logged(p, "modeless dialog 900 \"Forms\" shown"), 2);
  EXPECT_EQ(logged(p, "modeless dialog 900 \"Forms\" closed"), 1);
  EXPECT_FALSE(p.failed()) << p.errors().front();
}

TEST(WindowKeeper, AWindowItsOwnInitEndsIsNotMadeAndIsFreedAtOnce) {
  ScriptedPresenter p;
  PresenterGuard guard(p);
  Tally tally;
  WindowKeeper<Window> keeper;
  keeper.make(keeper, tally, true);
  EXPECT_FALSE(keeper.create());
  EXPECT_EQ(keeper.get(), nullptr);
  EXPECT_EQ(tally.freed, 1);
  EXPECT_EQ(logged(p, "modeless dialog 900 \"Forms\" shown"), 0);
  EXPECT_FALSE(keeper.create());  // nothing made: nothing to create
}

TEST(WindowKeeper, ClearingClosesTheOpenWindowAndFreesEveryWindowOnce) {
  ScriptedPresenter p;
  PresenterGuard guard(p);
  Tally tally;
  {
    WindowKeeper<Window> keeper;
    keeper.make(keeper, tally);
    ASSERT_TRUE(keeper.create());
    keeper.get()->close(IDCANCEL);  // later, by its close box
    EXPECT_EQ(keeper.get(), nullptr);
    EXPECT_EQ(tally.freed, 0);
    keeper.clear();
    EXPECT_EQ(tally.freed, 1);
    keeper.make(keeper, tally);
    ASSERT_TRUE(keeper.create());
    keeper.clear();
    EXPECT_EQ(keeper.get(), nullptr);
    EXPECT_EQ(tally.freed, 2);
    keeper.make(keeper, tally);
    ASSERT_TRUE(keeper.create());
  }  // a keeper that goes closes its window
  EXPECT_EQ(tally.made, 3);
  EXPECT_EQ(tally.freed, 3);
  EXPECT_EQ(logged(p, "modeless dialog 900 \"Forms\" shown"), 3);
  EXPECT_EQ(logged(p, "modeless dialog 900 \"Forms\" closed"), 3);
  EXPECT_TRUE(p.windows().empty());
}

}  // namespace
}  // namespace host::ui
