// Reading .dcl text: definitions, prototypes, references and @include, checked as a whole so
// that a bad file is refused with the line that is wrong.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/ui/dcl_tile.h"

namespace host::ui {

struct DclError {
  std::string file;
  int line = 0;
  std::string message;
  std::string text() const;  // "file.dcl:12: message"
};

// A file's top-level tiles (its own, those of its includes and the standard ones), resolved.
struct DclFile {
  std::filesystem::path path;
  std::map<std::string, DclTile> definitions;
  std::vector<std::string> warnings;  // lines of the file with a byte not of its coding

  const DclTile* dialog(std::string_view name) const;  // null unless a dialog of that name
};

// Reads DCL text. Includes are looked up in `folder` (names compared without case); with an
// empty folder only the standard "base.dcl" can be included. False with `error` filled on any
// fault in the text or in an included file.
bool readDclText(std::string_view text, const std::string& fileName,
                 const std::filesystem::path& folder, DclFile& out, DclError& error);

// Reads a .dcl file (UTF-8, or code page 949 when the bytes are not UTF-8; a line with a byte
// that is not of the file's coding is read as well as it can be and named in out.warnings).
bool readDclFile(const std::filesystem::path& path, DclFile& out, DclError& error);

// The standard definitions (ok_cancel, errtile, spacer_1, ...), as DCL text.
std::string_view dclBaseText();

}  // namespace host::ui
