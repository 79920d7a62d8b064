// The query commands: AREA, LIST, ID and DIST.
#pragma once

namespace host::editor {
class Session;
}

namespace host::commands {

void registerQueryCommands(editor::Session& session);

void areaCommand();
void listCommand();
void idCommand();
void distCommand();

}  // namespace host::commands
