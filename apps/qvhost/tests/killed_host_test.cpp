// A host killed in the middle of its work, its output sent to a file, must leave there the
// transcript of what it did up to the kill: a buffer that dies with the process leaves the
// person an empty log and a bare exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "apps/qvhost/tests/host_test_environment.h"

namespace qvhost {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class KilledHost : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = freshHostTestFolder("qvhost_killed"); }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    fs::remove_all(dir_);
  }

  // Starts qvhost with `args` in the test's folder, standard input from `input`, output to
  // out.txt, with a registry store, a Windows folder and a message folder of the test's own.
  void start(const std::vector<std::string>& args, const fs::path& input) {
    std::vector<std::string> env = hostTestEnvironment(dir_);
    std::vector<std::string> argvText{QV_HOST_PROGRAM};
    argvText.insert(argvText.end(), args.begin(), args.end());
    auto pointers = [](std::vector<std::string>& texts) {
      std::vector<char*> out;
      for (std::string& t : texts)
        out.push_back(t.data());
      out.push_back(nullptr);
      return out;
    };
    std::vector<char*> argv = pointers(argvText), envp = pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (dir_ / "out.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (dir_ / "err.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_EQ(::posix_spawn(&pid_, QV_HOST_PROGRAM, &actions, nullptr, argv.data(), envp.data()),
              0);
    posix_spawn_file_actions_destroy(&actions);
  }
  // Kills the host once its output holds `marker` (false when it never did, within 60 s).
  bool killAfter(const std::string& marker) {
    bool seen = false;
    for (int i = 0; i < 1200 && !seen; ++i) {
      seen = output().find(marker) != std::string::npos;
      if (!seen) std::this_thread::sleep_for(50ms);
    }
    ::kill(pid_, SIGKILL);
    int status = 0;
    EXPECT_EQ(::waitpid(pid_, &status, 0), pid_);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status << errors();
    pid_ = -1;
    return seen;
  }
  std::string read(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string output() const { return read(dir_ / "out.txt"); }
  std::string errors() const { return read(dir_ / "err.txt"); }
  fs::path write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return dir_ / name;
  }

  fs::path dir_;
  pid_t pid_ = -1;
};

TEST_F(KilledHost, LeavesItsTranscriptUpToTheKillInTheFile) {
  // A line drawn, a word printed, then work that never ends.
  const std::string script =
      "(princ \"first\")\nline\n0,0\n10,0\n\n(princ \"MARKER\")\n(while T (setq x 1))\n";
  const fs::path file = write("hang.scr", script);
  struct Way {
    const char* name;
    std::vector<std::string> args;
    fs::path input;
  };
  const Way ways[] = {
      {"run", {"run", file.string()}, "/dev/null"},
      {"the start-up line's script", {"/b", file.string()}, "/dev/null"},
      {"typed at the terminal", {}, file},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    start(way.args, way.input);
    ASSERT_TRUE(killAfter("MARKER")) << output() << errors();
    const std::string text = output();
    const std::size_t first = text.find("first");
    const std::size_t line = text.find("Specify next point or [Undo]: ");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(line, std::string::npos) << text;
    EXPECT_LT(first, line) << text;
    EXPECT_LT(line, text.find("MARKER")) << text;
  }
}

}  // namespace
}  // namespace qvhost
