// The environment a test starts qvhost with: this process's, with a registry store, a Windows
// folder and a message folder of the test's own folder, leak checks off (a killed or stopped
// program leaves its memory to the system) and no module folder over the recorded one.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

// A fresh folder of the running test's own, named from `prefix`, the process and the test,
// holding the registry store and the private runtime folder the environment above points into.
inline std::filesystem::path freshHostTestFolder(const std::string& prefix) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / (prefix + "_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dir);
  fs::create_directories(dir / "registry");
  fs::create_directories(dir / "run");
  fs::permissions(dir / "run", fs::perms::owner_all);
  return dir;
}

}  // namespace qvhost
