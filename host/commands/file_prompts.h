// What the file commands share: asking for a file name (by the presenter's file dialog when
// FILEDIA is 1 and a person answers, else at the command line) and saving the drawing.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "host/dxf/dxf_writer.h"

namespace host::editor {
class Document;
}

namespace host::commands {

struct FileRequest {
  std::string_view prompt;  // the command-line prompt, with "<default>" when there is one
  std::string defaultName;  // taken on Enter
  std::string dialogTitle;
  std::string filter;  // "Drawing (*.dwg)|*.dwg"
  bool save = false;
};

// A file name typed or scripted at the command line, as editor::getName reads it, with the
// quotes taken off that a name with blanks comes in.
int getFileName(std::string_view prompt, std::string& out);

// RTNORM with the name (quotes taken off, backslashes read as separators unless a file has the
// name as written, backslashes and all), RTCAN or RTERROR
// as the prompt returned, RTNONE for Enter without a default.
int askFileName(const FileRequest& request, std::filesystem::path& out);

// Saves the document to `path` (its own path when empty); a ".dwg" name saves the ".dxf"
// beside it. Prints the reason and returns false when the file cannot be written.
bool saveDrawing(editor::Document& doc, const std::filesystem::path& path = {},
                 dxf::DxfVersion version = dxf::DxfVersion::kAsDrawing);

// SAVEAS's questions: the name, and whether to replace a file that is there. Returns false
// when nothing was saved.
bool saveDrawingAs(editor::Document& doc);

// QSAVE: the drawing's own file, or SAVEAS's questions when it has none. False when nothing
// was saved.
bool saveDrawingUnderItsName(editor::Document& doc);

// NEW and OPEN ask this when the drawing has changes not saved (DBMOD): Yes saves (asking for
// a name when the drawing has none), No goes on. False when the command is to stop: Cancel,
// or the save failed.
bool offerToSave(editor::Document& doc);

}  // namespace host::commands
