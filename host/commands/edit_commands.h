// The host's editing commands.
#pragma once

namespace host::editor {
class Session;
}

namespace host::commands {

void registerEditCommands(editor::Session& session);

void eraseCommand();

}  // namespace host::commands
