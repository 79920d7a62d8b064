// Fuzz entry: the DCL reader over any bytes. A refusal must name a line of the input; an
// accepted file must hold only known tile kinds, children only in clusters, and each of its
// dialogs must run every action a presenter can take.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/ui/dcl_dialog.h"
#include "host/ui/dcl_reader.h"

namespace {

void checkTile(const host::ui::DclTile& tile) {
  if (!host::ui::isDclPrimitive(tile.kind)) std::abort();
  if (!tile.children.empty() && !host::ui::isDclCluster(tile.kind)) std::abort();
  for (const host::ui::DclTile& child : tile.children) {
    if (child.kind == "dialog") std::abort();
    checkTile(child);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  int lines = 1;
  for (char c : text)
    lines += c == '\n';
  host::ui::DclFile file;
  host::ui::DclError error;
  if (!host::ui::readDclText(text, "fuzz.dcl", {}, file, error)) {
    if (error.file != "fuzz.dcl" || error.line < 1 || error.line > lines) std::abort();
    return 0;
  }
  for (const auto& [name, tile] : file.definitions) {
    checkTile(tile);
    if (tile.kind != "dialog") continue;
    host::ui::DclDialog dialog(tile, {}, {});
    for (const host::ui::ControlView& c : dialog.controls()) {
      dialog.setValue(c.key, "1");
      dialog.select(c.key, 0);
      dialog.doubleClick(c.key, 0);
      dialog.click(c.key);
    }
    dialog.close(host::ui::IDOK);
    if (!dialog.isEnded()) std::abort();
  }
  return 0;
}
