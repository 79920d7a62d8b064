// The host's search for a file named without a folder: the working folder, the current
// drawing's folder, the support path's folders in order, the program's folder.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace host::editor {

class Session;

// The support path: the folders of ACADPREFIX, then the host's support folder
// (QV_SUPPORT_DIR) when it is not one of them.
std::vector<std::filesystem::path> supportPathFolders(Session& session);
// The command alias file the host reads ("acad.pgp"), or another of the same place: the first
// file of that name (any case) along the support path, else the one of the host's support
// folder; empty when there is none.
std::filesystem::path findAliasFile(Session& session, std::string_view name = "acad.pgp");
// Every folder of the search, in order.
std::vector<std::filesystem::path> fileSearchFolders(Session& session);
// The file `name` names in the current session (see os::findFileAlong): a name with a folder
// part as it is, a bare name along fileSearchFolders. Empty when there is none.
std::filesystem::path findFile(std::string_view name);

// The DXF file a drawing path names: backslashes read as separators, names found without regard
// to case, a ".dwg" name or a name without extension reading the ".dxf" beside it. A name with
// a folder part is taken as it is, a bare name is found as findFile finds it. Empty when there
// is none.
std::filesystem::path findDrawingFile(std::string_view path);

}  // namespace host::editor
