// The presenter in use, and the default one that refuses every dialog.
#include "host/ui/presenter.h"

namespace host::ui {
namespace {

// What a box answers when nobody can: Cancel where it has one, else No, else OK.
int refusal(int flags) {
  switch (flags & 0xF) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
      return IDCANCEL;
    case MB_YESNO:
      return IDNO;
    default:
      return IDOK;
  }
}

class RefusingPresenter : public Presenter {
 public:
  int runModal(DialogView& dialog) override {
    log_.push_back("no presenter: dialog " + dialog.name() + " cancelled");
    return IDCANCEL;
  }
  int messageBox(const std::string& text, const std::string&, int flags) override {
    log_.push_back("no presenter: message box \"" + text + "\"");
    return refusal(flags);
  }
  bool fileDialog(const FileDialogRequest& request, std::string&) override {
    log_.push_back("no presenter: file dialog \"" + request.title + "\" cancelled");
    return false;
  }
  bool colorDialog(int, bool, int&) override {
    log_.push_back("no presenter: colour dialog cancelled");
    return false;
  }
  int popupMenu(const std::vector<MenuEntry>&) override {
    log_.push_back("no presenter: menu dismissed");
    return 0;
  }
  const std::vector<std::string>& log() const override { return log_; }

 private:
  std::vector<std::string> log_;
};

RefusingPresenter& refusing() {
  static RefusingPresenter p;
  return p;
}

Presenter* current = nullptr;

}  // namespace

int defaultAnswer(int flags) {
  return refusal(flags);
}

Presenter::~Presenter() {
  if (current == this) current = nullptr;
}

Presenter& currentPresenter() {
  return current ? *current : refusing();
}

void setPresenter(Presenter* presenter) {
  current = presenter;
}

}  // namespace host::ui
