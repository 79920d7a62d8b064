// The drawing-information file beside a drawing.
#include <gtest/gtest.h>

#include "host/os/codepage.h"
#include "runtime/drawing_info.h"
#include "testing/temp_install.h"

namespace {

class DrawingInfoTest : public ::testing::Test {
 protected:
  DrawingInfoRecord record(const std::string& folder) {
    DrawingInfoRecord r;
    r.folder = folder;
    r.fileTitle = "A-101";
    return r;
  }
  std::string fileText() {
    std::string utf8;
    host::os::cp949ToUtf8(install.readFile("Info/A-101.dwi"), utf8);
    return utf8;
  }
  qvtest::TempInstall install{false};
};

TEST_F(DrawingInfoTest, RecordRoundTripsThroughTheFile) {
  DrawingInfoRecord out = record(install.info().string());
  out.version = 3;
  out.projCode = "P-01";
  out.project = "행복 아파트";
  out.title = "1층 평면도";
  out.dwgNo = "A-101";
  out.scale = 50;
  out.classText = "건축";
  out.memo = "첫째 줄\r\n둘째 줄\r\n셋째 줄";
  ASSERT_TRUE(WriteDwgInfoFile(out).ok());

  const std::string text = fileText();
  EXPECT_NE(text.find("[도면정보]"), std::string::npos);
  EXPECT_NE(text.find("Version=1\r\n"), std::string::npos);  // always written as 1
  EXPECT_NE(text.find("Scale=50\r\n"), std::string::npos);

  DrawingInfoRecord in = record(install.info().string() + "\\");  // a trailing separator too
  ReadDwgInfoFile(in);
  EXPECT_EQ(in.version, 1);
  EXPECT_EQ(in.projCode, "P-01");
  EXPECT_EQ(in.project, "행복 아파트");
  EXPECT_EQ(in.title, "1층 평면도");
  EXPECT_EQ(in.building, "");
  EXPECT_EQ(in.dwgNo, "A-101");
  EXPECT_EQ(in.scale, 50);
  EXPECT_EQ(in.classText, "건축");
  EXPECT_EQ(in.memo, out.memo);
}

TEST_F(DrawingInfoTest, MissingFileGivesDefaultsThatWriteBack) {
  DrawingInfoRecord r = record(install.info().string());
  r.title = "stale";
  r.scale = 7;
  r.version = 5;
  ReadDwgInfoFile(r);
  EXPECT_EQ(r.version, 1);
  EXPECT_EQ(r.title, "");
  EXPECT_EQ(r.scale, 0);
  ASSERT_TRUE(WriteDwgInfoFile(r).ok());
  const std::string text = fileText();
  EXPECT_NE(text.find("Version=1\r\n"), std::string::npos);
  EXPECT_NE(text.find("Scale=0\r\n"), std::string::npos);
}

// A read cut every value to 254 bytes, so that editing one field cut all the others.
TEST_F(DrawingInfoTest, FractionalScaleAndLongValuesReadWhole) {
  std::string korean;
  for (int i = 0; i < 400; ++i)
    korean += "가";
  DrawingInfoRecord r = record(install.info().string());
  r.scale = 0.5;
  r.title = std::string(300, 'T');
  r.project = korean;
  ASSERT_TRUE(WriteDwgInfoFile(r).ok());
  EXPECT_NE(fileText().find("Scale=0.5\r\n"), std::string::npos);
  DrawingInfoRecord in = record(install.info().string());
  ReadDwgInfoFile(in);
  EXPECT_EQ(in.scale, 0.5);
  EXPECT_EQ(in.title, r.title);
  EXPECT_EQ(in.project, korean);
}

// What a list shows is cut at 254 bytes of the file's code page 949: two for a Korean
// character.
TEST(ShownDwgInfoText, LongValuesAreCutByTheirFileBytes) {
  auto korean = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
      s += "가";
    return s;
  };
  auto emoji = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
      s += "\xF0\x9F\x98\x80";
    return s;
  };
  struct Case {
    std::string value, shown;
  };
  const Case cases[] = {
      {korean(120), korean(120)},              // 240 bytes: kept whole
      {korean(130), korean(127)},              // 260 bytes: cut at 254
      {"A" + korean(130), "A" + korean(126)},  // never half a character
      {std::string(300, 'T'), std::string(254, 'T')},
      // A character the code page lacks is written as one '?'.
      {emoji(200), emoji(200)},
      {emoji(300), emoji(254)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qv::shownDwgInfoText(c.value), c.shown) << c.value.size();
}

// Blank memo lines were dropped on reading, and an empty line was written as a section line.
TEST_F(DrawingInfoTest, MemoKeepsItsBlankAndCommentLines) {
  const std::string memos[] = {"첫 줄\r\n\r\n셋째 줄", "\r\n가운데\r\n",
                               "; 주석 같은 줄\r\n  들여쓴 줄"};
  for (const std::string& memo : memos) {
    DrawingInfoRecord r = record(install.info().string());
    r.memo = memo;
    ASSERT_TRUE(WriteDwgInfoFile(r).ok());
    DrawingInfoRecord in = record(install.info().string());
    ReadDwgInfoFile(in);
    EXPECT_EQ(in.memo, memo);
  }
  // A hand-written file: blank lines before the next section are no part of the memo.
  std::string bytes;
  host::os::utf8ToCp949("[메모]\r\n하나\r\n\r\n둘\r\n\r\n[다른]\r\nx=1\r\n", bytes);
  install.writeFile("Info/A-101.dwi", bytes);
  DrawingInfoRecord in = record(install.info().string());
  ReadDwgInfoFile(in);
  EXPECT_EQ(in.memo, "하나\r\n\r\n둘");
}

TEST_F(DrawingInfoTest, UnwritableRecordLeavesTheFileAsItWas) {
  DrawingInfoRecord r = record(install.info().string());
  r.title = "첫 판";
  ASSERT_TRUE(WriteDwgInfoFile(r).ok());
  const std::string before = install.readFile("Info/A-101.dwi");
  r.title = "두 줄\n제목";
  EXPECT_FALSE(WriteDwgInfoFile(r).shown());
  EXPECT_EQ(install.readFile("Info/A-101.dwi"), before);
}

}  // namespace
