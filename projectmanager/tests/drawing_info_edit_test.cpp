// Edits of a drawing's information must reach its file or be refused aloud: a character the
// code page 949 file cannot hold, a file kept in UTF-8, and a paste over another drawing must
// each leave one right information file and one row.
#include <sys/wait.h>

#include <cstdlib>

#include "host/os/codepage.h"
#include "host/os/ini_file.h"
#include "projectmanager/tests/project_fixture.h"
#include "testing/program_run.h"
#include "testing/small_disk.h"

namespace qv::pm::testing {
namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

class DrawingInfoEditTest : public ProjectTest {
 protected:
  Outcome run(const std::string& script) {
    writeFile(dir() / "script.txt", script);
    const std::string command = "cd '" + dir().string() +
                                "' && exec " QV_PROJECT_PROGRAM
                                " --script script.txt >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    Outcome r;
    r.out = readFile(dir() / "out.txt");
    r.err = readFile(dir() / "err.txt");
    r.status = qvtest::exitCode(raw, r.err, "QvProject");
    return r;
  }
  // The rows of the last "list" of a run's output naming the drawing.
  static int listedRows(const std::string& out, const std::string& title) {
    const std::size_t last = out.rfind("QvProject> list\n");
    if (last == std::string::npos) return -1;
    const std::size_t end = out.find("QvProject> ", last + 1);
    const std::string listing = out.substr(last, end == std::string::npos ? end : end - last);
    int rows = 0;
    for (std::size_t at = listing.find("| " + title + " "); at != std::string::npos;
         at = listing.find("| " + title + " ", at + 1))
      ++rows;
    return rows;
  }
  fs::path work() const { return dir() / "work"; }
};

TEST_F(DrawingInfoEditTest, AValueTheFileCannotHoldIsRefusedAloudAndTheOtherEditsAreKept) {
  struct Case {
    const char* name;
    std::string script;  // after "select a" and a designer typed
    const char* title;
    const char* memo;
  } cases[] = {
      {"title with an emoji",
       "edit 도면명 평면도 😀\n#msgbox ok 쓸 수 없는 글자가 있어 고치지 않았습니다: 😀\n"
       "rename b\n#msgbox yes\nquit\n",
       "", ""},
      {"title with an accent",
       "edit 도면명 café\n#msgbox ok 고치지 않았습니다: é\nedit 도면명 카페\n"
       "rename b\n#msgbox yes\nquit\n",
       "카페", ""},
      {"memo with an emoji",
       "memo 확인 😀\nrename b\n#msgbox yes\nselect c\n"
       "#msgbox ok 쓸 수 없는 글자가 있어 메모를 고치지 않았습니다: 😀\nquit\n",
       "", ""},
      {"memo then a row change",
       "memo é\nselect c\n#msgbox ok 메모를 고치지 않았습니다: é\nselect a\nmemo 좋은 메모\n"
       "rename b\n#msgbox yes\nquit\n",
       "", "좋은 메모"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(work());
    drawing(work(), "a.dwg");
    drawing(work(), "c.dwg");
    const Outcome r =
        run("open-folder " + work().string() + "\nselect a\nedit 설계자 김설계\n" + c.script);
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_TRUE(fs::exists(work() / "b.dwg"));
    EXPECT_FALSE(fs::exists(work() / "a.dwi"));
    ASSERT_TRUE(fs::exists(work() / "b.dwi")) << r.out;
    const DrawingInfoRecord back = stored(work(), "b");
    EXPECT_EQ(back.designer, "김설계");
    EXPECT_EQ(back.title, c.title);
    EXPECT_EQ(back.memo, c.memo);
  }
}

// An edit the information file could not take was echoed and listed, and quitting ended 0
// without a word (at a row change the failure was said without its reason). At every route
// that writes the file the failure is said with the file and the reason, and the run ends 1.
TEST_F(DrawingInfoEditTest, AnEditTheFileCannotTakeIsSaidWithItsReasonAtEveryRoute) {
  struct Route {
    const char* name;
    const char* script;  // after the edit
  } routes[] = {
      {"row change", "select 2층 평면도\n#msgbox ok\nquit\n"},
      {"quit", "#msgbox ok\nquit\n"},
      {"the window closed at the script's end", "#msgbox ok\n"},
  };
  const std::string before = "[도면정보]\r\nBuilding=옛 건물\r\n";
  const fs::path file = work() / "1층 평면도.dwi";
  for (const Route& route : routes) {
    for (const qv::testing::DiskFault fault :
         {qv::testing::DiskFault::kReadOnly, qv::testing::DiskFault::kFull}) {
      const bool full = fault == qv::testing::DiskFault::kFull;
      SCOPED_TRACE(std::string(route.name) + (full ? ", full disk" : ", read-only file"));
      fs::remove_all(work());
      drawing(work(), "1층 평면도.dwg");
      drawing(work(), "2층 평면도.dwg");
      writeFile(file, before);
      const std::string script = "open-folder " + work().string() +
                                 "\nselect 1층 평면도\nedit 건물명 새 건물\n" + route.script;
      // The child's code: 1 when the file changed, 2 when the run did not end 1.
      auto runAndCheck = [&] {
        const Outcome r = run(script);
        return (readFile(file) == before ? 0 : 1) + (r.status == 1 ? 0 : 2);
      };
      int rc = 0;
      if (full) {
        rc = qv::testing::onFaultyDisk(work(), fault, runAndCheck);
        if (rc == -1) GTEST_SKIP() << "no small disk can be mounted here";
      } else {
        fs::permissions(file, fs::perms::owner_read, fs::perm_options::replace);
        rc = runAndCheck();
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
      }
      // The run's output went to files outside the small disk.
      Outcome r;
      r.out = readFile(dir() / "out.txt");
      r.err = readFile(dir() / "err.txt");
      EXPECT_EQ(rc & 1, 0) << "the file changed\n" << r.err << r.out;
      EXPECT_EQ(rc & 2, 0) << "the run did not end 1\n" << r.err << r.out;
      const std::string said = file.string() + ": 파일을 쓸 수 없습니다: " +
                               (full ? "디스크가 가득 찼습니다." : "읽기 전용 파일입니다.");
      EXPECT_NE((r.err + r.out).find(said), std::string::npos) << said << "\n" << r.err << r.out;
    }
  }
}

// A drawing or folder the work folder would not let be renamed, or a folder not made there, was
// said in the system's English words, or without a reason, or not at all, and the run ended 0:
// each failure names the file or folder and the reason, and the run ends 1.
TEST_F(DrawingInfoEditTest, ARenameOrNewFolderTheFolderRefusesIsSaidWithItsReason) {
  const struct Case {
    const char* name;
    std::string script;  // after the folder is opened
    fs::path said;       // what keeps its name, or what was not made
  } cases[] = {
      {"a drawing renamed", "select 1층 평면도\nrename 일층\n#msgbox yes\n#msgbox ok\n",
       work() / "1층 평면도.dwg"},
      {"a folder renamed",
       "tab work\ngoto " + (work() / "옛 폴더").string() + "\nrename-folder 새 이름\n#msgbox ok\n",
       work() / "옛 폴더"},
      {"a new folder", "tab work\ngoto " + work().string() + "\nnew-folder\n#msgbox ok\n",
       work() / "새폴더"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(work());
    drawing(work(), "1층 평면도.dwg");
    fs::create_directories(work() / "옛 폴더");
    const std::string script = "open-folder " + work().string() + "\n" + c.script + "quit\n";
    // The child's code: 1 when the work folder changed, 2 when the run did not end 1.
    const int rc = qv::testing::onFaultyDisk(work(), qv::testing::DiskFault::kReadOnly, [&] {
      const Outcome r = run(script);
      const bool same = fs::exists(work() / "1층 평면도.dwg") && fs::exists(work() / "옛 폴더") &&
                        !fs::exists(work() / "새폴더");
      return (same ? 0 : 1) + (r.status == 1 ? 0 : 2);
    });
    if (rc == -1) GTEST_SKIP() << "no small disk can be mounted here";
    const std::string out = readFile(dir() / "err.txt") + readFile(dir() / "out.txt");
    EXPECT_EQ(rc & 1, 0) << out;
    EXPECT_EQ(rc & 2, 0) << "the run did not end 1\n" << out;
    const std::string said = c.said.string() + ": 파일을 쓸 수 없습니다: 읽기 전용 파일입니다.";
    EXPECT_NE(out.find(said), std::string::npos) << said << "\n" << out;
  }
}

TEST_F(DrawingInfoEditTest, AUtf8FileIsReadAndAnEditKeepsOneSection) {
  const std::string text =
      "[도면정보]\r\nVersion=1\r\nTitle=배치도\r\nDesigner=홍길동\r\nScale=50\r\n[메모]\r\n"
      "첫 줄\r\n둘째 줄\r\n";
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"with a byte-order mark", "\xEF\xBB\xBF" + text},
      {"without one", text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(work());
    drawing(work(), "a.dwg");
    writeFile(work() / "a.dwi", c.bytes);
    const Outcome r = run("open-folder " + work().string() +
                          "\nlist\nselect a\nedit 축척 1/100\nedit 설계자 김설계\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("| 배치도"), std::string::npos) << r.out;
    // Written back whole in UTF-8, its mark kept.
    const std::string utf8 = readFile(work() / "a.dwi");
    EXPECT_TRUE(host::os::isValidUtf8(utf8)) << utf8;
    EXPECT_EQ(utf8.find("[도면정보]"), utf8.rfind("[도면정보]")) << utf8;
    EXPECT_EQ(utf8.starts_with("\xEF\xBB\xBF"), c.bytes.starts_with("\xEF\xBB\xBF"));
    const DrawingInfoRecord back = stored(work(), "a");
    EXPECT_EQ(back.title, "배치도");
    EXPECT_EQ(back.designer, "김설계");
    EXPECT_EQ(back.scale, 100);
    EXPECT_EQ(back.memo, "첫 줄\r\n둘째 줄");
  }
}

// One stray byte in a UTF-8 file showed every field empty and an edit added a second section
// in code page 949; in a code page 949 file the edit was echoed and never written. The other
// fields are read, the edit reaches its own line in the file's coding, and the bad line keeps
// its bytes.
TEST_F(DrawingInfoEditTest, AFileWithAStrayByteKeepsItsFieldsAndOneSection) {
  auto cp949 = [](const std::string& text) {
    std::string bytes;
    EXPECT_TRUE(host::os::utf8ToCp949(text, bytes)) << text;
    return bytes;
  };
  struct Case {
    const char* name;
    std::string bytes, badLine;
    bool utf8;
  } cases[] = {
      {"UTF-8",
       "[도면정보]\r\nVersion=1\r\nTitle=배치도\r\nDesigner=홍길동\xFF\r\nScale=50\r\n[메모]\r\n"
       "첫 줄\r\n",
       "Designer=홍길동\xFF\r\n", true},
      {"code page 949",
       cp949("[도면정보]\r\nVersion=1\r\nTitle=배치도\r\n") + "Designer=\xC8\xAB\x80\r\n" +
           cp949("Scale=50\r\n[메모]\r\n첫 줄\r\n"),
       "Designer=\xC8\xAB\x80\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(work());
    drawing(work(), "a.dwg");
    drawing(work(), "b.dwg");
    writeFile(work() / "a.dwi", c.bytes);
    const Outcome r = run("open-folder " + work().string() +
                          "\nlist\nselect a\nedit 축척 1/100\nselect b\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("| 배치도"), std::string::npos) << r.out;
    // The empty fields the writer sets are added; every line read stays as it was.
    const std::string saved = readFile(work() / "a.dwi");
    auto coded = [&](const std::string& text) { return c.utf8 ? text : cp949(text); };
    EXPECT_NE(saved.find(c.badLine), std::string::npos) << saved;
    for (const std::string& once : {coded("[도면정보]\r\n"), coded("Title=배치도\r\n"),
                                    coded("[메모]\r\n첫 줄\r\n"), std::string("Scale=100\r\n")}) {
      EXPECT_NE(saved.find(once), std::string::npos) << once << saved;
      EXPECT_EQ(saved.find(once), saved.rfind(once)) << once << saved;
    }
    EXPECT_EQ(saved.find("Scale=50"), std::string::npos) << saved;
    const DrawingInfoRecord back = stored(work(), "a");
    EXPECT_EQ(back.title, "배치도");
    EXPECT_EQ(back.scale, 100);
    EXPECT_EQ(back.memo, "첫 줄");
    EXPECT_EQ(host::os::IniFile::parse(readFile(work() / "a.dwi")).isUtf8(), c.utf8);
  }
}

TEST_F(DrawingInfoEditTest, AUtf8FileHoldingWhatTheCodePageLacksKeepsItThroughAnEdit) {
  drawing(work(), "a.dwg");
  drawing(work(), "b.dwg");
  writeFile(work() / "a.dwi", "[도면정보]\r\nTitle=café 평면\r\n[메모]\r\n😀\r\n");
  const Outcome r =
      run("open-folder " + work().string() + "\nselect a\nedit 설계자 김설계\nselect b\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  const std::string bytes = readFile(work() / "a.dwi");
  EXPECT_TRUE(bytes.starts_with("[도면정보]\r\nTitle=café 평면\r\n")) << bytes;
  EXPECT_NE(bytes.find("\r\n[메모]\r\n😀\r\n"), std::string::npos) << bytes;
  const DrawingInfoRecord back = stored(work(), "a");
  EXPECT_EQ(back.title, "café 평면");
  EXPECT_EQ(back.designer, "김설계");
  EXPECT_EQ(back.memo, "😀");
}

TEST_F(DrawingInfoEditTest, APasteOverADrawingLeavesOneRowAndTheCopiedInformationOnly) {
  struct Case {
    const char* name;
    const char* copiedTitle;  // "" for a drawing without an information file
    const char* titleAfter;
  } cases[] = {
      {"copied drawing without information", "", ""},
      {"copied drawing with information", "새 배치도", "새 배치도"},
  };
  const fs::path other = dir() / "other";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(work());
    fs::remove_all(other);
    drawing(work(), "a.dwg", {}, c.copiedTitle);
    drawing(other, "a.dwg", "옛 분류", "옛 배치도");
    fs::rename(other / "a.dwi", other / "A.DWI");  // found whatever its case
    drawing(other, "c.dwg");
    const Outcome r = run("open-folder " + work().string() + "\nselect a\ncopy\nopen-folder " +
                          other.string() + "\npaste\n#msgbox yes 덮어 쓰기\nlist\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_EQ(listedRows(r.out, "a"), 1) << r.out;
    EXPECT_EQ(listedRows(r.out, "c"), 1) << r.out;
    const DrawingInfoRecord back = stored(other, "a");
    EXPECT_EQ(back.title, c.titleAfter);
    EXPECT_EQ(back.classText, "");
  }
}

}  // namespace
}  // namespace qv::pm::testing
