// The real program running a script that meets a failure: a dialog no "#" step answers, a save
// that cannot be written, a module that cannot be loaded. The run stops at the line where it
// happened, names that line and ends with status 1; a later line never runs.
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

std::string stopsFileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The prompt of the script's last line, which must never be reached.
constexpr const char* kLaterLine = "Specify center point for circle";

class ScriptStops : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qvhost_script_stops_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "run");
    fs::create_directories(dir_ / "modules");
    fs::permissions(dir_ / "run", fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs `script` (its failing line second, a circle last) with `args`; `limit` is put before
  // the program's start in the shell ("ulimit -f N;").
  int run(const std::string& failing, const std::string& args = {}, const std::string& limit = {}) {
    std::ofstream(dir_ / "run.scr") << "line 0,0 100,0 \n" << failing << "\ncircle 0,0 50\n";
    const std::string command = "cd '" + dir_.string() + "' && " + limit +
                                " exec env -u QV_MODULE_DIR QV_REGISTRY='" +
                                (dir_ / "registry").string() + "' QV_WINDOWS_DIR='" +
                                dir_.string() + "' XDG_RUNTIME_DIR='" + (dir_ / "run").string() +
                                "' " QV_HOST_PROGRAM " run run.scr " + args + " >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    out = stopsFileText(dir_ / "out.txt");
    err = stopsFileText(dir_ / "err.txt");
    return qvtest::exitCode(raw, err, "qvhost");
  }

  fs::path dir_;
  std::string out, err;
};

// A colour dialog with no #color step, raised by LISP: it is cancelled and said in the
// transcript at once with its line, and the run ends there, naming that line and not a later
// one that goes wrong because of it.
TEST_F(ScriptStops, AnUnansweredDialogStopsTheRunAtItsLine) {
  EXPECT_EQ(run("(acad_colordlg 1)"), 1) << out << err;
  const std::string said = "run.scr:2: unexpected colour dialog";
  EXPECT_NE(out.find(said), std::string::npos) << out;
  EXPECT_NE(err.find("qvhost: " + said), std::string::npos) << err;
  EXPECT_EQ(out.find(kLaterLine), std::string::npos) << out;
}

// A save that cannot be written (past a file size limit) and an ARX load of a module cut short
// end the run at their line with what went wrong; the drawing's file is left as it was.
TEST_F(ScriptStops, AFailedSaveOrModuleLoadStopsTheRunAtItsLine) {
  std::string drawing = "  0\nSECTION\n  2\nENTITIES\n";
  for (int i = 0; i < 3000; ++i)
    drawing +=
        "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n" + std::to_string(i) + ".0\n 11\n100.0\n 21\n0.0\n";
  drawing += "  0\nENDSEC\n  0\nEOF\n";
  std::ofstream(dir_ / "plan.dxf", std::ios::binary) << drawing;
  const fs::path built = fs::path(QV_MODULE_BUILD_DIR) / "QvVersion.so";
  fs::copy_file(built, dir_ / "modules" / "QvCut.so");
  fs::resize_file(dir_ / "modules" / "QvCut.so", fs::file_size(built) / 2);

  // The drawing read fits under the limit; the one written, tables and all, does not.
  const std::string limit = "ulimit -f " + std::to_string(drawing.size() / 512 + 8) + ";";
  const std::string opened = "--open plan.dxf";
  const struct Case {
    const char* failing;
    std::string args, limit;
    std::string said;
  } cases[] = {
      {"qsave", opened, limit,
       "Unable to write " + (dir_ / "plan.dxf").string() + ": the file size limit is reached."},
      {"saveas copy.dxf", opened, limit,
       "Unable to write copy.dxf: the file size limit is reached."},
      {"arx l QvCut", "--module-dir modules", "",
       (dir_ / "modules" / "QvCut.so").string() + ": cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    EXPECT_EQ(run(c.failing, c.args, c.limit), 1) << out << err;
    EXPECT_NE(err.find("qvhost: run.scr:2: " + c.said), std::string::npos) << err;
    EXPECT_EQ(out.find(kLaterLine), std::string::npos) << out;
    EXPECT_EQ(stopsFileText(dir_ / "plan.dxf"), drawing);
  }
}

}  // namespace
}  // namespace qvhost
