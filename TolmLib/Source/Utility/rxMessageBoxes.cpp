#include "rxMessageBoxes.h"

#include "host/ui/host_dialogs.h"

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
  if (defaultButton != 6) flags |= host::ui::MB_DEFBUTTON2;
  return host::ui::messageBox(text, {}, flags);
}

int rxYesNoCancelBox(const std::string& text, int defaultButton) {
  int flags = host::ui::MB_YESNOCANCEL | host::ui::MB_ICONQUESTION;
  if (defaultButton == 7)
    flags |= host::ui::MB_DEFBUTTON2;
  else if (defaultButton != 6)
    flags |= host::ui::MB_DEFBUTTON3;
  return host::ui::messageBox(text, {}, flags);
}

void rxShowNotImplemented(const std::string& text) {
  rxAlertInfo("Not Implemented Yet: " + text);
}
