// Dialogs played with code: a presenter that works each dialog shown with the next step (to
// look at its tiles), and the mixin that runs a fixture's scripts with it.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "host/ui/dcl_dialog.h"
#include "host/ui/presenter.h"
#include "testing/drawing_test.h"

namespace draw3test {

// Plays each dialog shown with the next step (the dialog's name, then code that works it); a
// dialog still open afterwards is cancelled. Message boxes are answered OK and kept.
class PlayingPresenter : public host::ui::Presenter {
 public:
  using Step = std::function<void(host::ui::DclDialog&)>;
  void then(const std::string& dialog, Step step) { steps_.push_back({dialog, std::move(step)}); }
  std::vector<std::string> shown, messages, errors;
  int colorAnswer = -1;  // the colour dialog's answer; -1 cancels it

  int runModal(host::ui::DialogView& dialog) override;
  int messageBox(const std::string& text, const std::string&, int) override;
  bool fileDialog(const host::ui::FileDialogRequest&, std::string&) override { return false; }
  bool colorDialog(int, bool, int& color) override;
  const std::vector<std::string>& log() const override { return log_; }

 private:
  std::deque<std::pair<std::string, Step>> steps_;
  std::vector<std::string> log_;
};

// A tile as the dialog shows it.
host::ui::ControlView Tile(const host::ui::DialogView& dialog, const std::string& key);
// The name of the slide the image tile drew last ("acad(ansi31)"): a titled slide is listed by
// its words, so the slide shown is read from the tile's drawing.
std::string SlideShown(const host::ui::DclDialog& dialog, const std::string& key);

class DialogPlaying {
 public:
  explicit DialogPlaying(qvtest::DrawingTest* test) : test_(*test) {}

  // Runs a script with the playing presenter in place of the scripted one.
  std::string play(const std::string& script);
  // Puts the scripted presenter back and fails the test for each fault the player saw (from
  // the fixture's TearDown).
  void endPlaying();

  PlayingPresenter user;

 private:
  qvtest::DrawingTest& test_;
};

}  // namespace draw3test
