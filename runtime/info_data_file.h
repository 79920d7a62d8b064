// The data files the drafting modules keep in the Info folder: where each one is, and a field
// laid out in the width the file's code page gives it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace qv {

// `name` in the Info folder, matched without regard to case when the folder holds it so.
std::filesystem::path infoDataFilePath(const std::string& name);
// `name` in the Info folder of `installFolder`, matched so too: for the callers that read the
// install record themselves instead of asking the version module, whose Info folder must stay
// the one beside the install folder they read.
std::filesystem::path infoDataFilePath(const std::filesystem::path& installFolder,
                                       const std::string& name);

// `text` left-aligned and padded with blanks to `width` bytes of code page 949; longer text
// stands as it is.
std::string padCp949Field(const std::string& text, std::size_t width);

}  // namespace qv
