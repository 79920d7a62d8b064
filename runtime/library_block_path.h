// Where a library block drawing lies and what kind of item it is, as both library insertions
// (the main module's bkin and the block library's browser) read them.
#pragma once

#include <string>

namespace qv {

// <Libr>/<folder>/<file>; a file named "*-e*" but not "*-e.*" (a variant such as "door-e1.dwg")
// lies in <Libr>/etc.
std::string libraryBlockPath(const std::string& folder, const std::string& file);

// A door or window plan symbol: folder DOOR or WIND (any case) and "P" or "p" as the file name's
// second character.
bool isLibraryPlanSymbol(const std::string& folder, const std::string& file);

// True when `file` names the library drawing `dwgName` ("2p-s120.dwg"): any case, with or
// without the ".dwg" (the index may list a file either way).
bool isLibraryFile(const std::string& file, const char* dwgName);

// One of the four attribute symbols "2p-s105.dwg", "2p-s106.dwg", "2p-s114.dwg", "2p-s115.dwg",
// which insertion mode 4 puts in with the host's attribute dialog.
bool isLibraryAttributeSymbol(const std::string& file);

}  // namespace qv
