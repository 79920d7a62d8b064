// Where the running program and the data installed beside it are.
#pragma once

#include <filesystem>
#include <string_view>

namespace host {

// The folder of the running program's executable; empty when it cannot be told.
std::filesystem::path programFolder();

// The data folder `name` ("Support", "Fonts") of the running program: the one beside the
// program, as an install lays it out, so that the install runs wherever it is put; else, for a
// program run from the build tree (a test), data/NAME of the source tree that QV_SOURCE_DIR
// names; else the one beside the program, though it is missing.
std::filesystem::path programDataFolder(std::string_view name);

}  // namespace host
