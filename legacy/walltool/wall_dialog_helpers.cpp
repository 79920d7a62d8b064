// What the wall tool's dialogs share: loading "wall.dcl", its failure message, highlights and
// cleared image tiles.
#include "legacy/legacy_module.h"
#include "legacy/walltool/wall_tool.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"

namespace qv::legacy {

// Replaces just the first "%s", as plain text, so a percent sign inside the name stays literal; a
// number with no message gives an empty string.
std::string messageWithName(int n, const std::string& name) {
  const char* message = MSGTable(n);
  if (!message) return {};
  std::string text = message;
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, name);
  return text;
}

// Every id of zero or below comes back as 0, after message 211 is printed.
int loadWallDcl() {
  const int id = host::ui::loadDialog(qv::existingFile(GetLispFolderFile("wall.dcl")));
  if (id > 0) return id;
  qv::print(messageWithName(211, "WALL.DCL"));
  return 0;
}

// Mode 4 flips the highlight, so the current state is compared first; calling it regardless would
// turn off a tile already lit.
void highlightTile(host::ui::DclHandle dialog, const std::string& key, bool on) {
  if (dialog && dialog->isHighlighted(key) != on) host::ui::modeTile(dialog, key, 4);
}

// The fill only reaches the tile between startImage and endImage.
void clearImageTile(host::ui::DclHandle dialog, const std::string& key) {
  int width = 0, height = 0;
  host::ui::dimensionsTile(dialog, key, width, height);
  host::ui::startImage(dialog, key);
  host::ui::fillImage(0, 0, width, height, 0);
  host::ui::endImage();
}

}  // namespace qv::legacy
