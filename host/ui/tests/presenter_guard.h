// Installs a presenter for one test and restores the refusing default afterwards.
#pragma once

#include "host/ui/presenter.h"

namespace host::ui {

class PresenterGuard {
 public:
  explicit PresenterGuard(Presenter& p) { setPresenter(&p); }
  ~PresenterGuard() { setPresenter(nullptr); }
  PresenterGuard(const PresenterGuard&) = delete;
  PresenterGuard& operator=(const PresenterGuard&) = delete;
};

}  // namespace host::ui
