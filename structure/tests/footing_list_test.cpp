// The footing schedule: rows, titles and the two details where the area puts them, corners in
// either order, and a too narrow area refused before the corners are asked again.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/os/ini_file.h"
#include "host/os/raw_bytes.h"
#include "structure/tests/structure_fixture.h"

namespace structuretest {
namespace {

class FootingList : public StructureTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    writeRows("FOOTING LIST", {"F1_I_2000_2000_500_HD16@200_HD16@200_ _ _ _",
                               "F2_L_1800_1800_400_HD13@200_ _ _ _ _", "F3_I_1_2_3_4_5_6_7_8_",
                               "F4_I_1_2_3_4_5_6_7_8_", "F5_L_1_2_3_4_5_6_7_LAST_"});
  }
};

TEST_F(FootingList, RowsTitlesAndDetailsLieWhereTheAreaPutsThem) {
  for (const char* corners : {"0,2000\n3200,0\n", "3200,0\n0,2000\n"}) {
    SCOPED_TRACE(corners);
    freshDrawing();
    script(std::string("FOOT_LIST_DRAW\n#dialog 1177\n#click 1192\n") + corners);
    const TextSeen* first = findText("F1");
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->at.x, 300, 1e-9);
    EXPECT_NEAR(first->at.y, 450, 1e-9);
    EXPECT_NEAR(first->height, 40, 1e-9);
    const TextSeen* last = findText("LAST");
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(last->at.x, 15.1 * 200, 1e-9);
    EXPECT_NEAR(last->at.y, 50, 1e-9);
    const TextSeen* i = findText("I-기초");
    ASSERT_NE(i, nullptr);
    EXPECT_NEAR(i->at.x, 800, 1e-9);
    EXPECT_NEAR(i->at.y, 1925, 1e-9);
    EXPECT_EQ(i->colour, 9);
    const std::vector<InsertSeen> details = inserts();
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[0].block, "L_FOOT");
    EXPECT_NEAR(details[0].at.x, 2400, 1e-9);
    EXPECT_NEAR(details[0].at.y, 1250, 1e-9);
    EXPECT_NEAR(details[0].scale, 0.2, 1e-12);
    EXPECT_EQ(details[1].block, "I_FOOT");
    EXPECT_NEAR(details[1].at.x, 800, 1e-9);
  }
}

// Empty bar fields were written as texts of no length, three for a footing of two bars.
TEST_F(FootingList, EmptyFieldsWriteNoText) {
  script("FOOT_LIST_DRAW\n#dialog 1177\n#click 1192\n0,2000\n3200,0\n");
  const std::vector<TextSeen> drawn = texts();
  EXPECT_EQ(
      std::count_if(drawn.begin(), drawn.end(), [](const TextSeen& t) { return t.text.empty(); }),
      0);
  // The twelve titles, F1's seven fields, F2's six and ten each of F3 to F5.
  EXPECT_EQ(drawn.size(), 12u + 7 + 6 + 30);
  const TextSeen* bar = findText("HD13@200");
  ASSERT_NE(bar, nullptr);
  EXPECT_NEAR(bar->at.x, 7.9 * 200, 1e-9);
}

TEST_F(FootingList, ANarrowAreaIsRefusedAndTheCornersAskedAgain) {
  const std::string out = script(
      "FOOT_LIST_DRAW\n#dialog 1177\n#click 1192\n0,2000\n2999,0\n"
      "#msgbox 1 The ratio of Width to Height is too small !!\n0,2000\n3200,0\n");
  EXPECT_EQ(qvtest::Occurrences(out, "\nSelect the area to draw List."), 2u) << out;
  EXPECT_NE(findText("F1"), nullptr);
}

// A cell with a stray byte was drawn with the byte's private-use stand-in ("450\U+DBFF\U+DFFF" in
// the DXF): the table shows one replacement mark, and the byte stays in the file.
TEST_F(FootingList, ACellWithAStrayByteIsDrawnWithOneReplacementMark) {
  const std::filesystem::path ini = install.info() / "Structure.INI";
  const std::string bytes = "[FOOTING LIST]\r\nCOUNT=1\r\nDATA0=F1_I_1_2_450\x80_4_5_6_7_LAST_\r\n";
  std::filesystem::remove(ini);
  std::ofstream(ini, std::ios::binary) << bytes;
  const std::string out = script("FOOT_LIST_DRAW\n#dialog 1177\n#click 1192\n0,2000\n4000,0\n");
  EXPECT_NE(findText("450\uFFFD"), nullptr) << out;
  for (const TextSeen& t : texts())
    EXPECT_FALSE(host::os::holdsRawBytes(t.text)) << t.text;
  std::ifstream in(ini, std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(saved.find("450\x80_"), std::string::npos) << saved;
}

TEST_F(FootingList, TheListFileIsReadWhateverTheCaseOfItsStoredName) {
  for (const char* stored : {"structure.ini", "STRUCTURE.INI"}) {
    SCOPED_TRACE(stored);
    freshDrawing();
    writeRows("FOOTING LIST", {"F1_I_1_2_3_4_5_6_7_CASED_"});
    std::filesystem::rename(install.info() / "Structure.INI", install.info() / stored);
    const std::string out = script("FOOT_LIST_DRAW\n#dialog 1177\n#click 1192\n0,2000\n4000,0\n");
    EXPECT_NE(findText("CASED"), nullptr) << out;
    std::filesystem::remove(install.info() / stored);
  }
}

TEST_F(FootingList, AHugeCountReadsTheRowsThereOnceAndSaysSo) {
  writeRows("FOOTING LIST", {"F1_I_1_2_3_4_5_6_7_8_", "F2_L_1_2_3_4_5_6_7_LAST_"});
  host::os::writeProfileString("FOOTING LIST", "COUNT", "2147483647",
                               install.info() / "Structure.INI");
  const std::string out = script("FOOT_LIST_DRAW\n#dialog 1177\n#click 1192\n0,2000\n4000,0\n");
  EXPECT_EQ(qvtest::Occurrences(out, "Structure.INI: COUNT는 2147483647인데 항목은 2개여서"), 1u)
      << out;
  ASSERT_NE(findText("F2"), nullptr);
  EXPECT_NE(findText("LAST"), nullptr);
  EXPECT_EQ(setting("FOOTING LIST", "COUNT"), "2");
}

TEST_F(FootingList, ACountBelowTheRowsHidesNoneAndIsWrittenRight) {
  const std::filesystem::path ini = install.info() / "Structure.INI";
  for (const char* count : {"-2147483648", "0", "1"}) {
    SCOPED_TRACE(count);
    freshDrawing();
    writeRows("FOOTING LIST",
              {"F1_I_1_2_3_4_5_6_7_8_", "F2_I_1_2_3_4_5_6_7_8_", "F3_L_1_2_3_4_5_6_7_LAST_"});
    host::os::writeProfileString("FOOTING LIST", "COUNT", count, ini);
    const std::string out = script("FOOT_LIST_DRAW\n#dialog 1177\n#click 1192\n0,2000\n4000,0\n");
    EXPECT_EQ(qvtest::Occurrences(
                  out, "Structure.INI: COUNT는 " + std::string(count) + "인데 항목은 3개여서"),
              1u)
        << out;
    EXPECT_NE(findText("F1"), nullptr);
    EXPECT_NE(findText("LAST"), nullptr);
    EXPECT_EQ(setting("FOOTING LIST", "COUNT"), "3");
    EXPECT_EQ(setting("FOOTING LIST", "DATA2"), "F3_L_1_2_3_4_5_6_7_LAST_");
  }
}

// Structure.INI saved in UTF-8 was not read past its mark and was saved in two codings; a second
// line of a row or a second list section went unread without a word, and the save dropped the
// second row. The first is read, the second named and kept through the save, and the file stays
// in its coding.
TEST_F(FootingList, Utf8FilesAndDuplicatesAreReadAsTheFirstAndNamed) {
  const std::filesystem::path ini = install.info() / "Structure.INI";
  const std::string rows =
      "[FOOTING LIST]\r\nCOUNT=2\r\nDATA0=F1_I_1_2_3_4_5_6_7_비고_\r\n"
      "DATA1=F2_L_1_2_3_4_5_6_7_LAST_\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    const char* note;  // "" for none
    bool secondKept;
  } cases[] = {
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + rows, "", false},
      {"UTF-8 without a mark", rows, "", false},
      {"a row twice", rows + "DATA1=F9_I_HIDDEN_\r\n",
       "Structure.INI: [FOOTING LIST] DATA1이(가) 두 번 이상 있어 첫째 것만 읽었습니다.", true},
      {"the list twice", rows + "[Footing List]\r\nCOUNT=1\r\nDATA0=F9_I_HIDDEN_\r\n",
       "Structure.INI: [FOOTING LIST]이(가) 두 번 이상 있어 첫째 것만 읽었습니다.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    std::filesystem::remove(ini);
    std::ofstream(ini, std::ios::binary) << c.bytes;
    const std::string out = script("FOOT_LIST_DRAW\n#dialog 1177\n#click 1192\n0,2000\n4000,0\n");
    EXPECT_NE(findText("비고"), nullptr) << out;
    EXPECT_NE(findText("LAST"), nullptr);
    EXPECT_EQ(findText("F9"), nullptr);
    if (*c.note)
      EXPECT_NE(out.find(c.note), std::string::npos) << out;
    else
      EXPECT_EQ(out.find("두 번 이상"), std::string::npos) << out;

    std::ifstream in(ini, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(saved.starts_with("\xEF\xBB\xBF"), c.bytes.starts_with("\xEF\xBB\xBF"));
    const host::os::IniFile read = host::os::IniFile::parse(saved);
    EXPECT_TRUE(read.isUtf8());
    EXPECT_TRUE(read.warnings().empty());
    EXPECT_EQ(read.value("FOOTING LIST", "DATA0"), "F1_I_1_2_3_4_5_6_7_비고_");
    EXPECT_EQ(saved.find("F9_I_HIDDEN_") != std::string::npos, c.secondKept) << saved;
  }
}

}  // namespace
}  // namespace structuretest
