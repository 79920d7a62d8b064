// The install's text files rewritten whole: a UTF-8 file lost the bytes of its names on the
// first save, and a session's save undid what another session had saved since it read the file.
#include "runtime/shared_text_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/os/atomic_file.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

class SharedTextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qv_shared_text_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string bytesOf(const std::string& name) {
    std::string out;
    host::os::readWholeFile(dir_ / name, out);
    return out;
  }
  fs::path dir_;
};

// A UTF-8 file (with its mark or without) went to code page 949 with LF line ends on its next
// save, and a stray byte made every save fail: each file keeps its coding, its mark, its line
// ends and the bytes of the lines the save did not change.
TEST_F(SharedTextFileTest, AFileIsSavedInTheFormItCameIn) {
  const struct Case {
    std::string bytes, edited;  // the file, and the file after 12 became 13 on its last line
  } cases[] = {
      {"\xEC\x95\x88\xEB\xB0\xA9\t12\n", "\xEC\x95\x88\xEB\xB0\xA9\t13\n"},
      {"\xEF\xBB\xBF\xEC\x95\x88\xEB\xB0\xA9\t12\r\n",
       "\xEF\xBB\xBF\xEC\x95\x88\xEB\xB0\xA9\t13\r\n"},
      {"\xBE\xC8\xB9\xE6\t12\r\n", "\xBE\xC8\xB9\xE6\t13\r\n"},
      {"\xBE\xC8\xFF\t1\r\n\xBE\xC8\xB9\xE6\t12\r\n",
       "\xBE\xC8\xFF\t1\r\n\xBE\xC8\xB9\xE6\t13\r\n"},
      {"\xEC\x95\x88\xFF\t1\n\xEC\x95\x88\xEB\xB0\xA9\t12\n",
       "\xEC\x95\x88\xFF\t1\n\xEC\x95\x88\xEB\xB0\xA9\t13\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    put("unit_tmp.dat", c.bytes);
    std::string text;
    ASSERT_EQ(readSharedTextFile(dir_ / "unit_tmp.dat", text), SharedTextRead::kOk);
    ASSERT_TRUE(text.ends_with("안방\t12\n") || text.ends_with("안방\t12\r\n")) << text;
    text.replace(text.rfind("12"), 2, "13");
    WriteResult written = writeSharedTextFile(dir_ / "unit_tmp.dat", text);
    ASSERT_TRUE(written.ok()) << written.message();
    EXPECT_EQ(bytesOf("unit_tmp.dat"), c.edited);
  }
}

TEST_F(SharedTextFileTest, TextCodePage949CannotHoldIsNotSavedThereAndKeptInUtf8) {
  put("unit.dat", "\xB0\xC5\xBD\xC7 84A\n");
  std::string text;
  ASSERT_EQ(readSharedTextFile(dir_ / "unit.dat", text), SharedTextRead::kOk);
  text += "\xF0\x9F\x98\x80 59B\n";
  WriteResult written = writeSharedTextFile(dir_ / "unit.dat", text);
  const std::string detail = written.message();
  EXPECT_FALSE(written.shown());
  EXPECT_NE(detail.find("unit.dat"), std::string::npos) << detail;
  EXPECT_NE(detail.find("\xF0\x9F\x98\x80"), std::string::npos) << detail;
  EXPECT_EQ(bytesOf("unit.dat"), "\xB0\xC5\xBD\xC7 84A\n");

  put("unit.dat", "\xF0\x9F\x98\x80 84A\n");
  ASSERT_EQ(readSharedTextFile(dir_ / "unit.dat", text), SharedTextRead::kOk);
  text += "거실 59B\n";
  EXPECT_TRUE(writeSharedTextFile(dir_ / "unit.dat", text).ok());
  EXPECT_EQ(bytesOf("unit.dat"), "\xF0\x9F\x98\x80 84A\n거실 59B\n");
}

TEST_F(SharedTextFileTest, RowsAnotherSessionSavedSinceTheReadAreKept) {
  put("unit_tmp.dat", "\xB0\xC5\xBD\xC7\t20\n");  // 거실 in code page 949
  std::string text;
  ASSERT_EQ(readSharedTextFile(dir_ / "unit_tmp.dat", text), SharedTextRead::kOk);
  // Another session added 침실.
  put("unit_tmp.dat", "\xB0\xC5\xBD\xC7\t20\n\xC4\xA7\xBD\xC7\t12\n");
  text += "안방\t15\n";
  ASSERT_TRUE(writeSharedTextFile(dir_ / "unit_tmp.dat", text).ok());
  EXPECT_EQ(text, "거실\t20\n안방\t15\n침실\t12\n");
  EXPECT_EQ(bytesOf("unit_tmp.dat"),
            "\xB0\xC5\xBD\xC7\t20\n\xBE\xC8\xB9\xE6\t15\n\xC4\xA7\xBD\xC7\t12\n");

  // A file this program never read is saved as given.
  std::string fresh = "WALL\n";
  ASSERT_TRUE(writeSharedTextFile(dir_ / "new.dat", fresh).ok());
  EXPECT_EQ(bytesOf("new.dat"), "WALL\n");
  EXPECT_EQ(readSharedTextFile(dir_ / "none.dat", text), SharedTextRead::kMissing);
}

}  // namespace
}  // namespace qv
