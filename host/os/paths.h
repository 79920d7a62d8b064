// Paths as the modules write them (backslashes, any case) on a case-sensitive '/' file system:
// name helpers, case-insensitive look-up, wildcards, folder listing, temporary files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/status.h"

namespace host::os {

// True for '/' and '\\'; the name helpers below read both as separators.
inline bool isPathSeparator(char c) {
  return c == '/' || c == '\\';
}

// text with every backslash turned into '/'; a drive prefix ("C:") stays as text.
std::string toHostPath(std::string_view text);
// text without a leading drive letter and colon: "C:\\Q\\a.dat" -> "\\Q\\a.dat".
std::string withoutDriveLetter(std::string_view text);

// Pieces of a path's text, separators as given. For "C:\\Q\\Info\\Default.lah": fileNameOf
// "Default.lah", fileTitle "Default", fileExtension ".lah" (from the name's last '.', empty
// when it has none), folderOf "C:\\Q\\Info" (a root folder keeps its separator: "/").
std::string fileNameOf(std::string_view path);
std::string fileTitle(std::string_view path);
std::string fileExtension(std::string_view path);
std::string folderOf(std::string_view path);
// folder and name with one '/' between them (none added after a separator or to an empty
// folder).
std::string joinPath(std::string_view folder, std::string_view name);

// The existing file or folder that path names when each component is matched without regard
// to the case of ASCII letters ("info/ltlib.DAT" finds "Info/LTLIB.dat") or to the form of its
// Hangul (syllables or their jamo, NFC or NFD: a name copied from another system); an exact
// match wins, then the first match in byte order. Backslashes in path are read as separators.
// Empty when nothing matches.
std::filesystem::path findCaseInsensitive(const std::filesystem::path& path);
// Where path is or would be: its longest existing leading part found as above, and the rest as
// given. A file about to be written under another case replaces the existing one this way.
std::filesystem::path resolveCaseInsensitive(const std::filesystem::path& path);
// The existing file or folder that path names when each component is matched as it is written
// or with its Hangul in the other form; an exact match wins. Empty when nothing matches.
std::filesystem::path findInEitherHangulForm(const std::filesystem::path& path);

// True when name matches a file-name pattern: '*' any run of characters, '?' one character,
// ASCII letters without regard to case. As the host's file search does, "*.*" matches every
// name and a pattern ending in '.' also matches the same name without a dot ("*." matches
// names without an extension).
bool matchesWildcard(std::string_view pattern, std::string_view name);

struct FolderEntry {
  std::string name;
  bool isFolder = false;
  std::uintmax_t size = 0;  // bytes of a file; 0 for a folder
};

enum class FolderListing { filesAndFolders, filesOnly, foldersOnly };

// The entries of folder (found case-insensitively) whose names match pattern, sorted by name
// without regard to case. Names starting with '.' (hidden, or saves in progress) are left out
// unless the pattern starts with '.'. eFileNotFound when there is no such folder.
ErrorStatus listFolder(const std::filesystem::path& folder, std::string_view pattern,
                       std::vector<FolderEntry>& out,
                       FolderListing what = FolderListing::filesAndFolders);

// Creates a new empty file with a unique name "<prefix>XXXXXX" in folder and gives its path.
// eFileNotFound when the folder does not exist, eFileAccessErr when the file cannot be made.
ErrorStatus createTemporaryFile(const std::filesystem::path& folder, std::string_view prefix,
                                std::filesystem::path& created);

// Moves replacement over target in one step (both on one file system); readers see the old
// file or the new one, never a mix. eFileAccessErr when the rename fails.
ErrorStatus replaceFile(const std::filesystem::path& target,
                        const std::filesystem::path& replacement);

// Writes bytes atomically to path resolved case-insensitively, so "default.LAH" replaces an
// existing "Default.LAH" instead of making a second file.
ErrorStatus writeFileReplacing(const std::filesystem::path& path, std::string_view bytes);

}  // namespace host::os
