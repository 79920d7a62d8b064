// The environment a test starts qvhost with: this process's, with a registry store, a Windows
// folder and a message folder of the test's own folder, leak checks off (a killed or stopped
// program leaves its memory to the system) and no module folder over the recorded one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace qvhost {

inline std::vector<std::string> hostTestEnvironment(const std::filesystem::path& dir) {
  std::vector<std::string> env{
      "ASAN_OPTIONS=detect_leaks=0", "QV_REGISTRY=" + (dir / "registry").string(),
      "QV_WINDOWS_DIR=" + dir.string(), "XDG_RUNTIME_DIR=" + (dir / "run").string()};
  for (char** e = environ; *e; ++e) {
    const std::string variable = *e;
    const std::string name = variable.substr(0, variable.find('='));
    if (name != "ASAN_OPTIONS" && name != "QV_REGISTRY" && name != "QV_WINDOWS_DIR" &&
        name != "XDG_RUNTIME_DIR" && name != "QV_MODULE_DIR")
      env.push_back(variable);
  }
  return env;
}

}  // namespace qvhost
