// The install-record subcommand: the record the version module reads, written into the
// registry store named by QV_REGISTRY.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

#include "apps/qvhost/install_record_command.h"
#include "host/editor/host_record.h"
#include "host/os/ini_file.h"
#include "host/os/registry.h"

namespace qvhost {
namespace {

namespace fs = std::filesystem;

class InstallRecordCommandTest : public ::testing::Test {
 protected:
  InstallRecordCommandTest() {
    dir = fs::temp_directory_path() /
          (std::string("qvhost_record_") +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "install" / "Info");
    ::setenv("QV_REGISTRY", (dir / "registry").c_str(), 1);
    ::setenv("QV_WINDOWS_DIR", (dir / "windows").c_str(), 1);
  }
  ~InstallRecordCommandTest() override {
    ::unsetenv("QV_REGISTRY");
    ::unsetenv("QV_WINDOWS_DIR");
    fs::remove_all(dir);
  }

  std::string value(const char* name) {
    auto hklm = host::os::Registry::open(host::os::Hive::kLocalMachine, dir / "registry");
    auto v = hklm.query("SOFTWARE\\VELNOX\\Quarvent", name);
    if (!v) return "<missing>";
    std::string text = v->bytes;
    if (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
  }

  fs::path dir;
};

TEST_F(InstallRecordCommandTest, WritesAbsoluteLocationAndProductValues) {
  fs::path cwd = fs::current_path();
  fs::current_path(dir);
  InstallRecordOptions options;
  options.folder = "install/";
  options.patch = "3";
  int rc = runInstallRecord(options);
  fs::current_path(cwd);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(value("Location"), (dir / "install").string());
  EXPECT_EQ(value("ProductName"), "QUARVENT");
  EXPECT_EQ(value("Patch"), "3");
  EXPECT_EQ(value("ProductType"), "12");  // the R14 and 2000 hosts
  // The product's INI file names the install folder too.
  EXPECT_EQ(host::os::getProfileString("INSTALL", "PATH", "", "Quarvent.ini"),
            (dir / "install").string());
  // The host's record names the install's template of new drawings.
  const host::os::Registry user = host::os::Registry::open(host::os::Hive::kCurrentUser);
  for (const char* release : {"R14.0", "R15.0"}) {
    const std::string product = host::editor::hostProductKey(release);
    const auto path =
        user.query(product + "\\Profiles\\<<Unnamed Profile>>\\General", "TemplatePath");
    const auto file = user.query(product + "\\FixedProfile\\General", "LastTemplate");
    ASSERT_TRUE(path && file) << release;
    EXPECT_EQ(path->bytes.substr(0, path->bytes.find('\0')),
              (dir / "install" / "Template").string());
    EXPECT_EQ(file->bytes.substr(0, file->bytes.find('\0')), "quarvent.dxf");
  }
}

TEST_F(InstallRecordCommandTest, RewritingReplacesTheRecord) {
  InstallRecordOptions options;
  options.folder = (dir / "install").string();
  ASSERT_EQ(runInstallRecord(options), 0);
  fs::create_directories(dir / "other");
  options.folder = (dir / "other").string();
  options.patch = "7";
  ASSERT_EQ(runInstallRecord(options), 0);
  EXPECT_EQ(value("Location"), (dir / "other").string());
  EXPECT_EQ(value("Patch"), "7");
}

TEST_F(InstallRecordCommandTest, MissingFolderWritesNothing) {
  InstallRecordOptions options;
  options.folder = (dir / "nowhere").string();
  EXPECT_EQ(runInstallRecord(options), 1);
  options.folder = "";
  EXPECT_EQ(runInstallRecord(options), 1);
  EXPECT_EQ(value("Location"), "<missing>");
}

}  // namespace
}  // namespace qvhost
