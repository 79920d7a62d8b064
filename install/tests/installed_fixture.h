// The installed product's test fixture: the build installed once with `cmake --install` into a
// folder of its own, and each case running the installed programs from there with a registry
// store and a Windows folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/program_run.h"

namespace installtest {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

inline std::string quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

// The install folder, laid out once for the whole program, and the registry store its
// install step recorded it in.
class InstalledProduct : public ::testing::Environment {
 public:
  static fs::path base() {
    return fs::temp_directory_path() / ("qv_installed_" + std::to_string(::getpid()));
  }
  static fs::path root() { return base() / "install"; }
  static fs::path registry() { return base() / "registry"; }

  void SetUp() override {
    fs::remove_all(base());
    fs::create_directories(registry());
    const std::string line = "env QV_REGISTRY=" + quoted(registry()) +
                             " QV_WINDOWS_DIR=" + quoted(base() / "windows") +
                             " '" QV_CMAKE_COMMAND "' --install '" + QV_BUILD_DIR "' --prefix " +
                             quoted(root()) + " > " + quoted(base() / "install.log") + " 2>&1";
    installed_ = std::system(line.c_str()) == 0;
    ASSERT_TRUE(installed_) << readFile(base() / "install.log");
  }
  void TearDown() override { fs::remove_all(base()); }

 private:
  bool installed_ = false;
};

struct Result {
  int status = -1;
  std::string output;
};

class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = InstalledProduct::base() /
           ("case_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "work");
    // Each case starts from the store the install wrote.
    fs::copy(InstalledProduct::registry(), dir_ / "registry", fs::copy_options::recursive);
    fs::create_directories(dir_ / "windows");
    // A message channel folder of the case's own, short enough for a socket's address: the
    // project manager hands drawings only to the hosts this case starts, not to another test's.
    run_ = fs::temp_directory_path() /
           ("qvr" + std::to_string(::getpid()) + "." + std::to_string(++cases_));
    fs::remove_all(run_);
    fs::create_directory(run_);
    fs::permissions(run_, fs::perms::owner_all, fs::perm_options::replace);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(run_, ignored);
    if (HasFailure()) return;
    // A program a case started (the project manager) may still be ending in the folder.
    std::error_code ec;
    for (int i = 0; i < 50 && (fs::remove_all(dir_, ec), ec); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }

  fs::path root() const { return InstalledProduct::root(); }
  fs::path work() const { return dir_ / "work"; }

  // The environment of a program started here: the case's registry store and Windows folder,
  // and nothing that points into the build or the source tree.
  std::string environment() const {
    return "env -u QV_MODULE_DIR -u QV_SUPPORT_DIR -u QV_ACADPREFIX -u QV_FONTS_DIR "
           "-u QV_SOURCE_DIR -u QV_ANSWERS -u TMUX -u DISPLAY -u WAYLAND_DISPLAY "
           "ASAN_OPTIONS=detect_leaks=0 QV_REGISTRY=" +
           quoted(dir_ / "registry") + " QV_WINDOWS_DIR=" + quoted(dir_ / "windows") +
           " XDG_RUNTIME_DIR=" + quoted(run_) + " ";
  }

  // Runs `line` (an installed program and its arguments) in the work folder with `input` on
  // its standard input (none when empty), as lines a person types. A program that ends by a
  // signal fails the case.
  Result run(const std::string& line, const std::string& input = {}) {
    const fs::path out = dir_ / "output.txt";
    std::string from = "/dev/null";
    if (!input.empty()) {
      writeFile(dir_ / "input.txt", input);
      from = quoted(dir_ / "input.txt");
    }
    const std::string command = "cd " + quoted(work()) + " && exec " + environment() + line +
                                " < " + from + " > " + quoted(out) + " 2>&1";
    Result r;
    const int status = std::system(command.c_str());
    r.output = readFile(out);
    r.status = qvtest::exitCode(status, r.output, line);
    return r;
  }
  // Runs a script in the installed host, which loads the product itself.
  Result script(const std::string& text) {
    writeFile(work() / "case.scr", text);
    return run(quoted(root() / "qvhost") + " run case.scr");
  }

  // The drawing start dialog keeps its last answers (a work folder another case removed) in
  // the install's Info folder.
  void forgetDDStartAnswers() {
    std::error_code ec;
    fs::remove(root() / "Info" / "DDStart.ini", ec);
  }

  fs::path dir_;
  fs::path run_;
  static inline int cases_ = 0;
};

}  // namespace installtest
