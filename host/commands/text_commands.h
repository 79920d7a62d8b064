// Text: TEXT and DTEXT (one line, or lines until an empty one) and -STYLE.
#pragma once

namespace host::editor {
class Session;
}

namespace host::commands {

void registerTextCommands(editor::Session& session);

void textCommand();
void dtextCommand();
void styleCommand();

}  // namespace host::commands
