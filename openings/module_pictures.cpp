// The module pictures found beside the module.
#include "openings/module_pictures.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/editor/modules.h"
#include "host/editor/resource_store.h"

void RegisterModulePictures(const host::editor::ModuleAppId& app, const char* folder) {
  std::error_code ec;
  // With ec passed, a folder that cannot be opened gives an empty loop instead of an exception.
  for (const auto& entry :
       std::filesystem::directory_iterator(app.file.parent_path() / folder, ec)) {
    const std::filesystem::path& file = entry.path();
    const std::string stem = file.stem().string();
    // The name must be digits only, which atoi then reads whole: 203.bmp registers as 203, while
    // 203a.bmp is skipped.
    if (file.extension() != ".bmp" || stem.empty() ||
        stem.find_first_not_of("0123456789") != std::string::npos)
      continue;
    host::editor::resources().addBitmap(app.name, std::atoi(stem.c_str()), file);
  }
}
