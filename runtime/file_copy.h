// A file copied over another (a backup, an active copy) the way every save is made: the target
// stays whole until the copy is, and a copy that fails says the file and why.
#pragma once

#include <filesystem>

#include "runtime/write_failure.h"

namespace qv {

// Copies `source` (with its permissions) over `target`; failed, `target` as it was, and the
// result names it and the reason (a read-only folder or file, a full disk, a missing source).
WriteResult copyFileOver(const std::filesystem::path& source, const std::filesystem::path& target);

// Copies `source` to `target` as the host's file copy does (a target there replaced, read-only or
// not, the source's time kept); failed, `target` as it was, and the result names it and why.
WriteResult copyFileReplacing(const std::filesystem::path& source,
                              const std::filesystem::path& target);

}  // namespace qv
