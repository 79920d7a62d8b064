// The program run on a script must list, edit, group, print and save as a person at the
// terminal would, answer its column dialogs from the script's directives, and write what is
// pending when it quits.
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <regex>

#include "host/db/database.h"
#include "host/db/entity_copy.h"
#include "host/db/symbol_table.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "host/os/codepage.h"
#include "host/os/registry.h"
#include "host/render/image.h"
#include "projectmanager/open_in_acad.h"
#include "projectmanager/project_message.h"
#include "projectmanager/project_terminal.h"
#include "projectmanager/tests/project_fixture.h"
#include "runtime/install_record.h"
#include "runtime/system_colors.h"
#include "runtime/text_metrics.h"
#include "testing/program_run.h"

namespace qv::pm::testing {
namespace {

struct ProgramRun {
  int status = -1;
  std::string out, err;
};

class ProgramTest : public ProjectTest {
 protected:
  ProgramRun run(const std::string& script, const std::string& args = "") {
    writeFile(dir() / "script.txt", script);
    // exec: the shell does not stand between the program's end and the test.
    const std::string command = "cd '" + dir().string() + "' && exec " QV_PROJECT_PROGRAM " " +
                                args + " --script script.txt >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    ProgramRun r;
    r.out = readFile(dir() / "out.txt");
    r.err = readFile(dir() / "err.txt");
    r.status = qvtest::exitCode(raw, r.err, "QvProject");
    return r;
  }
  // The script piped into the program's standard input, without --script.
  ProgramRun piped(const std::string& script) {
    writeFile(dir() / "script.txt", script);
    const std::string command = "cd '" + dir().string() +
                                "' && cat script.txt | exec " QV_PROJECT_PROGRAM
                                " >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    ProgramRun r;
    r.out = readFile(dir() / "out.txt");
    r.err = readFile(dir() / "err.txt");
    r.status = qvtest::exitCode(raw, r.err, "QvProject");
    return r;
  }
};

TEST_F(ProgramTest, ListsEditsGroupsAndSavesFromAScript) {
  const fs::path work = dir() / "work";
  drawing(work, "B.dwg", "계획", "배치도");
  drawing(work, "a.dwg", {}, {}, 1500);
  const ProgramRun r =
      run("open-folder " + work.string() +
          "\nlist\nselect a\nedit 도면명 1층 평면도\nedit 축척 1/100\nmemo 창호 확인\n"
          "category on\nlist\ncategory off\nprint list.svg\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("2개의 도면"), std::string::npos);
  EXPECT_NE(r.out.find("ID | 파일명 | 번호 | 도면명"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("2  | b      |      | 배치도"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("+ [Category: 분류명없음 (1 개)]\n+ [Category: 계획 (1 개)]"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("축척: 100"), std::string::npos);

  // Written at quit without another row chosen.
  const DrawingInfoRecord back = stored(work, "a");
  EXPECT_EQ(back.title, "1층 평면도");
  EXPECT_EQ(back.scale, 100);
  EXPECT_EQ(back.memo, "창호 확인");
  const std::string svg = readFile(dir() / "list.svg");
  EXPECT_NE(svg.find("id=\"page-1\""), std::string::npos);
  EXPECT_NE(svg.find(">1층 평면도<"), std::string::npos);
  // The placement and the columns are in the profile.
  EXPECT_NE(readFile(dir() / "registry" / "HKCU.reg").find("WindowPos"), std::string::npos);
  EXPECT_NE(readFile(dir() / "registry" / "HKCU.reg").find("ColumnManager"), std::string::npos);
}

TEST_F(ProgramTest, CopiesRenamesAndDeletesDrawingsAndShowsTheRecentTab) {
  const fs::path work = dir() / "work", other = dir() / "other";
  drawing(work, "a.dwg", "계획");
  drawing(other, "b.dwg");
  writeFile(dir() / "windows" / "Quarvent.ini",
            "[RECENT FILE]\nFILE0=" + (work / "a.dwg").string());
  const ProgramRun r = run("recent\nrecent a\nopen-folder " + work.string() +
                           "\nselect a\ncopy\nopen-folder " + other.string() +
                           "\npaste\n#msgbox yes\nrename c\nselect b\n#msgbox yes\ndelete\n"
                           "list\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("  1 a  " + work.string() + "\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find((work / "a.dwg").string()), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(other / "c.dwg"));
  EXPECT_EQ(stored(other, "c").classText, "계획");
  EXPECT_FALSE(fs::exists(other / "b.dwg"));
  EXPECT_TRUE(fs::exists(work / "a.dwg"));
}

// The recent tab listed three "1층 평면도" of three folders alike, and neither "select 2" nor a
// full path chose one ("목록에 없는 도면입니다"). Each row is chosen by its number or its path,
// the listing shows the folders and says which tab it is, and a name that several rows hold
// asks for a number or a path instead of taking the first.
TEST_F(ProgramTest, TheRecentTabShowsFoldersAndARowIsChosenByNumberOrPath) {
  const fs::path a = dir() / "a", b = dir() / "b", c = dir() / "c";
  std::string ini = "[RECENT FILE]\n";
  int key = 0;
  for (const fs::path& folder : {a, b, c}) {
    drawing(folder, "1층 평면도.dwg");
    ini += "FILE" + std::to_string(key++) + "=" + (folder / "1층 평면도.dwg").string() + "\n";
  }
  writeFile(dir() / "windows" / "Quarvent.ini", ini);
  const ProgramRun r =
      run("tab recent\nrecent\nlist\nselect 2\nselect " + (c / "1층 평면도.dwg").string() +
          "\nrecent 1\nrecent " + (b / "1층 평면도").string() + "\ntab work\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("최근도면 탭\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  1 1층 평면도  " + a.string() + "\n  2 1층 평면도  " + b.string() +
                       "\n  3 1층 평면도  " + c.string() + "\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("| 폴더\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("| " + b.string() + "\n"), std::string::npos) << r.out;
  // select 2, the path of the third, recent 1, the second by its path without ".dwg".
  for (const fs::path& folder : {b, c, a, b})
    EXPECT_NE(r.out.find("\n" + (folder / "1층 평면도.dwg").string() + "\n"), std::string::npos)
        << folder << r.out;
  EXPECT_NE(r.out.find("작업폴더 탭: "), std::string::npos) << r.out;

  const ProgramRun same = run("tab recent\nselect 1층 평면도\n");
  EXPECT_EQ(same.status, 1);
  EXPECT_NE(same.err.find("같은 파일명의 도면이 여럿입니다: 1층 평면도 (1 " + a.string() + ", 2 " +
                          b.string() + ", 3 " + c.string() + "). 번호나 경로로 선택하십시오."),
            std::string::npos)
      << same.err;
  const ProgramRun none = run("tab recent\nselect 4\n");
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(
      none.err.find("목록에 없는 도면입니다: 4 (최근도면 탭; 파일명, 번호나 경로로 선택하십시오)"),
      std::string::npos)
      << none.err;
}

TEST_F(ProgramTest, ANameTooLongForTheFileSystemIsRefusedAndTheRowsEditsAreWritten) {
  const fs::path work = dir() / "work";
  drawing(work, "a.dwg");
  std::string korean;
  for (int i = 0; i < 90; ++i)
    korean += "가";
  for (const std::string& name : {std::string(300, 'x'), korean}) {
    SCOPED_TRACE(name.size());
    const ProgramRun r = run("open-folder " + work.string() +
                             "\nselect a\nedit 도면명 바뀐이름\nmemo 중요한 메모\n"
                             "#msgbox ok 파일명에 쓸 수 없는 이름입니다: " +
                             name + "\nrename " + name + "\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_TRUE(fs::exists(work / "a.dwg"));
    const DrawingInfoRecord back = stored(work, "a");
    EXPECT_EQ(back.title, "바뀐이름");
    EXPECT_EQ(back.memo, "중요한 메모");
    fs::remove(work / "a.dwi");
  }
}

// Editing one field cut every other value to what a cell shows and dropped blank memo lines.
TEST_F(ProgramTest, EditingOneFieldKeepsTheOtherValuesWholeAndTheMemosBlankLines) {
  const fs::path work = dir() / "work";
  drawing(work, "a.dwg");
  std::string project;
  for (int i = 0; i < 400; ++i)
    project += "행";
  std::string bytes;
  host::os::utf8ToCp949("[도면정보]\r\nVersion=1\r\nProject=" + project +
                            "\r\nTitle=옛이름\r\nScale=50\r\n[메모]\r\n첫 줄\r\n\r\n"
                            "셋째 줄\r\n",
                        bytes);
  writeFile(work / "a.dwi", bytes);
  const ProgramRun r = run("open-folder " + work.string() + "\nselect a\nedit 공사명 " +
                           shownDwgInfoText(project) + "\nedit 도면명 새이름\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  const DrawingInfoRecord back = stored(work, "a");
  EXPECT_EQ(back.title, "새이름");
  EXPECT_EQ(back.project, project);
  EXPECT_EQ(back.scale, 50);
  EXPECT_EQ(back.memo, "첫 줄\r\n\r\n셋째 줄");
}

// A .dwi value with one stray byte was listed with the byte's private-use stand-in ("일층
// <U+10FFFF>평면도") or wholly as replacement marks, and its line was never named: the list shows
// one mark for the byte, the line is named once, and an edit of another value keeps the byte.
TEST_F(ProgramTest, AStrayByteInADrawingsInformationIsOneMarkAndItsLineIsNamedOnce) {
  const fs::path work = dir() / "work";
  drawing(work, "a.dwg");
  std::string head, floor, plan, rest;
  host::os::utf8ToCp949("[도면정보]\r\nVersion=1\r\nTitle=", head);
  host::os::utf8ToCp949("일층 ", floor);
  host::os::utf8ToCp949("평면도", plan);
  host::os::utf8ToCp949("\r\nScale=50\r\n", rest);
  const std::string title = floor + "\x80" + plan;
  writeFile(work / "a.dwi", head + title + rest);
  const ProgramRun r =
      run("open-folder " + work.string() + "\nlist\nselect a\nedit 축척 1/100\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("일층 \uFFFD평면도"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\xF4\x8F"), std::string::npos) << r.out;  // no U+10FFxx
  const std::size_t named = r.out.find("a.dwi:3: ");
  EXPECT_NE(named, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("a.dwi:3: ", named + 1), std::string::npos) << r.out;
  EXPECT_NE(readFile(work / "a.dwi").find("Title=" + title + "\r\n"), std::string::npos);
  EXPECT_EQ(stored(work, "a").scale, 100);
}

// An edit with a character code page 949 lacks was refused even for a UTF-8 .dwi, which holds it:
// a UTF-8 file takes it and keeps its mark; a code page 949 file refuses it naming it, unchanged.
TEST_F(ProgramTest, AUtf8DrawingInformationFileTakesACharacterCodePage949Lacks) {
  const fs::path work = dir() / "work";
  drawing(work, "a.dwg");
  std::string cp949;
  host::os::utf8ToCp949("[도면정보]\r\nVersion=1\r\nTitle=옛이름\r\n", cp949);
  struct Case {
    const char* name;
    std::string before;
    bool kept;
  } cases[] = {
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF[도면정보]\r\nVersion=1\r\nTitle=옛이름\r\n",
       true},
      {"code page 949", cp949, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(work / "a.dwi", c.before);
    const ProgramRun r = run(
        "open-folder " + work.string() + "\nselect a\n" +
        (c.kept ? ""
                : "#msgbox ok 도면정보 파일에 쓸 수 없는 글자가 있어 고치지 않았습니다: – ⌀\n") +
        "edit 도면명 외벽–⌀1\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    const std::string now = readFile(work / "a.dwi");
    if (c.kept) {
      EXPECT_TRUE(now.starts_with("\xEF\xBB\xBF")) << now;
      EXPECT_NE(now.find("Title=외벽–⌀1\r\n"), std::string::npos) << now;
    } else {
      EXPECT_EQ(now, c.before);
    }
  }
}

// Grouped, only closed headings showed and no command opened one: no drawing could be
// selected, edited or previewed.
TEST_F(ProgramTest, CategoryHeadingsOpenAndCloseSoThatTheDrawingsUnderThemAreWorked) {
  const fs::path work = dir() / "work";
  drawing(work, "a.dwg", "계획");
  drawing(work, "b.dwg");
  drawing(work, "c.dwg", "계획");
  const std::string grouped = "open-folder " + work.string() + "\ncategory on\n";
  ProgramRun r = run(grouped +
                     "list\nheading 계획\nselect c\nedit 도면명 입면도\npreview\n"
                     "heading Category: 계획 (2 개)\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("+ [Category: 계획 (2 개)]\n+ [Category: 분류명없음 (1 개)]\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("- [Category: 계획 (2 개)]\n1  | a "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n3  | c "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("select c\n" + (work / "c.dwg").string() + "\n"), std::string::npos);
  EXPECT_NE(r.out.find("preview\n" + (work / "c.dwg").string() + "\n"), std::string::npos);
  // Closed again by its whole heading text: only the headings are listed.
  EXPECT_TRUE(r.out.ends_with("+ [Category: 계획 (2 개)]\n+ [Category: 분류명없음 (1 개)]\n"))
      << r.out;
  EXPECT_EQ(stored(work, "c").title, "입면도");

  const struct {
    std::string script, error;
  } refusals[] = {
      {grouped + "select a\n", "닫힌 분류 아래의 도면입니다: a (heading 계획)"},
      {grouped + "heading 허가\n", "목록에 없는 분류입니다: 허가"},
      {"open-folder " + work.string() + "\nheading 계획\n", "category on"},
  };
  for (const auto& refusal : refusals) {
    r = run(refusal.script);
    EXPECT_EQ(r.status, 1) << refusal.script;
    EXPECT_NE(r.err.find(refusal.error), std::string::npos) << r.err;
  }
}

// Piped in, a script whose box had no answer took every later line as a wrong answer and
// ended with status 0; it fails there as a script given with --script does, naming its line.
TEST_F(ProgramTest, APipedScriptFailsAtABoxItLeavesUnansweredNamingTheLine) {
  const fs::path work = dir() / "work";
  drawing(work, "a.dwg");
  const std::string pick = "open-folder " + work.string() + "\nselect a\n";
  ProgramRun r = piped(pick + "delete\nlist\nquit\n");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.err.find("QvProject: stdin:3: unexpected message box \"" + (work / "a.dwg").string() +
                       " 파일을 지우겠습니까.?\""),
            std::string::npos)
      << r.err << r.out;
  EXPECT_EQ(r.out.find("QvProject> list"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(work / "a.dwg"));

  r = piped(pick + "#msgbox yes\ndelete\nlist\nquit\n");
  EXPECT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_FALSE(fs::exists(work / "a.dwg"));
}

// With no host running, `open` started one on the program's own terminal and ended without a
// word; the host now gets a tmux window of its own, and the program says so before it ends.
TEST_F(ProgramTest, OpenWithoutAHostStartsOneInATmuxWindowAndSaysSo) {
  using host::os::Hive;
  using host::os::Registry;
  const std::string product = "SOFTWARE\\AUTODESK\\AutoCAD\\R14.0\\QVHOST-1";
  Registry machine = Registry::open(Hive::kLocalMachine);
  Registry user = Registry::open(Hive::kCurrentUser);
  machine.setString(product, "ProductName", "AutoCAD R14.0 (qvhost)");
  machine.setString(product, "AcadLocation", (dir() / "acad").string());
  user.setString(product + "\\Profiles", "", "p");
  user.setString(product + "\\Profiles\\p\\General", "Acad", "/sup");
  machine.setString(qv::kProductKey, "Location", (dir() / "inst").string());
  fs::create_directories(dir() / "inst");
  writeFile(dir() / "acad" / "qvhost", "#!/bin/sh\n");
  const fs::path bin = dir() / "bin";
  const std::string args = (dir() / "tmux.args").string();
  writeFile(bin / "tmux", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + args + "'\n");
  for (const fs::path& program : {dir() / "acad" / "qvhost", bin / "tmux"})
    fs::permissions(program, fs::perms::owner_all);
  save("PATH", bin);
  save("TMUX", "/tmp/tmux-1/default,1,0");
  save("XDG_STATE_HOME", dir() / "state");
  const fs::path work = dir() / "work";
  writeFile(work / "plan.dxf", "0\nEOF\n");

  const ProgramRun r = run("open-folder " + work.string() + "\nselect plan\nopen\nlist\n");
  EXPECT_EQ(r.status, 0) << r.err << r.out;
  const std::string drawing = (work / "plan.dxf").string();
  EXPECT_TRUE(
      r.out.ends_with("QvProject> open\n" + formatted(kHostInTmuxWindow, drawing, "qvhost") + "\n"))
      << r.out;
  const std::string started = readFile(args);
  EXPECT_EQ(started.rfind("new-window\n-n\nqvhost\n", 0), 0u) << started;
  EXPECT_NE(
      started.find("\n--\n" + (dir() / "acad" / "qvhost").string() + "\n" + drawing + "\n/s\n"),
      std::string::npos)
      << started;
}

// "help" was an unknown command; the README lists every command as help does.
TEST_F(ProgramTest, HelpListsEveryCommandAsTheReadmeDoes) {
  const ProgramRun r = run("help\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  const std::string readme = readFile(fs::path(QV_SOURCE_DIR) / "README.md");
  const std::vector<std::string> lines = terminalHelpLines();
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    EXPECT_NE(r.out.find("\n" + line + "\n"), std::string::npos) << line;
    EXPECT_NE(readme.find("\n    " + line + "\n"), std::string::npos) << line;
  }
  for (const char* word : {"heading", "select", "open", "preview", "help"})
    EXPECT_NE(r.out.find(std::string("\n") + word + " "), std::string::npos) << word;
}

// A new drawing made from the install's template carried 25 text styles named after the fonts
// of the machine the template was written on.
TEST_F(ProgramTest, NewDrawingFromTheTemplateHasTheProductsTextStylesOnly) {
  using host::os::Hive;
  using host::os::Registry;
  const std::string release = "Software\\Autodesk\\AutoCAD\\R14.0";
  Registry::open(Hive::kLocalMachine).setString(release, "CurVer", "QVHOST-1");
  Registry user = Registry::open(Hive::kCurrentUser);
  user.setString(release + "\\QVHOST-1\\Profiles\\<<Unnamed Profile>>\\General", "TemplatePath",
                 (fs::path(QV_SOURCE_DIR) / "data" / "Template").string());
  user.setString(release + "\\QVHOST-1\\FixedProfile\\General", "LastTemplate", "quarvent.dxf");
  const fs::path work = dir() / "work";
  fs::create_directories(work);
  const ProgramRun r = run("open-folder " + work.string() + "\nnew-drawing\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;

  const host::dxf::ReadResult read = host::dxf::readDxf(readFile(work / "Drawing.dxf"));
  ASSERT_TRUE(read.db);
  std::vector<std::string> styles;
  const auto* table =
      host::db::objectCast<host::db::SymbolTable>(read.db->peek(read.db->textStyleTableId()));
  ASSERT_NE(table, nullptr);
  for (host::db::ObjectId id : table->records())
    if (const auto* style = host::db::objectCast<host::db::SymbolTableRecord>(read.db->peek(id)))
      styles.push_back(style->name());
  EXPECT_EQ(styles, (std::vector<std::string>{"Standard", "QUARVENT"}));
}

// The printed list asked for "Arial" alone, so a viewer without font fallback drew no Hangul,
// and "ID" and "축척", measured with other glyphs than those drawn, were cut to "...".
TEST_F(ProgramTest, PrintedListNamesAKoreanFaceAndShowsItsNarrowCaptionsWhole) {
  drawing(dir() / "work", "a.dwg", "계획", "배치도");
  const ProgramRun r = run("open-folder " + (dir() / "work").string() + "\nprint list.svg\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  const std::string svg = readFile(dir() / "list.svg");
  EXPECT_NE(svg.find("font-family=\"NanumBarunGothic, NanumGothic, "), std::string::npos);
  for (const char* caption : {"ID", "파일명", "번호", "축척", "분류", "작업일"})
    EXPECT_NE(svg.find(std::string(">") + caption + "</text>"), std::string::npos) << caption;
}

// The printed list cut the "파일크기" caption and the 작업일 dates with "...": its columns took
// their share of the page by their widths in the list, whatever their texts needed.
TEST_F(ProgramTest, PrintedListShowsTheFileSizeCaptionAndTheDatesWhole) {
  drawing(dir() / "work", "a.dwg", "계획", "배치도");
  drawing(dir() / "work", "b.dwg", "허가", "1층 평면도");
  const ProgramRun r = run("open-folder " + (dir() / "work").string() + "\nprint list.svg\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  const std::string svg = readFile(dir() / "list.svg");
  EXPECT_NE(svg.find(">파일크기</text>"), std::string::npos) << svg;
  const std::regex date(">[0-9]{4}-[0-9]{2}-[0-9]{2}/[0-9]{2}:[0-9]{2}</text>");
  EXPECT_EQ(
      std::distance(std::sregex_iterator(svg.begin(), svg.end(), date), std::sregex_iterator()), 2)
      << svg;
  EXPECT_EQ(svg.find("...</text>"), std::string::npos) << svg;
}

std::string fromBase64(const std::string& text) {
  std::string out;
  int bits = 0, value = 0;
  for (char c : text) {
    const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const char* at = std::strchr(digits, c);
    if (!at || !c) break;
    value = value << 6 | int(at - digits);
    if ((bits += 6) >= 8) out += char((value >> (bits -= 8)) & 0xFF);
  }
  return out;
}

// The texts of one colour in a picture, in order.
std::vector<std::string> textsIn(const std::string& svg, const std::string& fill) {
  std::vector<std::string> texts;
  for (std::size_t at = svg.find("fill=\"" + fill + "\""); at != std::string::npos;
       at = svg.find("fill=\"" + fill + "\"", at + 1)) {
    const std::size_t open = svg.find('>', at) + 1;
    texts.push_back(svg.substr(open, svg.find("</text>", open) - open));
  }
  return texts;
}

// The list's picture framed the selected row over the background picture where it is blended
// at 25 % with the highlight, and drew the memo on one line running past its band.
TEST_F(ProgramTest, ListPictureBlendsTheSelectedRowAndWrapsTheMemoInItsBand) {
  drawing(dir() / "work", "a.dwg");
  drawing(dir() / "work", "b.dwg");
  std::string memo;
  for (int i = 0; i < 60; ++i)
    memo += "창호 확인 ";
  const ProgramRun r = run("open-folder " + (dir() / "work").string() + "\nselect a\nmemo " + memo +
                           "\nselect b\nmemoview on\ncommand 199\nselect a\n"
                           "picture list.svg\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  const std::string svg = readFile(dir() / "list.svg");

  // Two lines start inside the 20-pixel band; each fits the row, the second ends the memo short.
  const std::vector<std::string> lines = textsIn(svg, "#0000ff");
  ASSERT_EQ(lines.size(), 2u) << svg;
  for (const std::string& line : lines) {
    EXPECT_LE(qv::TextWidth(line), 1090) << line;
    EXPECT_EQ(line.rfind("창호 확인", 0), 0u) << line;
  }
  EXPECT_TRUE(lines[1].ends_with("...")) << lines[1];

  // Row a (below the 20-pixel header, 20 pixels high) shows the picture's top blended.
  const std::string strip =
      "<image x=\"0\" y=\"20\" width=\"64\" height=\"20\" "
      "preserveAspectRatio=\"none\" href=\"data:image/bmp;base64,";
  const std::size_t at = svg.find(strip);
  ASSERT_NE(at, std::string::npos) << svg;
  // The list is drawn at its own size in the window's picture, not shrunk into a tile.
  const std::size_t list = svg.rfind("<svg", at), place = svg.rfind("<g transform=", list);
  ASSERT_NE(place, std::string::npos) << svg.substr(0, 3000);
  EXPECT_EQ(svg.substr(place, list - place).find(" scale(1)\">"),
            svg.find(" scale(", place) - place)
      << svg.substr(place, list - place);
  const std::size_t from = at + strip.size();
  const std::optional<host::render::Image> shown =
      host::render::decodeBmpFile(fromBase64(svg.substr(from, svg.find('"', from) - from)));
  const std::optional<host::render::Image> picture =
      host::render::readBmpFile(fs::path(QV_SOURCE_DIR) / "projectmanager" / "bitmaps" / "154.bmp");
  ASSERT_TRUE(shown && picture);
  ASSERT_EQ(shown->width, 64);
  ASSERT_EQ(shown->height, 20);
  const std::uint32_t mark = qv::GetSysColor(qv::COLOR_HIGHLIGHT);
  const int hr = int(mark & 0xFF), hg = int(mark >> 8 & 0xFF), hb = int(mark >> 16 & 0xFF);
  for (const auto& [x, y] : {std::pair{0, 0}, {31, 7}, {63, 19}}) {
    const host::render::Rgb p = picture->at(x, y), q = shown->at(x, y);
    EXPECT_EQ(int(q.r), (3 * p.r + hr) / 4) << x << "," << y;
    EXPECT_EQ(int(q.g), (3 * p.g + hg) / 4) << x << "," << y;
    EXPECT_EQ(int(q.b), (3 * p.b + hb) / 4) << x << "," << y;
  }
}

// The picture in an SVG the program wrote (one image, as a data address).
std::optional<host::render::Image> pictureIn(const std::string& svg) {
  const std::string data = "href=\"data:image/bmp;base64,";
  const std::size_t at = svg.find(data);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t from = at + data.size();
  return host::render::decodeBmpFile(fromBase64(svg.substr(from, svg.find('"', from) - from)));
}

// The preview window drew a hatch's pattern lines across the whole box of the hatch, over its
// hole and past its boundary, where the host clips them to the boundary.
TEST_F(ProgramTest, PreviewClipsAHatchsPatternToItsBoundary) {
  using host::geom::Point3d;
  host::db::Database db;
  const host::db::TypedValues hatch{{62, 1},
                                    {10, Point3d(0, 0, 0)},
                                    {210, Point3d(0, 0, 1)},
                                    {2, "ANSI31"},
                                    {70, 0},
                                    {71, 0},
                                    {91, 2},
                                    {92, 3},
                                    {72, 0},
                                    {73, 1},
                                    {93, 4},
                                    {10, Point3d(10, 10, 0)},
                                    {10, Point3d(50, 10, 0)},
                                    {10, Point3d(50, 50, 0)},
                                    {10, Point3d(10, 50, 0)},
                                    {97, 0},
                                    {92, 3},
                                    {72, 0},
                                    {73, 1},
                                    {93, 4},
                                    {10, Point3d(20, 20, 0)},
                                    {10, Point3d(40, 20, 0)},
                                    {10, Point3d(40, 40, 0)},
                                    {10, Point3d(20, 40, 0)},
                                    {97, 0},
                                    {75, 0},
                                    {76, 1},
                                    {52, 0.0},
                                    {41, 1.0},
                                    {77, 0},
                                    {78, 1},
                                    {53, 45.0},
                                    {43, 0.0},
                                    {44, 0.0},
                                    {45, -3.175},
                                    {46, 3.175},
                                    {79, 0},
                                    {98, 0}};
  std::unique_ptr<host::db::Entity> entity = host::db::makeEntity("HATCH", hatch, &db);
  ASSERT_TRUE(entity);
  host::db::ObjectId id;
  ASSERT_EQ(db.appendEntity(std::move(entity), id), host::ErrorStatus::eOk);
  const fs::path work = dir() / "work";
  fs::create_directories(work);
  ASSERT_EQ(host::dxf::writeDxfFile(db, work / "plan.dxf"), host::ErrorStatus::eOk);

  const ProgramRun r =
      run("open-folder " + work.string() + "\nselect plan\npreview\npreview-png p.svg\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  const std::optional<host::render::Image> shown = pictureIn(readFile(dir() / "p.svg"));
  ASSERT_TRUE(shown);
  ASSERT_EQ(shown->width, 400);
  // 399 / 53.4 pixels a unit: the hole (20 to 40 both ways) is x 125 to 274, rows 76 to 225;
  // the ring's left side x 50 to 125.
  auto lit = [&](int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x)
        n += !(shown->at(x, y) == host::render::Rgb{0, 0, 0});
    return n;
  };
  EXPECT_EQ(lit(130, 82, 270, 220), 0);
  EXPECT_GT(lit(55, 82, 120, 220), 50);
}

// The preview window drew no texts: TEXT and MTEXT, Korean and Latin, turned or not, show as
// filled glyphs where they lie and nowhere else.
TEST_F(ProgramTest, PreviewDrawsTextsAsFilledGlyphsWhereTheyLie) {
  using host::db::TypedValues;
  using host::geom::Point3d;
  host::db::Database db;
  const std::vector<std::pair<std::string, TypedValues>> entities{
      // Green corners fix the view: (0, 0) to (200, 150).
      {"POINT", {{62, 3}, {10, Point3d(0, 0, 0)}}},
      {"POINT", {{62, 3}, {10, Point3d(200, 150, 0)}}},
      {"TEXT", {{62, 1}, {10, Point3d(20, 100, 0)}, {40, 20.0}, {1, "평면도"}}},
      {"MTEXT", {{62, 1}, {10, Point3d(120, 40, 0)}, {40, 20.0}, {71, 1}, {1, "AB"}}},
      // Turned a quarter: it runs up from (180, 20), its letters to the left of that line.
      {"TEXT", {{62, 1}, {10, Point3d(180, 20, 0)}, {40, 10.0}, {50, 90.0}, {1, "AB"}}}};
  for (const auto& [kind, values] : entities) {
    std::unique_ptr<host::db::Entity> entity = host::db::makeEntity(kind, values, &db);
    ASSERT_TRUE(entity) << kind;
    host::db::ObjectId id;
    ASSERT_EQ(db.appendEntity(std::move(entity), id), host::ErrorStatus::eOk);
  }
  const fs::path work = dir() / "work";
  fs::create_directories(work);
  ASSERT_EQ(host::dxf::writeDxfFile(db, work / "plan.dxf"), host::ErrorStatus::eOk);

  const ProgramRun r =
      run("open-folder " + work.string() + "\nselect plan\npreview\npreview-png p.svg\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  const std::optional<host::render::Image> shown = pictureIn(readFile(dir() / "p.svg"));
  ASSERT_TRUE(shown);
  const host::render::Rgb green{0, 255, 0}, red{255, 0, 0};
  int left = shown->width, right = -1, top = shown->height, bottom = -1;
  for (int y = 0; y < shown->height; ++y)
    for (int x = 0; x < shown->width; ++x)
      if (shown->at(x, y) == green)
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
        bottom = std::max(bottom, y);
  ASSERT_LT(left, right);
  ASSERT_LT(top, bottom);
  // Red pixels within the drawing's box (x0, y0) to (x1, y1).
  auto ink = [&](double x0, double y0, double x1, double y1) {
    const double sx = (right - left) / 200.0, sy = (bottom - top) / 150.0;
    int n = 0;
    for (int y = int(bottom - y1 * sy); y <= int(bottom - y0 * sy); ++y)
      for (int x = int(left + x0 * sx); x <= int(left + x1 * sx); ++x)
        n += shown->at(x, y) == red;
    return n;
  };
  // Filled, not only outlined: most of the text's core is ink.
  EXPECT_GT(ink(22, 102, 90, 114), 600);
  EXPECT_GT(ink(122, 22, 150, 38), 200);
  EXPECT_GT(ink(171, 22, 179, 38), 50);
  EXPECT_EQ(ink(5, 50, 110, 88), 0);
  EXPECT_EQ(ink(110, 95, 195, 145), 0);
  EXPECT_EQ(ink(182, 15, 198, 45), 0);
  EXPECT_EQ(ink(5, 5, 110, 45), 0);
}

TEST_F(ProgramTest, ColumnChooserRunsOnTheScriptsDirectivesAndIsKeptForTheNextRun) {
  drawing(dir() / "work", "a.dwg");
  const std::string folder = "open-folder " + (dir() / "work").string() + "\n";
  // "번호" (third of the shown labels) goes to the hidden columns.
  ProgramRun r =
      run(folder + "columns\n#dialog Customize columns\n#dblclick 173 2\n#close ok\nlist\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("ID | 파일명 | 도면명 | 건물명"), std::string::npos) << r.out;
  r = run(folder + "list\nsort 파일명 desc\nprint list.pdf\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("ID | 파일명 | 도면명 | 건물명"), std::string::npos) << r.out;
  EXPECT_EQ(readFile(dir() / "list.pdf").rfind("%PDF", 0), 0u);
  // A dialog the script does not answer stops it.
  r = run(folder + "columns\nlist\n");
  EXPECT_EQ(r.status, 1);
}

// The work folder chosen in one run is the one the next run opens, on its tab, wherever the
// program starts; a folder gone since is passed over for the program's own.
TEST_F(ProgramTest, TheWorkFolderChosenIsOpenedAgainAtTheNextStart) {
  drawing(dir() / "work", "B201.dwg");
  ProgramRun r = run("open-folder " + (dir() / "work").string() + "\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  r = run("select B201\n");
  EXPECT_EQ(r.status, 0) << r.err << r.out;
  fs::remove_all(dir() / "work");
  drawing(dir(), "C301.dwg");
  r = run("tab work\nselect C301\n");
  EXPECT_EQ(r.status, 0) << r.err << r.out;
}

TEST_F(ProgramTest, ThumbnailWrittenAsPngAndRefusalsReported) {
  const fs::path work = dir() / "work";
  writeFile(work / "plan.dwg", dwgWithPreview("AC1014"));
  writeFile(work / "old.dwg", std::string("AC1009") + std::string(30, '\0'));
  ProgramRun r = run("open-folder " + work.string() + "\nselect plan\nthumb plan.png\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_EQ(readFile(dir() / "plan.png").substr(1, 3), "PNG");

  r = run("open-folder " + work.string() + "\nselect old\nthumb old.png\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(kNoPreview), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir() / "old.png"));

  r = run("select nothing\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("목록에 없는 도면입니다: nothing"), std::string::npos) << r.err;
}

TEST_F(ProgramTest, WorksTheFolderTreeAndThePreviewWindow) {
  const fs::path work = dir() / "work";
  fs::create_directories(work / "old");
  writeFile(work / "plan.dxf",
            "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n62\n1\n10\n0\n20\n0\n11\n1000\n21\n"
            "500\n0\nENDSEC\n0\nEOF\n");
  const ProgramRun r = run("tab work\ngoto " + work.string() +
                           "\nnew-folder\nrename-folder 도면\ngoto " + (work / "old").string() +
                           "\n#msgbox yes\ndelete-folder\ntree\nlist\nselect plan\npreview\n"
                           "preview-zoom 100 75 300 225\npreview-extents\npreview-png p.png\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("새폴더\n"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::is_directory(work / "도면"));
  EXPECT_FALSE(fs::exists(work / "old"));
  // The deleted folder's parent is the work folder again, shown in the tree with its child.
  EXPECT_NE(r.out.find("* "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("- work\n"), std::string::npos) << r.out;
  // The window is 400 x 300: r = 299 / 399.
  EXPECT_NE(r.out.find("view 501.672 x 375.94\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("view 1000 x 749.373\n"), std::string::npos) << r.out;
  EXPECT_EQ(readFile(dir() / "p.png").substr(1, 3), "PNG");

  const ProgramRun refused = run("preview-fit\n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("열린 미리보기 창이 없습니다."), std::string::npos) << refused.err;
}

// The about command did nothing and an unknown command number passed without a word; a
// folder name in quotes kept its quote marks, so a name beginning with a blank was never met.
TEST_F(ProgramTest, AboutOpensItsBoxUnknownNumbersAreSaidAndAQuotedFolderNameIsItsText) {
  const ProgramRun about =
      run("command 57664\n#dialog 100\n#wait @title QvProject 정보\n"
          "#click 1\nquit\n");
  EXPECT_EQ(about.status, 0) << about.err << about.out;
  for (const char* unknown : {"57665x", "12345", ""}) {
    const ProgramRun r = run(std::string("command ") + unknown + "\nquit\n");
    EXPECT_EQ(r.status, 1) << unknown;
    EXPECT_NE(r.err.find(std::string("메뉴에 없는 명령 번호입니다: ") + unknown), std::string::npos)
        << r.err;
  }

  const fs::path work = dir() / "work";
  fs::create_directories(work / "old");
  const ProgramRun r =
      run("tab work\ngoto " + (work / "old").string() +
          "\n#msgbox ok 글자 첫머리에 빈글자가 있습니다.\nrename-folder \" 앞공백\"\n"
          "rename-folder \"새 이름\"\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_FALSE(fs::exists(work / "\" 앞공백\""));
  EXPECT_FALSE(fs::exists(work / " 앞공백"));
  EXPECT_TRUE(fs::is_directory(work / "새 이름")) << r.out;
}

// Messages and the path label named a drawing kept as ".dxf" with ".dwg", a file not there.
TEST_F(ProgramTest, MessagesNameTheDrawingFileThatExists) {
  const fs::path work = dir() / "work";
  writeFile(
      work / "a101.dxf",
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n5\n0\nENDSEC\n0\nEOF\n");
  writeFile(work / "a102.dxf", "0\nEOF\n");
  const std::string a101 = (work / "a101.dxf").string();
  const ProgramRun r =
      run("open-folder " + work.string() + "\nselect a101\n#msgbox no 기존 파일명 " + a101 +
          " 이\nrename b101\n#msgbox ok " + (work / "a102.dxf").string() +
          " 파일명은 기존에 있습니다.\nrename a102\n#msgbox no " + a101 +
          " 파일을 지우겠습니까.?\ndelete\npreview\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_EQ(r.out.find(".dwg"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("QvProject> select a101\n" + a101 + "\n"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(work / "a101.dxf"));
}

}  // namespace
}  // namespace qv::pm::testing
