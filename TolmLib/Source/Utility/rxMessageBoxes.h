// Message boxes of the utility library: warning, error and information alerts and the yes/no
// questions, shown by the host's presenter.
#pragma once

#include <string>

void rxAlertWarning(const std::string& text);
void rxAlertError(const std::string& text);
void rxAlertInfo(const std::string& text);
// Yes and No; Yes is the default button when `defaultButton` is 6 (IDYES), else No. The
// answer is IDYES (6) or IDNO (7).
int rxYesNoBox(const std::string& text, int defaultButton);
// Yes, No and Cancel; the default is Yes for 6, No for 7, Cancel otherwise.
int rxYesNoCancelBox(const std::string& text, int defaultButton);
// The information box "Not Implemented Yet: <text>".
void rxShowNotImplemented(const std::string& text);
