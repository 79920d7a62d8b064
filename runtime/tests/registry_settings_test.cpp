// The registry stores: typed settings under a base key, and the key holder.
#include <gtest/gtest.h>

#include <string>

#include "runtime/registry_key.h"
#include "runtime/registry_settings.h"
#include "testing/temp_install.h"

namespace {

using host::os::Hive;

// Each test gets its own fixture, so the settings object starts with its base key set over an
// empty store and sees no values from another test.
class RegistrySettingsTest : public ::testing::Test {
 protected:
  RegistrySettingsTest() { settings.SetBaseKey(Hive::kCurrentUser, "Software\\VELNOX\\Tool"); }
  // Declared before settings so that the store is redirected before settings is built and the
  // constructor body sets the base key; it is also destroyed last.
  qvtest::TempInstall install{false};  // points QV_REGISTRY at an empty store
  CRegistrySettings settings;
};

TEST_F(RegistrySettingsTest, ValuesRoundTripByKind) {
  EXPECT_TRUE(settings.WriteInt("Dialog", "Width", -42).ok());
  EXPECT_TRUE(settings.WriteDouble("Dialog", "Scale", 0.5).ok());
  EXPECT_TRUE(settings.WriteString("Dialog", "Layer", "벽체").ok());
  EXPECT_EQ(settings.ReadInt("Dialog", "Width", 7), -42);
  EXPECT_DOUBLE_EQ(settings.ReadDouble("Dialog", "Scale", 9), 0.5);
  EXPECT_EQ(settings.ReadString("Dialog", "Scale", ""), "0.500000");  // reals are "%f" text
  EXPECT_EQ(settings.ReadString("Dialog", "Layer", ""), "벽체");

  // Reads around CRegistrySettings to check the layout: the section name is a subkey of the base
  // key, and an int is kept as a DWORD, not as text.
  auto stored =
      host::os::Registry::open(Hive::kCurrentUser).query("Software\\VELNOX\\Tool\\Dialog", "Width");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->type, host::os::RegType::kDword);
}

TEST_F(RegistrySettingsTest, MissingOrMismatchedValuesGiveTheDefault) {
  EXPECT_EQ(settings.ReadInt("Never", "Width", 7), 7);
  EXPECT_DOUBLE_EQ(settings.ReadDouble("Never", "Scale", 2.5), 2.5);
  EXPECT_EQ(settings.ReadString("Never", "Layer", "0"), "0");
  settings.WriteString("Dialog", "Width", "12").report();
  EXPECT_EQ(settings.ReadInt("Dialog", "Width", 7), 7);  // a text is no DWORD
}

TEST_F(RegistrySettingsTest, LongTextsAreReadWhole) {
  // Texts were cut at 128 bytes on reading; a folder path is often longer.
  const std::string path = "/home/user/" + std::string(300, 'p') + "/도면";
  // 11 + 300 + 7 bytes in UTF-8, with the Korean letters last, so a cut anywhere would show.
  settings.WriteString("Paths", "Last", path).report();
  EXPECT_EQ(settings.ReadString("Paths", "Last", ""), path);
  // A 1 and 200 zeros; its first 128 characters alone would read as 1e127.
  settings.WriteString("Paths", "Scale", "1" + std::string(200, '0')).report();
  EXPECT_DOUBLE_EQ(settings.ReadDouble("Paths", "Scale", 0), 1e200);
}

TEST_F(RegistrySettingsTest, RegKeyOpensCreatesAndEnumerates) {
  RegKey key;
  // Open does not make a missing key; Create does.
  EXPECT_FALSE(key.Open(Hive::kLocalMachine, "SOFTWARE\\VELNOX"));
  ASSERT_TRUE(key.Create(Hive::kLocalMachine, "SOFTWARE\\VELNOX"));
  RegKey product, other;
  ASSERT_TRUE(product.Create(key, "Quarvent"));
  ASSERT_TRUE(other.Create(key, "QuarventLT"));
  EXPECT_TRUE(product.SetString("/opt/q", "Location"));
  // The value comes first, then its name; an empty name sets what QueryDefaultValue reads below.
  EXPECT_TRUE(product.SetString("기본", ""));

  // Filled beforehand to show that a failed query empties the output.
  std::string text = "stale";
  EXPECT_FALSE(product.QueryString(text, "Patch"));
  EXPECT_EQ(text, "");
  // Stored as "Location": value names match without regard to case.
  EXPECT_TRUE(product.QueryString(text, "location"));
  EXPECT_EQ(text, "/opt/q");
  EXPECT_TRUE(product.QueryDefaultValue(text));
  EXPECT_EQ(text, "기본");

  std::string name;
  ASSERT_TRUE(key.FirstSubKey(name));
  EXPECT_EQ(name, "Quarvent");
  ASSERT_TRUE(key.NextSubKey(name));
  EXPECT_EQ(name, "QuarventLT");
  EXPECT_FALSE(key.NextSubKey(name));

  // A closed key enumerates nothing, though it still had subkeys.
  key.Close();
  EXPECT_FALSE(key.IsOpen());
  EXPECT_FALSE(key.FirstSubKey(name));
}

}  // namespace
