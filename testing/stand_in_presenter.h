// A presenter standing in for the person at a test's dialogs: a subclass says what is done in
// each dialog (runModal); message boxes are answered OK, file and colour dialogs cancelled, and
// nothing is logged, unless the subclass says otherwise.
#pragma once

#include <string>
#include <vector>

#include "host/ui/presenter.h"

namespace qvtest {

class StandInPresenter : public host::ui::Presenter {
 public:
  int messageBox(const std::string&, const std::string&, int) override { return host::ui::IDOK; }
  bool fileDialog(const host::ui::FileDialogRequest&, std::string&) override { return false; }
  bool colorDialog(int, bool, int&) override { return false; }
  const std::vector<std::string>& log() const override { return log_; }

 private:
  std::vector<std::string> log_;
};

}  // namespace qvtest
