// The private-profile helpers and the settings files of the Windows folder.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "runtime/profile_settings.h"
#include "testing/temp_install.h"

namespace {

// Each test gets a temporary install of its own, and QV_WINDOWS_DIR points the helpers at the
// windows folder inside it. A bare name such as QV90DLG.CFG therefore lands in that folder, where
// file() finds it for checks on the raw bytes.
class ProfileSettingsTest : public ::testing::Test {
 protected:
  // install is a member, so it is built before this body runs and root() can be used here.
  ProfileSettingsTest() {
    ::setenv("QV_WINDOWS_DIR", (install.root() / "windows").c_str(), 1);
    std::filesystem::create_directories(install.root() / "windows");
  }
  // The variable belongs to the whole process, so it is cleared before later tests run. The body
  // runs before install is destroyed, so the variable does not outlive the folder it names.
  ~ProfileSettingsTest() override { ::unsetenv("QV_WINDOWS_DIR"); }

  std::filesystem::path file() const { return install.root() / "windows" / "QV90DLG.CFG"; }
  qvtest::TempInstall install{false};
};

TEST_F(ProfileSettingsTest, TypedValuesRoundTrip) {
  WriteIniInt("Wall", "Type", 3, "QV90DLG.CFG");
  WriteIniDouble("Wall", "Scale", 0.5, "QV90DLG.CFG");
  WriteIniString("Wall", "Layer", "벽체", "QV90DLG.CFG");
  // A double is stored with six decimals, so 0.5 is written as 0.500000.
  EXPECT_NE(qvtest::readBytes(file()).find("Scale=0.500000"), std::string::npos);

  int i = 0;
  double d = 0;
  std::string s;
  ReadIniInt("Wall", "Type", i, 9, "QV90DLG.CFG");
  // This read takes the full path while the write used the bare name; both must reach the same
  // file. The default of 9 differs from the stored 0.5, so a fallback would show.
  ReadIniDouble("Wall", "Scale", d, 9, file());
  ReadIniString("Wall", "Layer", s, "0", "QV90DLG.CFG");
  EXPECT_EQ(i, 3);
  EXPECT_DOUBLE_EQ(d, 0.5);
  EXPECT_EQ(s, "벽체");
}

TEST_F(ProfileSettingsTest, DefaultsOnlyForMissingOrEmptyValues) {
  WriteIniString("Wall", "Text", "abc", "QV90DLG.CFG");
  WriteIniString("Wall", "Empty", "", "QV90DLG.CFG");
  // Starting at -1, which no read here returns, shows up a read that leaves the variable
  // untouched.
  int i = -1;
  ReadIniInt("Wall", "Text", i, 9, "QV90DLG.CFG");
  EXPECT_EQ(i, 0);  // a text without a number converts to 0
  ReadIniInt("Wall", "Empty", i, 9, "QV90DLG.CFG");
  EXPECT_EQ(i, 9);
  // The default changes to 8 because i already holds 9 from the read before.
  ReadIniInt("Wall", "Missing", i, 8, "QV90DLG.CFG");
  EXPECT_EQ(i, 8);
  std::string s;
  // Nothing has written Other.ini, so a missing file gives the default just as a missing key does.
  ReadIniString("Nowhere", "Key", s, "def", "Other.ini");
  EXPECT_EQ(s, "def");
}

TEST_F(ProfileSettingsTest, SettingsFilesOfTheWindowsFolder) {
  const std::string windows = (install.root() / "windows").string() + "/";
  EXPECT_EQ(GetWindowsFolder(), windows);
  EXPECT_EQ(GetDialogConfigPath(), windows + "QV90DLG.CFG");
  EXPECT_EQ(GetInstallPathFromIni(), "");
  // Backslashes become slashes and a closing slash is added, so C:\Q comes back as C:/Q/. The
  // later /opt/q/ already ends in one and gets no second.
  WriteIniString("INSTALL", "PATH", "C:\\Q", "Quarvent.ini");
  EXPECT_EQ(GetInstallPathFromIni(), "C:/Q/");
  WriteIniString("INSTALL", "PATH", "/opt/q/", "Quarvent.ini");
  EXPECT_EQ(GetInstallPathFromIni(), "/opt/q/");
}

TEST(IniNumber, OnlyFiniteNumbersWithinTheRangeAreTaken) {
  struct Case {
    const char* text;
    qv::IniNumberRange range;
    // nullopt stands for a refused text, which keeps a refusal apart from a number. 1e308 passes
    // as finite but is refused by kIniAboveZero, so that range has an upper bound too; 1e999
    // overflows a double and is refused in either case.
    std::optional<double> value;
  } cases[] = {
      {"2.5", qv::kIniAboveZero, 2.5},
      {" 100 ", qv::kIniAboveZero, 100},
      {"-1", qv::kIniFinite, -1},
      {"-1", qv::kIniAboveZero, std::nullopt},
      {"0", qv::kIniAboveZero, std::nullopt},
      {"1e308", qv::kIniAboveZero, std::nullopt},
      {"1e308", qv::kIniFinite, 1e308},
      {"1e999", qv::kIniFinite, std::nullopt},
      {"nan", qv::kIniFinite, std::nullopt},
      {"inf", qv::kIniFinite, std::nullopt},
      {"-inf", qv::kIniFinite, std::nullopt},
      {"3mm", qv::kIniFinite, std::nullopt},
      {"", qv::kIniFinite, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qv::iniNumber(c.text, c.range), c.value) << c.text;
}

TEST_F(ProfileSettingsTest, ARefusedNumberGivesTheDefaultAndNamesTheKey) {
  WriteIniString("Light", "Scale", "nan", "QV90DLG.CFG");
  WriteIniString("Light", "Good", "2", "QV90DLG.CFG");
  double d = 7;
  EXPECT_EQ(qv::ReadIniNumber("Light", "Scale", d, 1, "QV90DLG.CFG", qv::kIniAboveZero),
            "QV90DLG.CFG [Light] Scale=nan: 쓸 수 없는 값이어서 기본값 1을(를) 씁니다.");
  EXPECT_EQ(d, 1);
  EXPECT_EQ(qv::ReadIniNumber("Light", "Good", d, 1, "QV90DLG.CFG", qv::kIniAboveZero), "");
  EXPECT_EQ(d, 2);
  // A missing key gives its default without a message; only a value that is present and refused is
  // reported.
  EXPECT_EQ(qv::ReadIniNumber("Light", "Missing", d, 4, "QV90DLG.CFG", qv::kIniAboveZero), "");
  EXPECT_EQ(d, 4);
}

TEST_F(ProfileSettingsTest, ASettingsFileIsReadOnceLongLinesLeftOutAndKeptThroughASave) {
  // The five bytes of NOTE= come on top of kIniLineLimit, so the line is just past the limit.
  const std::string longLine = "NOTE=" + std::string(qv::kIniLineLimit, 'x');
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // settings object opens the file.
  std::ofstream(file(), std::ios::binary) << "[A]\r\nScale=-1\r\n"
                                          << longLine << "\r\nName=abc\r\nHeight=5\r\n";
  qv::IniSettingsFile settings("QV90DLG.CFG");
  double scale = 0, height = 0;
  std::string name, note;
  settings.read("A", "Scale", scale, 1, qv::kIniAboveZero);
  settings.read("A", "Height", height, 1, qv::kIniAboveZero);
  settings.read("A", "Name", name, "");
  settings.read("A", "NOTE", note, "none");
  EXPECT_EQ(scale, 1);
  EXPECT_EQ(height, 5);
  EXPECT_EQ(name, "abc");
  EXPECT_EQ(note, "none");
  // The long line gives one note and the refused Scale the other. Reading NOTE falls back to its
  // default and adds none.
  ASSERT_EQ(settings.notes().size(), 2u);
  EXPECT_EQ(settings.notes()[0], "QV90DLG.CFG: 3번째 줄이 4096바이트보다 길어 읽지 않았습니다.");
  EXPECT_NE(settings.notes()[1].find("Scale=-1"), std::string::npos);

  settings.write("A", "Scale", 2.0);
  settings.write("B", "Count", 3);
  ASSERT_TRUE(settings.save());
  const std::string bytes = qvtest::readBytes(file());
  // Scale changes in place, and the line that was too long to read goes back whole between its old
  // neighbours.
  EXPECT_NE(bytes.find("Scale=2.000000\r\n" + longLine + "\r\nName=abc"), std::string::npos);
  EXPECT_NE(bytes.find("[B]\r\nCount=3"), std::string::npos);
  EXPECT_EQ(bytes.find("QV-LONG-LINE"), std::string::npos);
}

// A UTF-8 settings file whose Korean lay only in lines too long to read was taken for code page
// 949 and given a second coding by the save, and a long first line carried its mark off.
TEST_F(ProfileSettingsTest, ASettingsFileKeepsItsCodingWhenItsKoreanIsInALongLine) {
  // The Korean sits at the end, past the limit, so in the first case no line short enough to be
  // read holds any.
  const std::string longLine = "NOTE=" + std::string(qv::kIniLineLimit, 'x') + " 메모";
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"a long line in the section", "[A]\r\n" + longLine + "\r\nName=abc\r\n"},
      {"a long first line after a mark", "\xEF\xBB\xBF; " + longLine + "\r\n[A]\r\nName=abc\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << c.bytes;
    qv::IniSettingsFile settings("QV90DLG.CFG");
    settings.write("A", "Layer", std::string("벽체"));
    ASSERT_TRUE(settings.save());
    const std::string bytes = qvtest::readBytes(file());
    // Comparing the whole file shows that the mark, the long line and the order all survive, with
    // the new key added at the end of [A] in UTF-8.
    EXPECT_EQ(bytes, c.bytes + "Layer=벽체\r\n");
    std::string layer;
    qv::IniSettingsFile("QV90DLG.CFG").read("A", "Layer", layer, "");
    EXPECT_EQ(layer, "벽체");
  }
}

TEST_F(ProfileSettingsTest, AListIsReadInOnePassWhateverItsCount) {
  struct Case {
    const char* bytes;
    // Items are keyed by the number in their key, so gaps stay visible. In the third case data1
    // matches despite its case and loses its blanks and quotes, the later DATA1=x is ignored
    // because the first line wins, DATA01 is no item, and the empty DATA0 is one.
    std::map<long long, std::string> items;
    // Gaps are reported even when the count fits: DATA0 and DATA7 under COUNT=2 lack six items, of
    // which five are named. COUNT=abc with no items gives no note.
    const char* note;  // "" when COUNT agrees with the items
  } cases[] = {
      {"[L]\r\nCOUNT=2147483647\r\nDATA0=a\r\nDATA5=b\r\n",
       {{0, "a"}, {5, "b"}},
       "COUNT는 2147483647인데 항목은 2개(DATA0~DATA5 중 빠진 항목: DATA1, DATA2, DATA3, "
       "DATA4)여서"},
      {"[L]\r\nCOUNT=9223372036854775807\r\nDATA1=a\r\n",
       {{1, "a"}},
       "항목은 1개(DATA0~DATA1 중 빠진 항목: DATA0)"},
      // Keys past COUNT and a COUNT that is no count hide nothing.
      {"[L]\r\nCOUNT=2\r\ndata1= \"b\" \r\nDATA1=x\r\nDATA01=y\r\nDATA0=\r\nDATA2=z\r\n",
       {{0, ""}, {1, "b"}, {2, "z"}},
       "COUNT는 2인데 항목은 3개여서"},
      {"[L]\r\nCOUNT=-5\r\nDATA0=a\r\n", {{0, "a"}}, "COUNT는 -5인데 항목은 1개여서"},
      {"[L]\r\nCOUNT=abc\r\nDATA0=a\r\n", {{0, "a"}}, "COUNT는 abc인데"},
      {"[L]\r\nCOUNT=0\r\nDATA0=a\r\nDATA1=b\r\n", {{0, "a"}, {1, "b"}}, "COUNT는 0인데"},
      {"[L]\r\nDATA0=a\r\n", {{0, "a"}}, "COUNT가 없는데 항목은 1개여서"},
      {"[L]\r\nCOUNT=2\r\nDATA0=a\r\nDATA7=b\r\n",
       {{0, "a"}, {7, "b"}},
       "(DATA0~DATA7 중 빠진 항목: DATA1, DATA2, DATA3, DATA4, DATA5 등)"},
      {"[L]\r\nCOUNT=2\r\nDATA1=b\r\nDATA0=a\r\n", {{0, "a"}, {1, "b"}}, ""},
      {"[L]\r\nCOUNT=0\r\n", {}, ""},
      {"[L]\r\nCOUNT=abc\r\n", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::ofstream(file(), std::ios::binary) << c.bytes;
    const qv::IniList list = qv::ReadIniList("L", "DATA", file());
    EXPECT_EQ(list.items, c.items);
    // An empty text is found in every string, so a list without a note needs an exact comparison.
    if (*c.note) {
      EXPECT_NE(list.note.find(c.note), std::string::npos) << list.note;
    } else {
      EXPECT_EQ(list.note, "");
    }
  }
}

// The list writer removed and rewrote every numbered key: a second line of a number, which the
// reads never took, went with the list.
TEST_F(ProfileSettingsTest, AListWrittenLeavesNoItemOfAnEarlierListAndKeepsLinesUnread) {
  // Writing two items turns DATA0 and DATA1 into x and y and removes DATA9. data02, the second
  // DATA0 and the key in [M] are not items of this list, so they stay.
  std::ofstream(file(), std::ios::binary)
      << "[L]\r\nCOUNT=1\r\nNAME=kept\r\nDATA0=a\r\nDATA1=b\r\ndata02=c\r\nDATA9=d\r\n"
         "DATA0=twice\r\n[M]\r\nDATA5=other section\r\n";
  qv::IniSettingsFile settings(file());
  settings.writeList("L", "DATA", {"x", "y"});
  ASSERT_TRUE(settings.save());
  EXPECT_EQ(qvtest::readBytes(file()),
            "[L]\r\nCOUNT=2\r\nNAME=kept\r\nDATA0=x\r\nDATA1=y\r\ndata02=c\r\nDATA0=twice\r\n"
            "[M]\r\nDATA5=other section\r\n");
  const qv::IniList list = qv::ReadIniList("L", "DATA", file());
  EXPECT_EQ(list.items, (std::map<long long, std::string>{{0, "x"}, {1, "y"}}));
  // The second DATA0 line is still in the file, so the read reports it while taking x from the
  // first.
  EXPECT_NE(list.note.find("[L] DATA0이(가) 두 번 이상 있어"), std::string::npos) << list.note;

  // An item the file cannot hold leaves the list as it was.
  host::os::IniFile ini;
  ASSERT_EQ(ini.load(file()), host::ErrorStatus::eOk);
  // The line break in the second item makes the whole call fail. DATA0 still being x shows that
  // the valid first item was not stored either.
  EXPECT_EQ(qv::WriteIniList(ini, "L", "DATA", {"z", "a\nb"}), host::ErrorStatus::eInvalidInput);
  EXPECT_EQ(ini.value("L", "COUNT"), "2");
  EXPECT_EQ(ini.value("L", "DATA0"), "x");
}

}  // namespace
