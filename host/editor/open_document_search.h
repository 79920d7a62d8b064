// Which open document holds a drawing file, so that a drawing asked for again is found instead
// of being opened a second time.
#pragma once

#include <filesystem>

namespace host::editor {

class Document;
class Session;

// The open document whose file is the one `path` names, however the name is written (a ".dwg"
// name standing for the ".dxf" beside it, as Session::openDocument reads it; another spelling of
// its folder; a link); null when none is.
Document* findOpenDocument(const Session& session, const std::filesystem::path& path);

}  // namespace host::editor
