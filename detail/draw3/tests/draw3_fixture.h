// The detail fixture with module Qv90Draw3 loaded, a presenter that plays dialogs with code
// (to look at their tiles), the drawing's texts and the install's files in code page 949.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "detail/tests/draw2_fixture.h"
#include "host/ui/dcl_dialog.h"
#include "host/ui/presenter.h"

namespace draw3test {

using draw2test::SamePoints;
using draw2test::Shape;
using host::geom::Point3d;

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

struct TextShape {
  std::string text, layer, style;
  Point3d position, alignment;
  double height = 0, rotation = 0;  // rotation in degrees
  int horizontal = 0, vertical = 0;
  int color = 256;
};

class Draw3Test : public draw2test::Draw2Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void reloadDraw3();

  std::vector<TextShape> texts();
  // A cp949 file of the install from UTF-8 text, and one read back as UTF-8.
  void writeInfo(const std::string& name, const std::string& utf8);
  std::string readInfo(const std::string& name);
  // The style made with the romans and whgtxt fonts (fixed height when given).
  void makeStyle(const std::string& name, double height = 0);
  void setReal(const char* name, double value);
  // Runs a script with the playing presenter in place of the scripted one.
  std::string play(const std::string& script);

  PlayingPresenter user;
};

}  // namespace draw3test
