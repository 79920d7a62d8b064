/*
 * Adds the pictures of a folder to the host's resources under the number in their file name:
 * "142.bmp" becomes bitmap 142, while names with any non-digit are passed over.
 */
#include "modify/dialogs/bitmap_folder.h"

#include <cstdlib>

#include "host/editor/resource_store.h"

namespace wallres {

void RegisterBitmapFolder(const std::string& module, const std::filesystem::path& folder) {
  std::error_code ec;
  // With the error code passed, a folder that cannot be opened gives no entries instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::filesystem::path& file = entry.path();
    const std::string stem = file.stem().string();
    if (file.extension() != ".bmp" || stem.empty() ||
        stem.find_first_not_of("0123456789") != std::string::npos)
      continue;
    host::editor::resources().addBitmap(module, std::atoi(stem.c_str()), file);
  }
}

}  // namespace wallres
