// The install-record subcommand: the record the version module reads, written into the
// registry store named by QV_REGISTRY; and the host started on that record: one support path
// however it is started (with the product's alias file first), the product's menu, a new
// profile that keeps it, and the product's modules loaded from its start-up list with no module
// folder given.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "apps/qvhost/host_program.h"
#include "apps/qvhost/install_record_command.h"
#include "host/editor/host_record.h"
#include "host/lisp/evaluator.h"
#include "host/os/ini_file.h"
#include "host/os/registry.h"
#include "testing/small_disk.h"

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
    // The host finds its folders and modules by the record alone.
    for (const char* name : {"QV_MODULE_DIR", "QV_ACADPREFIX", "QV_SUPPORT_DIR"}) {
      if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
      ::unsetenv(name);
    }
  }
  ~InstallRecordCommandTest() override {
    ::unsetenv("QV_REGISTRY");
    ::unsetenv("QV_WINDOWS_DIR");
    for (const auto& [name, value] : saved)
      ::setenv(name.c_str(), value.c_str(), 1);
    fs::remove_all(dir);
  }

  void write(const fs::path& relative, const std::string& text) {
    fs::create_directories((dir / "install" / relative).parent_path());
    std::ofstream(dir / "install" / relative) << text;
  }
  // The install record of dir/install, written as the set-up step does.
  void record() {
    InstallRecordOptions options;
    options.folder = (dir / "install").string();
    ASSERT_EQ(runInstallRecord(options), 0);
  }
  // What a LISP expression gives in the host's current drawing: a string's text, "nil", or
  // the error.
  static std::string lisp(const char* expression) {
    host::lisp::Value value;
    std::string error;
    if (!host::lisp::evaluate(expression, value, &error)) return "error: " + error;
    return value.isNil() ? "nil" : value.text();
  }
  static std::string sysvar(HostProgram& host, const char* name) {
    return host.session().sysvars().getString(nullptr, name, "<missing>");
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
  std::vector<std::pair<std::string, std::string>> saved;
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

// A registry the install step could not write was named without the reason: the store's file
// and why are said, and the step ends 1.
TEST_F(InstallRecordCommandTest, ARegistryThatTakesNoWritesIsSaidWithItsReason) {
  fs::create_directories(dir / "registry");
  for (const qv::testing::DiskFault fault :
       {qv::testing::DiskFault::kReadOnly, qv::testing::DiskFault::kFull}) {
    const bool full = fault == qv::testing::DiskFault::kFull;
    SCOPED_TRACE(full ? "full disk" : "read-only folder");
    const std::string said =
        (dir / "registry" / "HKLM.reg").string() +
        ": 파일을 쓸 수 없습니다: " + (full ? "디스크가 가득 찼습니다." : "읽기 전용 파일입니다.") +
        " 설치 정보를 기록하지 못했습니다.";
    // The child's code: 1 when the step did not end 1, 2 when it was not said.
    const int code = qv::testing::onFaultyDisk(dir / "registry", fault, [&] {
      InstallRecordOptions options;
      options.folder = (dir / "install").string();
      ::testing::internal::CaptureStderr();
      const int status = runInstallRecord(options);
      const std::string errors = ::testing::internal::GetCapturedStderr();
      return (status == 1 ? 0 : 1) + (errors.find(said) != std::string::npos ? 0 : 2);
    });
    if (code == -1) GTEST_SKIP() << "no small disk can be mounted here";
    EXPECT_EQ(code, 0) << said;
  }
}

// The start program puts the product's folders before the host record's path; started so or
// on its own, the host has one path, in which the product's ACAD.pgp (R14) comes before the
// host's (Support), and finds the host's files along it.
TEST_F(InstallRecordCommandTest, TheSupportPathIsTheSameHoweverTheHostIsStarted) {
  write("R14/ACAD.pgp", "RL, *LINE\n");
  write("Support/acad.pgp", "SL, *LINE\n");
  write("Support/acad.lin", "*CENTER,Center ____ _ ____\nA,31.75,-6.35,6.35,-6.35\n");
  write("Lisp/plot_mng.dcl", "plot_mng : dialog { ok_only; }\n");
  record();
  const fs::path i = dir / "install";
  std::string expected = i.string();
  for (const char* sub : {"2000", "Lisp", "Common", "Struct", "R14", "Support", "Fonts"})
    expected += ";" + (i / sub).string();
  ASSERT_EQ(host::editor::readHostRecord()->supportPath, expected);

  const std::string byStartProgram = i.string() + ";" + (i / "2000").string() + ";" +
                                     (i / "Lisp").string() + ";" + (i / "Common").string() + ";" +
                                     (i / "Struct").string() + ";" + expected;
  for (const std::string& folders : {std::string(), byStartProgram}) {
    SCOPED_TRACE(folders.empty() ? "on its own" : "by the start program");
    HostProgram host;
    SessionOptions options;
    options.supportFolders = folders;
    ASSERT_TRUE(host.start(options));
    EXPECT_EQ(sysvar(host, "ACADPREFIX"), expected);
    EXPECT_EQ(lisp("(findfile \"acad.lin\")"), (i / "Support" / "acad.lin").string());
    EXPECT_EQ(lisp("(findfile \"PLOT_MNG.dcl\")"), (i / "Lisp" / "plot_mng.dcl").string());
    EXPECT_NE(host.session().commands().resolve("RL"), nullptr);
    EXPECT_EQ(host.session().commands().resolve("SL"), nullptr);
  }
}

// The product's menu check asks to load the product's menu whenever MENUNAME is not in the
// install folder: the installed host starts with it, a host without a record with its own.
TEST_F(InstallRecordCommandTest, TheInstalledHostStartsWithTheProductsMenu) {
  {
    HostProgram host;
    ASSERT_TRUE(host.start({}));
    EXPECT_EQ(sysvar(host, "MENUNAME"), "acad");
  }
  record();
  HostProgram host;
  ASSERT_TRUE(host.start({}));
  EXPECT_EQ(sysvar(host, "MENUNAME"), (dir / "install" / "QV90R140-KOR").string());
}

// /p with a profile not there yet: the session's profile (CPROFILE, which only the host sets)
// starts as a copy of the current one, so the host's folders are still found, now and at the
// next start.
TEST_F(InstallRecordCommandTest, ANewProfileKeepsTheSupportPathAndCprofileNamesIt) {
  write("Support/acad.lin", "*CENTER,Center\nA,31.75,-6.35\n");
  record();
  const std::string path = host::editor::readHostRecord()->supportPath;
  {
    HostProgram host;
    SessionOptions options;
    EXPECT_TRUE(host.start(options));
    EXPECT_EQ(lisp("(getvar \"CPROFILE\")"), host::editor::kDefaultProfile);
  }
  for (const char* profile : {"Kim", ""}) {
    SCOPED_TRACE(*profile ? "with /p" : "the next start");
    HostProgram host;
    SessionOptions options;
    options.profile = profile;
    ASSERT_TRUE(host.start(options));
    EXPECT_EQ(lisp("(getvar \"CPROFILE\")"), "Kim");
    EXPECT_EQ(sysvar(host, "ACADPREFIX"), path);
    EXPECT_NE(lisp("(findfile \"acad.lin\")"), "nil");
    EXPECT_EQ(lisp("(setvar \"CPROFILE\" \"Lee\")").rfind("error: ", 0), 0u);
    EXPECT_EQ(sysvar(host, "CPROFILE"), "Kim");
  }
  EXPECT_EQ(host::editor::readHostRecord()->profile, "Kim");
}

// Started with no module folder, the host takes the install's (2000) from the product's record
// and loads the modules its start-up list names there: a module that cannot be loaded is named
// and the rest still load; a module asked for again with --load is no error.
TEST_F(InstallRecordCommandTest, AHostWithoutAModuleFolderLoadsTheStartupListOfTheInstall) {
  const fs::path modules = dir / "install" / "2000";
  fs::create_directories(modules);
  fs::copy_file(fs::path(QV_MODULE_BUILD_DIR) / "QvVersion.so", modules / "QvVersion.so");
  write("2000/acad.rx", "; the product's modules\nQvVersion\nQvNothing\n" +
                            (fs::path(QV_MODULE_BUILD_DIR) / "QvCalcTools").string() + "\n");
  record();

  HostProgram host;
  SessionOptions options;
  options.load = {"QvVersion", "qvcalctools.arx"};
  ::testing::internal::CaptureStderr();
  const bool started = host.start(options);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(started) << errors;
  EXPECT_EQ(host.modules().folder(), modules);
  EXPECT_EQ(host.modules().loaded(), (std::vector<std::string>{"QvVersion", "QvCalcTools"}));
  EXPECT_EQ(host.modules().fileOf("QvVersion"), modules / "QvVersion.so");
  ASSERT_NE(host.session().commands().lookup("TextCalc"), nullptr);
  EXPECT_EQ(host.session().commands().lookup("TextCalc")->module, "QvCalcTools");
  // One line names the module that failed, and the list it is on.
  EXPECT_NE(errors.find((modules / "acad.rx").string()), std::string::npos) << errors;
  EXPECT_NE(errors.find("QvNothing"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("QvVersion"), std::string::npos) << errors;
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

// A module file of the start-up list cut short (a copy that stopped) is named with the list,
// and the host starts with the others; the loader handed it would kill every start.
TEST_F(InstallRecordCommandTest, AModuleFileCutShortIsNamedAndTheHostStartsWithoutIt) {
  const fs::path modules = dir / "install" / "2000";
  fs::create_directories(modules);
  fs::copy_file(fs::path(QV_MODULE_BUILD_DIR) / "QvVersion.so", modules / "QvVersion.so");
  fs::copy_file(fs::path(QV_MODULE_BUILD_DIR) / "QvCalcTools.so", modules / "QvCalcTools.so");
  fs::resize_file(modules / "QvCalcTools.so", 1 << 20);
  write("2000/acad.rx", "QvCalcTools\nQvVersion\n");
  record();

  HostProgram host;
  ::testing::internal::CaptureStderr();
  const bool started = host.start({});
  const std::string errors = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(started) << errors;
  EXPECT_EQ(host.modules().loaded(), std::vector<std::string>{"QvVersion"});
  EXPECT_NE(errors.find((modules / "QvCalcTools.so").string() + ": cut short"), std::string::npos)
      << errors;
}

// /p on a user store that is no registry text (a binary hive copied in) cannot make the profile
// current: the line says which file and why, the file is left as it was, and the host starts.
TEST_F(InstallRecordCommandTest, AProfileThatCannotBeMadeCurrentNamesTheStore) {
  record();
  const fs::path store = dir / "registry" / "HKCU.reg";
  const std::string binary("regf\0\0\x01\x02hive", 12);
  std::ofstream(store, std::ios::binary | std::ios::trunc) << binary;
  HostProgram host;
  SessionOptions options;
  options.profile = "김설계";
  ::testing::internal::CaptureStderr();
  const bool started = host.start(options);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(started) << errors;
  EXPECT_NE(errors.find("qvhost: 프로필을 바꾸지 못했습니다: 김설계: " + store.string() +
                        ": binary data, not a registry text file"),
            std::string::npos)
      << errors;
  std::ifstream in(store, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), binary);
}

// A record whose install has no module folder, or was moved after it was recorded, starts the
// host without the product, and one line says why and how to record the install again.
TEST_F(InstallRecordCommandTest, ARecordedInstallWithoutItsModuleFolderIsSaidAtStart) {
  record();
  const auto startErrors = [] {
    HostProgram host;
    ::testing::internal::CaptureStderr();
    const bool started = host.start({});
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(started) << errors;
    EXPECT_TRUE(host.modules().loaded().empty());
    return errors;
  };
  std::string errors = startErrors();
  EXPECT_NE(errors.find("모듈 폴더 2000"), std::string::npos) << errors;
  EXPECT_NE(errors.find("install-record"), std::string::npos) << errors;

  fs::rename(dir / "install", dir / "moved");
  errors = startErrors();
  EXPECT_NE(errors.find((dir / "install").string()), std::string::npos) << errors;
  EXPECT_NE(errors.find("있는 폴더가 아닙니다"), std::string::npos) << errors;
  fs::rename(dir / "moved", dir / "install");
}

}  // namespace
}  // namespace qvhost
