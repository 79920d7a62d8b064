// The shared files of the Info folder are found whatever the case of their stored names, and a
// file not there yet is written under its own name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/os/ini_file.h"
#include "runtime/lah_table.h"
#include "runtime/module_settings_ini.h"
#include "testing/temp_install.h"

namespace {

namespace fs = std::filesystem;

// Stores the settings file and the layer table under differently cased names and checks that the
// runtime finds and updates those same files. Each StoredName pair is one run of the two
// parameterised tests, and each test makes its own temporary install. The last test covers the
// case where no settings file exists yet.
struct StoredName {
  const char* settings;
  const char* layers;
};

class InfoFolderFilesTest : public ::testing::TestWithParam<StoredName> {};

TEST_P(InfoFolderFilesTest, SettingsFileIsReadUnderAnyCase) {
  qvtest::TempInstall install;
  const fs::path stored = install.info() / GetParam().settings;
  install.writeFile(fs::path("Info") / GetParam().settings, "[MENSOR]\nSCALE=7\n");
  EXPECT_EQ(host::os::getProfileInt("MENSOR", "SCALE", 0, qv::ModuleSettingsIni()), 7);
  // A save replaces the stored file rather than adding a second one beside it.
  ASSERT_EQ(host::os::writeProfileString("MENSOR", "SCALE", "9", qv::ModuleSettingsIni()),
            host::ErrorStatus::eOk);
  // Reading through the stored path shows that the save went into that file.
  EXPECT_EQ(host::os::getProfileInt("MENSOR", "SCALE", 0, stored), 9);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(install.info()))
    files +=
        entry.path().filename() == GetParam().settings || entry.path().filename() == "QVCFG.INI";
  EXPECT_EQ(files, 1);
}

TEST_P(InfoFolderFilesTest, LayerTableIsFoundUnderAnyCase) {
  qvtest::TempInstall install;
  const std::string table = install.readFile("Info/Default.lah");
  ASSERT_FALSE(table.empty());
  // The template's table goes first: for the pair that keeps the name Default.lah, removing it
  // after the write would delete the new copy.
  fs::remove(install.info() / "Default.lah");
  install.writeFile(fs::path("Info") / GetParam().layers, table);
  EXPECT_EQ(qv::infoLahPath(), install.info() / GetParam().layers);
  const auto rows = qv::readLahTable(qv::infoLahPath());
  ASSERT_TRUE(rows.has_value());
  EXPECT_FALSE(rows->empty());
}

INSTANTIATE_TEST_SUITE_P(StoredNames, InfoFolderFilesTest,
                         ::testing::Values(StoredName{"QVCFG.INI", "Default.lah"},
                                           StoredName{"qvcfg.ini", "default.lah"},
                                           StoredName{"Qvcfg.Ini", "DEFAULT.LAH"}));

TEST(InfoFolderFiles, NewSettingsFileTakesItsOwnName) {
  qvtest::TempInstall install;
  ASSERT_EQ(host::os::writeProfileString("MENSOR", "SCALE", "3", qv::ModuleSettingsIni()),
            host::ErrorStatus::eOk);
  EXPECT_TRUE(fs::exists(install.info() / "QVCFG.INI"));
}

}  // namespace
