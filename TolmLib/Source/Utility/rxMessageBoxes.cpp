#include "rxMessageBoxes.h"

#include "host/ui/host_dialogs.h"

namespace {

// The default-button bits of the host's boxes.
constexpr int kDefaultButton2 = 0x100;
constexpr int kDefaultButton3 = 0x200;

}  // namespace

void rxAlertWarning(const std::string& text) {
  host::ui::messageBox(text, {}, host::ui::MB_OK | host::ui::MB_ICONWARNING);
}

void rxAlertError(const std::string& text) {
  host::ui::messageBox(text, {}, host::ui::MB_OK | host::ui::MB_ICONERROR);
}

void rxAlertInfo(const std::string& text) {
  host::ui::messageBox(text, {}, host::ui::MB_OK | host::ui::MB_ICONINFORMATION);
}

int rxYesNoBox(const std::string& text, int defaultButton) {
  int flags = host::ui::MB_YESNO | host::ui::MB_ICONQUESTION;
  if (defaultButton != 6) flags |= kDefaultButton2;
  return host::ui::messageBox(text, {}, flags);
}

int rxYesNoCancelBox(const std::string& text, int defaultButton) {
  int flags = host::ui::MB_YESNOCANCEL | host::ui::MB_ICONQUESTION;
  if (defaultButton == 7)
    flags |= kDefaultButton2;
  else if (defaultButton != 6)
    flags |= kDefaultButton3;
  return host::ui::messageBox(text, {}, flags);
}

void rxShowNotImplemented(const std::string& text) {
  rxAlertInfo("Not Implemented Yet: " + text);
}
