// Each family of files the installed product writes, reached as a person reaches it: a write
// turned a UTF-8 file (with its byte-order mark or without) into code page 949, CR LF into LF, a
// stray byte into '?' or U+FFFD without naming its line, or failed with the change lost and the
// run ending 0. Every family now keeps its coding, line ends and a stray byte in its place,
// names the stray byte's line, and says a failed write with the file and its reason, ending 1.
#include <algorithm>
#include <string>
#include <vector>

#include "host/os/codepage.h"
#include "install/tests/installed_fixture.h"
#include "testing/small_disk.h"

namespace installtest {
namespace {

using qv::testing::DiskFault;

// How a file's bytes are laid out.
struct Form {
  const char* name;
  bool utf8;
  bool mark;        // UTF-8 byte-order mark
  const char* end;  // line end
};
const Form kForms[] = {
    {"code page 949, CR LF", false, false, "\r\n"},
    {"code page 949, LF", false, false, "\n"},
    {"UTF-8 with its mark, CR LF", true, true, "\r\n"},
    {"UTF-8 without a mark, LF", true, false, "\n"},
};
// The forms a stray byte is tried in: one of each coding.
const Form kStrayForms[] = {kForms[0], {"UTF-8 with its mark, LF", true, true, "\n"}};

enum class Failure { kReadOnlyFile, kReadOnlyDisk, kFullDisk };

std::string encoded(const Form& form, const std::string& utf8) {
  if (form.utf8) return utf8;
  std::string bytes;
  EXPECT_TRUE(host::os::utf8ToCp949(utf8, bytes)) << utf8;
  return bytes;
}

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

class FileFamilies : public Installed {
 protected:
  // One family: the file, its lines before the run (UTF-8; "§" marks where the stray byte
  // goes, and its line is one the write leaves as it was), and how a person makes it written.
  struct Row {
    std::string family;
    fs::path file;
    fs::path folder;  // the folder whose disk fails; empty where only the file can be read-only
    std::vector<std::string> lines;
    std::string added;    // what the write puts into the file (UTF-8)
    std::string script;   // case.scr: "%S" where a stray byte's box is answered, "%F" a failure's
    std::string onStray;  // the directives answering the stray byte's box, if it shows one
    std::string onFail;   // the directives answering the failed write's box, if it shows one
    std::string program;  // the installed program's command line, running case.scr
    std::vector<std::pair<fs::path, std::string>> around{};  // other files the run needs
    std::string said{};    // the file a failing disk's failure names, when not `file` itself
    bool lineFile = true;  // false: a file of fixed records with no line ends
    std::string plain{};   // what the stray byte's mark is without it
    std::vector<fs::path> gone{};  // files a run makes that the next one must not find
  };

  static std::string replaced(std::string text, const std::string& mark, const std::string& by) {
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + by.size()))
      text.replace(at, mark.size(), by);
    return text;
  }

  // A line in `form`, its mark taken out or turned into the stray byte.
  static std::string marked(const Form& form, const std::string& line, bool stray,
                            const std::string& plain = {}) {
    return replaced(encoded(form, line), encoded(form, "§"), stray ? "\xFF" : plain);
  }

  // The row's file in `form`, the stray byte at its mark when `stray`.
  static std::string fileText(const Row& row, const Form& form, bool stray) {
    std::string bytes = form.mark ? "\xEF\xBB\xBF" : "";
    for (const std::string& line : row.lines)
      bytes += marked(form, replaced(replaced(line, "«", ""), "»", ""), stray, row.plain) +
               (row.lineFile ? form.end : "");
    return bytes;
  }
  // The marked line, or the part of it between "«" and "»": what the write leaves as it was.
  static std::string keptLine(const Row& row, const Form& form, bool stray) {
    for (std::string line : row.lines) {
      if (line.find("§") == std::string::npos) continue;
      if (const std::size_t from = line.find("«"); from != std::string::npos)
        line = line.substr(from + 2, line.find("»") - from - 2);
      return marked(form, line, stray, row.plain);
    }
    return {};
  }
  static int strayLine(const Row& row) {
    for (std::size_t i = 0; i < row.lines.size(); ++i)
      if (row.lines[i].find("§") != std::string::npos) return int(i) + 1;
    return 0;
  }

  void prepare(const Row& row, const std::string& text, bool stray, bool fail) {
    std::error_code ec;
    for (const fs::path& file : row.gone)
      fs::remove(file, ec);
    for (const auto& [file, bytes] : row.around)
      writeFile(file, bytes);
    writeFile(row.file, text);
    std::string script = replaced(row.script, "%S", stray ? row.onStray : "");
    writeFile(work() / "case.scr", replaced(script, "%F", fail ? row.onFail : ""));
  }

  // Runs the row with the file in `form`: the file written back in its form, what was added in
  // its coding, the line the write left keeping its bytes (a stray byte's line named).
  void keepsItsForm(const Row& row, const Form& form, bool stray) {
    SCOPED_TRACE(row.family + ", " + form.name + (stray ? ", a stray byte" : ""));
    prepare(row, fileText(row, form, stray), stray, false);
    const Result r = run(row.program);
    EXPECT_EQ(r.status, 0) << r.output;
    const std::string now = readFile(row.file);
    EXPECT_EQ(now.starts_with("\xEF\xBB\xBF"), form.mark) << now;
    EXPECT_NE(now.find(encoded(form, row.added)), std::string::npos) << row.added << "\n"
                                                                     << now << "\n"
                                                                     << r.output;
    EXPECT_NE(now.find(keptLine(row, form, stray)), std::string::npos) << now << "\n" << r.output;
    if (row.lineFile) {
      const std::size_t lines = occurrences(now, "\n"), crlf = occurrences(now, "\r\n");
      EXPECT_EQ(crlf, std::string(form.end) == "\r\n" ? lines : 0u) << now;
      EXPECT_EQ(occurrences(now, "\r"), crlf) << now;
    }
    // Where the stray byte's line is named in a box, the box's answer holds its words.
    if (stray && row.onStray.empty()) {
      const std::string name = lowered(row.file.filename().string());
      const std::string line = std::to_string(strayLine(row));
      const std::string output = lowered(r.output);
      EXPECT_TRUE(!row.lineFile
                      ? output.find(name) != std::string::npos
                      : output.find(name + ":" + line + ":") != std::string::npos ||
                            output.find(name + ": " + line + "번째 줄") != std::string::npos)
          << name << ":" << line << "\n"
          << r.output;
    }
  }

  // Runs the row under `failure` in a child process: the file as it was, the run ending 1 and the
  // failure said with the file and its reason.
  void saysItsFailure(const Row& row, Failure failure) {
    static const char* const names[] = {"read-only file", "read-only folder", "full disk"};
    SCOPED_TRACE(row.family + ", " + names[int(failure)]);
    const std::string before = fileText(row, kForms[0], false);
    prepare(row, before, false, true);
    auto body = [&] {
      const Result r = run(row.program);
      return (r.status == 1 ? 0 : 1) + (readFile(row.file) == before ? 0 : 10);
    };
    int code = -1;
    if (failure == Failure::kReadOnlyFile) {
      fs::permissions(row.file,
                      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                      fs::perm_options::replace);
      code = body();
      fs::permissions(row.file, fs::perms::owner_read | fs::perms::owner_write,
                      fs::perm_options::add);
    } else {
      code = qv::testing::onFaultyDisk(
          row.folder, failure == Failure::kFullDisk ? DiskFault::kFull : DiskFault::kReadOnly,
          body);
    }
    if (code == -1) {
      std::cout << "no small disk can be mounted here: " << row.family << "\n";
      return;
    }
    const std::string output = readFile(dir_ / "output.txt");
    const std::string said =
        (row.said.empty() ? row.file.string() : row.said) + ": 파일을 쓸 수 없습니다: " +
        (failure == Failure::kFullDisk ? "디스크가 가득 찼습니다." : "읽기 전용 파일입니다.");
    EXPECT_EQ(code % 10, 0) << "the run did not end with 1\n" << output;
    EXPECT_LT(code, 10) << "the file changed\n" << output;
    const std::string saidOfFile = row.file.string() + said.substr(said.find(": 파일을"));
    EXPECT_TRUE(output.find(said) != std::string::npos ||
                (failure == Failure::kReadOnlyFile && output.find(saidOfFile) != std::string::npos))
        << said << "\n"
        << output;
    // The run ends 1 for the failure alone, not for a box nobody answered.
    EXPECT_EQ(output.find("unexpected"), std::string::npos) << output;
    EXPECT_EQ(output.find("still open"), std::string::npos) << output;
  }

  void runsEveryCase(const Row& row) {
    if (row.lineFile) {
      for (const Form& form : kForms)
        keepsItsForm(row, form, false);
      for (const Form& form : kStrayForms)
        keepsItsForm(row, form, true);
    } else {
      keepsItsForm(row, kForms[1], false);
      keepsItsForm(row, kForms[1], true);
    }
    for (Failure failure : {Failure::kReadOnlyFile, Failure::kReadOnlyDisk, Failure::kFullDisk})
      if (failure == Failure::kReadOnlyFile || !row.folder.empty()) saysItsFailure(row, failure);
  }

  std::string host() const { return quoted(root() / "qvhost") + " run case.scr"; }
  std::string project() const { return quoted(root() / "QvProject") + " --script case.scr"; }
};

TEST_F(FileFamilies, EachKeepsItsCodingLineEndsAndStrayByteAndSaysAFailedWrite) {
  const fs::path info = root() / "Info";
  const fs::path plans = work() / "plans";
  const fs::path macros = work() / "macros";
  // The install's own files the rows write, put back after.
  std::vector<std::pair<fs::path, std::string>> shipped;
  std::vector<fs::path> made;
  for (const fs::path& file :
       {info / "QVCFG.INI", info / "PLOT_LST.TXT", info / "PLOT_INF.TXT", info / "Structure.INI",
        root() / "R14" / "ACAD.pgp", root() / "R14" / "ACAD.bak", root() / "Default.LAH",
        root() / "wall.dfs", info / "unit.dat", info / "SRC.DAT",
        info / "TLIB" / "실명" / "TLE.DAT", info / "TLIB.DAT", info / "LTLIB.DAT"})
    if (fs::exists(file))
      shipped.emplace_back(file, readFile(file));
    else
      made.push_back(file);
  const std::string textList = "[Text List]\r\nCOUNT=1\r\nITEM0=거실\r\n";
  const std::string c01 = "C01" + std::string(33, ' ') + "A" + std::string(14, ' ') + "1" +
                          std::string(11, ' ') + "CONTINUOUS";
  const std::string c02 = "C02벽§" + std::string(31, ' ') + "WALL" + std::string(11, ' ') + "2" +
                          std::string(11, ' ') + "CONTINUOUS";
  const std::string exterior =
      "외벽,100,0,200,1,0,20, ,0,1,1,160,ansi31§,10,1,1,20, ,0,1,0,0, "
      ",0,0, ,0, ,0,0, ,";
  const std::string w150 = "W150,75,0,150,1,1,150, ,0,1,1,0, ,0,0, ,0, ,0,0, ,0, ,0,0, ,0, ,0,0, ,";
  // A phrase record: the text, then justification, height and style, in byte columns.
  auto phrase = [](const std::string& text, std::size_t width) {
    return text + std::string(width, ' ') + "M  4  HGTXT";
  };
  const fs::path recentDrawing = plans / "1층 평면도.dwg";

  // The store as the install wrote it, with a key of ours holding Korean.
  std::vector<std::string> registryLines;
  {
    std::string text = readFile(dir_ / "registry" / "HKCU.reg");
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = std::min(text.find('\n', at), text.size());
      std::string line = text.substr(at, end - at);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      registryLines.push_back(line);
      at = end + 1;
    }
    while (!registryLines.empty() && registryLines.back().empty())
      registryLines.pop_back();
    if (registryLines.empty()) registryLines.push_back("REGEDIT4");
    for (const char* line : {"", "[HKEY_CURRENT_USER\\Software\\Velnox\\메모]", "\"이름\"=\"값§\""})
      registryLines.push_back(line);
  }

  const std::vector<Row> rows = {
      {"settings: QVCFG.INI (the text library's)",
       info / "QVCFG.INI",
       info,
       {"[Text Library]", "WORKPATH=실명", "NOTE=메모§", "TEXTHEIGHT=3"},
       "TEXTHEIGHT=7",
       "#dialog 102\n#select 1001 0\n#set 1003 7\n#click 1\n%F%SText_Library\n0,0\n\n\n",
       "",
       "",
       host(),
       {{info / "TLIB" / "실명" / "TLE.DAT", textList}}},
      {"lists: TLE.DAT (a text library list)",
       info / "TLIB" / "실명" / "TLE.DAT",
       info / "TLIB" / "실명",
       {"[Text List]", "COUNT=2", "ITEM0=«주방§»", "ITEM1=거실"},
       "새 실",
       "%S#dialog 102\n#select 1000 분류/실명\n#click 1020\n#set 101 새 실\n#key Enter\n"
       "#click 2\n%FText_Library\n",
       "#msgbox ok TLE.DAT:3: \n",
       "#msgbox yes 저장하지 않고 닫으시겠습니까?\n",
       host(),
       {{info / "QVCFG.INI", "[Text Library]\r\nWORKPATH=실명\r\n"}}},
      {"lists: TLIB.DAT (the detail module's text library)",
       info / "TLIB.DAT",
       info,
       {phrase("거실", 27), phrase("주방§", 25)},
       "새 문구",
       "#dialog tlib\n#click add_data\n#set name_1 새 문구\n#click run_data\n%FPhrasebin\n",
       "",
       "#msgbox ok\n#click cancel\n",
       host()},
      {"lists: LTLIB.DAT (the leader text library)",
       info / "LTLIB.DAT",
       info,
       {phrase("철근 콘크리트", 38), phrase("방수§ 몰탈", 42)},
       "새 문구",
       "#dialog ltlib\n#click add_data\n#set name_1 새 문구\n#click run_data\n%FLeaderPhrasebin\n",
       "",
       "#msgbox ok\n#click cancel\n",
       host()},
      {"lists: Quarvent.ini (the project manager's recent drawings)",
       dir_ / "windows" / "Quarvent.ini",
       dir_ / "windows",
       {"[RECENT FILE]", "NOTE=«메모§»", "FILE0=" + (plans / "없는 도면.dwg").string(),
        "FILE1=" + recentDrawing.string()},
       "FILE0=" + recentDrawing.string(),
       "recent\nquit\n",
       "",
       "",
       project(),
       {{recentDrawing, std::string(10, 'x')}}},
      {"lists: Default.LAH (QvLayerConv's layer list)",
       root() / "Default.LAH",
       {},
       {c01, c02},
       "FURN-IN",
       "#dialog 도면층 제어기\n%S#select 12320 1\n#edit 1015 0,3 FURN-IN\n#close 1\n%FLayerConv\n",
       "",
       "#msgbox ok\n",
       host()},
      {"the drawing information (.dwi)",
       plans / "1층 평면도.dwi",
       plans,
       {"[도면정보]", "Version=1", "Title=일층 §평면도", "Building=옛 건물"},
       "Building=새 건물",
       "open-folder " + plans.string() + "\nselect 1층 평면도\nedit 건물명 새 건물\n%Fquit\n",
       "",
       "#msgbox ok\n",
       project(),
       {{plans / "1층 평면도.dwg", std::string(10, 'x')}}},
      {"plot files: PLOT_LST.TXT",
       info / "PLOT_LST.TXT",
       info,
       {"/도면/일층§.dxf,1,1.0,1.0,0,0.0,0.0,E", "/도면/이층.dxf,1,1.0,1.0,0,0.0,0.0,D"},
       (work() / "삼층.dxf").string() + ",1,1.0,1.0,0,0.0,0.0,E",
       "#dialog plot_mng\n#click sdwg\n#file " + (work() / "삼층.dxf").string() +
           "\n%F#click cancel\nPlotManager\n",
       "",
       "#msgbox ok\n",
       host()},
      {"settings: Structure.INI (the footing list)",
       info / "Structure.INI",
       info,
       {"[FOOTING LIST]", "COUNT=2", "DATA0=F1_I_2000_2000_500_HD16@200_HD16@200_기초§_ _ _",
        "DATA1=F2_I_2000_2000_500_HD16@200_HD16@200_ _ _ _"},
       "DATA1=F3_",
       "#dialog 1177\n#edit 1180 1,0 F3\n#click 1\n%FFOOT_LIST_DRAW\n",
       "",
       "",
       host()},
      {"lists: ACAD.pgp (the one-key aliases)",
       root() / "R14" / "ACAD.pgp",
       root() / "R14",
       {"; 단축 명령§", "L,            *LINE", "C,            *CIRCLE"},
       "LL,",
       "#dialog 129\n#edit 1000 0,1 ll\n#click 1005\n#close 2\n%FOneKey\n",
       "",
       "#msgbox no\n",
       host(),
       {},
       // Its backup is written first, beside it: on a failing disk that is the write said.
       (root() / "R14" / "ACAD.bak").string()},
      {"plot files: PLOT_INF.TXT (the plotters)",
       info / "PLOT_INF.TXT",
       info,
       {"내플로터§ MINE"},
       "레이저A3흑백 LASER2",
       "#dialog plot_mng\n#click pc\n#dialog plot_usr\n#set pd 레이저A3흑백\n#set pfn LASER2\n"
       "#click accept\n%F#click cancel\nPlotManager\n",
       "",
       "",
       host(),
       {},
       {},
       true,
       {},
       {info / "LASER2.PLM"}},
      {"lists: unit.dat (the unit plan's units)",
       info / "unit.dat",
       info,
       {"84A", "테라스§형"},
       "59B",
       "#dialog unit\n#set k_un_akey 59B\n#click k_un_add\n#click cancel\nUnitPlanDraw\n",
       "",
       "",
       host()},
      {"macros: a user macro",
       macros / "m.scr",
       macros,
       {"거실§", "zoom"},
       "새 줄",
       "#dialog ume\n#click ky_Open\n#file " + (macros / "m.scr").string() +
           "\n%S#select ky_LisBx 1\n#set ky_EdiBx 새 줄\n#click ky_Update\n#click accept\n"
           "%FUserMacroEdit\n",
       "",
       "#click cancel\n",
       host()},
      {"wall.dfs (the old wall tool's wall types)",
       root() / "wall.dfs",
       {},
       {exterior, w150},
       "신벽,0,0,0,1,1",
       "(c:wfd)\n#dialog fwall_data\n#click home\n#click append\n#dialog wall_edit\n"
       "#set wn 신벽\n#click chk1\n#click lay1_2\n#click accept\n#click cancel\n",
       "",
       "",
       host() + " --load legacy/QUARVENT"},
      {"SRC.DAT (the structure marks)",
       info / "SRC.DAT",
       info,
       {"«A§»" + std::string(4, '\0') + "B" + std::string(57, '\0')},
       "가",
       "#dialog SRC\n#set T2 가\n#click accept\n%F#dialog SHEET2\n#set SHEET 1\n#set SCALE 100\n"
       "#click accept\nRCStruct\n",
       "",
       "",
       host(),
       {},
       {},
       false,
       std::string(1, '\0')},
      // Last: the store's other keys are the ones the install wrote, which the rows above need.
      {"the registry store (HKCU.reg: the one-key window's size)",
       dir_ / "registry" / "HKCU.reg",
       dir_ / "registry",
       registryLines,
       "\"CX\"=dword:000001f4",
       "#dialog 129\n#size 500 380\n#close 2\nOneKey\n",
       "",
       "",
       host(),
       {},
       {},
       true},
  };
  for (const Row& row : rows)
    runsEveryCase(row);

  for (const auto& [file, bytes] : shipped)
    writeFile(file, bytes);
  made.push_back(info / "LASER2.PLM");
  std::error_code ec;
  for (const fs::path& file : made)
    fs::remove(file, ec);
}

}  // namespace
}  // namespace installtest
