// Files that several programs rewrite whole (lists and data tables in the install): each save
// waits for the others under an advisory lock and reads the file again first, so that no
// program's save undoes what another one saved meanwhile.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "host/base/status.h"

namespace host::os {

// Under the lock on the file's folder (the one INI files are saved under), reads the file
// (empty when missing), lets `edit` change its bytes and saves them atomically when they
// changed. An error of the read (not a missing file) or of `edit` saves nothing.
ErrorStatus editFileLocked(const std::filesystem::path& file,
                           const std::function<ErrorStatus(std::string& bytes)>& edit);

// What `mine` changed from `base` made to `theirs`, line by line: each line that `mine` has
// fewer times than `base` is taken out of `theirs` as often, each one it has more often is put
// in after the line it follows in `mine` (at the end when `theirs` lacks that line), unless
// `theirs` has it that much more often already. Every line of the result ends with a line feed.
std::string mergeLineChanges(std::string_view base, std::string_view mine, std::string_view theirs);

}  // namespace host::os
