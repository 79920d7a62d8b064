// Text list files must come back whole (long Korean texts never cut), skip gaps, vanish when
// emptied and say so when they cannot be written; the shipped categories must read as written.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/os/ini_file.h"
#include "testing/temp_install.h"
#include "text/text_list_file.h"

namespace textlisttest {
namespace {

using qv::phrasebin::ReadTextList;
using qv::phrasebin::WriteTextList;

class TextListFileTest : public ::testing::Test {
 protected:
  std::filesystem::path folder() { return install.info() / "TLIB"; }
  std::filesystem::path file() { return folder() / "TLE.DAT"; }
  qvtest::TempInstall install;
};

TEST_F(TextListFileTest, ListsRoundTripWholeAndInOrder) {
  std::string longText;
  while (longText.size() < 300)
    longText += "욕실 마감 ";  // 300 bytes and more, a Korean character across byte 254
  const std::vector<std::string> texts{"침실", longText, "Room 1"};
  ASSERT_TRUE(WriteTextList(folder(), texts));
  EXPECT_EQ(host::os::getProfileString("Text List", "COUNT", "?", file()), "3");
  EXPECT_EQ(host::os::getProfileString("Text List", "ITEM0", "?", file()), "침실");
  const std::string trimmed = longText.substr(0, longText.size() - 1);  // the trailing blank
  EXPECT_EQ(ReadTextList(folder()), (std::vector<std::string>{"침실", trimmed, "Room 1"}));

  // A shorter list leaves no item of the longer one behind.
  ASSERT_TRUE(WriteTextList(folder(), {"거실"}));
  EXPECT_EQ(ReadTextList(folder()), std::vector<std::string>{"거실"});
  EXPECT_EQ(host::os::getSectionKeys("Text List", file()),
            (std::vector<std::string>{"COUNT", "ITEM0"}));

  // No texts: no file.
  ASSERT_TRUE(WriteTextList(folder(), {}));
  EXPECT_FALSE(std::filesystem::exists(file()));
  EXPECT_TRUE(ReadTextList(folder()).empty());
}

TEST_F(TextListFileTest, GapsAndBadCountsReadAsTheItemsThere) {
  struct Case {
    const char* bytes;
    std::vector<std::string> texts;
  } cases[] = {
      {"[Text List]\r\nCOUNT=3\r\nITEM0=a\r\nITEM2=c\r\n", {"a", "c"}},
      {"[Text List]\r\nCOUNT=\r\nITEM0=a\r\n", {"a"}},
      {"[Text List]\r\nITEM0=a\r\n", {"a"}},
      {"[Text List]\r\nCOUNT=2\r\nITEM0=\r\nITEM1=b\r\nITEM2=c\r\n", {"b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::ofstream(file(), std::ios::binary) << c.bytes;
    EXPECT_EQ(ReadTextList(folder()), c.texts);
  }
}

TEST_F(TextListFileTest, ACountOtherThanTheItemsThereReadsTheItemsOnceAndSaysSo) {
  struct Case {
    const char* bytes;
    std::vector<std::string> texts;
    const char* note;  // "" when COUNT agrees
  } cases[] = {
      {"[Text List]\r\nCOUNT=2147483647\r\nITEM0=a\r\nITEM1=b\r\n",
       {"a", "b"},
       "COUNT는 2147483647인데 항목은 2개여서"},
      {"[Text List]\r\nCOUNT=99999999999999999999\r\nITEM0=a\r\n",
       {"a"},
       "COUNT는 99999999999999999999인데 항목은 1개여서"},
      {"[Text List]\r\nCOUNT=3\r\nITEM0=a\r\nITEM2=c\r\n", {"a", "c"}, "항목은 2개"},
      {"[Text List]\r\nCOUNT=2\r\nITEM01=y\r\nITEM0=a\r\nITEM1=b\r\n", {"a", "b"}, ""},
      // The first of two lines of one item, any case, quotes off, and the second named; "ITEM01"
      // is no item.
      {"[Text List]\r\nCOUNT=2\r\nitem1 = 'b'\r\nITEM1=x\r\nITEM01=y\r\nITEM0=a\r\n",
       {"a", "b"},
       "[Text List] item1이(가) 두 번 이상 있어 첫째 것만 읽었습니다."},
      // A stray second COUNT and a second section of the list are never read, and named.
      {"[Text List]\r\nCOUNT=2\r\nITEM0=a\r\nITEM1=b\r\nCOUNT=99\r\n"
       "[text list]\r\nITEM2=c\r\n",
       {"a", "b"},
       "[Text List], [Text List] COUNT이(가) 두 번 이상 있어"},
      {"[Text List]\r\nCOUNT=1\r\nITEM0=a\r\nITEM1=past COUNT\r\n",
       {"a", "past COUNT"},
       "COUNT는 1인데 항목은 2개여서"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::ofstream(file(), std::ios::binary) << c.bytes;
    std::string note;
    EXPECT_EQ(ReadTextList(folder(), &note), c.texts);
    if (*c.note) {
      EXPECT_NE(note.find(c.note), std::string::npos) << note;
      EXPECT_NE(note.find("TLE.DAT"), std::string::npos) << note;
    } else {
      EXPECT_EQ(note, "");
    }
  }
}

TEST_F(TextListFileTest, AListWhoseFolderIsGoneIsReportedUnwritten) {
  EXPECT_FALSE(WriteTextList(folder() / "없는 분류", {"거실"}));
  EXPECT_FALSE(std::filesystem::exists(folder() / "없는 분류"));
}

TEST_F(TextListFileTest, ShippedCategoriesHoldRoomNamesAndNotes) {
  EXPECT_FALSE(std::filesystem::exists(file()));  // the root has no list
  const std::vector<std::string> rooms{"거실",   "침실", "안방",   "주방",     "식당",     "욕실",
                                       "화장실", "현관", "발코니", "다용도실", "드레스룸", "계단실",
                                       "복도",   "창고", "기계실", "전기실"};
  EXPECT_EQ(ReadTextList(folder() / "실명"), rooms);
  const std::vector<std::string> notes = ReadTextList(folder() / "주기");
  ASSERT_GE(notes.size(), 3u);
  EXPECT_EQ(notes[0], "특기 없는 한 치수의 단위는 mm 임.");
  // Stored in code page 949, not UTF-8.
  std::ifstream in(folder() / "실명" / "TLE.DAT", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(bytes.find("ITEM0=\xb0\xc5\xbd\xc7"), std::string::npos);  // 거실
}

}  // namespace
}  // namespace textlisttest
