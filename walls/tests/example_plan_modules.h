// The modules the main job loads for the example plan (examples/plan.modules), with the dialog
// libraries they load by name from the install folder laid beside it, as tools/run.sh does.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "host/os/module_library.h"
#include "testing/headless_host.h"

namespace walltest {

// Empty when every module loaded; else the first failure.
inline std::string LoadExamplePlanModules(qvtest::HeadlessHost& host,
                                          const std::filesystem::path& installRoot) {
  for (const char* library : {"Qlm", "QvPlanvel"}) {
    const std::filesystem::path built = host::os::findModuleFile(QV_MODULE_BUILD_DIR, library);
    if (built.empty()) return std::string(library) + " is not built";
    std::error_code ec;
    std::filesystem::copy_file(built, installRoot / built.filename(),
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return std::string(library) + ": " + ec.message();
  }
  std::ifstream modules(QV_EXAMPLES_DIR "/plan.modules");
  if (!modules) return "examples/plan.modules cannot be read";
  for (std::string name; std::getline(modules, name);) {
    if (name.empty() || host.modules().isLoaded(name)) continue;
    if (std::string error = host.load(name); !error.empty()) return name + ": " + error;
  }
  return "";
}

}  // namespace walltest
