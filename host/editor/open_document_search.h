// Which file a drawing's name stands for, and which open document holds a drawing file, so that
// a drawing asked for again is found instead of being opened a second time.
#pragma once

#include <filesystem>

namespace host::editor {

class Document;
class Session;

// The name of the drawing file `path` names, as it is written on disk: `path` when it is a file
// or a ".dwg" name with the ".dxf" beside it; else the name of the file that differs from it
// only by the form of its Hangul (syllables or their jamo, NFC or NFD: a name copied from
// another system), a ".dwg" name still standing for its ".dxf"; else `path` itself.
std::filesystem::path drawingNameOnDisk(const std::filesystem::path& path);

// The open document whose file is the one `path` names, however the name is written (a ".dwg"
// name standing for the ".dxf" beside it, as Session::openDocument reads it; another spelling of
// its folder; a link; another form of its Hangul); null when none is.
Document* findOpenDocument(const Session& session, const std::filesystem::path& path);

}  // namespace host::editor
