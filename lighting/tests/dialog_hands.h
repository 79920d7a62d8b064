// A presenter for the lighting dialog tests: the test's hands act on each dialog by its
// resource id, what they leave open is cancelled, and message boxes are answered from a queue
// (OK when it is empty) and kept.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/ui/dialog.h"
#include "host/ui/presenter.h"

namespace lumarktest {

class DialogHands : public host::ui::Presenter {
 public:
  std::map<int, std::function<void(host::ui::Dialog&)>> on;
  std::vector<int> answers;
  std::vector<std::string> boxes;

  int runModal(host::ui::DialogView& view) override {
    if (auto* d = dynamic_cast<host::ui::Dialog*>(&view))
      if (auto it = on.find(d->resourceId()); it != on.end()) it->second(*d);
    if (!view.isEnded()) view.close(host::ui::IDCANCEL);
    return view.endCode();
  }
  int messageBox(const std::string& text, const std::string&, int) override {
    boxes.push_back(text);
    if (answers.empty()) return host::ui::IDOK;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  bool fileDialog(const host::ui::FileDialogRequest&, std::string&) override { return false; }
  bool colorDialog(int, bool, int&) override { return false; }
  const std::vector<std::string>& log() const override { return log_; }

 private:
  std::vector<std::string> log_;
};

}  // namespace lumarktest
