// The font conversion must read big fonts' codes from TextConv.cvt as far as the file is sound,
// list the styles whose fonts are missing (or all), show the choices made per row, change the
// styles and re-encode their texts (in blocks once each) without losing a byte it cannot
// convert, and its list must show tips only for cut cells.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/mtext.h"
#include "host/db/symbol_table.h"
#include "host/db/text.h"
#include "host/db/text_style_table_record.h"
#include "host/db/true_type_font.h"
#include "host/editor/session.h"
#include "host/editor/sysvars.h"
#include "host/os/codepage.h"
#include "host/os/raw_bytes.h"
#include "host/ui/key_event.h"
#include "host/ui/terminal_presenter.h"
#include "testing/drawing_test.h"
#include "text/textconv.h"

namespace textconvtest {
namespace {

namespace fs = std::filesystem;
using host::db::ObjectId;
using host::geom::Point3d;
using qv::textconv::CListCtrlEx;
using qv::textconv::CTextConvDlg;
using qv::textconv::CTitleTipWnd;
using qv::textconv::hangulCodeOfBigFont;

// Covers the lookup rules of the table. Names match without case, folder or extension, and the
// first row of a name wins, so WHGTXT gives 2 and not the later 3. A comma or blanks may part name
// and code, and further fields are ignored. A row whose code is not accepted (x, 9, -1, 12 or
// none) gives 0, the same answer as a font that has no row.
TEST(TextConvTable, CodesOfBigFontsAsFarAsTheFileIsSound) {
  // The process id in the name keeps test runs going at the same time from writing to each other's
  // file.
  const fs::path file = fs::temp_directory_path() / ("qv_textconv_" + std::to_string(::getpid()));
  // The stream is a temporary, closed at the end of this statement, so the rows are on disk before
  // the first lookup. The name of 200 letters is there to show that an overlong row does not spoil
  // the rows after it.
  std::ofstream(file, std::ios::binary)
      << "; comment whgtxt, 5\r\nwhgtxt, 2\r\nWHGTXT, 3\r\n  spaced 4 extra fields\r\n"
      << std::string(200, 'x') << ", 6\r\nbad, x\r\nbig, 9\r\nneg, -1\r\nlong, 12\r\nbare\r\n";
  struct Case {
    const char* font;
    int code;
  } cases[] = {{"whgtxt.shx", 2},
               {"C:\\Fonts\\WHGTXT.SHX", 2},
               {"/fonts/whgtxt", 2},
               {"spaced.shx", 4},
               {"bad.shx", 0},
               {"big.shx", 0},
               {"neg.shx", 0},
               {"long.shx", 0},
               {"bare.shx", 0},
               {"missing.shx", 0},
               {"", 0},
               {"comment", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(hangulCodeOfBigFont(file, c.font), c.code) << c.font;
  // A table that cannot be opened is no error: the font simply has no code.
  EXPECT_EQ(hangulCodeOfBigFont(file.string() + ".none", "whgtxt.shx"), 0);
  fs::remove(file);
}

// The table edited in code page 949 or in UTF-8 (with or without its mark) gives the same codes,
// its first row and a font named in Korean included.
TEST(TextConvTable, CodesReadTheSameInEachCoding) {
  // One path serves all three codings, since each pass of the loop truncates the file and writes
  // it anew.
  const fs::path file =
      fs::temp_directory_path() / ("qv_textconv_coding_" + std::to_string(::getpid()));
  // The font looked up first stands on the very first row, where a UTF-8 mark left unskipped would
  // become part of its name and the lookup would give 0.
  const std::string text = "whgtxt, 2\r\n; 한글 글꼴\r\n한글체, 3\r\n";
  std::string cp949;
  ASSERT_TRUE(host::os::utf8ToCp949(text, cp949));
  // The three forms are code page 949, plain UTF-8 and UTF-8 behind its three-byte mark. The
  // lookup is told nothing of the coding, so it has to find it from the bytes.
  for (const std::string& bytes : {cp949, text, "\xEF\xBB\xBF" + text}) {
    std::ofstream(file, std::ios::binary) << bytes;
    EXPECT_EQ(hangulCodeOfBigFont(file, "whgtxt.shx"), 2) << bytes;
    // The name asked for is UTF-8 in each pass, so in the code page 949 table the row must be
    // decoded before the two can match.
    EXPECT_EQ(hangulCodeOfBigFont(file, "한글체.shx"), 3) << bytes;
  }
  fs::remove(file);
}

// Code 1 is the precomposed code of page 949 and code 2 the combination code. A converted
// character that is no valid page 949 pair is held in the UTF-8 string as raw bytes, which is what
// lets a conversion be undone.
TEST(TextConvText, CodesConvertInUtf8AndWhatCannotStays) {
  using qv::textconv::convertUtf8Text;
  std::string text = "가 A 나";
  EXPECT_EQ(convertUtf8Text(1, 2, text), 0);
  // 가 is B0 A1 in code page 949 and 88 61 in the combination code, 나 is B3 AA and 90 61; the ASCII
  // between them passes unchanged.
  EXPECT_EQ(text, host::os::cp949ToUtf8Raw("\x88\x61 A \x90\x61"));
  EXPECT_EQ(convertUtf8Text(2, 1, text), 0);
  EXPECT_EQ(text, "가 A 나");

  // A symbol's combination code is no code page 949 pair: held as raw bytes, it comes back.
  text = "※";
  convertUtf8Text(1, 2, text);
  EXPECT_NE(text, "※");
  convertUtf8Text(2, 1, text);
  EXPECT_EQ(text, "※");

  // A code with no vowel, a character code page 949 lacks and malformed bytes stay whole.
  text = host::os::cp949ToUtf8Raw("\x89\x01") + "😀\xFF";
  const std::string before = text;
  // Three pieces stay as they were, yet the result is 1, so it must not be read as a count of
  // everything left alone.
  EXPECT_EQ(convertUtf8Text(2, 1, text), 1);
  EXPECT_EQ(text, before);
  // The same code on both sides leaves nothing to convert, so even this text, still holding what
  // failed above, gives 0.
  EXPECT_EQ(convertUtf8Text(3, 3, text), 0);

  // MTEXT: a font code keeps its Korean name; other codes are plain ASCII.
  std::string contents = "{\\F굴림|b0;가}\\P\\f굴림;나\\\\F";
  // The font names must survive because they are names, not text in the style's font: a name ends
  // at the bar or the semicolon, and conversion resumes after the semicolon. The last piece is an
  // escaped backslash followed by a plain F, which must not be taken for the start of a font code.
  qv::textconv::convertMTextContents(1, 2, contents);
  EXPECT_EQ(contents, "{\\F굴림|b0;" + host::os::cp949ToUtf8Raw("\x88\x61") + "}\\P\\f굴림;" +
                          host::os::cp949ToUtf8Raw("\x90\x61") + "\\\\F");
}

// Gives each test a fixed set of fonts and faces, and helpers that build styles, texts and blocks
// straight in the database. The tests then drive the dialog by its control ids: 1000 is the list,
// 1004 the font, 1005 the big font, 1009 asks for all styles and 1002 converts.
class TextConvTest : public qvtest::DrawingTest {
 protected:
  void SetUp() override {
    // A fixed list of faces makes the results independent of the fonts installed on the machine.
    // The two numbers of a face come back as the last two fields of the TrueTypeFont that a
    // conversion sets.
    qv::SetTrueTypeFacesForTests(std::vector<std::pair<std::string, qv::FaceStyle>>{
        {"Arial", {0, 34}}, {"굴림", {129, 49}}});
    const fs::path fonts = install.root() / "fonts";
    fs::create_directories(fonts);
    // Only the first line of a shape file is written, as that is enough to tell a font from a big
    // font; no shapes are needed because nothing is drawn with them.
    auto shape = [&](const char* name, const char* first) {
      std::ofstream(fonts / name, std::ios::binary) << first << "\r\n\x1A";
    };
    shape("romans.shx", "AutoCAD-86 unifont 1.0");
    shape("whgtxt.shx", "AutoCAD-86 bigfont 1.0");
    shape("bigkor.shx", "AutoCAD-86 bigfont 1.0");
    auto& s = host::editor::Session::current();
    // The fonts folder is put on the search path, so these three files count as present and a name
    // such as old.shx counts as missing.
    ASSERT_EQ(s.sysvars().set(nullptr, "ACADPREFIX",
                              host::db::TypedValue(host::editor::RTSTR, fonts.string()), true),
              host::ErrorStatus::eOk);
    // STANDARD set in a TrueType face, as the host's TEXT styles name one.
    host::db::TextStyleTableRecord* standard = nullptr;
    // The style helper empties both file names and closes the record before it is opened here for
    // write.
    ASSERT_EQ(host.db().open(standard, style("STANDARD", "", ""), host::db::OpenMode::kForWrite),
              host::ErrorStatus::eOk);
    host::db::setTrueTypeFont(*standard, {"Arial", false, false, 0, 34});
    standard->close();
  }
  // The face list outlives the fixture, so it is taken back here or later tests would still see
  // it.
  void TearDown() override { qv::SetTrueTypeFacesForTests(std::nullopt); }

  // Makes the style or changes the one of that name, so a test can call it for STANDARD too. The
  // names are stored as given, with or without extension.
  ObjectId style(const std::string& name, const std::string& font, const std::string& bigFont) {
    host::db::Database& db = host.db();
    ObjectId id = db.findRecord(host::db::Database::kTextStyleTable, name);
    host::db::TextStyleTableRecord* record = nullptr;
    if (id.isNull()) {
      auto made = std::make_unique<host::db::TextStyleTableRecord>();
      made->setName(name);
      id = host::db::addRecordTo(db, db.textStyleTableId(), std::move(made));
      EXPECT_FALSE(id.isNull());
    }
    EXPECT_EQ(db.open(record, id, host::db::OpenMode::kForWrite), host::ErrorStatus::eOk);
    record->setFileName(font);
    record->setBigFontFileName(bigFont);
    // Closed before the return, so that the dialog or the test can open the same record
    // afterwards.
    record->close();
    return id;
  }
  // A TEXT of the style holding code page 949 bytes, in model space or a block.
  ObjectId text(const std::string& styleName, const std::string& bytes, ObjectId block = {}) {
    // Bytes that form no page 949 character, such as combination codes, are kept raw in the
    // string, so a test can state a text's bytes exactly; bytesOf reads them back.
    auto t = std::make_unique<host::db::Text>(Point3d(), host::os::cp949ToUtf8Raw(bytes), 2.5);
    t->setDatabaseDefaults(host.db());
    // Set after the database defaults, so that they cannot replace the style asked for.
    t->setTextStyle(host.db().findRecord(host::db::Database::kTextStyleTable, styleName));
    ObjectId id;
    EXPECT_EQ(host.db().appendEntity(std::move(t), id, block), host::ErrorStatus::eOk);
    return id;
  }
  // Undoes the raw coding, so that expectations can compare bytes. An id that is neither a TEXT
  // nor an MTEXT gives an empty string.
  std::string bytesOf(ObjectId id) {
    const auto* e = host.db().peek(id);
    std::string s;
    if (const auto* t = dynamic_cast<const host::db::Text*>(e)) s = t->textString();
    if (const auto* m = dynamic_cast<const host::db::MText*>(e)) s = m->contents();
    std::string bytes;
    for (std::size_t i = 0; i < s.size();) {
      char32_t c;
      // decodeUtf8 returns the length it consumed, which moves the index to the next character.
      i += host::os::decodeUtf8(std::string_view(s).substr(i), c);
      host::os::appendCp949Raw(c, bytes);
    }
    return bytes;
  }
  ObjectId block(const std::string& name) {
    auto record = std::make_unique<host::db::BlockTableRecord>();
    record->setName(name);
    const ObjectId id =
        host::db::addRecordTo(host.db(), host.db().blockTableId(), std::move(record));
    EXPECT_FALSE(id.isNull());
    return id;
  }
  // Inserts a definition into model space, or into another block when one is given, which is how
  // the tests nest blocks.
  void insert(ObjectId definition, ObjectId into = {}) {
    auto ref = std::make_unique<host::db::BlockReference>(definition, Point3d());
    ref->setDatabaseDefaults(host.db());
    ObjectId id;
    EXPECT_EQ(host.db().appendEntity(std::move(ref), id, into), host::ErrorStatus::eOk);
  }
  // The cells are style, font, big font and code; once a choice is made, a changed cell reads
  // old->new.
  std::vector<std::string> row(CTextConvDlg& d, int r) {
    std::vector<std::string> cells;
    for (int c = 0; c < 4; ++c)
      cells.push_back(d.List().Window()->itemText(r, c));
    return cells;
  }
  std::unique_ptr<CTextConvDlg> open() {
    auto d = std::make_unique<CTextConvDlg>();
    EXPECT_TRUE(d->create());
    return d;
  }
};

// Also fixes how names are shown and sorted: a name stored without extension is listed with .shx,
// and a style without a big font has a single blank as its code.
TEST_F(TextConvTest, OnlyStylesWithMissingFontsUntilAllAreAsked) {
  auto d = open();
  // STANDARD is the only style and its face Arial is on the fixed list, so nothing is missing: the
  // notice takes the place of the list and there is nothing to convert.
  EXPECT_TRUE(d->control(CTextConvDlg::kEmpty)->visible());
  EXPECT_FALSE(d->control(CTextConvDlg::kList)->visible());
  EXPECT_FALSE(d->control(CTextConvDlg::kConvert)->enabled());
  d->click("1009");
  ASSERT_EQ(d->List().Window()->count(), 1);
  EXPECT_EQ(row(*d, 0), (std::vector<std::string>{"STANDARD", "Arial", "", " "}));
  EXPECT_TRUE(d->control(CTextConvDlg::kConvert)->enabled());
  EXPECT_TRUE(d->keepsFocus());
  EXPECT_EQ(d->sendMessage(1001, 0, 0), 1);
  d->destroy();

  // Stored without extensions, yet both files are found in the fonts folder, so this style must
  // not be listed.
  style("hg", "romans", "whgtxt");
  // One missing file is enough to list a style: old.shx is absent although bigkor.shx is there.
  style("Kor", "old.shx", "bigkor.shx");
  style("a", "txt", "");
  d = open();
  ASSERT_EQ(d->List().Window()->count(), 2);  // sorted, romans and whgtxt are there
  // "a" comes before "Kor", so the order ignores case; by plain byte order the capital K would
  // come first.
  EXPECT_EQ(row(*d, 0), (std::vector<std::string>{"a", "txt.shx", "", " "}));
  EXPECT_EQ(row(*d, 1), (std::vector<std::string>{"Kor", "old.shx", "bigkor.shx", "정보없음"}));
  d->destroy();
}

// Follows one conversion from the choice in the list to the stored style and texts, then repeats
// it to show that a second run with the same face has no effect.
TEST_F(TextConvTest, ATrueTypeFaceDropsTheBigFontAndConvertsTheTextsToWansung) {
  const ObjectId hg = style("HG", "romans.shx", "whgtxt.shx");
  style("UK", "old.shx", "bigkor.shx");
  // 가나 in the combination code, in model space, in a block inserted twice and in a nested one.
  const std::string johab = "\x88\x61\x90\x61", wansung = "\xB0\xA1\xB3\xAA";
  const ObjectId loose = text("HG", johab);
  const ObjectId inner = block("INNER"), outer = block("OUTER");
  const ObjectId innerText = text("HG", johab, inner);
  const ObjectId outerText = text("HG", johab, outer);
  const ObjectId other = text("UK", johab);
  // INNER is now reached three times: through each of the two inserts of OUTER and directly. Its
  // text must still be converted once, as a second pass would work on bytes already changed.
  insert(inner, outer);
  insert(outer);
  insert(outer);
  insert(inner);
  auto m = std::make_unique<host::db::MText>(
      Point3d(), "{\\F굴림|b0;" + host::os::cp949ToUtf8Raw(johab) + "}", 2.5);
  m->setDatabaseDefaults(host.db());
  m->setTextStyle(host.db().findRecord(host::db::Database::kTextStyleTable, "HG"));
  ObjectId mtext;
  host.db().appendEntity(std::move(m), mtext);

  auto d = open();
  // The one row is UK, listed because old.shx is missing.
  ASSERT_EQ(d->List().Window()->count(), 1);  // HG's fonts are there
  d->click("1009");
  ASSERT_EQ(d->List().Window()->count(), 3);
  EXPECT_EQ(row(*d, 0), (std::vector<std::string>{"HG", "romans.shx", "whgtxt.shx", "상용조합형"}));
  d->select("1000", 0);
  // A TrueType face needs no big font, so the big font is marked for removal and the code goes
  // from 2 to 1.
  ASSERT_TRUE(d->setValue("1004", "굴림"));
  EXPECT_EQ(row(*d, 0), (std::vector<std::string>{"HG", "romans.shx->굴림", "whgtxt.shx->삭제",
                                                  "상용조합형->KS완성형"}));
  // Sorted by name the rows are HG, STANDARD and UK, so UK is row 2.
  d->select("1000", 2);
  EXPECT_EQ(row(*d, 2)[0], "UK");
  d->setValue("1004", "Arial");
  // Drops the output so far, so that what is taken after the click belongs to the conversion
  // alone.
  host.takeOutput();
  d->click("1002");
  const std::string out = host.takeOutput();
  EXPECT_FALSE(d->isOpen());
  EXPECT_NE(out.find("\n>> Text style HG변환 : romans.shx->굴림"), std::string::npos) << out;
  EXPECT_NE(out.find("\n[ bigkor.shx ] 정보가 없는 한글은 Convert하지 않았습니다.."),
            std::string::npos);
  EXPECT_NE(out.find("\n>>> Text convert 완료.!"), std::string::npos);
  // The screen is refreshed by a command posted to the session, so the test looks for it among the
  // posted texts and not in the output.
  EXPECT_EQ(host::editor::Session::current().postedTexts().back(), "regen ");

  const auto* record = dynamic_cast<const host::db::TextStyleTableRecord*>(host.db().peek(hg));
  host::db::TrueTypeFont face;
  ASSERT_TRUE(host::db::trueTypeFontOf(*record, face));
  EXPECT_EQ(face, (host::db::TrueTypeFont{"굴림", false, false, 129, 49}));
  EXPECT_EQ(record->fileName(), "gulim.ttc");  // the file Windows keeps the face in
  EXPECT_EQ(record->bigFontFileName(), "");
  for (ObjectId id : {loose, innerText, outerText})
    EXPECT_EQ(bytesOf(id), wansung);                                      // each definition once
  EXPECT_EQ(bytesOf(mtext), "{\\F\xB1\xBC\xB8\xB2|b0;" + wansung + "}");  // the font code kept
  EXPECT_EQ(bytesOf(other), johab);  // its big font has no code
  const auto* uk = dynamic_cast<const host::db::TextStyleTableRecord*>(
      host.db().peek(host.db().findRecord(host::db::Database::kTextStyleTable, "UK")));
  // Without a code for bigkor.shx the texts cannot be converted, so the style keeps its old font
  // too; a new face over unconverted bytes would make them unreadable.
  EXPECT_EQ(uk->fileName(), "old.shx");

  // Listed again, the style shows its face, and the face chosen again changes nothing.
  d = open();
  d->click("1009");
  // The row shows the face and not the file gulim.ttc stored in the record, and with the big font
  // gone the code cell is blank.
  ASSERT_EQ(row(*d, 0), (std::vector<std::string>{"HG", "굴림", "", " "}));
  d->select("1000", 0);
  ASSERT_TRUE(d->setValue("1004", "굴림"));
  host.takeOutput();
  d->click("1002");
  // No line for HG may be printed, since old and new face are the same.
  EXPECT_EQ(host.takeOutput().find("HG변환"), std::string::npos);
  EXPECT_EQ(record->fileName(), "gulim.ttc");
  ASSERT_TRUE(host::db::trueTypeFontOf(*record, face));
  EXPECT_EQ(face.face, "굴림");
}

// Another program's drawing names the face's file as the style's font and the face beside it:
// the list shows the face, a face the list knows, so the style is not missing its font.
TEST_F(TextConvTest, AnotherProgramsFaceStyleIsShownByItsFace) {
  const fs::path file = install.root() / "other.dxf";
  std::ofstream(file, std::ios::binary)
      << "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$DWGCODEPAGE\n  3\n"
         "ANSI_949\n  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nAPPID\n 70\n1\n"
         "  0\nAPPID\n  2\nACAD\n 70\n0\n  0\nENDTAB\n  0\nTABLE\n  2\nSTYLE\n 70\n1\n"
         "  0\nSTYLE\n  2\nKOR\n 70\n0\n 40\n0.0\n 41\n1.0\n 50\n0.0\n 71\n0\n 42\n2.5\n"
         "  3\ngulim.ttc\n  4\n\n1001\nACAD\n1000\n\xB1\xBC\xB8\xB2\n1071\n33073\n"
         "  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n";
  host::editor::Document* doc = nullptr;
  ASSERT_EQ(host.session().openDocument(file, doc), host::ErrorStatus::eOk);
  const auto* kor = dynamic_cast<const host::db::TextStyleTableRecord*>(
      host.db().peek(host.db().findRecord(host::db::Database::kTextStyleTable, "KOR")));
  ASSERT_NE(kor, nullptr);
  EXPECT_EQ(kor->fileName(), "gulim.ttc");
  host::db::TrueTypeFont face;
  ASSERT_TRUE(host::db::trueTypeFontOf(*kor, face));
  // The two numbers come from the single value 33073 in the file's extended data: 129 * 256 + 49 =
  // 33073. Nothing is left above them, in keeping with both flags being false.
  EXPECT_EQ(face, (host::db::TrueTypeFont{"굴림", false, false, 129, 49}));

  auto d = open();
  // KOR may not appear before all styles are asked for, because its face is on the fixed list of
  // faces.
  for (int r = 0; r < d->List().Window()->count(); ++r)
    EXPECT_NE(row(*d, r)[0], "KOR");
  d->click("1009");
  bool shown = false;
  // STANDARD is listed as well, so the row is looked up by its name and not by a fixed index.
  for (int r = 0; r < d->List().Window()->count(); ++r)
    if (row(*d, r)[0] == "KOR") {
      shown = true;
      EXPECT_EQ(row(*d, r), (std::vector<std::string>{"KOR", "굴림", "", " "}));
    }
  // Without this check the loop would pass when KOR is not listed at all.
  EXPECT_TRUE(shown);
  d->destroy();
}

// Unlike a face, a shape font keeps a big font beside it, so choosing one also fills in a big
// font, which can then be changed on its own.
TEST_F(TextConvTest, AShapeFontTakesTheFirstBigFontAndItsCode) {
  style("HG", "old.shx", "whgtxt.shx");
  auto d = open();
  d->select("1000", 0);
  ASSERT_TRUE(d->setValue("1004", "romans.shx"));
  // Of the two big fonts, bigkor.shx is offered first. It has no code in the table, so the new
  // code is shown as unknown.
  EXPECT_EQ(row(*d, 0),
            (std::vector<std::string>{"HG", "old.shx->romans.shx", "whgtxt.shx->bigkor.shx",
                                      "상용조합형->정보없음"}));
  // The big font picked by hand replaces the one filled in and brings its own code; old and new
  // code are then equal and both are still shown.
  ASSERT_TRUE(d->setValue("1005", "whgtxt.shx"));
  EXPECT_EQ(row(*d, 0)[3], "상용조합형->상용조합형");
  d->destroy();
}

// The rows keep their choices separately, so a later choice must change the rows selected at that
// moment and leave the earlier choices of the others.
TEST_F(TextConvTest, AChoiceReachesEverySelectedRowAndAPickSelectsOneAgain) {
  style("A", "old.shx", "whgtxt.shx");
  style("B", "old.shx", "");
  style("C", "old.shx", "");
  auto d = open();
  ASSERT_EQ(d->List().Window()->count(), 3);
  ASSERT_TRUE(d->select("1000", 0));
  ASSERT_TRUE(d->focus("1000"));
  host::ui::KeyEvent shiftDown;
  ASSERT_TRUE(host::ui::parseKeyName("Shift+Down", shiftDown));
  // Extends the selection from row 0 to rows 0 and 1; row 2 stays out and must keep its old cells.
  ASSERT_TRUE(d->pressKey(shiftDown));
  ASSERT_TRUE(d->setValue("1004", "굴림"));
  EXPECT_EQ(row(*d, 0), (std::vector<std::string>{"A", "old.shx->굴림", "whgtxt.shx->삭제",
                                                  "상용조합형->KS완성형"}));
  // B has no big font, so there is nothing to remove and no code to change: both cells stay as
  // they were.
  EXPECT_EQ(row(*d, 1), (std::vector<std::string>{"B", "old.shx->굴림", "", " "}));
  EXPECT_EQ(row(*d, 2), (std::vector<std::string>{"C", "old.shx", "", " "}));
  // A row picked alone is the whole selection again; Shift+Up runs from it upwards.
  ASSERT_TRUE(d->select("1000", 2));
  ASSERT_TRUE(d->setValue("1004", "romans.shx"));
  EXPECT_EQ(row(*d, 1)[1], "old.shx->굴림");
  // A style with no big font gets one along with the shape font, shown with nothing before the
  // arrow, while its code cell stays blank.
  EXPECT_EQ(row(*d, 2),
            (std::vector<std::string>{"C", "old.shx->romans.shx", "->bigkor.shx", " "}));
  ASSERT_TRUE(d->focus("1000"));
  host::ui::KeyEvent shiftUp;
  ASSERT_TRUE(host::ui::parseKeyName("Shift+Up", shiftUp));
  ASSERT_TRUE(d->pressKey(shiftUp));
  ASSERT_TRUE(d->setValue("1004", "Arial"));
  // Shift+Up from row 2 reaches row 1 only, so row 0 keeps the choice made first while rows 1 and
  // 2 have theirs replaced.
  EXPECT_EQ(row(*d, 0)[1], "old.shx->굴림");
  EXPECT_EQ(row(*d, 1)[1], "old.shx->Arial");
  EXPECT_EQ(row(*d, 2)[1], "old.shx->Arial");
  d->destroy();
}

// Calls the list's mouse and key handlers directly, with points taken from the cell rectangles, so
// no presenter takes part.
TEST_F(TextConvTest, TipsShowOnlyForCutCellsAndAKeyHidesThem) {
  style("LONG", "a-very-long-font-file-name-that-is-cut.shx", "");
  auto d = open();
  CListCtrlEx& list = d->List();
  ASSERT_EQ(list.Window()->count(), 1);
  const host::ui::Rect name = list.GetCellRect(0, 0), font = list.GetCellRect(0, 1);
  list.OnMouseMove(name.left + 5, name.top + 5);
  EXPECT_FALSE(list.Tip().IsVisible());  // "LONG" fits its 70 pixels
  list.OnMouseMove(font.left + 5, font.top + 5);
  ASSERT_TRUE(list.Tip().IsVisible());
  EXPECT_EQ(list.Tip().Text(), "a-very-long-font-file-name-that-is-cut.shx");
  // The tip lies over the cell and not beside the pointer: its window starts kMargin to the left
  // of a point 6 pixels into the cell.
  EXPECT_EQ(list.Tip().WindowRect().left, font.left + 6 - CTitleTipWnd::kMargin);
  const std::string svg = d->pictureSvg("1000");
  EXPECT_NE(svg.find("a-very-long-font-file-name-that-is-cut.shx"), std::string::npos);
  const int notified = list.notifyCount();
  list.OnKeyDown('A');
  EXPECT_FALSE(list.Tip().IsVisible());
  // Hiding the tip must not swallow the key: the list still gets it, seen here as one more
  // notification.
  EXPECT_EQ(list.notifyCount(), notified + 1);
  // Alt with a click edits the row's label; a plain click does not.
  EXPECT_FALSE(list.OnLButtonDown(font.left + 5, font.top + 5, false));
  EXPECT_EQ(list.Editor(), nullptr);
  // The result tells whether the click was used to open the editor, so the plain click before gave
  // false.
  EXPECT_TRUE(list.OnLButtonDown(font.left + 5, font.top + 5, true));
  ASSERT_NE(list.Editor(), nullptr);
  // The click fell in column 1, but the label edited is the one in column 0.
  EXPECT_EQ(list.Editor()->Column(), 0);
  d->destroy();
}

// At the terminal the title tip goes when the list loses the focus, and Alt with a click says
// that the label editor opened, and on which row.
TEST_F(TextConvTest, AtTheTerminalTheTipLeavesWithTheFocusAndTheLabelEditorIsTold) {
  style("LONG", "a-very-long-font-file-name-that-is-cut.shx", "");
  std::istringstream in;
  std::ostringstream shown;
  host::ui::TerminalPresenter terminal(in, shown);
  // Set before the dialog is opened, so that the window is shown by this terminal.
  host::ui::setPresenter(&terminal);
  auto d = open();
  const host::ui::Rect font = d->List().GetCellRect(0, 1);
  // The input is filled only now because the point depends on the cell's rectangle, known once the
  // dialog is open. Moving the focus to 1004 comes between the tip and the Alt click, so the tip
  // has to go because of the focus.
  in.str("focus 1000\npoint 1000 " + std::to_string(font.left + 5) + " " +
         std::to_string(font.top + 5) + " move\nfocus 1004\ncell 1000 0,1 alt\nend\n");
  const bool acted = terminal.actOnWindow("129");
  // Put back before the first assertion: a failed one returns at once, and the terminal, a local,
  // would be gone while still set as presenter.
  host::ui::setPresenter(&host.presenter());
  ASSERT_TRUE(acted) << shown.str();
  const std::string said = shown.str();
  const std::size_t tip = said.find("1000 tip \"a-very-long-font-file-name-that-is-cut.shx\"");
  const std::size_t hidden = said.find("1000 tip hidden");
  ASSERT_NE(tip, std::string::npos) << said;
  EXPECT_NE(hidden, std::string::npos) << said;
  EXPECT_LT(tip, hidden) << said;
  EXPECT_FALSE(d->List().Tip().IsVisible());
  EXPECT_NE(said.find("1000 editing row 0, column 0: \"LONG\""), std::string::npos) << said;
  d->destroy();
}

// Escape only hides the window, so the second TextConv has to show it again and the script can go
// on to click in it.
TEST_F(TextConvTest, EscapeHidesTheWindowAndTextConvShowsItAgain) {
  ASSERT_EQ(host.load("QvTextConv"), "");
  style("a", "txt", "");
  const std::string out =
      run("TextConv\n#window 129\n#key Escape\n#end\nTextConv\n#window 129\n#click 1\n#end\n");
  EXPECT_EQ(out.find("명령을 실행할 수 없습니다"), std::string::npos) << out;
}

TEST_F(TextConvTest, PurgeSavesAndDropsUnusedStyles) {
  ASSERT_EQ(host.load("QvTextConv"), "");
  const fs::path file = install.root() / "plan.dxf";
  // Gives the drawing a file of its own first, so that the save made by the command has a place to
  // go, which is read back below.
  run("saveas\n" + file.string() + "\n");
  style("USED", "txt", "");
  style("UNUSED", "txt", "");
  // One text is enough to make its style count as used.
  text("USED", "A");
  run("QvTextConvPurge\n");
  host::db::Database& db = host.db();
  EXPECT_TRUE(db.findRecord(host::db::Database::kTextStyleTable, "UNUSED").isNull());
  EXPECT_FALSE(db.findRecord(host::db::Database::kTextStyleTable, "USED").isNull());
  EXPECT_EQ(sysInt("CMDECHO"), 0);
  std::ifstream in(file, std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(saved.find("USED"), std::string::npos);
}

}  // namespace
}  // namespace textconvtest
