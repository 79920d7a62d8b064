// Whole-file reads, and saves that never leave a half-written file behind.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "host/base/status.h"

namespace host::os {

// Writes bytes to a new file beside target, flushes it to disk and renames it over target. On
// any failure the temporary file is removed and target is left as it was. A symbolic link is
// followed: the file it points to is replaced. eFileNotFound when the folder does not exist,
// eFileAccessErr for any other failure.
ErrorStatus writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Replaces out with the contents of the file at path: eFileNotFound when there is no such
// file, eFileAccessErr when it cannot be read (a folder, no permission, an I/O error).
ErrorStatus readWholeFile(const std::filesystem::path& path, std::string& out);

}  // namespace host::os
