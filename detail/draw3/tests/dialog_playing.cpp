/*
 * Answers dialogs from a queue of steps and turns what goes wrong into test failures. play() swaps
 * the player in for one script and then restores the fixture's own presenter; runModal, called for
 * a dialog meanwhile, takes the next step and only collects faults in errors, which endPlaying
 * reports.
 */
#include "detail/draw3/tests/dialog_playing.h"

namespace draw3test {

int PlayingPresenter::runModal(host::ui::DialogView& dialog) {
  shown.push_back(dialog.name());
  if (steps_.empty()) {
    errors.push_back("unexpected dialog " + dialog.name());
  } else {
    // The step leaves the queue before it runs: a click in it may open another dialog, which comes
    // back here and must find its own step at the front.
    auto step = std::move(steps_.front());
    steps_.pop_front();
    if (step.first != dialog.name())
      errors.push_back("expected " + step.first + ", got " + dialog.name());
    auto* dcl = dynamic_cast<host::ui::DclDialog*>(&dialog);
    if (dcl && step.second) step.second(*dcl);
  }
  if (!dialog.isEnded()) dialog.close(host::ui::IDCANCEL);
  return dialog.endCode();
}

int PlayingPresenter::messageBox(const std::string& text, const std::string&, int) {
  messages.push_back(text);
  return host::ui::IDOK;
}

bool PlayingPresenter::colorDialog(int, bool, int& color) {
  if (colorAnswer < 0) return false;
  color = colorAnswer;
  return true;
}

host::ui::ControlView Tile(const host::ui::DialogView& dialog, const std::string& key) {
  for (const host::ui::ControlView& c : dialog.controls())
    if (c.key == key) return c;
  ADD_FAILURE() << "no tile " << key;
  return {};
}

std::string SlideShown(const host::ui::DclDialog& dialog, const std::string& key) {
  const auto* ops = dialog.imageOps(key);
  // Newest drawing first, since a tile may have been drawn over.
  if (ops)
    for (auto op = ops->rbegin(); op != ops->rend(); ++op)
      if (op->kind == host::ui::DclImageOp::Kind::kSlide) return op->slideName;
  ADD_FAILURE() << "no slide in tile " << key;
  return {};
}

void DialogPlaying::endPlaying() {
  host::ui::setPresenter(&test_.host.presenter());
  for (const std::string& e : user.errors)
    ADD_FAILURE() << e;
}

std::string DialogPlaying::play(const std::string& script) {
  host::ui::setPresenter(&user);
  std::string out = test_.run(script);
  host::ui::setPresenter(&test_.host.presenter());
  return out;
}

}  // namespace draw3test
