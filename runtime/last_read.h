// What this program last read or saved of a file that sessions rewrite whole, or of one list in
// a settings file: the base against which a save makes only this program's changes to what
// another session saved since. The one memory of every writer that merges so.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The key of a file (its path made canonical, so that two spellings of one file share it), or
// of a part of it (`part`: a list's section and prefix).
std::string lastReadKey(const std::filesystem::path& file, std::string_view part = {});

// The text remembered for the key; nullopt when this program has neither read nor saved it.
std::optional<std::string> lastRead(const std::string& key);
void rememberRead(const std::string& key, std::string text);

}  // namespace qv
