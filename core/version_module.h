// The version module's commands and the look-ups behind QVCMDVER.
#pragma once

#include <string>

extern "C" void QVVER();
extern "C" void CMDVER();

// Replaces `name` by the command of its alias in the product section of the host's alias file;
// true when the file was read.
bool ResolvePgpAlias(std::string& name);
// The loaded module that exports `localName` as `handler` (null: any); its file version in
// `version`. False when no module does.
bool FindCommandModule(const std::string& localName, void (*handler)(), std::string& version);
// "%d.%d" of the file version a loaded module exports; false when it exports none.
bool GetModuleFileVersion(const std::string& module, std::string& version);
