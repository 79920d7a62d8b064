// The symbol information file: the length forms of each text, texts read back as written
// (line breaks and Korean kept), the 16-bit form of other writers, and files that end early.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/ui/dialog_view.h"
#include "lighting/symbol_info_file.h"
#include "testing/headless_host.h"
#include "testing/temp_install.h"

namespace {

using qv::lumark::SymbolInfo;

// Taking ints lets the cases list values above 127 without a narrowing error, and appending them
// one by one keeps the zero bytes that a C string would end at.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values)
    out += static_cast<char>(v);
  return out;
}

TEST(SymbolInfoFile, EachTextCarriesTheLengthFormOfItsSize) {
  // The sizes sit on the edges of the three forms. One byte holds up to 254, since 0xFF announces
  // a longer form; then come two bytes, low byte first, so 300 is 0x012C and gives 2C 01. 65534
  // would read as 0xFFFE, the mark of 16-bit text, so from there four bytes follow 0xFFFF: 70000
  // is 0x00011170 and gives 70 11 01 00.
  struct Case {
    std::size_t size;
    std::string head;
  } cases[] = {
      {0, bytes({0})},
      {254, bytes({254})},
      {255, bytes({0xFF, 0xFF, 0x00})},
      {300, bytes({0xFF, 0x2C, 0x01})},
      {65533, bytes({0xFF, 0xFD, 0xFF})},
      {65534, bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
      {70000, bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
  };
  for (const Case& c : cases) {
    std::string out;
    qv::lumark::appendArchivedText(out, std::string(c.size, 'x'));
    ASSERT_EQ(out.size(), c.head.size() + c.size) << c.size;
    EXPECT_EQ(out.substr(0, c.head.size()), c.head) << c.size;
    // The read moves pos past both length and text, so texts stored one after another can be read
    // in turn.
    std::size_t pos = 0;
    std::string back;
    ASSERT_TRUE(qv::lumark::readArchivedText(out, pos, back)) << c.size;
    EXPECT_EQ(back, std::string(c.size, 'x'));
    EXPECT_EQ(pos, out.size());
  }
  EXPECT_EQ(qv::lumark::encodeSymbolInfo({}), std::string(3, '\0'));
}

TEST(SymbolInfoFile, KoreanIsStoredInCodePage949AndReadBack) {
  const SymbolInfo info{"매입등", "Downlight", "천장 매입형\r\n백색"};
  const std::string file = qv::lumark::encodeSymbolInfo(info);
  // "매입등" is three characters of two bytes each.
  EXPECT_EQ(file.substr(0, 7), bytes({6}) + file.substr(1, 6));
  SymbolInfo back;
  ASSERT_TRUE(qv::lumark::decodeSymbolInfo(file, back));
  EXPECT_EQ(back.korean, info.korean);
  EXPECT_EQ(back.english, info.english);
  EXPECT_EQ(back.remark, info.remark);
}

TEST(SymbolInfoFile, SixteenBitTextsOfOtherWritersAreRead) {
  // 0xFF 0xFFFE then a length in characters, UTF-16LE: "등A", then two short texts.
  const std::string file = bytes({0xFF, 0xFE, 0xFF, 2, 0xF1, 0xB4, 'A', 0}) + bytes({1, 'E', 0});
  // The length counts characters, not bytes: 2 covers the four bytes F1 B4 (U+B4F1) and 41 00. The
  // last 0 in the data is the empty remark.
  SymbolInfo info;
  ASSERT_TRUE(qv::lumark::decodeSymbolInfo(file, info));
  EXPECT_EQ(info.korean, "등A");
  EXPECT_EQ(info.english, "E");
  EXPECT_EQ(info.remark, "");
}

TEST(SymbolInfoFile, AFileThatEndsEarlyKeepsTheTextsReadSoFar) {
  // A text reaches its field only once it is whole: the second text claims 5 bytes with 2 left, so
  // english stays "old" rather than becoming "ab". After 0xFF two length bytes must follow, and
  // 0x2C stands alone.
  struct Case {
    const char* name;
    std::string file;
    std::string korean, english;
  } cases[] = {
      {"inside the second text", bytes({1, 'K', 5, 'a', 'b'}), "K", "old"},
      {"inside a length", bytes({1, 'K', 0xFF, 0x2C}), "K", "old"},
      {"empty", "", "old", "old"},
  };
  for (const Case& c : cases) {
    SymbolInfo info{"old", "old", "old"};
    EXPECT_FALSE(qv::lumark::decodeSymbolInfo(c.file, info)) << c.name;
    EXPECT_EQ(info.korean, c.korean) << c.name;
    EXPECT_EQ(info.english, c.english) << c.name;
    EXPECT_EQ(info.remark, "old") << c.name;
  }
}

class SymbolInfoFiles : public ::testing::Test {
 protected:
  // Declared before folder, whose initialiser calls install.root(); members are initialised in
  // this order.
  qvtest::TempInstall install;
  qvtest::HeadlessHost host;
  std::string folder = (install.root() / "Libr" / "Work").string();
};

TEST_F(SymbolInfoFiles, WrittenThenReadAndMissingFilesAreNoError) {
  std::filesystem::create_directories(folder);
  SymbolInfo info{"형광등", "Fluorescent", "1등용\r\n36W"};
  ASSERT_TRUE(qv::lumark::WriteSymbolInfo(folder, "FL1", info));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "FL1.LSI"));
  SymbolInfo back;
  // The name is found in any case, as the drawing's block name may differ from the file's.
  EXPECT_TRUE(qv::lumark::ReadSymbolInfo(folder, "fl1", back));
  EXPECT_EQ(back.korean, info.korean);
  EXPECT_EQ(back.remark, info.remark);

  SymbolInfo untouched{"a", "b", "c"};
  EXPECT_FALSE(qv::lumark::ReadSymbolInfo(folder, "NONE", untouched));
  EXPECT_EQ(untouched.korean, "a");
  // The empty log covers the whole test: neither the write, the read nor the missing file may show
  // a message.
  EXPECT_EQ(host.presenter().log().size(), 0u);
}

TEST_F(SymbolInfoFiles, ADamagedFileIsReportedAndCountsAsRead) {
  // The length byte promises 2 bytes and only one follows, so decoding stops inside the first text
  // and korean keeps its "x".
  install.writeFile("Libr/Work/BAD.LSI", bytes({2, 'K'}));
  host.presenter().answerMessageBox(host::ui::IDOK);
  SymbolInfo info{"x", "y", "z"};
  EXPECT_TRUE(qv::lumark::ReadSymbolInfo(folder, "BAD", info));
  EXPECT_EQ(info.korean, "x");
  bool reported = false;
  for (const std::string& line : host.presenter().log())
    reported |= line.find("화일 오류") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST_F(SymbolInfoFiles, AFailedWriteIsReportedAndLeavesNoFile) {
  host.presenter().answerMessageBox(host::ui::IDOK);
  // The folder does not exist, and a failed write must not create it on the way.
  EXPECT_FALSE(qv::lumark::WriteSymbolInfo((install.root() / "missing").string(), "X", {}));
  EXPECT_FALSE(std::filesystem::exists(install.root() / "missing"));
}

}  // namespace
