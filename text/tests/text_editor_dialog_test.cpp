// The editor dialog must hand back its lines with tabs widened and empty lines dropped, hold
// ModifyMany to as many lines as texts were picked, enable its controls by mode, show the
// colour the text will take, measure spacing and area in the drawing, and load and save text
// files in code page 949 without losing the editor's text when a load fails.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/os/codepage.h"
#include "host/ui/presenter.h"
#include "runtime/color_tools.h"
#include "rxSymbolTables.h"
#include "text/tests/text_edit_fixture.h"
#include "text/text_editor_dialog.h"

namespace scribepadtest {
namespace {

using qv::scribepad::CTextEditorDlg;

// Binary mode keeps CR LF and a byte-order mark as they are on disk. A file that cannot be opened
// gives an empty string, so a comparison with expected bytes fails plainly.
std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Fails the calling test if the expected text itself cannot be converted, so that a bad
// expectation is not mistaken for a bad save.
std::string cp949(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(host::os::utf8ToCp949(utf8, out));
  return out;
}

// The part must lie within one log entry; an entry may itself hold line breaks, which is why
// callers can search across them.
bool logHas(const host::ui::Presenter& p, const std::string& part) {
  for (const std::string& line : p.log())
    if (line.find(part) != std::string::npos) return true;
  return false;
}

class EditorDialog : public TextEditTest {
 protected:
  // The dialog in `mode`, run through the directives queued before it.
  void show(qv::scribepad::TextEditMode mode, const std::string& directives) {
    // The directives have to be queued before doModal, which does not return until they close the
    // dialog. Values are copied from settings on each call, so changes made in an earlier run of
    // the same dialog object do not carry over. A pending count of 0 afterwards shows that no
    // directive was left unused.
    run(directives);
    dlg.values = settings;
    dlg.SetMode(mode);
    dlg.doModal();
    EXPECT_EQ(host.presenter().pending(), 0u);
  }
  bool enabled(int id) { return dlg.control(id)->enabled(); }

  // Must stay declared before dlg, which is constructed from it; members are initialised in order
  // of declaration.
  qv::scribepad::TextEditSettings settings;
  CTextEditorDlg dlg{settings};
  std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "scribepad";
};

// The keys make four lines: "a", tab, "b"; two blanks; an empty line; "z". Dropping only the empty
// one puts z on the third row, 2 x 500 below the start. Had the empty line kept a row z would be
// at -1500, and had the blanks lost theirs, at -500.
TEST_F(TextEditTest, TabsWidenBlankLinesStayEmptyLinesGo) {
  const std::string out = edit(
      "#set 116 500\n#focus 123\n#key a\n#key Tab\n#key b\n#key Enter\n#key Space\n#key Space\n"
      "#key Enter\n#key Enter\n#key z\n",
      "\n0,0\n");
  auto all = texts();
  ASSERT_EQ(all.size(), 2u) << out;
  EXPECT_EQ(all[0].text, "a    b");
  EXPECT_EQ(all[1].text, "z");
  EXPECT_NEAR(all[1].position.y, -1000, 1e-9);  // the blank line kept its row
}

TEST_F(TextEditTest, ModifyManyHoldsTheEditorToThePickedCount) {
  text("one", 0, 0);
  text("two", 0, -500);
  text("three", 0, -1000);
  // Three texts are picked and three lines shown, so Enter at the end may not open a fourth line.
  // The x typed next therefore lands on the last line and gives "threex".
  std::string out = edit("#focus 123\n#key Ctrl+End\n#key Enter\n#key x\n", "M\nALL\n\n");
  auto all = texts();
  ASSERT_EQ(all.size(), 3u) << out;
  EXPECT_EQ(all[2].text, "threex");

  const auto file = std::filesystem::path(::testing::TempDir()) / "five.txt";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // dialog loads it. Of its five lines the first three are kept, one for each picked text.
  std::ofstream(file, std::ios::binary) << cp949("첫째\r\n둘째\r\n셋째\r\n넷째\r\n다섯째\r\n");
  out = edit("#click 1008\n#file " + file.string() + "\n", "M\nALL\n\n");
  all = texts();
  ASSERT_EQ(all.size(), 3u) << out;
  EXPECT_EQ(all[0].text, "첫째");
  EXPECT_EQ(all[1].text, "둘째");
  EXPECT_EQ(all[2].text, "셋째");
}

TEST_F(EditorDialog, ControlsFollowTheMode) {
  // Clicking 122 switches from spacing to area, so the two pick buttons swap: spacing goes off and
  // area comes on.
  show(qv::scribepad::kCreate, "#dialog 108\n#click 122\n#close 2\n");
  EXPECT_FALSE(enabled(CTextEditorDlg::kPickSpacing));
  EXPECT_TRUE(enabled(CTextEditorDlg::kPickArea));
  EXPECT_FALSE(enabled(CTextEditorDlg::kAllOn));
  EXPECT_FALSE(dlg.control(CTextEditorDlg::kVertical)->visible());

  show(qv::scribepad::kModifyMany, "#dialog 108\n#close 2\n");
  for (int id : {CTextEditorDlg::kPickSpacing, CTextEditorDlg::kPickArea,
                 CTextEditorDlg::kSpacingMode, CTextEditorDlg::kAreaMode, CTextEditorDlg::kHeight})
    EXPECT_FALSE(enabled(id)) << id;
  // In ModifyMany the height stays off until 1012 is clicked. That click also frees the alignment,
  // but not the area button, as picked texts keep their own places.
  show(qv::scribepad::kModifyMany, "#dialog 108\n#click 1012\n#close 2\n");
  EXPECT_TRUE(enabled(CTextEditorDlg::kHeight));
  EXPECT_TRUE(enabled(CTextEditorDlg::kLeft));
  EXPECT_FALSE(enabled(CTextEditorDlg::kPickArea));

  show(qv::scribepad::kCreate, "#dialog 108\n#close 2\n");  // nothing kept from the last run
  for (int id : {CTextEditorDlg::kPickSpacing, CTextEditorDlg::kSpacingMode,
                 CTextEditorDlg::kAreaMode, CTextEditorDlg::kHeight, CTextEditorDlg::kStyle})
    EXPECT_TRUE(enabled(id)) << id;
  EXPECT_FALSE(enabled(CTextEditorDlg::kAllOn));
}

TEST_F(EditorDialog, TheSwatchShowsTheLayerColourUntilOneIsPicked) {
  rxMakeLayer("L3", 3, "CONTINUOUS");
  settings.layerName = "L3";
  settings.color = 256;
  // Colour 256 means by layer, so the swatch has to resolve it through L3 and show 3. In the next
  // run picking 5 replaces the swatch and the stored colour and leaves the layer name alone.
  show(qv::scribepad::kCreate, "#dialog 108\n#close 2\n");
  EXPECT_EQ(dlg.ColorButton().GetColor(), AciToColorref(3));
  show(qv::scribepad::kCreate, "#dialog 108\n#click 124\n#color 5\n#close 1\n");
  EXPECT_EQ(dlg.ColorButton().GetColor(), AciToColorref(5));
  EXPECT_EQ(dlg.values.color, 5);
  EXPECT_EQ(dlg.values.layerName, "L3");
}

TEST_F(TextEditTest, PickButtonsMeasureInTheDrawing) {
  // The answers are used in order: the empty one opens the editor to create, 0,0 and 0,700 are the
  // two points measured by button 119, and the last 0,0 is the start point. The measured 700 then
  // becomes the distance between the lines.
  std::string out = edit("#set 123 a\\nb\n#set 117 0\n#click 119\n", "\n0,0\n0,700\n0,0\n");
  auto all = texts();
  ASSERT_EQ(all.size(), 2u) << out;
  EXPECT_NEAR(all[1].position.y, -700, 1e-9);

  // The corners 100,100 and 1100,-400 give 1100 - 100 = 1000 across and 100 - (-400) = 500 down.
  // The waits check both boxes before Cancel, so no start point is answered.
  out =
      run("#dialog 108\n#click 122\n#click 120\n#wait 118 1000 1\n#wait 125 500 1\n#click 2\n"
          "TextEdit\n\n100,100\n1100,-400\n");
  EXPECT_EQ(host.presenter().pending(), 0u) << out;
}

TEST_F(EditorDialog, TextFilesAreSavedInCodePage949AndAFailedLoadKeepsTheText) {
  std::filesystem::create_directories(folder);
  const std::string notes = (folder / "notes").string();
  // One run covers three outcomes in turn: a save, a load of a file that does not exist, and a
  // save to a path ending in a slash, which has no file name. In the directive \n becomes a line
  // break while \t stays a backslash and a t.
  show(qv::scribepad::kCreate,
       "#dialog 108\n#set 123 거실 a\\n\\tb\n#click 1009\n#file " + notes +
           "\n#msgbox ok 화일이 저장 되었습니다.\n#click 1008\n#file " +
           (folder / "none").string() + "\n#msgbox ok 화일 읽기 오류\n#click 1009\n#file " +
           folder.string() + "/\n#msgbox ok 화일 이름이 명시되지 않았습니다.\n#close 2\n");
  // The extension .txt is added to a name without one, and the editor's line break is written as
  // CR LF with none after the last line.
  EXPECT_EQ(readBytes(folder / "notes.txt"), cp949("거실 a\r\n\\tb"));
  EXPECT_EQ(dlg.Editor().Edit().text(), "거실 a\n\\tb");
  EXPECT_TRUE(logHas(host.presenter(), (folder / "notes.txt").string() + "\n\n화일이 저장"));
  EXPECT_TRUE(logHas(host.presenter(), "화일 읽기 오류\n" + (folder / "none.txt").string()));

  // Loads by the same bare name, so the extension must be added on loading too; the CR LF pair
  // must split the lines without leaving a CR on the first.
  show(qv::scribepad::kCreate, "#dialog 108\n#click 1008\n#file " + notes + "\n#close 1\n");
  EXPECT_EQ(settings.lines, (std::vector<std::string>{"거실 a", "\\tb"}));
}

// A save turned a UTF-8 file into code page 949 and refused it for a character that code page
// lacks ("화일 생성 오류" and the path alone), and a code page 949 file's refusal named nothing.
TEST_F(EditorDialog, AFileIsSavedInTheFormItCameInAndACodePage949FileRefusesWhatItLacks) {
  std::filesystem::create_directories(folder);
  struct Case {
    const char* name;
    std::string before, after;  // "" after: refused, the file unchanged
  } cases[] = {
      {"UTF-8 with a byte-order mark, LF", "\xEF\xBB\xBF거실\n침실\n",
       "\xEF\xBB\xBF거실\n침실 é 丂 –\n"},
      {"code page 949, CR LF", cp949("거실\r\n침실\r\n"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = folder / "form.txt";
    { std::ofstream(file, std::ios::binary) << c.before; }
    // Loads the file, replaces the text and saves to the same path. The message box directive
    // names no text because the cases end in different messages, one of success and one of
    // refusal.
    show(qv::scribepad::kCreate, "#dialog 108\n#click 1008\n#file " + file.string() +
                                     "\n#set 123 거실\\n침실 é 丂 –\\n\n#click 1009\n#file " +
                                     file.string() + "\n#msgbox ok\n#close 2\n");
    // A refused save must leave the bytes on disk as they were, and the message must list the
    // characters that could not be written.
    if (c.after.empty()) {
      EXPECT_EQ(readBytes(file), c.before);
      EXPECT_TRUE(logHas(host.presenter(), file.string() +
                                               ": 파일을 쓸 수 없습니다: 코드 페이지 949로 쓸 수 "
                                               "없는 글자가 있습니다: é 丂 –"));
    } else {
      EXPECT_EQ(readBytes(file), c.after);
    }
  }
}

TEST_F(EditorDialog, ANumberThatIsNotOneKeepsTheDialogOpen) {
  // The first OK meets a height that is no number, so the message appears and the dialog stays
  // open for the corrected value and a second OK.
  show(qv::scribepad::kCreate,
       "#dialog 108\n#set 123 a\n#set 115 높이\n#click 1\n#msgbox ok Please enter a number.\n"
       "#set 115 2\n#click 1\n");
  EXPECT_EQ(dlg.endCode(), host::ui::IDOK);
  // The dialog hands back the height as typed; scaling it to drawing units comes later, when the
  // texts are written.
  EXPECT_DOUBLE_EQ(dlg.values.height, 2);
  EXPECT_EQ(dlg.itemText(CTextEditorDlg::kText), "a");
}

}  // namespace
}  // namespace scribepadtest
