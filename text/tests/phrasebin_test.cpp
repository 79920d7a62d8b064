// The text library must keep its categories as folders and its texts in TLE.DAT through every
// tool of its dialog (names made free, renames and deletions refused where they must be, edits
// trimmed and checked), take texts from the drawing, and place the chosen text with its box at
// LTSCALE times its height, with its settings kept between runs.
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/db/database.h"
#include "host/db/lwpolyline.h"
#include "host/db/mtext.h"
#include "host/db/text.h"
#include "host/db/text_box.h"
#include "host/editor/coord_trans.h"
#include "host/editor/session.h"
#include "host/os/atomic_file.h"
#include "host/os/codepage.h"
#include "host/os/ini_file.h"
#include "testing/drawing_test.h"
#include "text/phrasebin.h"
#include "text/text_list_file.h"

namespace phrasebintest {
namespace {

namespace fs = std::filesystem;
using host::geom::Point3d;
using qv::phrasebin::CPhrasebinDlg;
using qvtest::Occurrences;

TEST(PhrasebinText, MTextCodesGoAndNamesAreMadeFree) {
  struct Case {
    const char* contents;
    const char* text;
  } cases[] = {
      {"{\\Farial|b0;첫 줄\\P둘째 줄}", "{첫 줄 둘째 줄}"},
      {"\\fSimplex|c\\\\x;a\\Lb\\lc\\pd", "abc d"},  // a "\" inside a font code goes with it
      {"\\H2.5x;A\\\\B", "H2.5x;AB"},                // other codes lose only their "\"
      {"abc\\", "abc"},
      {"a\\Fnever closed", "a"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qv::phrasebin::stripMTextCodes(c.contents), c.text) << c.contents;

  const std::vector<std::string> taken{"새 폴더", "새 폴더 (2)", "NEW (3)"};
  auto isTaken = [&](const std::string& name) {
    for (const std::string& t : taken)
      if (qv::phrasebin::sameText(t, name)) return true;
    return false;
  };
  EXPECT_EQ(qv::phrasebin::freeName("새 폴더", isTaken), "새 폴더 (3)");
  EXPECT_EQ(qv::phrasebin::freeName("new", isTaken), "new");
  EXPECT_EQ(qv::phrasebin::freeName("새 이름", isTaken), "새 이름");
}

class PhrasebinTest : public qvtest::DrawingTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(host.load("Phrasebin"), "");
    setReal("LTSCALE", 100);
  }
  fs::path root() { return install.info() / "TLIB"; }
  std::vector<std::string> texts(const std::string& category = {}) {
    return qv::phrasebin::ReadTextList(category.empty() ? root() : root() / category);
  }
  void writeTexts(const std::string& category, const std::vector<std::string>& list) {
    fs::create_directories(root() / category);
    ASSERT_TRUE(qv::phrasebin::WriteTextList(root() / category, list));
  }
  // The root holding only the given categories, each with its texts.
  void categories(const std::vector<std::pair<std::string, std::vector<std::string>>>& list) {
    fs::remove_all(root());
    fs::create_directories(root());
    for (const auto& [name, items] : list) {
      fs::create_directories(root() / name);
      if (!items.empty()) writeTexts(name, items);
    }
  }
  void setSetting(const std::string& key, const std::string& value) {
    ASSERT_EQ(
        host::os::writeProfileString("Text Library", key, value, install.info() / "QVCFG.INI"),
        host::ErrorStatus::eOk);
  }
  std::string setting(const std::string& key) {
    return host::os::getProfileString("Text Library", key, "?", install.info() / "QVCFG.INI");
  }
  template <class T>
  std::vector<const T*> all() {
    std::vector<const T*> out;
    for (host::db::ObjectId id : host.db().modelSpaceEntities())
      if (const T* e = host::db::objectCast<T>(host.db().peek(id)); e && !id.isErased())
        out.push_back(e);
    return out;
  }
  host::db::ObjectId addEntity(std::unique_ptr<host::db::Entity> e) {
    host::db::ObjectId id;
    EXPECT_EQ(host.db().appendEntity(std::move(e), id), host::ErrorStatus::eOk);
    return id;
  }
};

TEST_F(PhrasebinTest, AnEmptyRootTakesATextIntoItsOwnList) {
  categories({});
  const std::string out =
      run("Text_Library\n#dialog 102\n#click 1020\n#set 101 거실\n#key Enter\n"
          "#click 2\n");
  EXPECT_EQ(texts(), std::vector<std::string>{"거실"}) << out;
  EXPECT_EQ(host::os::getProfileString("Text List", "COUNT", "?", root() / "TLE.DAT"), "1");
  EXPECT_EQ(count("TEXT"), 0);
  EXPECT_FALSE(fs::exists(install.info() / "QVCFG.INI"));  // Cancel saves no settings
}

TEST_F(PhrasebinTest, ListsAreReadWithGapsAndWrittenOnLeavingTheirCategory) {
  categories({{"실명", {}}, {"주기", {"마감은 마감표 참조."}}});
  std::string bytes;
  host::os::utf8ToCp949("[Text List]\r\nCOUNT=3\r\nITEM0=침실\r\nITEM2=거실\r\n", bytes);
  std::ofstream(root() / "실명" / "TLE.DAT", std::ios::binary) << bytes;
  // Two texts, the first selected; emptying 주기 deletes its file.
  const std::string out =
      run("Text_Library\n#dialog 102\n#select 1000 분류/실명\n"
          "#msgbox ok 항목은 2개(ITEM0~ITEM2 중 빠진 항목: ITEM1)여서\n#wait 1001 0\n"
          "#select 1000 분류/주기\n#click 1022\n#select 1000 분류\n#click 2\n");
  EXPECT_FALSE(host.presenter().failed()) << out;
  EXPECT_EQ(texts("실명"), (std::vector<std::string>{"거실", "침실"})) << out;
  EXPECT_FALSE(fs::exists(root() / "주기" / "TLE.DAT"));
  EXPECT_TRUE(fs::is_directory(root() / "주기"));

  // Delete all asks first.
  writeTexts("주기", {"a", "b"});
  run("Text_Library\n#dialog 102\n#select 1000 분류/주기\n#click 1023\n"
      "#msgbox no 목록을 다 지우시겠습니까?\n#click 1023\n#msgbox yes\n#click 2\n");
  EXPECT_FALSE(fs::exists(root() / "주기" / "TLE.DAT"));
}

TEST_F(PhrasebinTest, ListsLookedAtAndLeftAsTheyWereKeepTheirFilesAndOrder) {
  auto bytesOf = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  // The shipped room names, stored in an order of their own, not sorted.
  const fs::path names = root() / "실명" / "TLE.DAT";
  const std::string shipped = bytesOf(names);
  ASSERT_EQ(texts("실명").front(), "거실");
  ASSERT_NE(texts("실명"), [&] {
    auto sorted = texts("실명");
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }());
  const std::string out =
      run("Text_Library\n#dialog 102\n#select 1000 분류/실명\n#wait 1001 0\n"
          "#select 1000 분류/주기\n#select 1000 분류/실명\n#click 2\n");
  EXPECT_EQ(bytesOf(names), shipped) << out;
  EXPECT_FALSE(fs::exists(root() / "TLE.DAT"));

  // A change is written.
  const std::string added =
      run("Text_Library\n#dialog 102\n#select 1000 분류/실명\n#click 1020\n#set 101 가\n"
          "#key Enter\n#click 2\n");
  EXPECT_NE(bytesOf(names), shipped) << added;
  const auto now = texts("실명");
  EXPECT_NE(std::find(now.begin(), now.end(), "가"), now.end()) << added;
}

TEST_F(PhrasebinTest, AHugeCountReadsTheItemsThereOnceSaysSoAndIsWrittenRight) {
  categories({{"실명", {}}, {"주기", {}}});
  std::string bytes;
  host::os::utf8ToCp949("[Text List]\r\nCOUNT=2147483647\r\nITEM0=침실\r\nITEM1=거실\r\n", bytes);
  std::ofstream(root() / "실명" / "TLE.DAT", std::ios::binary) << bytes;
  const std::string out =
      run("Text_Library\n#dialog 102\n#select 1000 분류/실명\n"
          "#msgbox ok COUNT는 2147483647인데 항목은 2개여서 있는 항목만 읽었습니다.\n#wait 1001 0\n"
          "#select 1000 분류/주기\n#click 2\n");
  EXPECT_FALSE(host.presenter().failed()) << out;
  EXPECT_EQ(texts("실명"), (std::vector<std::string>{"거실", "침실"}));  // the list sorts them
  EXPECT_EQ(host::os::getProfileString("Text List", "COUNT", "?", root() / "실명" / "TLE.DAT"),
            "2");
}

// "COUNT는 3인데 항목은 3개(ITEM0~ITEM5)" named no missing item and was printed behind the
// dialog, landing after its prompt at the terminal; a file whose lines end in CR CR LF kept a CR
// in every value ("COUNT는 1인데 항목은 1개", the text "침실\r"). The note is a box in the dialog.
TEST_F(PhrasebinTest, AListWithGapsNamesTheMissingItemsAndDoubledCarriageReturnsAreNoText) {
  categories({{"실명", {}}, {"주기", {}}});
  const struct {
    const char* text;
    std::vector<std::string> texts;
    const char* note;
  } cases[] = {
      {"[Text List]\r\nCOUNT=3\r\nITEM0=침실\r\nITEM2=거실\r\nITEM5=욕실\r\n",
       {"거실", "욕실", "침실"},
       "COUNT는 3인데 항목은 3개(ITEM0~ITEM5 중 빠진 항목: ITEM1, ITEM3, ITEM4)여서"},
      {"[Text List]\r\r\nCOUNT=1\r\r\nITEM0=침실\r\r\n", {"침실"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string bytes;
    host::os::utf8ToCp949(c.text, bytes);
    std::ofstream(root() / "실명" / "TLE.DAT", std::ios::binary) << bytes;
    const std::string box = *c.note ? "#msgbox ok " + std::string(c.note) + "\n" : "";
    const std::string out = run("Text_Library\n#dialog 102\n#select 1000 분류/실명\n" + box +
                                "#wait 1001 0\n#select 1000 분류/주기\n#click 2\n");
    EXPECT_FALSE(host.presenter().failed()) << out;
    EXPECT_EQ(out.find("COUNT"), std::string::npos) << out;
    EXPECT_EQ(texts("실명"), c.texts) << out;
  }
}

TEST_F(PhrasebinTest, ACountBelowTheItemsHidesNoneAndAnAddedTextKeepsThemAll) {
  for (const char* count : {"0", "-1", "abc", "3"}) {
    SCOPED_TRACE(count);
    categories({{"실명", {}}});
    std::string text = "[Text List]\r\nCOUNT=" + std::string(count) + "\r\n";
    std::vector<std::string> expected{"새 실"};
    for (int i = 0; i < 16; ++i) {
      text += "ITEM" + std::to_string(i) + "=방" + std::to_string(i) + "\r\n";
      expected.push_back("방" + std::to_string(i));
    }
    std::string bytes;
    host::os::utf8ToCp949(text, bytes);
    const fs::path file = root() / "실명" / "TLE.DAT";
    std::ofstream(file, std::ios::binary) << bytes;
    const std::string out =
        run("Text_Library\n#dialog 102\n#select 1000 분류/실명\n#msgbox ok COUNT는 " +
            std::string(count) +
            "인데 항목은 16개여서\n#click 1020\n#set 101 새 실\n"
            "#key Enter\n#click 2\n");
    EXPECT_FALSE(host.presenter().failed()) << out;
    std::vector<std::string> now = texts("실명");
    std::sort(now.begin(), now.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(now, expected) << out;
    EXPECT_EQ(host::os::getProfileString("Text List", "COUNT", "?", file), "17");
    EXPECT_EQ(host::os::getSectionKeys("Text List", file).size(), 18u);  // COUNT, ITEM0..16
  }
}

// A text list and the settings saved in UTF-8, with a mark or without, are read whole, and an
// added text or OK writes each back whole in its own coding, one section of each name.
TEST_F(PhrasebinTest, ListsAndSettingsInUtf8AreReadAndWrittenBackInUtf8) {
  struct Case {
    const char* name;
    const char* mark;
    bool utf8;
  } cases[] = {
      {"UTF-8 with its mark", "\xEF\xBB\xBF", true},
      {"UTF-8 without a mark", "", true},
      {"code page 949", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto encoded = [&](const std::string& text) {
      std::string bytes;
      if (!c.utf8) host::os::utf8ToCp949(text, bytes);
      return c.utf8 ? c.mark + text : bytes;
    };
    auto expectKept = [&](const fs::path& file, const std::string& section,
                          const std::string& head) {
      std::ifstream in(file, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
      EXPECT_EQ(bytes.substr(0, encoded(head).size()), encoded(head));
      EXPECT_EQ(Occurrences(bytes, "[" + section + "]"), 1u);
      host::os::IniFile ini = host::os::IniFile::parse(bytes);
      EXPECT_EQ(ini.isUtf8(), c.utf8);
      EXPECT_TRUE(ini.warnings().empty());
    };
    categories({{"실명", {}}, {"주기", {"a"}}});
    std::string list = "[Text List]\r\nCOUNT=16\r\n";
    std::vector<std::string> expected{"새 실"};
    for (int i = 0; i < 16; ++i) {
      list += "ITEM" + std::to_string(i) + "=방 " + std::to_string(i) + "\r\n";
      expected.push_back("방 " + std::to_string(i));
    }
    const fs::path file = root() / "실명" / "TLE.DAT";
    std::ofstream(file, std::ios::binary) << encoded(list);
    std::string out =
        run("Text_Library\n#dialog 102\n#select 1000 분류/실명\n#click 1020\n#set 101 새 실\n"
            "#key Enter\n#click 2\n");
    std::vector<std::string> now = texts("실명");
    std::sort(now.begin(), now.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(now, expected) << out;
    expectKept(file, "Text List", "[Text List]\r\nCOUNT=17\r\n");

    const fs::path settings = install.info() / "QVCFG.INI";
    const std::string kept = "[Text Library]\r\nWORKPATH=실명\r\nWORKTEXT=새 실\r\n";
    std::ofstream(settings, std::ios::binary) << encoded(kept + "TEXTHEIGHT=3\r\nBOXCHK=0\r\n");
    out = run("Text_Library\n#dialog 102\n#click 1\n0,0\n\n\n");
    ASSERT_EQ(all<host::db::Text>().size(), 1u) << out;
    EXPECT_EQ(all<host::db::Text>()[0]->textString(), "새 실");
    EXPECT_EQ(count("LWPOLYLINE"), 0);  // the box was off
    expectKept(settings, "Text Library", kept + "TEXTHEIGHT=3.000000\r\nBOXCHK=0\r\n");
    EXPECT_EQ(setting("WORKTEXT"), "새 실");
    run("erase\nall\n\n");
  }
}

// One stray byte, or a character cut off by a copy, made a UTF-8 list read as code page 949
// whole: its texts were listed and placed as "二쇰갑" for 주방, and the settings file was written
// back in two codings with WORKTEXT twice. The good lines keep their texts, the list names the
// line of the byte, and each file is written back in its own coding, one section and key of a
// name.
TEST_F(PhrasebinTest, AStrayByteOrACutCharacterKeepsEveryOtherText) {
  auto cp949 = [](const std::string& text) {
    std::string bytes;
    EXPECT_TRUE(host::os::utf8ToCp949(text, bytes)) << text;
    return bytes;
  };
  struct Case {
    const char* name;
    std::string list;
    bool utf8;
    std::string badLine;  // "TLE.DAT:4: "
    std::vector<std::string> texts;
  } cases[] = {
      {"UTF-8 with a stray byte",
       "[Text List]\r\nCOUNT=3\r\nITEM0=주방\r\nITEM1=거실\xFF\r\nITEM2=침실\r\n",
       true,
       "TLE.DAT:4: ",
       {"주방", "거실\uFFFD", "침실", "새 실"}},
      {"UTF-8 with its last character cut off",
       "[Text List]\r\nCOUNT=3\r\nITEM0=주방\r\nITEM1=거실\r\nITEM2=침\xEC\x8B",
       true,
       "TLE.DAT:5: ",
       {"주방", "거실", "침\uFFFD", "새 실"}},
      {"code page 949 with a stray byte",
       cp949("[Text List]\r\nCOUNT=3\r\nITEM0=주방\r\n") + "ITEM1=\xB0\xC5\x80\r\n" +
           cp949("ITEM2=침실\r\n"),
       false,
       "TLE.DAT:4: ",
       {"주방", "거\uFFFD", "침실", "새 실"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    categories({{"실명", {}}});
    const fs::path file = root() / "실명" / "TLE.DAT";
    std::ofstream(file, std::ios::binary) << c.list;
    const std::string out =
        run("Text_Library\n#dialog 102\n#select 1000 분류/실명\n#msgbox ok " +
            std::string(c.badLine) + "\n#click 1020\n#set 101 새 실\n#key Enter\n#click 2\n");
    EXPECT_FALSE(host.presenter().failed()) << out;
    std::vector<std::string> now = texts("실명"), expected = c.texts;
    std::sort(now.begin(), now.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(now, expected) << out;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Occurrences(bytes, "[Text List]"), 1u) << bytes;
    EXPECT_EQ(host::os::IniFile::parse(bytes).isUtf8(), c.utf8) << bytes;
    for (const char* good : {"주방", "새 실"})
      EXPECT_EQ(Occurrences(bytes, c.utf8 ? std::string(good) : cp949(good)), 1u) << good;
  }

  // The settings: a stray byte in one key of a UTF-8 file leaves WORKTEXT read and written once.
  // The list is put there as another session would: this one, having read the lists above,
  // would take a list it saves over a file gone since for the other session's emptying.
  categories({{"실명", {}}});
  std::ofstream(root() / "실명" / "TLE.DAT", std::ios::binary)
      << "[Text List]\r\nCOUNT=1\r\nITEM0=새 실\r\n";
  const fs::path settings = install.info() / "QVCFG.INI";
  const std::string before = "[Text Library]\r\nWORKPATH=실명\r\nNOTE=메모\xFF\r\n";
  std::ofstream(settings, std::ios::binary)
      << before + "WORKTEXT=새 실\r\nTEXTHEIGHT=3\r\nBOXCHK=0\r\n";
  const std::string out = run("Text_Library\n#dialog 102\n#click 1\n0,0\n\n\n");
  ASSERT_EQ(all<host::db::Text>().size(), 1u) << out;
  EXPECT_EQ(all<host::db::Text>()[0]->textString(), "새 실");
  std::ifstream in(settings, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(bytes.starts_with(before + "WORKTEXT=새 실\r\nTEXTHEIGHT=3.000000\r\nBOXCHK=0\r\n"))
      << bytes;
  EXPECT_EQ(Occurrences(bytes, "WORKTEXT="), 1u);
  EXPECT_EQ(Occurrences(bytes, "[Text Library]"), 1u);
  run("erase\nall\n\n");
}

TEST_F(PhrasebinTest, NewCategoriesAndTextsTakeTheFirstFreeName) {
  categories({{"새 폴더", {}}, {"새 폴더 (2)", {}}});
  writeTexts("", {"새 이름", "새 이름 (2)"});
  const std::string out = run("Text_Library\n#dialog 102\n#click 1020\n#click 1009\n#click 2\n");
  EXPECT_TRUE(fs::is_directory(root() / "새 폴더 (3)")) << out;
  // The editor ended as the focus left it: the new text kept its name.
  EXPECT_EQ(texts(), (std::vector<std::string>{"새 이름", "새 이름 (2)", "새 이름 (3)"}));

  // A folder that cannot be made: the tree stays as it was.
  fs::permissions(root(), fs::perms::owner_write, fs::perm_options::remove);
  if (!fs::create_directory(root() / "probe")) {
    run("Text_Library\n#dialog 102\n#click 1009\n#msgbox ok 폴더 생성이 되지 않았습니다.\n"
        "#click 2\n");
  }
  fs::permissions(root(), fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(PhrasebinTest, RenamesDropSeparatorsAndRefuseASiblingsNameOrAnEmptyOne) {
  categories({{"other", {}}, {"실명", {"거실"}}});
  // Shown: 0 분류, 1 other, 2 실명.
  std::string out =
      run("Text_Library\n#dialog 102\n#select 1000 분류/실명\n#click 1017\n#edit 1000 2 OTHER\n"
          "#msgbox ok 같은 이름의 폴더가 존재합니다.\n#edit 1000 2 \n#select 1001 0\n#click 1\n"
          "#break\n");
  EXPECT_TRUE(fs::is_directory(root() / "실명")) << out;
  EXPECT_EQ(setting("WORKPATH"), "실명");
  EXPECT_EQ(setting("WORKTEXT"), "거실");

  out = run("Text_Library\n#dialog 102\n#edit 1000 2 방\\\\이/름\n#click 2\n");
  EXPECT_TRUE(fs::is_directory(root() / "방이름")) << out;
  EXPECT_EQ(texts("방이름"), std::vector<std::string>{"거실"});

  // The root keeps its name and cannot go; "실행" works straight after.
  out =
      run("Text_Library\n#dialog 102\n#select 1000 분류\n#click 1017\n#edit 1000 0 x\n#click 1018\n"
          "#msgbox ok 분류 폴더는 삭제할 수 없습니다.\n#click 1020\n#set 101 현관\n#click 1\n"
          "#break\n");
  EXPECT_EQ(setting("WORKPATH"), "") << out;
  EXPECT_EQ(setting("WORKTEXT"), "현관");
  EXPECT_EQ(texts(), std::vector<std::string>{"현관"});
}

TEST_F(PhrasebinTest, ACategoryGoesWholeOrStaysWhenAFileIsWriteProtected) {
  categories({{"실명", {"거실"}}, {"주기", {"a"}}});
  fs::create_directories(root() / "주기" / "sub");
  std::ofstream(root() / "주기" / "sub" / "locked.dat") << "x";
  fs::permissions(root() / "주기" / "sub" / "locked.dat", fs::perms::owner_write,
                  fs::perm_options::remove);
  std::string out =
      run("Text_Library\n#dialog 102\n#select 1000 분류/주기\n#click 1018\n"
          "#msgbox yes 주기 폴더를 삭제하시겠습니까?\n#msgbox ok 폴더의 내용을 전부 삭제하지 "
          "못했습니다.\n"
          "#select 1000 분류/주기\n#select 1000 분류/실명\n#click 1018\n#msgbox no\n#click 1018\n"
          "#msgbox yes (주의:폴더내부의 모든 내용 삭제)\n#click 2\n");
  EXPECT_TRUE(fs::exists(root() / "주기" / "sub" / "locked.dat")) << out;
  EXPECT_EQ(texts("주기"), std::vector<std::string>{"a"});  // written again on leaving
  EXPECT_FALSE(fs::exists(root() / "실명"));
  fs::permissions(root() / "주기" / "sub" / "locked.dat", fs::perms::owner_write,
                  fs::perm_options::add);
}

TEST_F(PhrasebinTest, AListThatCannotBeWrittenStaysOnScreenUntilTheUserLetsItGo) {
  categories({{"실명", {}}, {"주기", {"a"}}});
  // A folder where TLE.DAT cannot be written nor deleted, whoever runs the test.
  fs::create_directories(root() / "실명" / "TLE.DAT" / "x");
  // Leaving the category and both buttons keep 침실 until "실행" is let go; the text placed
  // then is the one that could not be written.
  std::string out = run(
      "Text_Library\n#dialog 102\n#select 1000 분류/실명\n#click 1020\n#set 101 침실\n"
      "#key Enter\n#select 1000 분류/주기\n#msgbox ok [실명] 분류의 목록을 저장하지 못했습니다.\n"
      "#click 2\n#msgbox no [실명] 분류의 목록을 저장하지 못했습니다.\n#select 1001 0\n"
      "#click 1\n#msgbox no 저장하지 않고 닫으시겠습니까?\n#click 1\n#msgbox yes\n"
      "0,0\n\n#break\n");
  EXPECT_FALSE(host.presenter().failed()) << out;
  const std::vector<const host::db::Text*> placed = all<host::db::Text>();
  ASSERT_EQ(placed.size(), 1u) << out;
  EXPECT_EQ(placed[0]->textString(), "침실");
  EXPECT_EQ(setting("WORKPATH"), "실명");
  EXPECT_EQ(texts("주기"), std::vector<std::string>{"a"});

  // Nothing to lose, nothing asked: the text taken out again, the category left and closed.
  out =
      run("Text_Library\n#dialog 102\n#select 1000 분류/실명\n#click 1020\n#set 101 침실\n"
          "#key Enter\n#click 1022\n#select 1000 분류/주기\n#select 1000 분류/실명\n#click 2\n");
  EXPECT_FALSE(host.presenter().failed()) << out;
  EXPECT_TRUE(fs::is_directory(root() / "실명" / "TLE.DAT" / "x"));
}

// An added text rewrote the whole list: a second ITEM3, which the reads leave unread, was lost.
TEST_F(PhrasebinTest, AnAddedTextKeepsALineTheListDidNotRead) {
  categories({{"실명", {}}});
  std::string bytes;
  host::os::utf8ToCp949(
      "[Text List]\r\nCOUNT=4\r\nITEM0=거실\r\nITEM1=욕실\r\nITEM2=침실\r\nITEM3=현관\r\n"
      "ITEM3=숨은 줄\r\n",
      bytes);
  const fs::path file = root() / "실명" / "TLE.DAT";
  std::ofstream(file, std::ios::binary) << bytes;
  const std::string out =
      run("Text_Library\n#dialog 102\n#select 1000 분류/실명\n"
          "#msgbox ok [Text List] ITEM3이(가) 두 번 이상 있어\n#click 1020\n#set 101 새 실\n"
          "#key Enter\n#click 2\n");
  EXPECT_FALSE(host.presenter().failed()) << out;
  std::vector<std::string> now = texts("실명");
  std::sort(now.begin(), now.end());
  EXPECT_EQ(now, (std::vector<std::string>{"거실", "새 실", "욕실", "침실", "현관"}));
  std::string hidden;
  host::os::utf8ToCp949("ITEM3=숨은 줄\r\n", hidden);
  EXPECT_NE(install.readFile("Info/TLIB/실명/TLE.DAT").find(hidden), std::string::npos);
}

// A settings change that could not be written was dropped without a word, and the run that
// made it ended well: the file and the reason are said, and the session keeps the failure.
TEST_F(PhrasebinTest, SettingsThatCannotBeWrittenAreSaidAndFailTheRun) {
  categories({{"실명", {"거실"}}});
  const std::string before = "[Text Library]\r\nWORKPATH=실명\r\nTEXTHEIGHT=3\r\n";
  install.writeFile("Info/QVCFG.INI", before);
  // A file size limit no save fits under.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  host::os::failWritesPastSizeLimit();
  rlimit limited = saved;
  limited.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  const std::string out =
      run("Text_Library\n#dialog 102\n#select 1001 0\n#set 1003 7\n#click 1\n0,0\n\n\n");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, SIG_DFL);
  const std::string said = (install.info() / "QVCFG.INI").string() +
                           ": 파일을 쓸 수 없습니다: 파일 크기 한도에 이르렀습니다.";
  EXPECT_NE(out.find("<*ERROR*> " + said), std::string::npos) << out;
  const std::vector<std::string>& failures = host.session().startFailures();
  EXPECT_NE(std::find(failures.begin(), failures.end(), said), failures.end()) << out;
  EXPECT_EQ(install.readFile("Info/QVCFG.INI"), before);
  EXPECT_EQ(all<host::db::Text>().size(), 1u) << out;  // the text is placed all the same
}

TEST_F(PhrasebinTest, EditedTextsAreTrimmedRemovedWhenEmptyAndNeverDoubled) {
  categories({{"실명", {"거실", "욕실", "침실"}}});
  // Sorted: 0 거실, 1 욕실, 2 침실.
  const std::string out =
      run("Text_Library\n#dialog 102\n#select 1000 분류/실명\n"
          "#select 1001 1\n#click 1021\n#set 101   욕실 2  \n#key Enter\n"
          "#dblclick 1001 2\n#set 101 거실\n#key Enter\n#msgbox ok 이미 리스트에 등록이 되어 "
          "있습니다.\n"
          "#dblclick 1001 0\n#set 101 \n#focus 1000\n#click 2\n");
  EXPECT_EQ(texts("실명"), (std::vector<std::string>{"욕실 2", "침실"})) << out;
}

// A list item with a stray byte was drawn with the byte's private-use stand-in (written into the
// DXF as a surrogate-pair escape): what reaches the drawing is one replacement mark.
TEST_F(PhrasebinTest, AnItemWithAStrayByteIsDrawnWithOneReplacementMark) {
  std::string list, room;
  host::os::utf8ToCp949("[Text List]\r\nCOUNT=1\r\nITEM0=", list);
  host::os::utf8ToCp949("방 및 식당", room);
  categories({{"실명", {}}});
  std::ofstream(root() / "실명" / "TLE.DAT", std::ios::binary)
      << list + "\xC1\xD6\x80" + room + "\r\n";
  const std::string out =
      run("Text_Library\n#dialog 102\n#select 1000 분류/실명\n#msgbox ok TLE.DAT:3: \n"
          "#select 1001 0\n#click 1\n0,0\n\n\n");
  ASSERT_EQ(all<host::db::Text>().size(), 1u) << out;
  EXPECT_EQ(all<host::db::Text>()[0]->textString(), "주\uFFFD방 및 식당") << out;
}

// QVCFG.INI read key by key named no line with a stray byte: it is named once, with its file and
// line, in the command's output, and the other settings are read.
TEST_F(PhrasebinTest, ASettingsLineWithAStrayByteIsNamedOnce) {
  categories({{"실명", {}}});
  std::ofstream(root() / "실명" / "TLE.DAT", std::ios::binary)
      << "[Text List]\r\nCOUNT=1\r\nITEM0=새 실\r\n";
  std::string head, note;
  host::os::utf8ToCp949("[Text Library]\r\nWORKPATH=실명\r\nNOTE=", head);
  host::os::utf8ToCp949("모", note);
  std::ofstream(install.info() / "QVCFG.INI", std::ios::binary)
      << head + "\xB8\xDE\x80" + note + "\r\nWORKTEXT=새 실\r\nTEXTHEIGHT=3\r\n";
  const std::string out = run("Text_Library\n#dialog 102\n#click 1\n0,0\n\n\n");
  EXPECT_EQ(Occurrences(out, "QVCFG.INI:3: "), 1u) << out;
  ASSERT_EQ(all<host::db::Text>().size(), 1u) << out;
  EXPECT_EQ(all<host::db::Text>()[0]->textString(), "새 실");
}

TEST_F(PhrasebinTest, TextsPickedFromTheDrawing) {
  categories({{"실명", {"욕실 앞"}}});
  auto add = [&](std::unique_ptr<host::db::Entity> e) {
    e->setDatabaseDefaults(host.db());
    addEntity(std::move(e));
  };
  add(std::make_unique<host::db::MText>(Point3d(0, 0, 0), "{\\Farial|b0;첫 줄\\P둘째 줄}", 100.0));
  add(std::make_unique<host::db::Text>(Point3d(5000, 0, 0), "욕실", 100.0));
  add(std::make_unique<host::db::Text>(Point3d(10000, 0, 0), "욕실 앞", 100.0));
  run("-layer\nm\nLOCKED\n\n");
  add(std::make_unique<host::db::Text>(Point3d(15000, 0, 0), "잠긴 글", 100.0));
  run("-layer\nlo\nLOCKED\ns\n0\n\n");
  const std::string out =
      run("Text_Library\n#dialog 102\n#select 1000 분류/실명\n"
          "#click 1024\n50,-50\n"
          "#click 1024\n5050,50\n"
          "#click 1024\n10050,50\n#msgbox ok 이미 등록되어 있습니다.\n"
          "#click 1024\n15050,50\n"
          "#click 2\n");
  EXPECT_NE(out.find("\n<*INFOMATION*> MText의 특수 코드들은 삭제되었습니다."), std::string::npos)
      << out;
  EXPECT_NE(out.find("\n<*ERROR*> : Entity를 획득하지 못했습니다."), std::string::npos);
  EXPECT_EQ(texts("실명"), (std::vector<std::string>{"{첫 줄 둘째 줄}", "욕실", "욕실 앞"}));
}

TEST_F(PhrasebinTest, EnterElsewhereAndOkWithoutATextKeepTheDialog) {
  categories({{"실명", {"거실"}}});
  const std::string out =
      run("Text_Library\n#dialog 102\n#focus 1000\n#key Enter\n#focus 1001\n#key Enter\n"
          "#click 1\n#msgbox ok 입력할 문자를 선택해 주십시요.\n"
          "#select 1000 분류/실명\n#click 1009\n#click 1\n#click 2\n");
  EXPECT_EQ(count("TEXT"), 0) << out;
  EXPECT_TRUE(fs::is_directory(root() / "실명" / "새 폴더"));  // OK only ended the name's edit
  EXPECT_FALSE(fs::exists(install.info() / "QVCFG.INI"));
}

TEST_F(PhrasebinTest, SettingsChooseTheCategoryAndTheTextAndComeBack) {
  categories({{"실명", {"거실", "욕실", "욕조"}}, {"주기", {"a"}}});
  setSetting("WORKPATH", "\\실명");
  setSetting("WORKTEXT", "욕");
  setSetting("TEXTHEIGHT", "3");
  setSetting("BOXCHK", "0");
  std::string out = run("Text_Library\n#dialog 102\n#wait 1001 1\n#click 1\n0,0\n\n\n");
  ASSERT_EQ(all<host::db::Text>().size(), 1u) << out;
  EXPECT_EQ(all<host::db::Text>()[0]->textString(), "욕실");
  EXPECT_EQ(count("LWPOLYLINE"), 0);  // box off
  EXPECT_EQ(setting("TEXTHEIGHT"), "3.000000");
  EXPECT_EQ(setting("WORKPATH"), "실명");
  EXPECT_EQ(setting("BOXCHK"), "0");

  // A path that names no category leaves the root selected.
  setSetting("WORKPATH", "..\\..\\없음");
  writeTexts("", {"root text"});
  out = run("Text_Library\n#dialog 102\n#wait 1001 0\n#click 2\n");
  EXPECT_EQ(texts(), std::vector<std::string>{"root text"}) << out;
}

TEST_F(PhrasebinTest, OkWritesEveryKeyInTheFilesOrderAndReadsItBack) {
  categories({{"실명", {}}, {"주기", {"a"}}});
  fs::create_directories(root() / "실명" / "방");
  writeTexts("실명/방", {"거실", "욕실"});
  std::string out =
      run("Text_Library\n#dialog 102\n#select 1000 분류/실명/방\n#select 1001 1\n"
          "#set 1003 2.5\n#set 1004 50\n#set 1005 75.25\n#click 1006\n#click 1011\n"
          "#click 1016\n#click 1\n0,0\n\n\n");
  const std::string written = install.readFile("Info/QVCFG.INI");
  // The path and the text in code page 949.
  EXPECT_EQ(written,
            "[Text Library]\r\nBOXCHK=0\r\nTEXTHEIGHT=2.500000\r\nHOR_ALIGN=2\r\nVER_ALIGN=2\r\n"
            "HOR_MARGIN=75.250000\r\nVER_MARGIN=50.000000\r\n"
            "WORKPATH=\xbd\xc7\xb8\xed\\\xb9\xe6\r\nWORKTEXT=\xbf\xe5\xbd\xc7\r\n")
      << out;

  CPhrasebinDlg read;
  EXPECT_EQ(read.boxFlag, 0);
  EXPECT_EQ(read.textHeight, 2.5);
  EXPECT_EQ(read.horAlign, 2);
  EXPECT_EQ(read.verAlign, 2);
  EXPECT_EQ(read.horMargin, 75.25);
  EXPECT_EQ(read.verMargin, 50);
  EXPECT_EQ(read.workPath, "실명\\방");
  EXPECT_EQ(read.chosenText, "욕실");

  out = run("Text_Library\n#dialog 102\n#wait 1001 1\n#click 1\n0,0\n\n\n");
  EXPECT_EQ(install.readFile("Info/QVCFG.INI"), written) << out;
}

TEST_F(PhrasebinTest, PlacedTextsAreScaledAlignedAndBoxedAtTheAngleKept) {
  categories({{"실명", {"거실"}}});
  const std::string out =
      run("Text_Library\n#dialog 102\n#select 1000 분류/실명\n#click 1010\n#click 1015\n#click 1\n"
          "0,0\n\n"
          "1000,0\n90\n"
          "2000,0\n\n"
          "3000,0\n#break\n");
  EXPECT_NE(out.find("\n각도<0.00>: "), std::string::npos) << out;
  EXPECT_NE(out.find("\n각도<1.57>: "), std::string::npos);
  const std::vector<const host::db::Text*> placed = all<host::db::Text>();
  const std::vector<const host::db::LwPolyline*> boxes = all<host::db::LwPolyline>();
  ASSERT_EQ(placed.size(), 3u);
  ASSERT_EQ(boxes.size(), 3u);
  const double quarter = std::acos(0.0);
  const double angles[] = {0, quarter, quarter};
  for (std::size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(i);
    const host::db::Text& t = *placed[i];
    EXPECT_EQ(t.textString(), "거실");
    EXPECT_DOUBLE_EQ(t.height(), 300);
    EXPECT_NEAR(t.rotation(), angles[i], 1e-12);
    EXPECT_EQ(t.horizontalMode(), host::db::TextHorzMode::kCenter);
    EXPECT_EQ(t.verticalMode(), host::db::TextVertMode::kMiddle);
    EXPECT_NEAR(t.alignmentPoint().x, 1000.0 * static_cast<double>(i), 1e-9);
    EXPECT_NEAR(t.alignmentPoint().y, 0, 1e-9);
    // The box: from the text's position 100 back and 100 down, the text box plus 200 each way.
    host::db::TextBox box;
    ASSERT_EQ(host::db::textBox(host.db(), {{1, "거실"}, {40, 300.0}}, box),
              host::ErrorStatus::eOk);
    const host::db::LwPolyline& p = *boxes[i];
    ASSERT_EQ(p.numVerts(), 4u);
    EXPECT_TRUE(p.isClosed());
    const double c = std::cos(angles[i]), s = std::sin(angles[i]);
    const Point3d q = t.position();
    const Point3d first(q.x - 100 * c + 100 * s, q.y - 100 * s - 100 * c, 0);
    EXPECT_NEAR(p.pointAt(0).x, first.x, 1e-9);
    EXPECT_NEAR(p.pointAt(0).y, first.y, 1e-9);
    const double w = box.upperRight.x + 200, h = box.upperRight.y + 200;
    EXPECT_NEAR(p.pointAt(1).x, first.x + w * c, 1e-9);
    EXPECT_NEAR(p.pointAt(1).y, first.y + w * s, 1e-9);
    EXPECT_NEAR(p.pointAt(3).x, first.x - h * s, 1e-9);
    EXPECT_NEAR(p.pointAt(3).y, first.y + h * c, 1e-9);
  }
  EXPECT_EQ(setting("HOR_ALIGN"), "1");
  EXPECT_EQ(setting("VER_ALIGN"), "1");
  EXPECT_EQ(setting("TEXTHEIGHT"), "3.000000");
  EXPECT_EQ(sysInt("CMDECHO"), 1);
}

TEST_F(PhrasebinTest, AStyleNoLongerThereGivesTheCurrentOne) {
  CPhrasebinDlg dlg;
  dlg.chosenText = "거실";
  dlg.styleName = "GONE";
  const host::db::ObjectId id = qv::phrasebin::placeText(dlg, Point3d(0, 0, 0), 0, 300);
  const auto* text = dynamic_cast<const host::db::Text*>(host.db().peek(id));
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->textStyle().isNull());
  EXPECT_EQ(text->textStyle(),
            host.db().findRecord(host::db::Database::kTextStyleTable, sysString("TEXTSTYLE")));
  EXPECT_DOUBLE_EQ(text->height(), 300);
}

TEST_F(PhrasebinTest, InATurnedUcsFarAwayTheTextAndBoxFollowTheUcs) {
  categories({{"실명", {"거실"}}});
  run("ucs\no\n100000000,-100000000\nucs\nn\nz\n30\n");
  const std::string out =
      run("Text_Library\n#dialog 102\n#select 1000 분류/실명\n#click 1\n500,500\n\n#break\n");
  ASSERT_EQ(all<host::db::Text>().size(), 1u) << out;
  const host::db::Text& t = *all<host::db::Text>()[0];
  const host::geom::CoordSystem ucs = host::editor::databaseUcs(&host.db());
  const Point3d at = ucs.fromWorld(t.position());
  EXPECT_NEAR(at.x, 500, 1e-6);
  EXPECT_NEAR(at.y, 500, 1e-6);
  EXPECT_NEAR(t.rotation(), std::acos(-1.0) / 6, 1e-12);
  ASSERT_EQ(all<host::db::LwPolyline>().size(), 1u);
  const Point3d corner = ucs.fromWorld(all<host::db::LwPolyline>()[0]->pointAt(0));
  EXPECT_NEAR(corner.x, 400, 1e-6);
  EXPECT_NEAR(corner.y, 400, 1e-6);
}

TEST_F(PhrasebinTest, TheDetailModulesPhrasebinAndThisOneShareANameLastLoadedFirst) {
  categories({{"실명", {"거실"}}});
  // Loaded after this module, the detail module answers QvPhrasebin; Text_Library stays ours.
  ASSERT_EQ(host.load("Qv90Draw3"), "");
  std::string out = run("QVPhrasebin\n#dialog tlib\n#close 0\n");
  EXPECT_NE(out.find(">> Text Library Tool"), std::string::npos) << out;
  run("Text_Library\n#dialog 102\n#click 2\n");
  // Loaded before it, the other way round.
  ASSERT_EQ(host.modules().unload("Phrasebin"), host::ErrorStatus::eOk);
  ASSERT_EQ(host.load("Phrasebin"), "");
  out = run("QvPhrasebin\n#dialog 102\n#click 2\nPhrasebin\n#dialog tlib\n#close 0\n");
  EXPECT_EQ(Occurrences(out, ">> Text Library Tool"), 1u) << out;
}

}  // namespace
}  // namespace phrasebintest
