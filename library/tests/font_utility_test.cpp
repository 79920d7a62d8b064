// The font utility: FONT.TXT entries enable their source tiles and no more, the sources list
// their folder's SHX fonts, each font picked becomes a style of its name, and the host's font
// folder is found in ACADPREFIX by the host's path rules or the last folder is kept.
#include <gtest/gtest.h>

#include <cstdio>

#include "host/db/database.h"
#include "host/db/text_style_table_record.h"
#include "library/tests/utility_fixture.h"

namespace libtest {
namespace {

class FontUtility : public UtilityTest {
 protected:
  std::string styleFont(const std::string& style) {
    host::db::Database& db = host.db();
    auto* rec = host::db::objectCast<host::db::TextStyleTableRecord>(
        db.peek(db.findRecord(host::db::Database::kTextStyleTable, style)));
    return rec ? rec->fileName() : "";
  }
  static std::string label(const std::string& text) {
    char shown[64];
    std::snprintf(shown, sizeof shown, "%30s", text.c_str());
    return std::string("\"") + shown + "\"";
  }
};

TEST_F(FontUtility, ListedEntriesEnableTheirTilesOnly) {
  install.writeFile("Info/FONT.TXT", "Hangul whgtxt.shx\nHangul2 whgdtxt.shx\nRoman romans.shx\n");
  runs("FontUtility\n#dialog font\n#wait font1 " + label("Hangul") + "\n#wait font3 " +
       label("Roman") + "\n#click font3\n#dialog font_sub\n#click cancel\n#click cancel\n");
  EXPECT_NE(failure("FontUtility\n#dialog font\n#click font4\n"), "");
  EXPECT_NE(failure("FontUtility\n#dialog font\n#click font10\n"), "");
}

TEST_F(FontUtility, TwoFontsOfTheProductMakeTwoStyles) {
  std::string out =
      runs("FontUtility\n#dialog font\n#wait font_quar " + label("QUARVENT Style") +
           "\n#click font_quar\n#dialog font_sub\n#set list 0 1\n#click accept\n#click accept\n");
  EXPECT_EQ(qvtest::Occurrences(out, "문자 유형이 생성되었습니다."), 2u) << out;
  EXPECT_NE(out.find("\nwhgdtxt 문자 유형이 생성되었습니다."), std::string::npos) << out;
  EXPECT_NE(styleFont("whgtxt").find("whgtxt.shx"), std::string::npos);
  EXPECT_NE(styleFont("whgdtxt").find("whgdtxt.shx"), std::string::npos);
}

TEST_F(FontUtility, TheHostFontFolderIsFoundInAnyLetterCase) {
  setAcadPrefix(install.root().string() + "/Lisp;" + install.root().string() + "/fonts");
  std::filesystem::rename(install.root() / "Fonts", install.root() / "fonts");
  runs(
      "FontUtility\n#dialog font\n#click font_acad\n#dialog font_sub\n#set list 0\n"
      "#click accept\n#click accept\n");
  EXPECT_NE(styleFont("romans").find("romans.shx"), std::string::npos);
}

TEST_F(FontUtility, WithoutAFontFolderTheLastFolderIsListed) {
  runs(
      "FontUtility\n#dialog font\n#click font_quar\n#dialog font_sub\n#click cancel\n"
      "#click cancel\n");
  setAcadPrefix(install.root().string() + "/Lisp");
  runs(
      "FontUtility\n#dialog font\n#click font_acad\n#dialog font_sub\n#set list 1\n"
      "#click accept\n#click accept\n");
  EXPECT_NE(styleFont("whgtxt").find("whgtxt.shx"), std::string::npos);
}

TEST_F(FontUtility, AMissingListOrFontIsReported) {
  install.writeFile("Info/FONT.TXT", "Gone nowhere.shx\n");
  std::string out = runs("FontUtility\n#dialog font\n#click font1\n#click cancel\n");
  EXPECT_NE(out.find("nowhere.shx 폰트 파일을 찾을 수 없습니다."), std::string::npos) << out;
  std::filesystem::remove(install.info() / "FONT.TXT");
  runs("FontUtility\n#msgbox ok FONT.TXT file not found..\n");
}

// Tokens longer than the original's fixed slots are read whole.
TEST_F(FontUtility, LongTokensAreReadWhole) {
  const std::string label(60, 'L');
  install.writeFile("Info/FONT.TXT", label + " whgtxt.shx\n");
  runs("FontUtility\n#dialog font\n#wait font1 " + label +
       "\n#click font1\n#dialog font_sub\n"
       "#set list 0\n#click accept\n#click accept\n");
  EXPECT_NE(styleFont("whgdtxt").find("whgdtxt.shx"), std::string::npos);
}

// The list is found in the Info folder whatever the case of its name there.
TEST_F(FontUtility, TheListIsFoundUnderAnotherCase) {
  std::filesystem::remove(install.info() / "FONT.TXT");
  install.writeFile("Info/font.txt", "Lower whgtxt.shx\n");
  runs("FontUtility\n#dialog font\n#wait font1 " + label("Lower") + "\n#click cancel\n");
}

}  // namespace
}  // namespace libtest
