// Finding DCL, slide and slide-library files by name without regard to case, as Windows does.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace host::ui {

// The entry of `folder` whose name equals `name` ignoring ASCII case (an exact match first).
std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& folder,
                                                    std::string_view name);

// The first of `folders` holding `name` (ignoring case).
std::optional<std::filesystem::path> findFileInFolders(
    const std::vector<std::filesystem::path>& folders, std::string_view name);

// The folders of the current session's support path (editor::supportPathFolders); none when
// no session runs.
std::vector<std::filesystem::path> supportPathFolders();

}  // namespace host::ui
