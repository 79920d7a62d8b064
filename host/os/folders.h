// Folders made, renamed and deleted with everything in them. A file whose write permission is
// off counts as read-only and is never deleted, as the original platform refuses to.
#pragma once

#include <filesystem>

namespace host::os {

// A new folder; false when the name is taken or the folder cannot be made.
bool createFolder(const std::filesystem::path& folder);

// Renames a folder in place; false when the new name is taken (whatever its case on a file
// system that tells cases apart is not looked at) or the rename fails.
bool renameFolder(const std::filesystem::path& from, const std::filesystem::path& to);

// Deletes the folder with its content: sub-folders first, then files, in name order. The first
// entry that cannot go (a read-only file, one the system refuses) stops the deletion and the
// answer is false; what went already stays gone. A link is removed, never followed.
bool deleteFolderTree(const std::filesystem::path& folder);

}  // namespace host::os
