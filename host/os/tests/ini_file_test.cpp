// Private-profile files: lookups, integers, buffer cuts, edits in place, code page 949 and
// damaged files.
#include "host/os/ini_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/os/atomic_file.h"
#include "host/os/codepage.h"
#include "testing/small_disk.h"

namespace host::os {
namespace {

namespace fs = std::filesystem;

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qv_ini_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "test.ini";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes UTF-8 text to the file in code page 949.
  void putText(const std::string& utf8) const {
    std::string bytes;
    ASSERT_TRUE(utf8ToCp949(utf8, bytes));
    putBytes(bytes);
  }
  void putBytes(const std::string& bytes) const { std::ofstream(file_, std::ios::binary) << bytes; }
  std::string bytes() const {
    std::string out;
    EXPECT_EQ(readWholeFile(file_, out), ErrorStatus::eOk);
    return out;
  }
  std::string text() const {
    std::string utf8;
    EXPECT_TRUE(cp949ToUtf8(bytes(), utf8));
    return utf8;
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(IniFileTest, ReadsStringsTheWindowsWay) {
  EXPECT_EQ(getProfileString("General", "Name", "none", file_), "none");  // no file
  putText(
      "; settings\r\n"
      "Loose=before any section\r\n"
      "[General]\r\n"
      "  Name  =  value with blanks  \r\n"
      "Quoted=\"  spaced  \"\r\n"
      "Single='x'\r\n"
      "Mismatch=\"abc'\r\n"
      "Lone=\"\r\n"
      "Empty=\r\n"
      "Dup=first\r\n"
      "Dup=second\r\n"
      "[ Other ] trailing text\r\n"
      "Key=1\r\n"
      "[general]\r\n"
      "Later=hidden by the first General\r\n");
  struct Case {
    const char* section;
    const char* key;
    const char* def;
    const char* expected;
  };
  const Case cases[] = {
      {"General", "Name", "", "value with blanks"},
      {"GENERAL", "name", "", "value with blanks"},
      {"General", "Quoted", "", "  spaced  "},
      {"General", "Single", "", "x"},
      {"General", "Mismatch", "", "\"abc'"},
      {"General", "Lone", "", "\""},
      {"General", "Empty", "def", ""},
      {"General", "Dup", "", "first"},
      {"General", "Missing", "def  ", "def"},
      {"Missing", "Name", "def", "def"},
      {"Other", "Key", "", "1"},
      {"General", "Later", "def", "def"},
      {"", "Loose", "def", "def"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(getProfileString(c.section, c.key, c.def, file_), c.expected);
  }
  EXPECT_EQ(getSectionNames(file_), (std::vector<std::string>{"General", "Other"}));
  EXPECT_EQ(
      getSectionKeys("general", file_),
      (std::vector<std::string>{"Name", "Quoted", "Single", "Mismatch", "Lone", "Empty", "Dup"}));
  EXPECT_TRUE(getSectionKeys("Missing", file_).empty());
}

TEST_F(IniFileTest, ReadsIntegersTheWindowsWay) {
  putText(
      "[N]\n"
      "a=12abc\nb=-3\nc=\nd=  7\ne=abc\nf=+5\ng=\"8\"\nh=4294967295\ni=- 4\nj=0x10\n");
  struct Case {
    const char* key;
    int expected;
  };
  const Case cases[] = {{"a", 12}, {"b", -3}, {"c", 0}, {"d", 7}, {"e", 0},       {"f", 5},
                        {"g", 8},  {"h", -1}, {"i", 0}, {"j", 0}, {"missing", 42}};
  for (const Case& c : cases)
    EXPECT_EQ(getProfileInt("N", c.key, 42, file_), c.expected) << c.key;
  EXPECT_EQ(getProfileInt("Missing", "a", 42, file_), 42);
  EXPECT_EQ(getProfileInt("N", "a", 42, dir_ / "absent.ini"), 42);
}

TEST_F(IniFileTest, BufferFormsCutAsWindowsDoes) {
  putText("[A]\nk=abcdef\nko=가나\nk2=x\n[BB]\n");
  char buf[16];
  auto value = [&](const char* key, std::size_t size) {
    std::fill(std::begin(buf), std::end(buf), '#');
    return getProfileString("A", key, "dflt", buf, size, file_);
  };
  EXPECT_EQ(value("k", 4), 3u);
  EXPECT_EQ(std::string(buf, 4), std::string("abc\0", 4));
  EXPECT_EQ(value("k", 7), 6u);
  EXPECT_STREQ(buf, "abcdef");
  EXPECT_EQ(value("k", 0), 0u);
  EXPECT_EQ(buf[0], '#');
  EXPECT_EQ(value("ko", 6), 3u);  // "나" would be cut: its first byte is not copied
  EXPECT_STREQ(buf, "가");
  EXPECT_EQ(value("missing", 3), 2u);
  EXPECT_STREQ(buf, "df");

  auto list = [&](std::optional<std::string_view> section, std::size_t size) {
    std::fill(std::begin(buf), std::end(buf), '#');
    std::size_t n = getProfileString(section, std::nullopt, "", buf, size, file_);
    return std::make_pair(n, std::string(buf, size));
  };
  // Sections "A" and "BB": each name ends with a zero, the list with a second.
  EXPECT_EQ(list(std::nullopt, 6), std::make_pair(std::size_t(5), std::string("A\0BB\0\0", 6)));
  EXPECT_EQ(list(std::nullopt, 5), std::make_pair(std::size_t(3), std::string("A\0B\0\0", 5)));
  EXPECT_EQ(list(std::nullopt, 2), std::make_pair(std::size_t(0), std::string("\0\0", 2)));
  EXPECT_EQ(list("a", 12), std::make_pair(std::size_t(8), std::string("k\0ko\0k2\0\0###", 12)));
  EXPECT_EQ(list("a", 6), std::make_pair(std::size_t(4), std::string("k\0ko\0\0", 6)));
  EXPECT_EQ(list("BB", 4), std::make_pair(std::size_t(0), std::string("\0\0##", 4)));
  EXPECT_EQ(list("Missing", 4), std::make_pair(std::size_t(0), std::string("\0\0##", 4)));
}

TEST_F(IniFileTest, WritesInPlaceKeepingEverythingElse) {
  ASSERT_EQ(writeProfileString("First", "a", "1", file_), ErrorStatus::eOk);
  EXPECT_EQ(bytes(), "[First]\r\na=1\r\n");

  putBytes(
      "; keep me\n"
      "[First]\n"
      "Key = old\n"
      ";inner comment\n"
      "\n"
      "[Second]\n"
      "x=1\n"
      "[first]\n"
      "y=2");
  ASSERT_EQ(writeProfileString("first", "KEY", "new value", file_), ErrorStatus::eOk);
  ASSERT_EQ(writeProfileString("FIRST", "added", "2", file_), ErrorStatus::eOk);
  ASSERT_EQ(writeProfileString("Third", "z", "3", file_), ErrorStatus::eOk);
  EXPECT_EQ(bytes(),
            "; keep me\n"
            "[First]\n"
            "Key=new value\n"
            ";inner comment\n"
            "added=2\n"
            "\n"
            "[Second]\n"
            "x=1\n"
            "[first]\n"
            "y=2\n"
            "[Third]\n"
            "z=3\n");

  ASSERT_EQ(writeProfileString("Second", "x", std::nullopt, file_), ErrorStatus::eOk);
  ASSERT_EQ(writeProfileString("First", std::nullopt, std::nullopt, file_), ErrorStatus::eOk);
  EXPECT_EQ(bytes(),
            "; keep me\n"
            "[Second]\n"
            "[Third]\n"
            "z=3\n");
  EXPECT_EQ(getSectionNames(file_), (std::vector<std::string>{"Second", "Third"}));

  fs::path absent = dir_ / "absent.ini";
  EXPECT_EQ(writeProfileString("S", "k", std::nullopt, absent), ErrorStatus::eOk);
  EXPECT_EQ(writeProfileString("S", std::nullopt, std::nullopt, absent), ErrorStatus::eOk);
  EXPECT_FALSE(fs::exists(absent));

  for (auto [section, key, value] : {std::tuple{"S]", "k", "v"},
                                     {"S", "k=1", "v"},
                                     {"S", "k", "two\nlines"},
                                     {"S", "", "v"},
                                     {"S", " k", "v"},
                                     {"S", "k", "emoji \xF0\x9F\x98\x80"},
                                     {"S\n", "k", "v"}})
    EXPECT_EQ(writeProfileString(section, key, value, file_), ErrorStatus::eInvalidInput) << key;
  EXPECT_EQ(writeProfileString("S", "k", "v", dir_ / "no" / "folder.ini"),
            ErrorStatus::eFileNotFound);
}

TEST_F(IniFileTest, KoreanNamesAndValuesAreCodePage949OnDisk) {
  ASSERT_EQ(writeProfileString("도면정보", "Title", "1층 평면도", file_), ErrorStatus::eOk);
  ASSERT_EQ(writeProfileString("도면정보", "설계자", "홍길동", file_), ErrorStatus::eOk);
  std::string expected;
  ASSERT_TRUE(utf8ToCp949("[도면정보]\r\nTitle=1층 평면도\r\n설계자=홍길동\r\n", expected));
  EXPECT_EQ(bytes(), expected);
  EXPECT_EQ(getProfileString("도면정보", "Title", "", file_), "1층 평면도");
  EXPECT_EQ(getProfileString("도면정보", "설계자", "", file_), "홍길동");
  EXPECT_EQ(getSectionNames(file_), std::vector<std::string>{"도면정보"});

  // A section body written whole, as the memo of a drawing-information file is.
  ASSERT_EQ(writeProfileSection("메모", {"첫째 줄", "second line", "셋"}, file_), ErrorStatus::eOk);
  EXPECT_EQ(getProfileSection("메모", file_),
            (std::vector<std::string>{"첫째 줄", "second line", "셋"}));
  ASSERT_EQ(writeProfileSection("메모", {"하나"}, file_), ErrorStatus::eOk);
  EXPECT_EQ(getProfileSection("메모", file_), std::vector<std::string>{"하나"});
  EXPECT_EQ(getProfileString("도면정보", "Title", "", file_), "1층 평면도");
  EXPECT_EQ(text(), "[도면정보]\r\nTitle=1층 평면도\r\n설계자=홍길동\r\n[메모]\r\n하나\r\n");
}

TEST_F(IniFileTest, DamagedFileIsReadAsFarAsSoundAndKeptOnRewrite) {
  std::string good1, good2;
  ASSERT_TRUE(utf8ToCp949("[정보]\r\nA=1\r\n", good1));
  ASSERT_TRUE(utf8ToCp949("[Next]\r\nC=3\r\n", good2));
  const std::string damaged = good1 +
                              "Bad=\x80\xFF\r\n"    // not code page 949
                              "no equals sign\r\n"  // not a key
                              "B=2\r\n"
                              "[Broken\r\n"  // no ']'
                              "Hidden=4\r\n" +
                              good2;
  putBytes(damaged);
  IniFile ini;
  ASSERT_EQ(ini.load(file_), ErrorStatus::eOk);
  EXPECT_EQ(ini.warnings().size(), 3u);
  EXPECT_EQ(ini.bytes(), damaged);
  EXPECT_EQ(ini.value("정보", "A"), "1");
  EXPECT_EQ(ini.value("정보", "B"), "2");
  EXPECT_EQ(ini.value("정보", "Bad"), "\uFFFD\uFFFD");
  EXPECT_FALSE(ini.value("정보", "Hidden"));
  EXPECT_FALSE(ini.value("Broken", "Hidden"));
  EXPECT_EQ(ini.value("Next", "C"), "3");
  EXPECT_EQ(ini.sectionNames(), (std::vector<std::string>{"정보", "Next"}));

  ASSERT_EQ(writeProfileString("정보", "B", "20", file_), ErrorStatus::eOk);
  ASSERT_EQ(writeProfileString("Next", "D", "5", file_), ErrorStatus::eOk);
  std::string expected = damaged;
  expected.replace(expected.find("B=2"), 3, "B=20");
  expected += "D=5\r\n";
  EXPECT_EQ(bytes(), expected);
  ASSERT_EQ(writeProfileString("정보", std::nullopt, std::nullopt, file_), ErrorStatus::eOk);
  EXPECT_EQ(bytes(), "[Broken\r\nHidden=4\r\n" + good2 + "D=5\r\n");
}

// A UTF-8 file (with its mark or without) is read as UTF-8 and written back whole in UTF-8: its
// first section is found behind the mark, a key is replaced where it stands, and a new key or
// section is UTF-8 too, so that no value goes unread and no file holds two codings.
TEST_F(IniFileTest, Utf8FilesAreReadAndWrittenBackWholeInUtf8) {
  const std::string body =
      "[Text Library]\r\n"
      "FONTSTYLE=굴림체\r\n"
      "HEIGHT=3.5\r\n"
      "[GRIDVANE]\r\n"
      "TITLE=창호 일람표\r\n";
  for (const std::string mark : {"\xEF\xBB\xBF", ""}) {
    SCOPED_TRACE(mark.empty() ? "without a mark" : "with a mark");
    putBytes(mark + body);
    EXPECT_EQ(getProfileString("Text Library", "FONTSTYLE", "", file_), "굴림체");
    EXPECT_EQ(getProfileString("GRIDVANE", "TITLE", "", file_), "창호 일람표");
    EXPECT_EQ(getSectionNames(file_), (std::vector<std::string>{"Text Library", "GRIDVANE"}));

    ASSERT_EQ(writeProfileString("Text Library", "FONTSTYLE", "바탕체", file_), ErrorStatus::eOk);
    ASSERT_EQ(writeProfileString("GRIDVANE", "비고", "없음 \xE2\x84\x96", file_), ErrorStatus::eOk);
    ASSERT_EQ(writeProfileString("새 구역", "이름", "€ 단가", file_), ErrorStatus::eOk);
    ASSERT_EQ(writeProfileSection("메모", {"첫째 줄", "둘째 줄"}, file_), ErrorStatus::eOk);
    EXPECT_EQ(bytes(), mark +
                           "[Text Library]\r\n"
                           "FONTSTYLE=바탕체\r\n"
                           "HEIGHT=3.5\r\n"
                           "[GRIDVANE]\r\n"
                           "TITLE=창호 일람표\r\n"
                           "비고=없음 \xE2\x84\x96\r\n"
                           "[새 구역]\r\n"
                           "이름=€ 단가\r\n"
                           "[메모]\r\n"
                           "첫째 줄\r\n"
                           "둘째 줄\r\n");
    EXPECT_EQ(getProfileSection("메모", file_), (std::vector<std::string>{"첫째 줄", "둘째 줄"}));

    // A character code page 949 lacks is taken too: the file stays UTF-8.
    ASSERT_EQ(writeProfileString("GRIDVANE", "TITLE", "\xF0\x9F\x8F\xA0 표", file_),
              ErrorStatus::eOk);
    EXPECT_EQ(getProfileString("GRIDVANE", "TITLE", "", file_), "\xF0\x9F\x8F\xA0 표");
    IniFile ini;
    ASSERT_EQ(ini.load(file_), ErrorStatus::eOk);
    EXPECT_TRUE(ini.isUtf8());
  }

  // A UTF-8 file an edit leaves without Hangul takes the mark, which keeps it UTF-8.
  putBytes("[S]\r\nName=홍길동\r\nNote=café\r\n");
  ASSERT_EQ(writeProfileString("S", "Name", "Hong", file_), ErrorStatus::eOk);
  EXPECT_EQ(bytes(), "\xEF\xBB\xBF[S]\r\nName=Hong\r\nNote=café\r\n");
  EXPECT_EQ(getProfileString("S", "Note", "", file_), "café");

  // A code page 949 file, and a new one, stay code page 949.
  putText("[Text Library]\r\nFONTSTYLE=굴림체\r\n");
  ASSERT_EQ(writeProfileString("Text Library", "FONTSTYLE", "바탕체", file_), ErrorStatus::eOk);
  EXPECT_EQ(text(), "[Text Library]\r\nFONTSTYLE=바탕체\r\n");
  EXPECT_EQ(writeProfileString("Text Library", "TITLE", "\xF0\x9F\x8F\xA0", file_),
            ErrorStatus::eInvalidInput);

  // Bad bytes after a mark are a line read as code page 949, kept as they are.
  putBytes("\xEF\xBB\xBF[S]\r\nBad=\xB1\xBC\r\nGood=좋음\r\n");
  IniFile damaged;
  ASSERT_EQ(damaged.load(file_), ErrorStatus::eOk);
  EXPECT_EQ(damaged.warnings(),
            std::vector<std::string>{file_.string() +
                                     ":2: 5번째 바이트 0xB1이(가) UTF-8이 아니어서 이 줄은 코드 "
                                     "페이지 949로 읽었습니다."});
  EXPECT_EQ(damaged.value("S", "Bad"), "굴");
  ASSERT_EQ(writeProfileString("S", "Good", "그대로", file_), ErrorStatus::eOk);
  EXPECT_EQ(bytes(), "\xEF\xBB\xBF[S]\r\nBad=\xB1\xBC\r\nGood=그대로\r\n");
}

// One stray byte or a character cut off by a copy made a UTF-8 file read as code page 949 whole:
// every Korean value was mojibake, and an edit added a second section or key in the other
// coding. The good lines keep their values, the bad one is read as well as it can be and named
// by file and line, and an edit changes its own line alone, in the file's coding.
TEST_F(IniFileTest, AStrayByteOrACutCharacterLosesNoValue) {
  auto cp949 = [](const std::string& utf8) {
    std::string out;
    EXPECT_TRUE(utf8ToCp949(utf8, out)) << utf8;
    return out;
  };
  struct Read {
    const char* section;
    const char* key;
    const char* value;
  };
  struct Case {
    const char* what;
    std::string bytes;
    bool utf8;
    std::vector<Read> reads;
    std::size_t badLine;
    Read edit;
    std::string before, after;  // the line the edit changes, as bytes
  } cases[] = {
      {"QVCFG.INI in UTF-8, a stray byte in one value",
       "[Text Library]\r\nFONTSTYLE=굴림체\xFF\r\nWORKTEXT=주방\r\n[GRIDVANE]\r\nTITLE=창호 "
       "일람표\r\n",
       true,
       {{"Text Library", "WORKTEXT", "주방"},
        {"Text Library", "FONTSTYLE", "굴림체\uFFFD"},
        {"GRIDVANE", "TITLE", "창호 일람표"}},
       2,
       {"Text Library", "WORKTEXT", "거실"},
       "WORKTEXT=주방",
       "WORKTEXT=거실"},
      {".dwi in UTF-8, a stray byte in the designer",
       "[도면정보]\r\nVersion=1\r\nTitle=평면도\r\nDesigner=홍길동\xB0\r\n[메모]\r\n첫 줄\r\n",
       true,
       {{"도면정보", "Title", "평면도"}, {"도면정보", "Designer", "홍길동\uFFFD"}},
       4,
       {"도면정보", "Title", "배치도"},
       "Title=평면도",
       "Title=배치도"},
      {"UTF-8, the last character cut off",
       "[S]\r\nA=주방\r\nB=안방\r\nC=거\xEC\x8B",
       true,
       {{"S", "A", "주방"}, {"S", "B", "안방"}, {"S", "C", "거\uFFFD"}},
       4,
       {"S", "A", "부엌"},
       "A=주방",
       "A=부엌"},
      {"UTF-8, a line code page 949 added by another program",
       "[S]\r\nA=주방\r\nB=안방\r\n" + cp949("C=거실") + "\r\n",
       true,
       {{"S", "A", "주방"}, {"S", "C", "거실"}},
       4,
       {"S", "B", "침실"},
       "B=안방",
       "B=침실"},
      {".dwi in code page 949, a stray byte in the designer",
       cp949("[도면정보]\r\nTitle=평면도\r\n") + "Designer=\x80\r\n" + cp949("Scale=100\r\n"),
       false,
       {{"도면정보", "Title", "평면도"},
        {"도면정보", "Designer", "\uFFFD"},
        {"도면정보", "Scale", "100"}},
       3,
       {"도면정보", "Title", "배치도"},
       cp949("Title=평면도"),
       cp949("Title=배치도")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    putBytes(c.bytes);
    IniFile ini;
    ASSERT_EQ(ini.load(file_), ErrorStatus::eOk);
    EXPECT_EQ(ini.isUtf8(), c.utf8);
    for (const Read& read : c.reads)
      EXPECT_EQ(ini.value(read.section, read.key), read.value) << read.key;
    std::vector<std::string> badBytes;
    for (const std::string& warning : ini.warnings())
      if (warning.find("번째 바이트") != std::string::npos) badBytes.push_back(warning);
    ASSERT_EQ(badBytes.size(), 1u);
    EXPECT_TRUE(badBytes[0].starts_with(file_.string() + ":" + std::to_string(c.badLine) + ": "))
        << badBytes[0];

    // A writer that sets every value it read, as the drawing information is written back, then
    // the one the user changed.
    for (const Read& read : c.reads)
      ASSERT_EQ(ini.setValue(read.section, read.key, *ini.value(read.section, read.key)),
                ErrorStatus::eOk);
    ASSERT_EQ(ini.setValue(c.edit.section, c.edit.key, c.edit.value), ErrorStatus::eOk);
    ASSERT_EQ(ini.save(file_), ErrorStatus::eOk);
    std::string expected = c.bytes;
    expected.replace(expected.find(c.before), c.before.size(), c.after);
    EXPECT_EQ(bytes(), expected);

    IniFile again;
    ASSERT_EQ(again.load(file_), ErrorStatus::eOk);
    EXPECT_EQ(again.isUtf8(), c.utf8);
    EXPECT_EQ(again.value(c.edit.section, c.edit.key), c.edit.value);
    EXPECT_TRUE(again.duplicates().empty());
  }

  // The memo's lines are set whole: a bad line that comes back as it was read keeps its bytes,
  // and a code page 949 line that is edited keeps its bad byte.
  const std::string memo = cp949("[메모]\r\n첫 줄\r\n") + "\x80\xFF\r\n";
  putBytes(memo);
  std::vector<std::string> lines = getProfileSection("메모", file_);
  ASSERT_EQ(lines, (std::vector<std::string>{"첫 줄", "\uFFFD\uFFFD"}));
  ASSERT_EQ(writeProfileSection("메모", lines, file_), ErrorStatus::eOk);
  EXPECT_EQ(bytes(), memo);
  lines.push_back("셋째 줄");
  ASSERT_EQ(writeProfileSection("메모", lines, file_), ErrorStatus::eOk);
  EXPECT_EQ(bytes(), memo + cp949("셋째 줄\r\n"));
  ASSERT_EQ(writeProfileString("메모", "키", "값 \U0010FF80", file_), ErrorStatus::eOk);
  EXPECT_EQ(bytes(), memo + cp949("셋째 줄\r\n키=값 ") + "\x80\r\n");
}

// A list written back renumbered (its first item removed) turned a stray byte of a UTF-8 file
// into U+FFFD's bytes (also when the value's own line was given another value first) and handed
// the held byte of a code page 949 file to its reader as a private-use character: the reads show
// one replacement mark, and the byte moves with its value.
TEST_F(IniFileTest, AStrayByteIsShownAsOneMarkAndMovesWithItsValue) {
  std::string cp;
  ASSERT_TRUE(utf8ToCp949("주방", cp));
  const struct Case {
    const char* what;
    std::string first, bad;  // ITEM0's and ITEM1's value bytes
  } cases[] = {
      {"UTF-8 with a mark", "\xEF\xBB\xBF주방", "거실\xFF"},
      {"UTF-8", "주방", "거실\xFF"},
      {"code page 949", cp, "\xB0\xC5\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool marked = c.first.starts_with("\xEF\xBB\xBF");
    const std::string head = marked ? "\xEF\xBB\xBF" : "";
    const std::string first = marked ? c.first.substr(3) : c.first;
    putBytes(head + "[L]\r\nITEM0=" + first + "\r\nITEM1=" + c.bad + "\r\nITEM2=x\r\n");
    IniFile ini;
    ASSERT_EQ(ini.load(file_), ErrorStatus::eOk);
    const std::string shown = *ini.value("L", "ITEM1");
    EXPECT_EQ(shown, c.bad.starts_with("거") ? "거실\uFFFD" : "거\uFFFD");
    ASSERT_EQ(ini.sectionLines("L")->at(1), "ITEM1=" + shown);
    ASSERT_EQ(ini.setValue("L", "ITEM0", shown), ErrorStatus::eOk);
    ASSERT_EQ(ini.setValue("L", "ITEM1", "x"), ErrorStatus::eOk);
    ini.removeKey("L", "ITEM2");
    ASSERT_EQ(ini.save(file_), ErrorStatus::eOk);
    EXPECT_EQ(bytes(), head + "[L]\r\nITEM0=" + c.bad + "\r\nITEM1=x\r\n");

    // Sorted the other way, its own line takes another value before it comes back under the
    // next key: it keeps its bytes all the same.
    putBytes(head + "[L]\r\nITEM0=" + c.bad + "\r\nITEM1=" + first + "\r\n");
    IniFile sorted;
    ASSERT_EQ(sorted.load(file_), ErrorStatus::eOk);
    ASSERT_EQ(sorted.setValue("L", "ITEM0", "주방"), ErrorStatus::eOk);
    ASSERT_EQ(sorted.setValue("L", "ITEM1", shown), ErrorStatus::eOk);
    ASSERT_EQ(sorted.save(file_), ErrorStatus::eOk);
    EXPECT_EQ(bytes(), head + "[L]\r\nITEM0=" + first + "\r\nITEM1=" + c.bad + "\r\n");
  }
}

// A refused edit or a failed save said no reason: the character code page 949 lacks is named,
// and so is why the file could not be written.
TEST_F(IniFileTest, ARefusalOrAFailedSaveSaysWhy) {
  putText("[S]\r\nA=1\r\n");
  IniFile ini;
  ASSERT_EQ(ini.load(file_), ErrorStatus::eOk);
  EXPECT_EQ(ini.setValue("S", "A", "집 \xF0\x9F\x8F\xA0"), ErrorStatus::eInvalidInput);
  EXPECT_EQ(ini.lastError(),
            "코드 페이지 949로 쓸 수 없는 글자가 있습니다: '\xF0\x9F\x8F\xA0'(U+1F3E0)");

  ASSERT_EQ(ini.setValue("S", "A", "2"), ErrorStatus::eOk);
  fs::path disk = dir_ / "disk";
  fs::create_directory(disk);
  const int rc = qv::testing::onSmallDisk(disk, 64 * 1024, [&] {
    const fs::path target = disk / "TLE.DAT";
    qv::testing::fillDisk(disk / "filler");
    if (ini.save(target) == ErrorStatus::eOk) return 1;
    if (ini.lastError() != target.string() + ": 저장하지 못했습니다: 디스크가 가득 찼습니다.")
      return 2;
    return 0;
  });
  if (rc == -1) GTEST_SKIP() << "no small disk can be mounted here";
  EXPECT_EQ(rc, 0);
}

// A second line of a key, or a second section of a name, is never read, so it is named, and an
// edit of the first never removes it.
TEST_F(IniFileTest, DuplicatesAreReadAsTheFirstNamedAndKept) {
  const std::string file =
      "[FOOTING LIST]\r\n"
      "COUNT=1\r\n"
      "DATA0=F1_첫 줄_\r\n"
      "data0=F1_둘째 줄_\r\n"
      "Count=99\r\n"
      "[Other]\r\n"
      "A=1\r\n"
      "[footing list]\r\n"
      "DATA1=F2_숨은 줄_\r\n";
  putText(file);
  EXPECT_EQ(getProfileString("FOOTING LIST", "DATA0", "", file_), "F1_첫 줄_");
  EXPECT_EQ(getProfileString("FOOTING LIST", "COUNT", "", file_), "1");
  IniFile ini;
  ASSERT_EQ(ini.load(file_), ErrorStatus::eOk);
  EXPECT_EQ(ini.duplicates(), (std::vector<std::string>{"[FOOTING LIST]", "[FOOTING LIST] DATA0",
                                                        "[FOOTING LIST] COUNT"}));

  ASSERT_EQ(writeProfileString("FOOTING LIST", "DATA0", "F1_새 줄_", file_), ErrorStatus::eOk);
  ASSERT_EQ(writeProfileString("FOOTING LIST", "COUNT", "2", file_), ErrorStatus::eOk);
  std::string expected = file;
  expected.replace(expected.find("DATA0=F1_첫 줄_"), std::string("DATA0=F1_첫 줄_").size(),
                   "DATA0=F1_새 줄_");
  expected.replace(expected.find("COUNT=1"), 7, "COUNT=2");
  EXPECT_EQ(text(), expected);
}

TEST_F(IniFileTest, BareFileNamesLiveInTheWindowsFolder) {
  const char* old = std::getenv("QV_WINDOWS_DIR");
  std::string saved = old ? old : "";
  fs::path windows = dir_ / "Windows";
  ::setenv("QV_WINDOWS_DIR", windows.c_str(), 1);
  EXPECT_EQ(windowsFolder(), windows);
  EXPECT_EQ(profilePath("QV90DLG.CFG"), windows / "QV90DLG.CFG");
  EXPECT_EQ(profilePath(file_), file_);
  EXPECT_EQ(writeProfileString("INSTALL", "PATH", "C:\\Q", "Quarvent.ini"), ErrorStatus::eOk);
  EXPECT_TRUE(fs::exists(windows / "Quarvent.ini"));
  EXPECT_EQ(getProfileString("install", "path", "", "Quarvent.ini"), "C:\\Q");
  if (old) {
    ::setenv("QV_WINDOWS_DIR", saved.c_str(), 1);
  } else {
    ::unsetenv("QV_WINDOWS_DIR");
  }
}

// Writers in three processes, and three threads of one, each adding keys to one file: every
// key of every writer is there at the end.
TEST_F(IniFileTest, ConcurrentWritersLoseNothing) {
  constexpr int kWriters = 3, kKeys = 40;
  auto writeKeys = [this](int writer) {
    for (int k = 0; k < kKeys; ++k) {
      std::string key = "w" + std::to_string(writer) + "k" + std::to_string(k);
      if (writeProfileString("설정", key, std::to_string(k), file_) != ErrorStatus::eOk)
        return false;
    }
    return true;
  };
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) ::_exit(writeKeys(w) ? 0 : 1);
    children.push_back(pid);
  }
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int w = kWriters; w < 2 * kWriters; ++w)
    threads.emplace_back([&, w] {
      if (!writeKeys(w)) ++failures;
    });
  for (std::thread& t : threads)
    t.join();
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(failures, 0);
  for (int w = 0; w < 2 * kWriters; ++w)
    for (int k = 0; k < kKeys; ++k)
      EXPECT_EQ(
          getProfileString("설정", "w" + std::to_string(w) + "k" + std::to_string(k), "", file_),
          std::to_string(k))
          << w << " " << k;
  std::size_t entries = 0;
  for (const auto& entry : fs::directory_iterator(dir_))
    entries += entry.path() != file_;
  EXPECT_EQ(entries, 0u) << "temporaries left behind";
}

}  // namespace
}  // namespace host::os
