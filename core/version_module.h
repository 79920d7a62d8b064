// The version module's commands and the look-ups behind QVCMDVER.
#pragma once

#include <istream>
#include <optional>
#include <string>

extern "C" void QVVER();
extern "C" void CMDVER();

namespace qv::core {

// The command of `alias` (any case) in the product section ";[QUARVENT]" of an alias file's
// code page 949 lines: the "*COMMAND" after it, without the star; nullopt when none is listed.
std::optional<std::string> pgpAliasCommand(std::istream& in, const std::string& alias);
// Replaces `name` by the command of its alias in the product section of the host's alias file;
// true when the file was read.
bool ResolvePgpAlias(std::string& name);
// The loaded module that exports `localName` as `handler` (null: any); its file version in
// `version`. False when no module does.
bool FindCommandModule(const std::string& localName, void (*handler)(), std::string& version);
// "%d.%d" of the file version a loaded module exports; false when it exports none.
bool GetModuleFileVersion(const std::string& module, std::string& version);

}  // namespace qv::core
