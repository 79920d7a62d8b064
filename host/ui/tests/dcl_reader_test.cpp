// Reading .dcl files: prototypes, references, includes, the standard tiles, and refusals that
// name the bad line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/os/codepage.h"
#include "host/ui/dcl_reader.h"

namespace host::ui {
namespace {

// Feeds .dcl text to the reader and checks either the tile tree it builds or the error it reports.
// Tests that need no files on disk pass a string straight to readDclText, through readOk when it
// should succeed; tests of includes, codings and warnings write real files into the fixture's
// folder and call readDclFile. That folder is made before a test and deleted after it, so one
// test's files cannot be found by another. Tiles are reached through file.dialog(), whose pointer
// is checked for null before use.
class DclReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test processes running at the same time out of each
    // other's folder, which TearDown deletes whole.
    dir_ = std::filesystem::temp_directory_path() /
           ("dcl_reader_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Binary mode keeps the bytes exactly as given, which the coding tests depend on. The unnamed
  // stream closes at the end of its statement, so the file is complete before its path is
  // returned. Writing the same name again replaces the old content.
  std::filesystem::path write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return dir_ / name;
  }
  std::filesystem::path dir_;
};

// EXPECT is used because ASSERT cannot leave a function that returns a value. After a failed read
// the caller therefore still gets a file and must check the dialog it looks up.
DclFile readOk(const std::string& text, const std::filesystem::path& folder = {}) {
  DclFile file;
  DclError error;
  EXPECT_TRUE(readDclText(text, "test.dcl", folder, file, error)) << error.text();
  return file;
}

TEST(DclReader, PrototypesFoldIntoTilesAndOwnAttributesWin) {
  DclFile file = readOk(R"(
    main : dialog {
      label = "Main";
      : wide_button { key = "b1"; label = "First"; }
      wide_button;
      : picker { key = "p"; }
    }
    // defined after its use
    wide_button : button { width = 20; label = "Wide"; fixed_width = true; }
    picker : column { label = "Pick"; : list_box { key = "names"; } ok_cancel; }
  )");
  const DclTile* main = file.dialog("main");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->text("label"), "Main");
  // Two uses of wide_button and one of picker, in source order.
  ASSERT_EQ(main->children.size(), 3u);
  const DclTile& b1 = main->children[0];
  // The kind is the built-in tile at the end of the prototype chain, not the name written in the
  // dialog.
  EXPECT_EQ(b1.kind, "button");
  EXPECT_EQ(b1.text("label"), "First");
  // Only the label is overridden where the tile is used; width and fixed_width come down from the
  // prototype.
  EXPECT_EQ(b1.number("width", 0), 20);
  EXPECT_TRUE(b1.flag("fixed_width"));
  EXPECT_EQ(main->children[1].text("label"), "Wide");
  EXPECT_EQ(main->children[1].key(), "");

  const DclTile& picker = main->children[2];
  EXPECT_EQ(picker.kind, "column");
  EXPECT_EQ(picker.key(), "p");
  // The use of picker gives just a key, so both children must have been copied from the prototype.
  ASSERT_EQ(picker.children.size(), 2u);
  EXPECT_EQ(picker.children[0].key(), "names");

  // ok_cancel comes from the standard tiles: OK is the default, Cancel the cancel button.
  const DclTile& row = picker.children[1].children.at(0);
  std::vector<std::string> keys;
  for (const DclTile& t : row.children)
    if (t.kind == "button") keys.push_back(t.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"accept", "cancel"}));
  // First and last child are taken without the filter above, so the row must begin and end with
  // the buttons themselves.
  EXPECT_TRUE(row.children.front().flag("is_default"));
  EXPECT_TRUE(row.children.back().flag("is_cancel"));

  EXPECT_EQ(file.dialog("wide_button"), nullptr);  // not a dialog
  EXPECT_EQ(file.dialog("missing"), nullptr);
}

TEST(DclReader, CommentsStringsAndValueKinds) {
  // Braces inside either kind of comment must not count, or the dialog's nesting would come out
  // wrong.
  DclFile file = readOk(
      "/* a comment { with braces\n   over lines } */\n"
      "d : dialog { // {\n"
      "  label = \"say \\\"hi\\\"\\tback\\\\slash\\nnext\";\n"
      "  : text { key = \"t\"; value = \"\"; width = -2.5; alignment = centered; }\n"
      "}\n");
  const DclTile* d = file.dialog("d");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->text("label"), "say \"hi\"\tback\\slash\nnext");
  const DclTile& t = d->children.at(0);
  EXPECT_EQ(t.number("width", 0), -2.5);
  EXPECT_EQ(t.attribute("width")->kind, DclValue::Kind::kNumber);
  EXPECT_EQ(t.attribute("alignment")->kind, DclValue::Kind::kName);
  // An empty quoted string is still an attribute with a value; were it dropped, this lookup would
  // have nothing to return.
  EXPECT_EQ(t.attribute("value")->kind, DclValue::Kind::kString);
  EXPECT_EQ(t.text("alignment"), "centered");
}

TEST_F(DclReaderTest, IncludesAreFoundIgnoringCaseAndReadOnce) {
  // The names differ in case from the includes on purpose, so an exact lookup on a case-sensitive
  // file system would miss them. No base.dcl is written here, yet the read must succeed.
  write("Common.DCL", "@include \"base.dcl\"\nshared_edit : edit_box { edit_width = 12; }\n");
  write("more.dcl", "@include \"common.dcl\"\nshared_pick : list_box { height = 5; }\n");
  // Common.DCL is reached twice, directly and through more.dcl, each time spelled differently.
  std::filesystem::path main = write(
      "main.dcl",
      "@include \"COMMON.dcl\"\n@include \"more.dcl\"\n"
      "d : dialog { : shared_edit { key = \"e\"; } : shared_pick { key = \"l\"; } ok_only; }\n");
  DclFile file;
  DclError error;
  ASSERT_TRUE(readDclFile(main, file, error)) << error.text();
  const DclTile* d = file.dialog("d");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->children.at(0).kind, "edit_box");
  EXPECT_EQ(d->children.at(0).number("edit_width", 0), 12);
  EXPECT_EQ(d->children.at(1).number("height", 0), 5);
  EXPECT_EQ(file.path, main);
}

TEST_F(DclReaderTest, ErrorInIncludedFileNamesThatFile) {
  write("parts.dcl", "ok_part : button {\n  label = \"x\"\n}\n");
  std::filesystem::path main = write("main.dcl", "@include \"parts.dcl\"\nd : dialog { }\n");
  DclFile file;
  DclError error;
  ASSERT_FALSE(readDclFile(main, file, error));
  EXPECT_EQ(error.file, "parts.dcl");
  EXPECT_EQ(error.line, 3);
  EXPECT_EQ(error.text(), "parts.dcl:3: expected ';'");
}

// A dialog file and the file it includes are each decoded once where read: valid UTF-8 as
// UTF-8, else code page 949, a byte-order mark dropped, so Korean labels come out whole and no
// byte the code page lacks reaches a label undecoded.
TEST_F(DclReaderTest, FilesAreDecodedWhateverTheirCoding) {
  const std::string label = "\xEB\xAC\xB8 \xEC\x84\xA4\xEC\xA0\x95";  // UTF-8 Korean
  const std::string mark = "\xEF\xBB\xBF";
  std::string cp949;
  // The code page 949 bytes are derived from the UTF-8 label, so both codings hold the same text.
  ASSERT_TRUE(os::utf8ToCp949(label, cp949));
  const std::string replacement = "\xEF\xBF\xBD";
  struct Case {
    const char* name;
    std::string bytes;     // the label as stored
    std::string expected;  // the label as read
  };
  // The last case adds 0xFF to the code page 949 bytes: the Korean before it must still decode,
  // with U+FFFD standing in for the one bad byte.
  const Case cases[] = {
      {"utf-8", label, label},
      {"utf-8 with mark", mark + label, label},
      {"code page 949", cp949, label},
      {"code page 949 behind a mark", mark + cp949, label},
      {"a byte no code page holds", cp949 + "\xFF", label + replacement},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mark, when there is one, opens each file; the label follows it.
    const bool marked = c.bytes.starts_with(mark);
    const std::string head = marked ? mark : "";
    // The mark is three bytes long. It is cut from the label here because it belongs at the very
    // start of the file, before the first tile name.
    const std::string text = marked ? c.bytes.substr(3) : c.bytes;
    write("parts.dcl", head + "titled : text { label = \"" + text + "\"; }\n");
    // Both files get the same coding, and each carries the label once, so decoding is checked for
    // the main file and for the include.
    std::filesystem::path p =
        write("k.dcl", head + "@include \"parts.dcl\"\nk : dialog { label = \"" + text +
                           "\"; titled; ok_only; }\n");
    DclFile file;
    DclError error;
    // Going on to the next case after a failed read lets one run show every coding that fails.
    if (!readDclFile(p, file, error)) {
      ADD_FAILURE() << error.text();
      continue;
    }
    const DclTile* k = file.dialog("k");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->text("label"), c.expected);
    EXPECT_EQ(k->children.at(0).text("label"), c.expected);
  }
}

// One stray byte made a UTF-8 dialog file read as code page 949 whole, every Korean label and
// title mojibake: the other lines keep their text, and the file names the line of the byte.
TEST_F(DclReaderTest, AStrayByteSpoilsItsOwnLineOnly) {
  // The literals are UTF-8 except for the single byte 0xFF, which can never occur in valid UTF-8.
  const std::filesystem::path p = write("door.dcl",
                                        "door : dialog { label = \"문 설정\";\n"
                                        "  : text { key = \"w\"; label = \"폭\xFF\"; }\n"
                                        "  : text { key = \"h\"; label = \"높이\"; }\n"
                                        "  ok_only; }\n");
  DclFile file;
  DclError error;
  ASSERT_TRUE(readDclFile(p, file, error)) << error.text();
  const DclTile* door = file.dialog("door");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->text("label"), "문 설정");
  EXPECT_EQ(door->children.at(0).text("label"), "폭\uFFFD");
  EXPECT_EQ(door->children.at(1).text("label"), "높이");
  ASSERT_EQ(file.warnings.size(), 1u);
  // The label with the bad byte stands on the second line, and the warning gives the full path.
  EXPECT_TRUE(file.warnings[0].starts_with(p.string() + ":2: ")) << file.warnings[0];
}

TEST(DclReader, BadFilesNameTheirLine) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"d : dialog {\n  label = \"x\"\n  ok_only;\n}\n", 3, "expected ';'"},
      {"d : dialog {\n  label = \"open;\n}\n", 2, "string not closed"},
      {"d : dialog {\n/* never\nclosed\n", 2, "comment not closed"},
      {"d : dialog {\n  ok_only;\n\n  : fancy_button { }\n}\n", 4, "unknown tile 'fancy_button'"},
      {"a : b { }\n\nb : a { }\n", 1, "made from itself"},
      {"x : row { }\nd : dialog {\n  : row {\n    ok_only;\n", 3, "never closed"},
      {"d : dialog {\n  : button {\n    : text { }\n  }\n}\n", 2,
       "a button cannot hold other tiles"},
      {"\n@include \"nowhere.dcl\"\n", 2, "cannot find included file"},
      {"d : dialog {\n  # = 1;\n}\n", 2, "unexpected '#'"},
      {"d : dialog {\n  : dialog { }\n}\n", 2, "a dialog cannot be inside another tile"},
      {"d : dialog {\n  width = ;\n}\n", 2, "expected a value for 'width'"},
      {"d : dialog { }\nbutton : text { }\n", 2, "'button' is a built-in tile"},
      {"d : dialog { }\n\"stray\"\n", 2, "expected a tile definition"},
      {"d dialog { }\n", 1, "expected ':'"},
      {"d : dialog {\n  key \"k\";\n}\n", 2, "expected '=', ';' or ':' after 'key'"},
  };
  for (const Case& c : cases) {
    DclFile file;
    DclError error;
    EXPECT_FALSE(readDclText(c.text, "bad.dcl", {}, file, error)) << c.text;
    EXPECT_EQ(error.file, "bad.dcl") << c.text;
    EXPECT_EQ(error.line, c.line) << c.text << " -> " << error.text();
    // A fragment is enough here, so a message may say more than the table does.
    EXPECT_NE(error.message.find(c.message), std::string::npos) << c.text << " -> " << error.text();
  }
}

TEST(DclReader, RunawayPrototypesAreRefused) {
  // Each level doubles the tiles: refused instead of growing without end.
  std::string text = "t0 : row { : text { } }\n";
  // A level holds one row plus two copies of the level below: t0 has 2 tiles, t1 has 5, t2 has 11,
  // and t39 would have 3 * 2^39 - 1, over a million million, from about forty lines of text.
  for (int i = 1; i < 40; ++i)
    text += "t" + std::to_string(i) + " : row { t" + std::to_string(i - 1) + "; t" +
            std::to_string(i - 1) + "; }\n";
  DclFile file;
  DclError error;
  EXPECT_FALSE(readDclText(text, "big.dcl", {}, file, error));
  EXPECT_EQ(error.message, "too many tiles");
}

}  // namespace
}  // namespace host::ui
