// A settings or data file a module could not write: the message naming the file and why, and
// its report, which makes a script run that met it end with a failure.
#pragma once

#include <filesystem>
#include <string>

#include "host/base/status.h"

namespace qv {

// "<file>에 쓰지 못했습니다: 디스크가 가득 찼습니다." for the status of a failed write, the
// reason taken from the host's last failed write of this thread.
std::string writeFailureText(const std::filesystem::path& file, host::ErrorStatus status);

// Prints "<*ERROR*> text" where the command is, and keeps it among the session's failures: the
// command and a script running it go on (nothing the drawing holds is lost), and `qvhost run`
// names it again at its end and ends with a failure; a file or a pipe typed in a person's place
// makes the session end with one. Nothing without a session.
void reportWriteFailure(const std::string& text);

}  // namespace qv
