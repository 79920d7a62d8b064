// The settings file of the wall dialog libraries: "Info\Wall.ini" under the install folder of
// the install record. Its sections are read and written through their key tables.
#pragma once

#include <filesystem>

namespace qv::modify::wallini {

// Empty when the install record gives no folder: nothing is then read or written.
std::filesystem::path Path();

}  // namespace qv::modify::wallini
