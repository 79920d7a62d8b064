// A throw-away world for the launcher's tests: a registry store of fixtures (QV_REGISTRY), an
// install folder, and host folders whose qvhost records the arguments it was started with.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/editor/host_record.h"
#include "host/os/registry.h"
#include "host/ui/script_directives.h"
#include "host/ui/scripted_presenter.h"
#include "runtime/install_record.h"
#include "testing/program_run.h"

extern char** environ;

namespace qv::launch::testing {

namespace fs = std::filesystem;

// A scripted presenter that also lets a test look at a dialog before its steps run and after
// they ran.
class LookingPresenter : public host::ui::ScriptedPresenter {
 public:
  std::function<void(host::ui::DialogView&)> look, after;
  int runModal(host::ui::DialogView& dialog) override {
    if (look) look(dialog);
    const int code = ScriptedPresenter::runModal(dialog);
    if (after) after(dialog);
    return code;
  }
  // Queues directive lines.
  void answers(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      std::string error;
      EXPECT_TRUE(host::ui::applyDirective(*this, line, error)) << line << ": " << error;
    }
  }
};

class LauncherFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qv_launcher_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "registry");
    if (const char* old = std::getenv("QV_REGISTRY")) savedRegistry_ = old, hadRegistry_ = true;
    ::setenv("QV_REGISTRY", (dir_ / "registry").c_str(), 1);
  }
  void TearDown() override {
    if (hadRegistry_)
      ::setenv("QV_REGISTRY", savedRegistry_.c_str(), 1);
    else
      ::unsetenv("QV_REGISTRY");
    fs::remove_all(dir_);
  }

  const fs::path& dir() const { return dir_; }
  host::os::Registry machine() const {
    return host::os::Registry::open(host::os::Hive::kLocalMachine);
  }
  host::os::Registry user() const { return host::os::Registry::open(host::os::Hive::kCurrentUser); }

  // The install record: Location and ProductType (12 admits the R14 and 2000 hosts).
  void writeInstallRecord(const std::string& location, const std::string& productType = "12") {
    machine().setString(kProductKey, "Location", location);
    machine().setString(kProductKey, "ProductType", productType);
  }
  std::string userValue(const std::string& name) const {
    auto value = user().query(kProductKey, name);
    if (!value) return "<missing>";
    std::string text = value->bytes;
    if (auto zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
    return text;
  }

  // A host installation in the store's layout, with profile "default".
  void addHost(const std::string& release, const std::string& product, const std::string& name,
               const std::string& folder, const std::string& support = "S") {
    const std::string key =
        std::string(host::editor::kHostProductRoot) + "\\" + release + "\\" + product;
    machine().setString(key, "ProductName", name);
    machine().setString(key, "AcadLocation", folder);
    user().setString(key + "\\Profiles", "", "default");
    user().setString(key + "\\Profiles\\default\\General", "ACAD", support);
  }

  // A host folder whose qvhost writes its process id, then each argument, one a line, to
  // args.txt beside it.
  fs::path makeRecordingHost(const std::string& name) {
    const fs::path folder = dir_ / name;
    fs::create_directories(folder);
    std::ofstream(folder / "qvhost")
        << "#!/bin/sh\n"
           "out=\"$(dirname \"$0\")/args.txt\"\n"
           "echo \"$$\" > \"$out\"\n"
           "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n";
    fs::permissions(folder / "qvhost", fs::perms::owner_all);
    return folder;
  }
  // The lines the recording host wrote: its process id first.
  static std::vector<std::string> recorded(const fs::path& host) {
    std::vector<std::string> lines;
    std::ifstream in(host / "args.txt");
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }

  // Runs a program with the answers file given, its input ended, its output and errors kept in
  // out.txt and err.txt; its exit code (-1 when it could not run). A program that ended by a
  // signal fails the test.
  int runProgram(const char* program, const std::vector<std::string>& args,
                 const std::vector<std::string>& answers, pid_t* pid = nullptr) {
    {
      std::ofstream file(dir_ / "answers.txt");
      for (const std::string& line : answers)
        file << line << "\n";
    }
    return spawn(program, args, "/dev/null", true, pid);
  }
  // Runs a program as a person at the terminal types the lines given, one a line.
  int runTyped(const char* program, const std::vector<std::string>& args,
               const std::vector<std::string>& typed, pid_t* pid = nullptr) {
    {
      std::ofstream file(dir_ / "typed.txt");
      for (const std::string& line : typed)
        file << line << "\n";
    }
    return spawn(program, args, dir_ / "typed.txt", false, pid);
  }
  std::string output() const { return text(dir_ / "out.txt"); }
  int spawn(const char* program, const std::vector<std::string>& args, const fs::path& input,
            bool answered, pid_t* pid) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("QV_ANSWERS=", 0) != 0) env.push_back(*e);
    if (answered) env.push_back("QV_ANSWERS=" + (dir_ / "answers.txt").string());
    std::vector<std::string> argvText{program};
    argvText.insert(argvText.end(), args.begin(), args.end());
    auto pointers = [](std::vector<std::string>& texts) {
      std::vector<char*> out;
      for (std::string& t : texts)
        out.push_back(t.data());
      out.push_back(nullptr);
      return out;
    };
    std::vector<char*> envp = pointers(env), argv = pointers(argvText);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (dir_ / "out.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (dir_ / "err.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, program, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    if (pid) *pid = child;
    int status = -1;
    ::waitpid(child, &status, 0);
    return qvtest::exitCode(status, errors(), program);
  }
  std::string errors() const { return text(dir_ / "err.txt"); }
  static std::string text(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  void writeFile(const fs::path& file, const std::string& text) const {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

 private:
  fs::path dir_;
  std::string savedRegistry_;
  bool hadRegistry_ = false;
};

}  // namespace qv::launch::testing
