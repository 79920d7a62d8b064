// The user macro editor: lines read as they stand (an empty one shown as "Enter" and written
// back empty), deleting the only line and inserting again, and OK writing the file opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/os/codepage.h"
#include "library/tests/utility_fixture.h"

namespace libtest {
namespace {

class UserMacroEdit : public UtilityTest {};

TEST_F(UserMacroEdit, AnOpenedFileIsWrittenBackAsItWas) {
  const std::string text = "line\n0,0\n\nu\n";
  install.writeFile("work/m.scr", text);
  runs("UserMacroEdit\n#dialog ume\n#click ky_Open\n#file " + (work() / "m.scr").string() +
       "\n#wait ky_EdiBx line\n#click accept\n");
  EXPECT_EQ(install.readFile("work/m.scr"), text);
}

// A UTF-8 macro with a byte-order mark was rewritten in code page 949 without it, and one holding
// a character that code page lacks (é, 丂) could not be saved; a code page 949 macro wrote it '?'.
TEST_F(UserMacroEdit, AMacroKeepsItsCodingMarkAndLineEnds) {
  std::string cp949;
  host::os::utf8ToCp949("거실\r\nzoom\r\n", cp949);
  struct Case {
    const char* name;
    std::string before, after;  // "" after: refused, the file unchanged
  } cases[] = {
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF거실\nzoom\n", "\xEF\xBB\xBF거실\ntext é 丂\n"},
      {"UTF-8, CR LF", "거실\r\nzoom\r\n", "거실\r\ntext é 丂\r\n"},
      {"code page 949", cp949, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    install.writeFile("work/m.scr", c.before);
    const std::string out =
        runs("UserMacroEdit\n#dialog ume\n#click ky_Open\n#file " + (work() / "m.scr").string() +
             "\n#select ky_LisBx 1\n#set ky_EdiBx text é 丂\n#click ky_Update\n#click accept\n" +
             (c.after.empty() ? "#click cancel\n" : ""));
    if (c.after.empty()) {
      EXPECT_EQ(install.readFile("work/m.scr"), c.before);
      EXPECT_NE(
          out.find(
              "m.scr: 파일을 쓸 수 없습니다: 코드 페이지 949로 쓸 수 없는 글자가 있습니다: é 丂"),
          std::string::npos)
          << out;
    } else {
      EXPECT_EQ(install.readFile("work/m.scr"), c.after) << out;
    }
  }
}

// "Save as" into a new file wrote a UTF-8 macro as code page 949, and refused one holding a
// character that code page lacks: the new file takes the form of the macro it was read from.
TEST_F(UserMacroEdit, ANewFileSavedFromAMacroTakesThatMacrosForm) {
  std::string cp949;
  host::os::utf8ToCp949("거실\r\nzoom\r\n", cp949);
  struct Case {
    const char* name;
    std::string source, edit, copy;
  } cases[] = {
      {"UTF-8 with a byte-order mark and CR LF", "\xEF\xBB\xBF거실\r\nzoom\r\n", "text é 丂",
       "\xEF\xBB\xBF거실\r\ntext é 丂\r\n"},
      {"UTF-8 without a mark", "거실\nzoom\n", "text é 丂", "거실\ntext é 丂\n"},
      {"code page 949", cp949, "주방", ""},
  };
  host::os::utf8ToCp949("거실\r\n주방\r\n", cases[2].copy);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    install.writeFile("work/m.scr", c.source);
    const std::string copy = (work() / (std::string(c.name) + ".scr")).string();
    const std::string out =
        runs("UserMacroEdit\n#dialog ume\n#click ky_Open\n#file " + (work() / "m.scr").string() +
             "\n#select ky_LisBx 1\n#set ky_EdiBx " + c.edit +
             "\n#click ky_Update\n#click ky_Save\n#file " + copy + "\n#wait ky_Pass " + copy +
             "\n#click cancel\n");
    EXPECT_EQ(install.readFile(std::filesystem::path("work") / (std::string(c.name) + ".scr")),
              c.copy)
        << out;
    EXPECT_EQ(install.readFile("work/m.scr"), c.source);
  }
}

TEST_F(UserMacroEdit, EmptyLinesShowAsEnterAndEditsAreKept) {
  install.writeFile("work/m.scr", "line\n\nzoom\n");
  runs("UserMacroEdit\n#dialog ume\n#click ky_Open\n#file " + (work() / "m.scr").string() +
       "\n#select ky_LisBx 1\n#select ky_LisBx 1\n#wait ky_EdiBx \"\"\n#set ky_EdiBx e\n"
       "#click ky_Insert\n#select ky_LisBx 0\n#click ky_Del\n#click accept\n");
  EXPECT_EQ(install.readFile("work/m.scr"), "\ne\nzoom\n");
}

TEST_F(UserMacroEdit, DeletingTheOnlyLineThenInsertingPutsTheLineAtTheTop) {
  runs("UserMacroEdit\n#dialog ume\n#click ky_Insert\n#wait ky_Pass " +
       (install.info() / "default.scr").string() +
       "\n#click ky_Del\n#click ky_Del\n#msgbox ok Data is empty.\n#set ky_EdiBx zoom\n"
       "#click ky_Insert\n#set ky_EdiBx e\n#click ky_Insert\n#click accept\n");
  EXPECT_EQ(install.readFile("Info/default.scr"), "zoom\ne\n");
}

TEST_F(UserMacroEdit, TheDefaultScriptIsFoundWhateverTheCaseOfItsStoredName) {
  for (const char* stored : {"DEFAULT.SCR", "Default.Scr"}) {
    SCOPED_TRACE(stored);
    install.writeFile(std::string("Info/") + stored, "line\n");
    std::filesystem::remove(install.info() / "default.scr");
    runs("UserMacroEdit\n#dialog ume\n#click ky_Insert\n#wait ky_Pass " +
         (install.info() / stored).string() +
         "\n#set ky_EdiBx zoom\n#click ky_Update\n#click accept\n");
    EXPECT_EQ(install.readFile(std::filesystem::path("Info") / stored), "zoom\n");
    EXPECT_FALSE(std::filesystem::exists(install.info() / "default.scr"));
    std::filesystem::remove(install.info() / stored);
  }
}

TEST_F(UserMacroEdit, SaveWritesTheChosenFileAndOkWritesItAgain) {
  const std::string saved = (work() / "saved.scr").string();
  runs("UserMacroEdit\n#dialog ume\n#set ky_EdiBx zoom\n#click ky_Insert\n#click ky_Save\n#file " +
       saved + "\n#wait ky_Pass " + saved + "\n#set ky_EdiBx e\n#click ky_Update\n#click accept\n");
  EXPECT_EQ(install.readFile("work/saved.scr"), "e\n");
}

// A save that cannot be written says which file and why, and the session keeps the failure.
TEST_F(UserMacroEdit, ASaveThatCannotBeWrittenSaysWhy) {
  const std::string lost = (work() / "없는 폴더" / "m.scr").string();
  const std::string out = runs(
      "UserMacroEdit\n#dialog ume\n#set ky_EdiBx zoom\n#click ky_Insert\n#click ky_Save\n"
      "#file " +
      lost + "\n#click cancel\n");
  const std::string said = lost + ": 파일을 쓸 수 없습니다: 폴더가 없습니다.";
  EXPECT_NE(out.find("<*ERROR*> " + said), std::string::npos) << out;
  const std::vector<std::string>& failures = host.session().startFailures();
  EXPECT_NE(std::find(failures.begin(), failures.end(), said), failures.end()) << out;
}

TEST_F(UserMacroEdit, UpdateWithoutASelectionAlerts) {
  runs("UserMacroEdit\n#dialog ume\n#click ky_Update\n#msgbox ok Data is empty.\n#click cancel\n");
}

}  // namespace
}  // namespace libtest
