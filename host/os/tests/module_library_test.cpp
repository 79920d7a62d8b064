#include "host/os/module_library.h"

#include <gtest/gtest.h>

#include <fstream>

namespace host::os {
namespace {

namespace fs = std::filesystem;

const fs::path kModuleDir = QV_OS_TEST_MODULE_DIR;

// A scratch folder removed at the end of the test.
struct ScratchDir {
  fs::path path;
  ScratchDir() {
    path =
        fs::temp_directory_path() /
        ("qv_module_library_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~ScratchDir() { fs::remove_all(path); }
  void touch(const std::string& name) const { std::ofstream(path / name) << "x"; }
};

TEST(FindModuleFile, MatchesNameAndLibPrefixWithoutRegardToCase) {
  ScratchDir dir;
  dir.touch("QvWall.so");
  dir.touch("libqvdoor.so");
  dir.touch("Other.txt");
  struct Case {
    const char* name;
    const char* file;
  } cases[] = {
      {"QvWall", "QvWall.so"},
      {"qvwall", "QvWall.so"},
      {"QVWALL.arx", "QvWall.so"},
      {"QvWall.so", "QvWall.so"},
      {"QvDoor", "libqvdoor.so"},
      {"qvdoor.DLL", "libqvdoor.so"},
      {"Other", ""},
      {"Missing", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    fs::path found = findModuleFile(dir.path, c.name);
    EXPECT_EQ(found.filename().string(), c.file) << c.name;
    if (*c.file) {
      EXPECT_EQ(found.parent_path(), dir.path) << c.name;
    }
  }
  EXPECT_TRUE(findModuleFile(dir.path / "nowhere", "QvWall").empty());
}

TEST(FindModuleFile, PrefersTheNameWithoutPrefix) {
  ScratchDir dir;
  dir.touch("libqvwall.so");
  dir.touch("QVWALL.so");
  EXPECT_EQ(findModuleFile(dir.path, "QvWall").filename(), "QVWALL.so");
}

TEST(ModuleLibrary, LoadsFindsOwnExportsAndUnloads) {
  ModuleLibrary lib;
  std::string error;
  ASSERT_EQ(lib.load(kModuleDir, "qvostestmodule", &error), ErrorStatus::eOk) << error;
  EXPECT_TRUE(lib.isLoaded());
  EXPECT_EQ(lib.file().filename(), "libQvOsTestModule.so");

  auto* answer = lib.findFunction<int()>("qvTestAnswer");
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  auto* status = lib.findFunction<const char*()>("qvTestStatusName");
  ASSERT_NE(status, nullptr);
  EXPECT_STREQ(status(), "eKeyNotFound");

  EXPECT_EQ(lib.findExport("noSuchExport"), nullptr);
  EXPECT_EQ(lib.findExport(""), nullptr);
  // The library depends on the host's base library, whose exports are not its own.
  EXPECT_EQ(lib.findExport("_ZN4host10statusTextENS_11ErrorStatusE"), nullptr);

  // An address inside the library names its file; one of no library names nothing.
  EXPECT_EQ(fileOfAddress(reinterpret_cast<const void*>(answer)).filename(),
            "libQvOsTestModule.so");
  EXPECT_EQ(fileOfAddress(nullptr), fs::path());

  ModuleLibrary moved = std::move(lib);
  EXPECT_FALSE(lib.isLoaded());
  EXPECT_NE(moved.findExport("qvTestAnswer"), nullptr);
  EXPECT_EQ(moved.unload(&error), ErrorStatus::eOk) << error;
  EXPECT_FALSE(moved.isLoaded());
  EXPECT_EQ(moved.findExport("qvTestAnswer"), nullptr);
  EXPECT_EQ(moved.unload(), ErrorStatus::eOk);
}

TEST(ModuleLibrary, ReportsMissingAndBrokenLibraries) {
  ScratchDir dir;
  ModuleLibrary lib;
  std::string error;
  EXPECT_EQ(lib.load(dir.path, "QvNothing", &error), ErrorStatus::eFileNotFound);
  EXPECT_NE(error.find("QvNothing"), std::string::npos) << error;

  dir.touch("QvBroken.so");
  error.clear();
  EXPECT_EQ(lib.load(dir.path, "QvBroken", &error), ErrorStatus::eInvalidInput);
  // The loader's own reason, naming the file.
  EXPECT_NE(error.find("QvBroken.so"), std::string::npos) << error;
  EXPECT_FALSE(lib.isLoaded());
}

// A module file cut short (a copy that stopped) is refused with its name before the loader maps
// it: the loader itself would touch the missing pages and kill the process with SIGBUS, as it
// does on this host library cut at 1 MiB.
TEST(ModuleLibrary, RefusesAModuleFileCutShortOfItsSegments) {
  ScratchDir dir;
  const fs::path hostLibrary = fileOfAddress(reinterpret_cast<const void*>(&findModuleFile));
  ASSERT_FALSE(hostLibrary.empty());
  struct Case {
    fs::path whole;
    std::uintmax_t keep;
  } cases[] = {
      {kModuleDir / "libQvOsTestModule.so", 64},
      {hostLibrary, 1 << 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.whole.filename().string() + " cut at " + std::to_string(c.keep));
    const fs::path cut = dir.path / "QvCut.so";
    fs::copy_file(c.whole, cut, fs::copy_options::overwrite_existing);
    ASSERT_GT(fs::file_size(cut), c.keep);
    fs::resize_file(cut, c.keep);
    ModuleLibrary lib;
    std::string error;
    EXPECT_EQ(lib.load(dir.path, "QvCut", &error), ErrorStatus::eInvalidInput);
    EXPECT_NE(error.find("QvCut.so: cut short"), std::string::npos) << error;
    EXPECT_FALSE(lib.isLoaded());
  }
  // A whole copy loads.
  fs::copy_file(cases[0].whole, dir.path / "QvCut.so", fs::copy_options::overwrite_existing);
  ModuleLibrary lib;
  std::string error;
  EXPECT_EQ(lib.load(dir.path, "QvCut", &error), ErrorStatus::eOk) << error;
}

}  // namespace
}  // namespace host::os
