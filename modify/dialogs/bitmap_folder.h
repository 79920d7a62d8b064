// Dialog pictures kept as "<id>.bmp" files in a folder beside a module or dialog library.
#pragma once

#include <filesystem>
#include <string>

namespace wallres {

// Registers every "<id>.bmp" of the folder as bitmap `id` of `module`.
void RegisterBitmapFolder(const std::string& module, const std::filesystem::path& folder);

}  // namespace wallres
