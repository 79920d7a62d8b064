// A person who starts the host where no install is recorded (QV_REGISTRY not set as the install
// was) must be told that the product is missing and where the host looked, not left to find
// every product command "Unknown"; a script run on the host alone stays quiet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "testing/program_run.h"

namespace qvhost {
namespace {

namespace fs = std::filesystem;

class MissingProduct : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qvhost_missing_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "registry");
    std::ofstream(dir_ / "input.txt") << "line 0,0 100,0 \n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The host's status with `args`, its standard input the typed lines; `errors` what it said.
  int run(const std::string& args, std::string& errors) {
    const std::string command = "cd '" + dir_.string() +
                                "' && exec env -u QV_MODULE_DIR QV_REGISTRY='" +
                                (dir_ / "registry").string() + "' " QV_HOST_PROGRAM " " + args +
                                " <input.txt >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    std::ifstream in(dir_ / "err.txt");
    errors.assign(std::istreambuf_iterator<char>(in), {});
    return qvtest::exitCode(raw, errors, "qvhost");
  }

  fs::path dir_;
};

TEST_F(MissingProduct, TheTerminalSessionSaysSoAndAScriptDoesNot) {
  std::string errors;
  EXPECT_EQ(run("", errors), 0) << errors;
  EXPECT_NE(
      errors.find("쿼벤트 설치 정보가 없습니다: 레지스트리 저장소 " + (dir_ / "registry").string()),
      std::string::npos)
      << errors;
  EXPECT_NE(errors.find("QV_REGISTRY"), std::string::npos) << errors;
  EXPECT_NE(errors.find("QV_WINDOWS_DIR"), std::string::npos) << errors;
  EXPECT_EQ(run("run input.txt", errors), 0) << errors;
  EXPECT_EQ(errors, "");
}

}  // namespace
}  // namespace qvhost
