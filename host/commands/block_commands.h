// Blocks: INSERT and MINSERT (by block name or drawing file), BLOCK, WBLOCK and XREF.
#pragma once

#include <string>

#include "host/db/object_id.h"

namespace host::editor {
class Session;
}

namespace host::commands {

void registerBlockCommands(editor::Session& session);

void insertCommand();
void minsertCommand();
void blockCommand();
void wblockCommand();
void xrefCommand();

// "Enter block name": the answer resolved to a block (defined from its file when needed) and
// remembered in INSNAME. RTNORM with the block; RTERROR when the answer names nothing.
int askBlockName(db::ObjectId& block);

}  // namespace host::commands
