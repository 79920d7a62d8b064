// Finding a file by the name a user or a module gives: a name with a folder part is taken as
// it is, a bare name is looked for along a list of folders.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace host::os {

// The folders of a list written "a;b;c", in order; empty parts are skipped.
std::vector<std::filesystem::path> splitFolderList(std::string_view list);

// The list "a;b;c" with each folder once, where it first appears; folders are the same when
// they are after normalising ("/q/./Lisp/" and "\q\lisp") without regard to case. Empty parts go.
std::string withoutRepeatedFolders(std::string_view list);

// The file `name` names, found without regard to case. A name with a folder part ("..\x.dwg",
// "/a/b.pat", "sub\x.scr") is taken as it is, from the working folder when relative (the
// path given back is then absolute); a bare name is looked for in each of `folders` in order.
// Empty when it names no regular file.
std::filesystem::path findFileAlong(std::string_view name,
                                    const std::vector<std::filesystem::path>& folders);

// The folder of the running program's executable; empty when it cannot be told.
std::filesystem::path programFolder();

// The host's support folder: QV_SUPPORT_DIR, else the program's "Support"
// data folder (host::programDataFolder).
std::filesystem::path supportFolder();
// A file named as a module names it (backslashes, any case); when no such file exists, the
// file of that name in the support folder. Empty when neither exists.
std::filesystem::path findSupportFile(std::string_view name);

}  // namespace host::os
