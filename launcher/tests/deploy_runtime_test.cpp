// Run-time deployment: the release's folder under Common is the source, a file the host's
// folder holds is never replaced, and links are not followed on either side.
#include <gtest/gtest.h>

#include "launcher/common/acad_start.h"
#include "launcher/tests/launcher_fixture.h"

namespace qv::launch {
namespace {

namespace fs = std::filesystem;

// Calls DeployDebugRuntime on a made-up install folder and host folder and reads back what the
// host's folder holds. SetUp writes the run-time files for both releases with the release and the
// file name as their text, so a copy tells which folder it came from. The source is found through
// the install record, which must therefore be written before the call.
class Deployment : public testing::LauncherFixture {
 protected:
  void SetUp() override {
    LauncherFixture::SetUp();
    install = dir() / "install";
    hostFolder = dir() / "host";
    fs::create_directories(hostFolder);
    writeInstallRecord(install.string());
    for (const char* name : kDebugRuntimeFiles) {
      writeFile(install / "Common" / "R14" / name, std::string("r14 ") + name);
      writeFile(install / "Common" / "2000" / name, std::string("2000 ") + name);
    }
  }
  std::string hostFile(const char* name) const { return read(hostFolder / name); }
  static std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives a text of its own, so it is not mistaken for an empty
    // one.
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<missing>";
  }
  std::size_t filesInHost() const {
    return std::size_t(std::distance(fs::directory_iterator(hostFolder), fs::directory_iterator()));
  }

  fs::path install, hostFolder;
};

TEST_F(Deployment, TheReleaseKindNamesTheSourceFolder) {
  struct Case {
    int kind;
    const char* from;
  } cases[] = {{0, "r14 "}, {1, "2000 "}, {2, "2000 "}};
  for (const Case& c : cases) {
    // Files already there are not replaced, so without a fresh folder kind 1 would still find the
    // R14 copies of kind 0.
    fs::remove_all(hostFolder);
    fs::create_directories(hostFolder);
    DeployDebugRuntime(c.kind, hostFolder.string() + "/");
    for (const char* name : kDebugRuntimeFiles)
      EXPECT_EQ(hostFile(name), c.from + std::string(name)) << c.kind;
    EXPECT_EQ(filesInHost(), 5u) << "no temporary file is left";
  }
}

TEST_F(Deployment, AFileTheHostHasIsNeverReplaced) {
  writeFile(hostFolder / "MFC42D.DLL", "newer");
  // Names are compared without regard to case: this file keeps MSVCRTD.DLL from being copied
  // beside it.
  writeFile(hostFolder / "msvcrtd.dll", "own case");
  DeployDebugRuntime(0, hostFolder.string());
  EXPECT_EQ(hostFile("MFC42D.DLL"), "newer");
  EXPECT_EQ(hostFile("msvcrtd.dll"), "own case");
  EXPECT_EQ(hostFile("MSVCRTD.DLL"), "<missing>");
  EXPECT_EQ(hostFile("MFCD42D.DLL"), "r14 MFCD42D.DLL");

  // With all five there, nothing changes.
  DeployDebugRuntime(1, hostFolder.string());
  EXPECT_EQ(hostFile("MFCD42D.DLL"), "r14 MFCD42D.DLL");
  // Two own files and three copies; a second spelling of msvcrtd.dll would make six.
  EXPECT_EQ(filesInHost(), 5u);
}

TEST_F(Deployment, LinksAreNotFollowed) {
  const fs::path outside = dir() / "outside.txt";
  writeFile(outside, "kept");
  fs::remove(install / "Common" / "R14" / "MFC42D.DLL");
  fs::create_symlink(dir() / "secret", install / "Common" / "R14" / "MFC42D.DLL");
  writeFile(dir() / "secret", "secret");
  // Writing through this link would change outside.txt, and writing through the dangling one below
  // would create `nowhere`.
  fs::create_symlink(outside, hostFolder / "MFCD42D.DLL");
  fs::create_symlink(dir() / "nowhere", hostFolder / "MFCO42D.DLL");
  DeployDebugRuntime(0, hostFolder.string());
  EXPECT_EQ(hostFile("MFC42D.DLL"), "<missing>");
  EXPECT_EQ(read(outside), "kept");
  EXPECT_FALSE(fs::exists(dir() / "nowhere"));
  // A file passed over does not stop the ones that follow.
  EXPECT_EQ(hostFile("MSVCIRTD.DLL"), "r14 MSVCIRTD.DLL");
}

TEST_F(Deployment, WithoutAnInstallFolderNothingIsCopied) {
  // The source files still exist; only the Location that leads to them is empty.
  writeInstallRecord("");
  DeployDebugRuntime(0, hostFolder.string());
  EXPECT_EQ(filesInHost(), 0u);
}

}  // namespace
}  // namespace qv::launch
