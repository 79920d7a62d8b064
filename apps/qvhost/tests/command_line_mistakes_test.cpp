// The real program given a mistake on its own command line: it names the mistake with the usage
// line of the command it was made in and ends with status 1; help still ends with 0. `run`
// writes its pictures at the width asked for, as `convert` does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "testing/program_run.h"

namespace qvhost {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a picture that was never written
// reaches pngWidth as no bytes and counts as width 0.
std::string mistakesFileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class CommandLineMistakes : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests running side by side apart; the folder is emptied first
    // in case an earlier process had the same id.
    dir_ = fs::temp_directory_path() /
           ("qvhost_command_line_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "run");
    // This becomes XDG_RUNTIME_DIR, which by its standard only the owner may access; owner_all
    // replaces the rights the umask left.
    fs::permissions(dir_ / "run", fs::perms::owner_all);
    // The space ends the second point, and the line end after it is the empty answer that ends
    // LINE.
    std::ofstream(dir_ / "draw.scr") << "line 0,0 100,50 \n";
    std::ofstream(dir_ / "in.dxf") << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0.0\n"
                                      " 20\n0.0\n 11\n100.0\n 21\n50.0\n  0\nENDSEC\n  0\nEOF\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  int run(const std::string& args) {
    // exec puts the program in the shell's place, so `raw` carries the program's own end. The cd
    // lets `args` name files in dir_ without a path, and /dev/null ends any prompt at once.
    const std::string command = "cd '" + dir_.string() + "' && exec env -u QV_MODULE_DIR " +
                                "QV_REGISTRY='" + (dir_ / "registry").string() +
                                "' QV_WINDOWS_DIR='" + dir_.string() + "' XDG_RUNTIME_DIR='" +
                                (dir_ / "run").string() + "' " QV_HOST_PROGRAM " " + args +
                                " </dev/null >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    out = mistakesFileText(dir_ / "out.txt");
    err = mistakesFileText(dir_ / "err.txt");
    return qvtest::exitCode(raw, err, "qvhost");
  }

  fs::path dir_;
  std::string out, err;
};

TEST_F(CommandLineMistakes, AMistakeEndsWithStatusOneAndTheUsageLine) {
  const struct Case {
    const char* args;
    const char* usage;
  } cases[] = {
      {"run draw.scr --bogus", "Usage: qvhost run [OPTIONS] script"},
      {"run", "Usage: qvhost run [OPTIONS] script"},
      {"run draw.scr --width abc", "Usage: qvhost run [OPTIONS] script"},
      {"convert in.dxf --png out.png --width abc", "Usage: qvhost convert [OPTIONS] input"},
      {"convert in.dxf --width 5", "Usage: qvhost convert [OPTIONS] input"},
      {"--bogus", "Usage: qvhost [OPTIONS]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(run(c.args), 1) << err;
    // Searching backwards from position 0 can match only at the very start of the text.
    EXPECT_EQ(err.rfind("qvhost: ", 0), 0u) << err;
    EXPECT_NE(err.find(c.usage), std::string::npos) << err;
  }
  // One of the cases names out.png with a bad width: it must leave no picture behind.
  EXPECT_FALSE(fs::exists(dir_ / "out.png"));
  // Help asked for is no mistake.
  EXPECT_EQ(run("run --help"), 0) << err;
  EXPECT_NE(out.find("--width"), std::string::npos) << out;
}

// The PNG's width, from its header.
unsigned pngWidth(const std::string& png) {
  if (png.size() < 24) return 0;
  unsigned width = 0;
  // The width is in bytes 16 to 19, highest first: 00 00 00 F0 gives 240. Where char is signed, F0
  // without the cast would widen to a negative number and set the upper bits.
  for (int i = 16; i < 20; ++i)
    width = width << 8 | static_cast<unsigned char>(png[i]);
  return width;
}

TEST_F(CommandLineMistakes, RunWritesItsPictureAtTheWidthAskedFor) {
  ASSERT_EQ(run("run -q draw.scr --png run.png --width 240"), 0) << err;
  ASSERT_EQ(run("convert in.dxf --png convert.png --width 240"), 0) << err;
  EXPECT_EQ(pngWidth(mistakesFileText(dir_ / "run.png")), 240u);
  EXPECT_EQ(pngWidth(mistakesFileText(dir_ / "convert.png")), 240u);
}

}  // namespace
}  // namespace qvhost
