// The install record: the product key of each version, the record read from it, and the
// install folder of each role, answered with and without the version module.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "host/os/registry.h"
#include "runtime/headered_data_file.h"
#include "runtime/install_record.h"
#include "runtime/install_roles.h"
#include "runtime/quarvent_location.h"
#include "testing/headless_host.h"
#include "testing/temp_install.h"

namespace {

using qv::ProductVersion;

// Checks how the install record in the local machine registry is found, read and turned into
// folders, and what is reported when it is missing or damaged. Most tests make a TempInstall
// first, change its registry store through setLocation or a Registry object, and then ask QVReg,
// the GetQuarvent functions or installedModuleFolder. Where a test also makes a HeadlessHost,
// failures are collected in its session and the version module can be loaded. The role tests check
// the last step, from an install folder to the folder of one role.
void setLocation(const qvtest::TempInstall& install, const std::string& location,
                 const char* key = qv::kProductKey) {
  auto hklm = host::os::Registry::open(host::os::Hive::kLocalMachine, install.registryFolder());
  hklm.setString(key, "Location", location);
}

TEST(ProductKeyPath, FollowsVersionAndType) {
  struct Case {
    ProductVersion version;
    const char* path;
  } cases[] = {
      {{9, 6, 1}, "SOFTWARE\\VELNOX\\Quarvent"},
      {{10, 0, 1}, "SOFTWARE\\VELNOX\\Quarvent\\R10.0"},
      {{1, 5, 2}, "SOFTWARE\\VELNOX\\Quarvent7ks LT"},
      {{2, 0, 2}, "SOFTWARE\\VELNOX\\QuarventLT\\R2.0"},
      {{9, 6, 3}, "SOFTWARE\\VELNOX\\R9.6"},
  };
  for (const Case& c : cases) {
    std::string path;
    EXPECT_TRUE(qv::productKeyPath(c.version, path));
    EXPECT_EQ(path, c.path) << c.version.major << "." << c.version.minor << " " << c.version.type;
  }
  std::string path;
  // Type 0 is refused, yet path still receives the common root, so the result has to be checked
  // before the path is used.
  EXPECT_FALSE(qv::productKeyPath({9, 6, 0}, path));
  EXPECT_EQ(path, "SOFTWARE\\VELNOX");
}

TEST(QVRegRecord, ReadsTheValuesOfTheVersionKey) {
  qvtest::TempInstall install;
  auto hklm = host::os::Registry::open(host::os::Hive::kLocalMachine, install.registryFolder());
  // This key gets a Location and nothing else, so the record is found while its product name reads
  // as empty. No key is made for LT 2.0, which is therefore not found.
  hklm.setString("SOFTWARE\\VELNOX\\Quarvent\\R10.0", "Location", "/opt/q10");
  hklm.setString(qv::kProductKey, "Patch", "12");

  QVReg shipped(qv::kShippedProductVersion);
  EXPECT_TRUE(shipped.IsFound());
  EXPECT_EQ(shipped.GetLocation(), install.root().string());
  EXPECT_EQ(shipped.GetProductName(), "QUARVENT");
  EXPECT_EQ(shipped.GetPatch(), "12");
  EXPECT_EQ(shipped.GetVersion(), "9.6");
  EXPECT_EQ(shipped.type, 1);

  QVReg ten(ProductVersion{10, 0, 1});
  EXPECT_EQ(ten.GetLocation(), "/opt/q10");
  EXPECT_EQ(ten.GetProductName(), "");  // a missing value reads as empty

  QVReg lt(ProductVersion{2, 0, 2});
  EXPECT_FALSE(lt.IsFound());
  EXPECT_EQ(lt.GetLocation(), "");
}

TEST(QVRegRecord, ProductTypeGivesTheHostFlags) {
  qvtest::TempInstall install;
  auto hklm = host::os::Registry::open(host::os::Hive::kLocalMachine, install.registryFolder());
  struct Case {
    std::function<void()> store;
    int bit3, bit2, bit0;
  } cases[] = {
      {[&] { hklm.setString(qv::kProductKey, "ProductType", "12"); }, 1, 1, 0},
      {[&] { hklm.setString(qv::kProductKey, "ProductType", "5"); }, 0, 1, 1},
      {[&] { hklm.setDword(qv::kProductKey, "ProductType", 9); }, 1, 0, 1},
      {[&] { hklm.setString(qv::kProductKey, "ProductType", "many"); }, 0, 0, 0},
      {[&] { hklm.deleteValue(qv::kProductKey, "ProductType"); }, 0, 0, 0},
  };
  for (const Case& c : cases) {
    c.store();
    // A new record is made after each change of the store, so it reads the value just written.
    QVReg record(qv::kShippedProductVersion);
    EXPECT_EQ((std::vector<int>{record.GetTypeBit3(), record.GetTypeBit2(), record.GetTypeBit0()}),
              (std::vector<int>{c.bit3, c.bit2, c.bit0}));
  }
}

TEST(QVRegRecord, SetPatchRecordsANewLevelOnlyIntoAnExistingKey) {
  qvtest::TempInstall install;
  auto hklm = host::os::Registry::open(host::os::Hive::kLocalMachine, install.registryFolder());
  hklm.setString(qv::kProductKey, "Patch", "0.9");
  QVReg record(qv::kShippedProductVersion);
  // CheckPatch answers 1 for a differing level but writes nothing; the next line confirms the old
  // value is still stored.
  EXPECT_EQ(record.CheckPatch("1.0"), 1);
  // The stored text includes its terminating zero, hence four bytes for three characters.
  EXPECT_EQ(hklm.query(qv::kProductKey, "Patch")->bytes, std::string("0.9", 4));
  EXPECT_EQ(record.SetPatch("1.0"), 1);
  EXPECT_EQ(QVReg(qv::kShippedProductVersion).GetPatch(), "1.0");
  EXPECT_EQ(record.SetPatch("1.0"), 0);  // the same level: nothing written

  hklm.deleteKey(qv::kProductKey);
  QVReg gone(qv::kShippedProductVersion);
  // The three results are 1 for written, 0 for already at that level and -1 for no key.
  EXPECT_EQ(gone.SetPatch("1.0"), -1);
  EXPECT_FALSE(hklm.keyExists(qv::kProductKey));  // not made by the attempt
}

TEST(QVRegRecord, CommonBuildReadsTheFixedKey) {
  qvtest::TempInstall install;
  // GetLocation returns the text as stored, trailing separator included. GetInstallFolder goes
  // further: it answers just for an existing folder and drops the trailing separator, as the
  // second location shows.
  setLocation(install, "C:\\Q\\");
  QVReg common;
  EXPECT_TRUE(common.IsFound());
  EXPECT_EQ(common.GetLocation(), "C:\\Q\\");
  EXPECT_EQ(common.GetProductName(), "");  // the common build reads Location only
  EXPECT_EQ(GetInstallFolder(), "");       // no such folder here
  setLocation(install, install.root().string() + "/");
  EXPECT_EQ(GetInstallFolder(), install.root().string());
}

TEST(QVRegRecord, MissingKeyGivesNothing) {
  qvtest::TempInstall install(false);
  EXPECT_FALSE(QVReg().IsFound());
  EXPECT_EQ(GetInstallFolder(), "");
  EXPECT_EQ(qv::GetQuarventLocation(8), "");
  // With no record the type is -1, while the text answers are empty.
  EXPECT_EQ(qv::GetQuarventType(), -1);
  EXPECT_EQ(qv::GetQuarventName(), "");
  EXPECT_EQ(qv::GetQuarventVersion(), "");
}

TEST(QVRegRecord, AMissingRecordIsReportedToTheSessionOnce) {
  qvtest::TempInstall install(false);
  // The host is made before the lookups because the failure is kept in its session.
  qvtest::HeadlessHost host;
  EXPECT_FALSE(QVReg().IsFound());
  EXPECT_EQ(qv::GetQuarventLocation(8), "");
  const auto& failures = host.session().startFailures();
  // Two lookups fail but one entry is expected. It has to name the registry key, the registry
  // folder and the command that writes a record.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("SOFTWARE\\VELNOX\\Quarvent"), std::string::npos) << failures[0];
  EXPECT_NE(failures[0].find(install.registryFolder().string()), std::string::npos);
  EXPECT_NE(failures[0].find("qvhost install-record"), std::string::npos);
}

TEST(RoleFolder, ComposesTheSubFolderOfEachRole) {
  struct Case {
    int role;
    const char* folder;
  } cases[] = {
      {0, "C:/Q"},      {-3, "C:/Q"},     {1, "C:/Q"},      {2, "C:/Q"}, {3, "C:/Q/2000"},
      {4, "C:/Q"},      {5, "C:/Q/Lisp"}, {6, "C:/Q/Lisp"}, {7, "C:/Q"}, {8, "C:/Q/Info"},
      {9, "C:/Q/Libr"}, {10, "C:/Q"},     {11, "C:/Q"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qv::roleFolder("C:/Q", c.role, qv::builtinRoleString), c.folder) << c.role;
}

TEST(RoleFolder, LocationLosesOneTrailingSeparator) {
  qvtest::TempInstall install;
  const std::string root = install.root().string(), info = root + "/Info";
  // The third form ends in two backslashes. One is dropped, and the one left over must not show in
  // the composed path either.
  for (const std::string& location : {root + "\\", root, root + "\\\\"}) {
    setLocation(install, location);
    EXPECT_EQ(qv::locateRole(qv::kShippedProductVersion, 8, qv::builtinRoleString), info)
        << location;
  }
}

// A damaged record made the modules write their data files in the current folder, or under "/":
// only a text naming an existing absolute folder is an install; anything else is said, and the
// data file writers then refuse.
TEST(QVRegRecord, ADamagedRecordIsNoInstallAndIsSaidSo) {
  qvtest::TempInstall install;
  auto hklm = host::os::Registry::open(host::os::Hive::kLocalMachine, install.registryFolder());
  const std::string root = install.root().string();
  const struct {
    const char* what;
    std::function<void()> damage;
    const char* said;
  } cases[] = {
      {"empty Location", [&] { hklm.setString(qv::kProductKey, "Location", ""); }, "비어 있습니다"},
      {"relative Location", [&] { hklm.setString(qv::kProductKey, "Location", "Quarvent"); },
       "절대 경로가 아닙니다"},
      {"Location climbing out",
       [&] { hklm.setString(qv::kProductKey, "Location", root + "/../.."); },
       "'..'이 들어 있습니다"},
      {"Location of no folder",
       [&] { hklm.setString(qv::kProductKey, "Location", root + "/none"); },
       "있는 폴더가 아닙니다"},
      {"dword Location", [&] { hklm.setDword(qv::kProductKey, "Location", 0x2F6F6F66); },
       "비어 있습니다"},
      {"store of random bytes",
       [&] {
         std::filesystem::remove(hklm.file());
         // The explicit length of 8 keeps the zero byte and what follows it; without it the string
         // would end at the zero.
         std::ofstream(hklm.file(), std::ios::binary) << std::string("\x93\x01\xFFzz\0[x", 8);
       },
       "unreadable"},
      {"store cut in half",
       [&] {
         // The text is read before the stream is opened, because opening with trunc empties the
         // file.
         std::string text = qvtest::readBytes(hklm.file());
         std::ofstream(hklm.file(), std::ios::binary | std::ios::trunc)
             << text.substr(0, text.find("Quarvent"));
       },
       "unreadable"},
      {"store that is a folder",
       [&] {
         std::filesystem::remove(hklm.file());
         std::filesystem::create_directories(hklm.file());
       },
       "unreadable"},
  };
  const std::string before = qvtest::readBytes(hklm.file());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before may have left a folder in place of the file, which remove_all clears before
    // the saved bytes are written back.
    std::filesystem::remove_all(hklm.file());
    std::ofstream(hklm.file(), std::ios::binary) << before;
    c.damage();
    // A new host for each case starts with its own list of failures, so the first entry belongs to
    // this damage.
    qvtest::HeadlessHost host;
    EXPECT_EQ(qv::GetQuarventLocation(8), "");
    EXPECT_EQ(GetInstallFolder(), "");
    const auto& failures = host.session().startFailures();
    ASSERT_FALSE(failures.empty());
    EXPECT_NE(failures[0].find(c.said), std::string::npos) << failures[0];
    std::string detail;
    // With an empty location the path is just "Qv9Wall.Dat", which would mean the current folder.
    // The writer has to refuse it, and the check below looks for a stray file there.
    EXPECT_FALSE(
        qv::writeHeaderedDataFile(std::filesystem::path(qv::GetQuarventLocation(8)) / "Qv9Wall.Dat",
                                  "//header", {}, &detail));
    EXPECT_FALSE(std::filesystem::exists("Qv9Wall.Dat"));
  }
  // The last case leaves a folder where the store file belongs.
  std::filesystem::remove_all(hklm.file());
}

// With its module folder gone, or the install moved after it was recorded, the host started
// without a product command and said nothing.
TEST(InstalledModuleFolder, IsTheRecordsFolderOrSaysWhyThereIsNone) {
  qvtest::TempInstall install;
  const std::string root = install.root().string();
  std::string why;
  // On success the folder is returned and why stays empty.
  EXPECT_EQ(qv::installedModuleFolder(&why), install.root() / "2000");
  EXPECT_EQ(why, "");
  const struct {
    const char* what;
    std::function<void()> change;
    std::string said;  // "" when nothing is to be said
  } cases[] = {
      {"no record",
       [&] { host::os::Registry::open(host::os::Hive::kLocalMachine).deleteKey(qv::kProductKey); },
       ""},
      {"module folder gone", [&] { std::filesystem::remove_all(install.root() / "2000"); },
       "설치 기록의 폴더 \"" + root +
           "\"에 모듈 폴더 2000이(가) 없어 제품 모듈을 하나도 "
           "불러오지 않았습니다 (no module folder)."},
      {"install moved", [&] { setLocation(install, root + "/moved away"); },
       "설치 기록의 폴더 \"" + root + "/moved away\"이(가) 있는 폴더가 아닙니다: 제품 모듈을"},
      {"relative folder", [&] { setLocation(install, "Quarvent"); },
       "\"Quarvent\"이(가) 절대 경로가 아닙니다:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_EQ(qv::installedModuleFolder(&why), std::filesystem::path());
    if (c.said.empty()) {
      EXPECT_EQ(why, "");
    } else {
      EXPECT_NE(why.find(c.said), std::string::npos) << why;
    }
    // Puts back both things a case may have changed, the recorded location and the module folder,
    // so the cases do not depend on one another. Writing the location also makes the deleted key
    // again.
    setLocation(install, root);
    std::filesystem::create_directories(install.root() / "2000");
  }
}

TEST(QuarventLocation, ComputesWithoutAModuleManager) {
  qvtest::TempInstall install;
  // A folder stored under another case is found (the template's own "Libr" taken away).
  std::filesystem::remove_all(install.root() / "Libr");
  install.writeFile("libr/x.dxf", "");
  EXPECT_EQ(qv::GetQuarventLocation(8), (install.root() / "Info").string());
  EXPECT_EQ(qv::GetQuarventLocation(9), (install.root() / "libr").string());
  EXPECT_EQ(qv::GetQuarventLocation(0), install.root().string());
  EXPECT_EQ(qv::GetQuarventName(), "QUARVENT");
  EXPECT_EQ(qv::GetQuarventType(), 1);
  EXPECT_EQ(qv::GetQuarventVersion(), "9.6");
}

TEST(QuarventLocation, AsksTheVersionModuleLoadingItWhenNeeded) {
  qvtest::TempInstall install;
  qvtest::HeadlessHost host;
  // Checked first, so that the load seen after the first question can be put down to that
  // question. The later answers come with the module already loaded and match those given without
  // a host.
  ASSERT_FALSE(host.modules().isLoaded("QvVersion"));
  EXPECT_EQ(qv::GetQuarventLocation(6), (install.root() / "Lisp").string());
  EXPECT_TRUE(host.modules().isLoaded("QvVersion"));
  EXPECT_EQ(qv::GetQuarventLocation(3), (install.root() / "2000").string());
  EXPECT_EQ(qv::GetQuarventVersion(), "9.6");
  EXPECT_EQ(qv::GetQuarventType(), 1);
}

}  // namespace
