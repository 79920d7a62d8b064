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
  ASSERT_TRUE(WriteDwgInfoFile(out));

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
  ASSERT_TRUE(WriteDwgInfoFile(r));
  const std::string text = fileText();
  EXPECT_NE(text.find("Version=1\r\n"), std::string::npos);
  EXPECT_NE(text.find("Scale=0\r\n"), std::string::npos);
}

TEST_F(DrawingInfoTest, FractionalScaleAndLongValues) {
  DrawingInfoRecord r = record(install.info().string());
  r.scale = 0.5;
  r.title = std::string(300, 'T');
  ASSERT_TRUE(WriteDwgInfoFile(r));
  EXPECT_NE(fileText().find("Scale=0.5\r\n"), std::string::npos);
  DrawingInfoRecord in = record(install.info().string());
  ReadDwgInfoFile(in);
  EXPECT_EQ(in.scale, 0.5);
  EXPECT_EQ(in.title, std::string(254, 'T'));
}

// The 254-byte limit counts the file's code page 949 bytes: two for a Korean character.
TEST_F(DrawingInfoTest, LongKoreanValuesAreCutByTheirFileBytes) {
  auto korean = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
      s += "가";
    return s;
  };
  struct Case {
    std::string written, read;
  };
  const Case cases[] = {
      {korean(120), korean(120)},              // 240 bytes: kept whole
      {korean(130), korean(127)},              // 260 bytes: cut at 254
      {"A" + korean(130), "A" + korean(126)},  // never half a character
  };
  for (const Case& c : cases) {
    DrawingInfoRecord r = record(install.info().string());
    r.title = c.written;
    ASSERT_TRUE(WriteDwgInfoFile(r));
    DrawingInfoRecord in = record(install.info().string());
    ReadDwgInfoFile(in);
    EXPECT_EQ(in.title, c.read) << c.written.size();
  }
}

TEST_F(DrawingInfoTest, UnwritableRecordLeavesTheFileAsItWas) {
  DrawingInfoRecord r = record(install.info().string());
  r.title = "첫 판";
  ASSERT_TRUE(WriteDwgInfoFile(r));
  const std::string before = install.readFile("Info/A-101.dwi");
  r.title = "두 줄\n제목";
  EXPECT_FALSE(WriteDwgInfoFile(r));
  EXPECT_EQ(install.readFile("Info/A-101.dwi"), before);
}

}  // namespace
