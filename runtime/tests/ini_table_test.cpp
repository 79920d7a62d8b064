// A settings section bound by one key table: every kind of member written in the table's order
// and read back, missing and empty keys keeping the values in memory, and numbers read by the
// table's range rule or, without one, as atof reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/os/registry.h"
#include "runtime/ini_table.h"
#include "runtime/registry_settings.h"
#include "testing/headless_host.h"
#include "testing/temp_install.h"

namespace {

struct Sizes {
  int count = 2;
  bool boxed = true;
  double height = 3.5;
  double angle = 0;
  std::string style = "STANDARD";
};

constexpr qv::IniNumberRange heightsAboveZero(std::string_view key) {
  return key == "HEIGHT" ? qv::kIniAboveZero : qv::kIniFinite;
}

// Written on purpose out of the members' order: the file follows the table.
constexpr auto kSizes = qv::iniTable("SIZES", [](auto& s, auto&& f) {
  f("STYLE", s.style);
  f("HEIGHT", s.height);
  f("COUNT", s.count);
  f("BOXED", s.boxed);
  f("ANGLE", s.angle);
});
constexpr auto kCheckedSizes = qv::iniTable(kSizes.section, heightsAboveZero, kSizes.keys);

class IniTableTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return install.root() / "sizes.ini"; }
  std::string bytes() const { return qvtest::readBytes(file()); }
  void write(const std::string& text) const { install.writeFile("sizes.ini", text); }

  qvtest::TempInstall install{false};
};

TEST_F(IniTableTest, EveryKindIsWrittenInTheTablesOrderAndReadBack) {
  Sizes s;
  s.count = -4;
  s.boxed = false;
  s.height = 12.25;
  s.angle = -90;
  s.style = "글꼴";
  kSizes.save(s, file());
  // Check states as 1 or 0, numbers with six decimals, text in code page 949.
  EXPECT_EQ(bytes(),
            "[SIZES]\r\nSTYLE=\xb1\xdb\xb2\xc3\r\nHEIGHT=12.250000\r\nCOUNT=-4\r\nBOXED=0\r\n"
            "ANGLE=-90.000000\r\n");

  Sizes read;
  kSizes.load(read, file());
  EXPECT_EQ(read.count, -4);
  EXPECT_FALSE(read.boxed);
  EXPECT_EQ(read.height, 12.25);
  EXPECT_EQ(read.angle, -90);
  EXPECT_EQ(read.style, "글꼴");

  // A section written over keeps its keys' places and the rest of the file.
  write("; kept\r\n[OTHER]\r\nA=1\r\n[SIZES]\r\nANGLE=5\r\nSTYLE=x\r\n");
  kSizes.save(read, file());
  EXPECT_EQ(bytes(),
            "; kept\r\n[OTHER]\r\nA=1\r\n[SIZES]\r\nANGLE=-90.000000\r\nSTYLE=\xb1\xdb\xb2\xc3\r\n"
            "HEIGHT=12.250000\r\nCOUNT=-4\r\nBOXED=0\r\n");
}

TEST_F(IniTableTest, MissingAndEmptyKeysKeepTheValuesInMemory) {
  write("[SIZES]\r\nSTYLE=\r\nCOUNT=7\r\nBOXED=\r\n");
  Sizes s;
  s.boxed = false;
  kSizes.load(s, file());
  EXPECT_EQ(s.count, 7);
  EXPECT_FALSE(s.boxed);
  EXPECT_EQ(s.height, 3.5);
  EXPECT_EQ(s.style, "STANDARD");

  Sizes none;
  kSizes.load(none, install.root() / "missing.ini");
  EXPECT_EQ(none.count, 2);
  EXPECT_TRUE(none.boxed);
}

TEST_F(IniTableTest, CheckStatesAreAnyNumberButZero) {
  const struct {
    const char* text;
    bool checked;
  } cases[] = {{"1", true}, {"2", true}, {"-1", true}, {"0", false}, {"x", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    write(std::string("[SIZES]\r\nBOXED=") + c.text + "\r\n");
    Sizes s;
    s.boxed = !c.checked;
    kSizes.load(s, file());
    EXPECT_EQ(s.boxed, c.checked);
  }
}

TEST_F(IniTableTest, NumbersFollowTheTablesRangeRuleOrAtofWithoutOne) {
  qvtest::HeadlessHost host;
  write("[SIZES]\r\nHEIGHT=-2\r\nANGLE=3mm\r\n");

  Sizes plain;
  kSizes.load(plain, file());
  EXPECT_EQ(plain.height, -2);
  EXPECT_EQ(plain.angle, 3);
  EXPECT_EQ(host.takeOutput(), "");

  Sizes checked;
  kCheckedSizes.load(checked, file());
  EXPECT_EQ(checked.height, 3.5);
  EXPECT_EQ(checked.angle, 0);
  const std::string out = host.takeOutput();
  EXPECT_NE(out.find("\nsizes.ini [SIZES] HEIGHT=-2: 쓸 수 없는 값이어서 기본값 3.5을(를) 씁니다."),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("[SIZES] ANGLE=3mm: "), std::string::npos) << out;
}

TEST_F(IniTableTest, RefusalsCanBeHandedBackInsteadOfPrinted) {
  qvtest::HeadlessHost host;
  write("[SIZES]\r\nHEIGHT=-2\r\nANGLE=3mm\r\n");
  Sizes s;
  const std::string refusals = kCheckedSizes.loadKeepingRefusals(s, file());
  EXPECT_EQ(s.height, 3.5);
  EXPECT_EQ(s.angle, 0);
  EXPECT_EQ(host.takeOutput(), "");
  const auto newline = refusals.find('\n');
  ASSERT_NE(newline, std::string::npos) << refusals;
  EXPECT_NE(refusals.find("[SIZES] HEIGHT=-2: "), std::string::npos) << refusals;
  EXPECT_NE(refusals.find("[SIZES] ANGLE=3mm: ", newline), std::string::npos) << refusals;
  EXPECT_EQ(refusals.back(), '.') << refusals;

  Sizes sound;
  write("[SIZES]\r\nHEIGHT=2\r\n");
  EXPECT_EQ(kCheckedSizes.loadKeepingRefusals(sound, file()), "");
  EXPECT_EQ(sound.height, 2);
}

// The same table over the registry: every kind under its registry type, in the table's order,
// missing values and values of another kind keeping the members.
TEST_F(IniTableTest, TheRegistryServesTheSameTable) {
  CRegistrySettings store;
  store.SetBaseKey(host::os::Hive::kCurrentUser, "Software\\VELNOX\\Tool");
  Sizes s;
  s.count = -4;
  s.boxed = false;
  s.height = 12.25;
  s.style = "글꼴";
  kSizes.save(s, store);
  const std::string saved =
      qvtest::readBytes(host::os::Registry::open(host::os::Hive::kCurrentUser).file());
  EXPECT_NE(saved.find("\\Tool\\SIZES]\n\"STYLE\"=\"글꼴\"\n\"HEIGHT\"=\"12.250000\"\n"
                       "\"COUNT\"=dword:fffffffc\n\"BOXED\"=dword:00000000\n"
                       "\"ANGLE\"=\"0.000000\"\n"),
            std::string::npos)
      << saved;

  Sizes read;
  read.boxed = true;
  kSizes.load(read, store);
  EXPECT_EQ(read.count, -4);
  EXPECT_FALSE(read.boxed);
  EXPECT_EQ(read.height, 12.25);
  EXPECT_EQ(read.style, "글꼴");

  store.WriteString("SIZES", "COUNT", "7").report();  // a text where a number belongs
  Sizes kept;
  kept.count = 9;
  kSizes.load(kept, store);
  EXPECT_EQ(kept.count, 9);

  CRegistrySettings empty;
  empty.SetBaseKey(host::os::Hive::kCurrentUser, "Software\\VELNOX\\None");
  Sizes none;
  kSizes.load(none, empty);
  EXPECT_EQ(none.count, 2);
  EXPECT_TRUE(none.boxed);
  EXPECT_EQ(none.style, "STANDARD");
}

}  // namespace
