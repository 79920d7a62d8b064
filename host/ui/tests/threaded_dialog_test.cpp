// Work on other threads reaching a dialog: calls, sends and message boxes served on the
// dialog's thread while a script waits on the title, a control's visibility or the end; timers
// that tick only while the dialog is pumped; and the text extent the dialogs lay out with.
#include "host/ui/threaded_dialog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "host/ui/progress_bar.h"
#include "host/ui/script_directives.h"
#include "host/ui/scripted_presenter.h"
#include "host/ui/tests/presenter_guard.h"
#include "host/ui/text_extent.h"

namespace host::ui {
namespace {

constexpr int kProgress = 1006;
constexpr int kDone = 1009;
constexpr int kStep = 0x0403;

void queue(ScriptedPresenter& p, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    std::string error;
    ASSERT_TRUE(applyDirective(p, line, error)) << line << ": " << error;
  }
}

// A dialog whose worker, started on the first tick, steps a progress bar, asks a question and
// reports the answer in the title; its "done" button appears at the end.
class WorkDialog : public ThreadedDialog {
 public:
  WorkDialog() : ThreadedDialog(137, "waiting") {
    add(std::make_unique<ProgressBar>(kProgress)).setRange(0, 3);
    addButton(kDone, "done");
    show(kDone, false);
    onMessage(kStep, [this](std::uintptr_t delta, std::intptr_t) {
      get<ProgressBar>(kProgress)->advance(static_cast<int>(delta));
      handledOnUiThread = std::this_thread::get_id() == uiThread;
      return std::intptr_t(41 + delta);
    });
    on(kDone, Notify::Clicked, [this] { endDialog(IDOK); });
    onInit([this] { setTimer(7, 20); });
    onTimer([this](int id) {
      ++ticks;
      if (worker.joinable() || id != 7) return;
      worker = std::thread([this] {
        for (int i = 0; i < 3; ++i)
          replies += static_cast<int>(sendMessageFromThread(kStep, 1, 0));
        const int answer = messageBoxFromThread("go on?", "work", MB_YESNO);
        callFromThread([this, answer] {
          setTitle(answer == IDYES ? "finished" : "declined");
          show(kDone, true);
          return std::intptr_t(0);
        });
      });
    });
  }
  ~WorkDialog() override {
    if (worker.joinable()) worker.join();
  }

  std::thread worker;
  std::thread::id uiThread = std::this_thread::get_id();
  std::atomic<int> replies{0};
  bool handledOnUiThread = false;
  int ticks = 0;
};

TEST(ThreadedDialog, WorkIsServedOnTheDialogsThreadWhileAScriptWaits) {
  ScriptedPresenter p;
  PresenterGuard guard(p);
  WorkDialog d;
  // The worker asks its question during the first wait: the answer comes next in the queue.
  queue(p, {"#dialog 137", "#wait 1009 @shown 10", "#msgbox yes go on", "#wait @title finished 1",
            "#click 1009"});
  EXPECT_EQ(d.doModal(), IDOK);
  EXPECT_TRUE(p.errors().empty()) << p.errors().front();
  EXPECT_EQ(p.pending(), 0u);
  EXPECT_EQ(d.get<ProgressBar>(kProgress)->pos(), 3);
  EXPECT_EQ(d.replies, 42 * 3);
  EXPECT_TRUE(d.handledOnUiThread);
  EXPECT_GE(d.ticks, 1);
}

TEST(ThreadedDialog, TimersTickOnlyWhilePumpedAndAWaitForTheEndEndsWithIt) {
  ScriptedPresenter p;
  PresenterGuard guard(p);
  ThreadedDialog d(200, "timed");
  int ticks = 0;
  d.onInit([&] { d.setTimer(1, 10); });
  d.onTimer([&](int) {
    if (++ticks == 3) d.endDialog(IDCANCEL);
  });
  queue(p, {"#dialog 200", "#wait @end 5"});
  EXPECT_EQ(d.doModal(), IDCANCEL);
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(p.errors().empty());

  // A wait that is not met gives up with what was shown; one on a hidden control names it.
  ThreadedDialog e(201, "still");
  e.addButton(5, "five");
  queue(p, {"#dialog 201", "#wait @title moved 0.1", "#wait 6 @shown 0.1", "#close cancel"});
  e.doModal();
  EXPECT_EQ(p.errors(), (std::vector<std::string>{
                            "dialog 201 \"still\": cannot wait @title \"moved\" 0.1s: gave up "
                            "after 0.1 s: the title is \"still\"",
                            "dialog 201 \"still\": cannot wait 6 \"@shown\" 0.1s: no control 6"}));
}

TEST(TextExtent, WideCharactersTakeTwiceTheWidth) {
  EXPECT_EQ(textExtent("AutoCAD", 12).width, 42);
  EXPECT_EQ(textExtent("굴림 R14", 12).width, 48);
  EXPECT_EQ(textExtent("", 12).height, 12);
}

}  // namespace
}  // namespace host::ui
