// A long product command stopped through the real program. Multi joint of a big drawing went on
// to its end whatever came (SIGTERM, SIGINT, Ctrl-C at the terminal): now each signal reaches it
// between two of its steps. A run ends at once with the signal's status and saves nothing; a
// session at the terminal stopped by SIGTERM keeps its earlier work in the autosave file, the
// stopped command taken back (and says so, with the file, where it had said nothing), and one
// given Ctrl-C goes on with the drawing as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "apps/qvhost/tests/host_test_environment.h"
#include "apps/qvhost/tests/pty_program.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "testing/program_run.h"

namespace qvhost {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Rows of level pieces end to end (joined, each row becomes one line) and as many short lines
// at all angles that join nothing. Big enough that the command outlasts the moment between
// its last answer and the signal many times over.
constexpr int kRows = 150;
constexpr int kPieces = 250;
constexpr std::size_t kLines = 2 * std::size_t(kRows) * kPieces;
// The time a stopped program may take to end, a small part of what the whole command takes.
constexpr auto kPrompt = 20s;

class StoppedCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = freshHostTestFolder("qvhost_stopped");
    host::db::Database db;
    auto add = [&](double x1, double y1, double x2, double y2) {
      host::db::ObjectId id;
      db.appendEntity(std::make_unique<host::db::Line>(host::geom::Point3d(x1, y1),
                                                       host::geom::Point3d(x2, y2)),
                      id);
    };
    for (int r = 0; r < kRows; ++r)
      for (int k = 0; k < kPieces; ++k) {
        add(k * 100.0, r * 100.0, k * 100.0 + 100, r * 100.0);
        const double angle = (r * kPieces + k) * 0.618, x = k * 100.0 + 50, y = r * 100.0 + 50;
        add(x, y, x + 30 * std::cos(angle), y + 30 * std::sin(angle));
      }
    ASSERT_EQ(host::dxf::writeDxfFile(db, dir_ / "big.dxf"), host::ErrorStatus::eOk);
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    fs::remove_all(dir_);
  }

  std::vector<std::string> environment() const { return hostTestEnvironment(dir_); }
  static std::vector<std::string> hostArguments(std::vector<std::string> args) {
    for (const char* a :
         {"--open", "big.dxf", "--module-dir", QV_MODULE_BUILD_DIR, "--load", "Qv90Modify2"})
      args.push_back(a);
    return args;
  }
  static std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& t : texts)
      out.push_back(t.data());
    out.push_back(nullptr);
    return out;
  }

  // `qvhost run` with the arguments, in the test's folder, its output to out.txt and err.txt.
  void start(const std::vector<std::string>& args) {
    std::vector<std::string> env = environment(), argvText{QV_HOST_PROGRAM};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv = pointers(argvText), envp = pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (dir_ / "out.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (dir_ / "err.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_EQ(::posix_spawn(&pid_, QV_HOST_PROGRAM, &actions, nullptr, argv.data(), envp.data()),
              0);
    posix_spawn_file_actions_destroy(&actions);
  }
  // True once out.txt holds `first` and after it `then` (false when it did not within 120 s).
  bool waitForOutput(const std::string& first, const std::string& then) {
    for (int i = 0; i < 2400; ++i) {
      const std::string text = read(dir_ / "out.txt");
      const std::size_t at = text.find(first);
      if (at != std::string::npos && text.find(then, at) != std::string::npos) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }
  // The exit code of the program once it ended; -1, the program killed, when it did not
  // within `limit`.
  int waitForExit(std::chrono::seconds limit) {
    const auto until = Clock::now() + limit;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() > until) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return -1;
      }
      std::this_thread::sleep_for(20ms);
    }
    pid_ = -1;
    return qvtest::exitCode(status, read(dir_ / "out.txt") + read(dir_ / "err.txt"), "qvhost");
  }
  static std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The lines of a drawing file; -1 when it cannot be read.
  static long linesIn(const fs::path& file) {
    host::dxf::ReadResult r = host::dxf::readDxfFile(file);
    return r.db ? long(r.db->modelSpaceEntities().size()) : -1;
  }

  fs::path dir_;
  pid_t pid_ = -1;
};

TEST_F(StoppedCommand, ARunStoppedInTheCommandEndsAtOnceWithTheSignalsStatusAndSavesNothing) {
  std::ofstream(dir_ / "join.scr") << "MultiJoint\nall\n\n(princ \"JOINED\")\n";
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    fs::remove(dir_ / "out.dxf");
    start(hostArguments({"run", "join.scr", "--save", "out.dxf"}));
    // The last answer of the selection taken: the command is at its work.
    ASSERT_TRUE(waitForOutput(" found", "Select objects: "))
        << read(dir_ / "out.txt") << read(dir_ / "err.txt");
    ::kill(pid_, signal);
    EXPECT_EQ(waitForExit(kPrompt), 128 + signal)
        << read(dir_ / "out.txt") << read(dir_ / "err.txt");
    EXPECT_EQ(read(dir_ / "out.txt").find("JOINED"), std::string::npos);
    EXPECT_NE(read(dir_ / "err.txt").find("join.scr:3: 중단되었습니다"), std::string::npos)
        << read(dir_ / "err.txt");
    EXPECT_FALSE(fs::exists(dir_ / "out.dxf"));
  }
}

// At the terminal: Ctrl-C brings the Command: prompt back at once with the drawing as it was;
// SIGTERM ends the session at once with its status, the work before the command in the
// autosave file and the stopped command taken back.
TEST_F(StoppedCommand, ASessionAtTheTerminalGoesOnAfterCtrlCAndKeepsItsWorkAfterSigterm) {
  std::vector<std::string> env = environment();
  std::vector<std::string> args = hostArguments({QV_HOST_PROGRAM});
  PtyProgram t([&] {
    if (::chdir(dir_.c_str()) != 0) return 2;
    std::vector<char*> argv = pointers(args), envp = pointers(env);
    ::execve(QV_HOST_PROGRAM, argv.data(), envp.data());
    return 127;
  });
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("Command: ", 120s)) << t.screen();
  // Work before the command: one more line.
  ASSERT_TRUE(t.type("line 0,-500 100,-500  "));
  ASSERT_TRUE(t.waitFor("Command: ", 20s)) << t.screen();
  auto joinAndStop = [&](const std::string& stop) {
    EXPECT_TRUE(t.type("MultiJoint\r"));
    EXPECT_TRUE(t.waitFor("Select objects: ", 20s)) << t.screen();
    EXPECT_TRUE(t.type("all\r"));
    EXPECT_TRUE(t.waitFor(" found", 60s)) << t.screen();
    EXPECT_TRUE(t.waitFor("Select objects: ", 20s)) << t.screen();
    EXPECT_TRUE(t.type("\r"));
    std::this_thread::sleep_for(200ms);
    if (stop.empty())
      ::kill(t.pid(), SIGTERM);
    else
      EXPECT_TRUE(t.type(stop));
  };
  joinAndStop("\x03");
  ASSERT_TRUE(t.waitFor("*Cancel*", kPrompt)) << t.screen();
  ASSERT_TRUE(t.waitFor("Command: ", kPrompt)) << t.screen();
  joinAndStop("");
  const auto stopped = Clock::now();
  EXPECT_EQ(t.wait("qvhost"), 128 + SIGTERM) << t.screen();
  EXPECT_LT(Clock::now() - stopped, kPrompt);
  EXPECT_EQ(linesIn(dir_ / "big.sv$"), long(kLines + 1));
  const std::size_t told = t.screen().find("qvhost: stopped (SIGTERM) in the middle of ");
  ASSERT_NE(told, std::string::npos) << t.screen();
  EXPECT_NE(t.screen().find(", which was taken back; the work before it is kept in " +
                                (dir_ / "big.sv$").string() + " (OPEN it to take the work back).",
                            told),
            std::string::npos)
      << t.screen();
}

}  // namespace
}  // namespace qvhost
