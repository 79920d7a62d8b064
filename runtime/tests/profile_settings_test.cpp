// The private-profile helpers and the settings files of the Windows folder.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

#include "runtime/profile_settings.h"
#include "testing/temp_install.h"

namespace {

class ProfileSettingsTest : public ::testing::Test {
 protected:
  ProfileSettingsTest() {
    ::setenv("QV_WINDOWS_DIR", (install.root() / "windows").c_str(), 1);
    std::filesystem::create_directories(install.root() / "windows");
  }
  ~ProfileSettingsTest() override { ::unsetenv("QV_WINDOWS_DIR"); }

  std::filesystem::path file() const { return install.root() / "windows" / "QV90DLG.CFG"; }
  qvtest::TempInstall install{false};
};

TEST_F(ProfileSettingsTest, TypedValuesRoundTrip) {
  WriteIniInt("Wall", "Type", 3, "QV90DLG.CFG");
  WriteIniDouble("Wall", "Scale", 0.5, "QV90DLG.CFG");
  WriteIniString("Wall", "Layer", "벽체", "QV90DLG.CFG");
  EXPECT_NE(qvtest::readBytes(file()).find("Scale=0.500000"), std::string::npos);

  int i = 0;
  double d = 0;
  std::string s;
  ReadIniInt("Wall", "Type", i, 9, "QV90DLG.CFG");
  ReadIniDouble("Wall", "Scale", d, 9, file());
  ReadIniString("Wall", "Layer", s, "0", "QV90DLG.CFG");
  EXPECT_EQ(i, 3);
  EXPECT_DOUBLE_EQ(d, 0.5);
  EXPECT_EQ(s, "벽체");
}

TEST_F(ProfileSettingsTest, DefaultsOnlyForMissingOrEmptyValues) {
  WriteIniString("Wall", "Text", "abc", "QV90DLG.CFG");
  WriteIniString("Wall", "Empty", "", "QV90DLG.CFG");
  int i = -1;
  ReadIniInt("Wall", "Text", i, 9, "QV90DLG.CFG");
  EXPECT_EQ(i, 0);  // a text without a number converts to 0
  ReadIniInt("Wall", "Empty", i, 9, "QV90DLG.CFG");
  EXPECT_EQ(i, 9);
  ReadIniInt("Wall", "Missing", i, 8, "QV90DLG.CFG");
  EXPECT_EQ(i, 8);
  std::string s;
  ReadIniString("Nowhere", "Key", s, "def", "Other.ini");
  EXPECT_EQ(s, "def");
}

TEST_F(ProfileSettingsTest, SettingsFilesOfTheWindowsFolder) {
  const std::string windows = (install.root() / "windows").string() + "/";
  EXPECT_EQ(GetWindowsFolder(), windows);
  EXPECT_EQ(GetDialogConfigPath(), windows + "QV90DLG.CFG");
  EXPECT_EQ(GetInstallPathFromIni(), "");
  WriteIniString("INSTALL", "PATH", "C:\\Q", "Quarvent.ini");
  EXPECT_EQ(GetInstallPathFromIni(), "C:/Q/");
  WriteIniString("INSTALL", "PATH", "/opt/q/", "Quarvent.ini");
  EXPECT_EQ(GetInstallPathFromIni(), "/opt/q/");
}

}  // namespace
