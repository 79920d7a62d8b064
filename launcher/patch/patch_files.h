// The patch medium (the folder of the running program, or one named with --medium) whose Data
// tree mirrors the install folder, and the measuring and copying of that tree.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/os/tree_copy.h"

namespace qv::patch {

// The running program's folder, ending with '/'; the medium's folder when one was named.
std::string GetExeFolder();
// Names the medium folder in place of the program's own ("" goes back to it).
void setPatchMedium(const std::string& folder);

// The install folder the patch may write into: the record's Location when it is an absolute
// path other than "/" without "." or ".." parts; "" otherwise.
std::string patchTargetFolder(const std::string& location);

// Adds the kilobytes of every file under folder (each file's size / 1024, rounded down) to
// total. Links are not followed and count nothing.
void CountTreeKB(const std::string& folder, std::uint64_t& total);

// Makes the folder with its missing parents, level by level; an existing one is left alone.
void MakeDirs(const std::string& folder);

// Copies the tree under source into target, overwriting files, pausing and stopping at
// `control`'s word between files and between pieces of 1 MiB. `fileDone` gets each file's
// kilobytes when it is finished, copied or not. The failures are listed in the report.
host::os::CopyReport CopyTree(const std::string& source, const std::string& target,
                              host::os::CopyControl& control,
                              const std::function<void(std::uint64_t kilobytes)>& fileDone);

}  // namespace qv::patch
