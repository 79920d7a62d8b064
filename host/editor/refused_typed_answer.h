// Answers typed for a person that a command refused and asked again for. Nobody reads the
// refusal when a file or a pipe stands in for the person, so the program running the session
// asks for the first one at the end and fails with it.
#pragma once

#include <string>

namespace host::editor {

class Session;

// Notes that a command refused the answer last read from the session's outer input with
// `message`, naming where the answer came from; the first one is kept.
void noteRefusedTypedAnswer(Session& session, const std::string& message);
// The first answer of the outer input a command refused, with where it came from; empty when
// none was.
const std::string& refusedTypedAnswer(Session& session);

}  // namespace host::editor
