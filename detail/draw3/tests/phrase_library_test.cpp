// The two text libraries: their record files read whole and written in the format's columns,
// the list editor, placing a phrase with the shared angle, and the text library's boxes.
#include <cmath>
#include <filesystem>
#include <sstream>

#include "detail/draw3/tests/draw3_fixture.h"
#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/db/text.h"
#include "host/db/text_box.h"
#include "host/os/codepage.h"
#include "host/os/text_columns.h"
#include "host/ui/terminal_presenter.h"

namespace draw3test {
namespace {

using host::os::padField;
using host::ui::DclDialog;

// Record lines in the columns of LTLIB.DAT and TLIB.DAT (cp949 bytes).
std::string lt(const std::string& text, const std::string& just = "L", const std::string& h = "3",
               const std::string& style = "HGTXT") {
  // 67 columns in all; with its line end a record takes 68 bytes. The defaults match what the
  // library gives a new record.
  return padField(text, 51) + padField(just, 3) + padField(h, 3) + padField(style, 10);
}
std::string tl(const std::string& text, const std::string& just = "M", const std::string& h = "4",
               const std::string& style = "HGTXT") {
  // 46 columns: the phrase is 31 wide instead of 51 and the style 9 instead of 10, with this
  // library's own defaults M and 4.
  return padField(text, 31) + padField(just, 3) + padField(h, 3) + padField(style, 9);
}

class PhraseLibrary : public Draw3Test {
 protected:
  void SetUp() override {
    Draw3Test::SetUp();
    makeStyle("HGTXT");
  }
  std::vector<std::string> rows;
  // Keeps the rows "fp_list" shows when the library opens, then works it with `step`.
  PlayingPresenter::Step keepRows(PlayingPresenter::Step step = {}) {
    // The rows are copied before `step` runs, because its clicks may change the list, and the
    // dialog is out of reach once play returns.
    return [this, step](DclDialog& d) {
      rows = Tile(d, "fp_list").items;
      if (step) step(d);
    };
  }
};

TEST_F(PhraseLibrary, RecordFileIsReadWholeAndWrittenBackWhole) {
  // Each file is opened, accepted unchanged and compared with what was saved; bytes past column 67
  // have to survive that too.
  struct Case {
    const char* name;
    std::string file;
    std::size_t rows;
  } cases[] = {
      {"empty file", "", 0},
      {"one record", lt("방수 몰탈") + "\n", 1},
      {"last line without a line end", lt("A") + "\n" + lt("B"), 2},
      {"a line longer than a record",
       lt("A") + "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX\n" + lt("B") + "\n", 2},
      {"CR LF line ends", lt("A") + "\r\n" + lt("B") + "\r\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    install.writeFile("Info/LTLIB.DAT", c.file);
    user.then("ltlib", keepRows([](DclDialog& d) { d.click("run_data"); }));
    // run_data also goes on to place the phrase; the Enter after the command answers the base
    // point and ends that.
    play("LeaderPhrasebin\n\n");
    EXPECT_EQ(rows.size(), c.rows);
    // The file's own line ends are kept, and the last line is given one.
    std::string expected = c.file;
    if (!expected.empty() && expected.back() != '\n') expected += '\n';
    EXPECT_EQ(install.readFile("Info/LTLIB.DAT"), expected);
  }
  // Left over from the last case, CR LF: a row starts with the phrase padded to 51 columns and
  // then a tab.
  EXPECT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].substr(0, 52), std::string("A") + std::string(50, ' ') + "\t");
}

TEST_F(PhraseLibrary, EditsAreWrittenInListOrderWithTheColumnsOfEachFile) {
  install.writeFile("Info/LTLIB.DAT", lt("첫째") + "\n" + lt("둘째") + "\n");
  // Tiles work on the selected record. add_data appends a record and selects it; ins_data puts one
  // behind the selected row and selects that. So 끝 becomes row 2, 사이 goes in behind row 0, and the
  // edited 둘째 고침 moves from row 1 to row 2, still ahead of 끝.
  user.then("ltlib", [](DclDialog& d) {
    d.select("fp_list", 1);
    d.setValue("name_1", "둘째 고침");
    d.click("right");
    d.setValue("t_h", "5");
    d.click("add_data");
    // The new record shows the library's defaults, not the R and 5 just given to the other one;
    // the tile mid at 1 is saved as L.
    EXPECT_EQ(Tile(d, "t_h").value, "3");
    EXPECT_EQ(Tile(d, "mid").value, "1");
    EXPECT_EQ(Tile(d, "name_1").value, "");
    d.setValue("name_1", "끝");
    d.select("fp_list", 0);
    d.click("ins_data");
    d.setValue("name_1", "사이");
    d.click("run_data");
  });
  play("LeaderPhrasebin\n\n");
  EXPECT_EQ(
      install.readFile("Info/LTLIB.DAT"),
      lt("첫째") + "\n" + lt("사이") + "\n" + lt("둘째 고침", "R", "5") + "\n" + lt("끝") + "\n");

  install.writeFile("Info/TLIB.DAT", tl("거실") + "\n");
  user.then("tlib", [](DclDialog& d) {
    // In TLIB.DAT a new record gets M and 4.
    d.click("add_data");
    d.setValue("name_1", "침실");
    d.click("run_data");
  });
  play("Phrasebin\n\n");
  EXPECT_EQ(install.readFile("Info/TLIB.DAT"), tl("거실") + "\n" + tl("침실") + "\n");
}

// A phrase longer than the text field is cut after the last whole character that fits.
TEST_F(PhraseLibrary, LongKoreanPhraseIsCutAtACharacterBoundary) {
  install.writeFile("Info/LTLIB.DAT", lt("A") + "\n");
  // 28 Korean characters after the X take 1 + 2 x 28 = 57 bytes of code page 949, six more than
  // the field holds.
  const std::string phrase =
      "X" + std::string() + "가나다라마바사아자차카타파하가나다라마바사아자차카타파하";
  user.then("ltlib", [&](DclDialog& d) {
    d.setValue("name_1", phrase);
    d.click("run_data");
  });
  play("LeaderPhrasebin\n\n");
  const std::string line = install.readFile("Info/LTLIB.DAT");
  ASSERT_EQ(line.size(), 68u);
  // "X" and 25 Korean characters take 51 bytes exactly; the 26th is left out whole.
  EXPECT_EQ(line.substr(0, 51), padField(phrase, 51));
  EXPECT_EQ(host::os::Cp949Line::fromBytes(line).field(0, 51).size(), 1u + 25u * 3u);
  EXPECT_EQ(line.substr(51), padField("L", 3) + padField("3", 3) + padField("HGTXT", 10) + "\n");
}

TEST_F(PhraseLibrary, RemovingTheOnlyRecordEmptiesTheList) {
  makeStyle("ROMANS");
  install.writeFile("Info/LTLIB.DAT", lt("하나") + "\n");
  user.then("ltlib", [](DclDialog& d) {
    // With no record left the tiles fall back to defaults, and the save writes an empty file.
    d.click("rem_data");
    EXPECT_TRUE(Tile(d, "fp_list").items.empty());
    EXPECT_EQ(Tile(d, "mid").value, "1");
    EXPECT_EQ(Tile(d, "t_s").value, "2");
    EXPECT_EQ(Tile(d, "t_h").value, "3");
    d.click("ins_data");  // nothing to insert after
    EXPECT_TRUE(Tile(d, "fp_list").items.empty());
    d.click("run_data");
  });
  // No answer follows the command: without a selected record there is nothing to place, so no base
  // point is wanted.
  std::string out = play("LeaderPhrasebin\n");
  EXPECT_EQ(install.readFile("Info/LTLIB.DAT"), "");
  EXPECT_TRUE(texts().empty()) << out;
}

TEST_F(PhraseLibrary, CancelWritesAndPlacesNothing) {
  const std::string file = lt("하나") + "\n";
  install.writeFile("Info/LTLIB.DAT", file);
  user.then("ltlib", [](DclDialog& d) {
    // The change lives in the dialog's list only; the cancel has to drop it before it reaches the
    // file.
    d.setValue("name_1", "바뀜");
    d.click("cancel");
  });
  play("LeaderPhrasebin\n");
  EXPECT_EQ(install.readFile("Info/LTLIB.DAT"), file);
  EXPECT_TRUE(texts().empty());
}

TEST_F(PhraseLibrary, UnreadableFileShowsNoDialog) {
  struct Case {
    const char* command;
    const char* file;
    const char* message;
  } cases[] = {
      {"LeaderPhrasebin", "LTLIB.DAT", "\n<*ERROR*> 'LTLIB.DAT' 파일을 열 수 없습니다."},
      {"Phrasebin", "TLIB.DAT", "\n<*ERROR*> 'TLIB.DAT' 파일을 열 수 없습니다."},
  };
  // No step is queued, so a dialog that did open would show in user.shown and count as a fault.
  // OSMODE must come out of both refusals as it went in.
  run("osmode\n33\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    std::filesystem::remove(install.info() / c.file);
    std::string out = play(std::string(c.command) + "\n");
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
  EXPECT_TRUE(user.shown.empty());
  EXPECT_EQ(sysInt("OSMODE"), 33);
}

TEST_F(PhraseLibrary, UnwritableFileKeepsTheDialogAndTheOldFile) {
  struct Case {
    const char* command;
    const char* dialog;
    const char* file;
    std::string record;
    const char* alert;
  } cases[] = {
      {"LeaderPhrasebin", "ltlib", "LTLIB.DAT", lt("하나"), "\n'LTLIB.DAT' 파일을 열 수 없습니다."},
      {"Phrasebin", "tlib", "TLIB.DAT", tl("하나"), "\n TLIB.DAT file save failed. \n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    install.writeFile(std::string("Info/") + c.file, c.record + "\n");
    // Messages pile up over the cases, and each case expects exactly its own.
    user.messages.clear();
    user.then(c.dialog, [this](DclDialog& d) {
      d.setValue("name_1", "둘");
      // The Info folder gone (a plain file in its place): no save can succeed.
      const auto info = install.info(), away = install.root() / "Info.away";
      std::filesystem::rename(info, away);
      install.writeFile("Info", "");
      d.click("run_data");
      // The folder comes back inside the step, while the dialog is still open, since the file is
      // read again below. The step leaves the dialog open and the presenter cancels it, so no
      // answers follow the command.
      std::filesystem::remove(info);
      std::filesystem::rename(away, info);
      EXPECT_FALSE(d.isEnded());
      EXPECT_EQ(Tile(d, "name_1").value, "둘");
    });
    play(std::string(c.command) + "\n");
    EXPECT_EQ(user.messages, std::vector<std::string>{c.alert});
    EXPECT_EQ(install.readFile(std::string("Info/") + c.file), c.record + "\n");
  }
}

// A library a UTF-8 editor saved lost its Korean for good on the first save, a save undid the
// records another session saved meanwhile, and text code page 949 cannot hold became '?'.
TEST_F(PhraseLibrary, SavesKeepOtherSessionsRecordsAndNeverLoseCharacters) {
  std::string utf8;
  // The same records turned into UTF-8. Their columns still count code page 949 bytes, so 침실 fills
  // 4 of the 51 and has 47 spaces after it.
  host::os::cp949ToUtf8(lt("거실") + "\n" + lt("침실") + "\n", utf8);
  install.writeFile("Info/LTLIB.DAT", utf8);
  user.then("ltlib", keepRows([this](DclDialog& d) {
              // Another session added 창호 (in code page 949).
              install.writeFile("Info/LTLIB.DAT",
                                lt("거실") + "\n" + lt("침실") + "\n" + lt("창호") + "\n");
              // The save has to merge, because the list in the dialog was read before 창호 was
              // added. The new record keeps its place after 침실, and the one found in the file
              // follows it.
              d.click("add_data");
              d.setValue("name_1", "안방");
              d.click("run_data");
            }));
  play("LeaderPhrasebin\n\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].substr(0, rows[1].find('\t')), "침실" + std::string(47, ' '));
  // The result is in code page 949, as the other session left the file, not in the UTF-8 it was
  // first read in.
  EXPECT_EQ(install.readFile("Info/LTLIB.DAT"),
            lt("거실") + "\n" + lt("침실") + "\n" + lt("안방") + "\n" + lt("창호") + "\n");

  // A UTF-8 library keeps a character code page 949 lacks; a code page 949 one refuses it.
  const std::string unheld = "\xF0\x9F\x98\x80 \xEC\x9B\x83\xEC\x9D\x8C\n";  // "😀 웃음" in UTF-8
  // This line is shorter than the columns; it is written back as it was, without padding.
  install.writeFile("Info/TLIB.DAT", unheld);
  user.then("tlib", [](DclDialog& d) {
    d.click("add_data");
    d.setValue("name_1", "é 丂");
    d.click("run_data");
  });
  play("Phrasebin\n\n");
  // é, the space and 丂 take one column each, so 28 spaces fill the 31.
  EXPECT_EQ(install.readFile("Info/TLIB.DAT"),
            unheld + "é 丂" + std::string(28, ' ') + "M  4  HGTXT    \n");

  install.writeFile("Info/TLIB.DAT", tl("웃음") + "\n");
  user.messages.clear();
  user.then("tlib", [](DclDialog& d) {
    d.click("add_data");
    d.setValue("name_1", "é 丂");
    d.click("run_data");
    // The file keeps its contents and the dialog stays open with the phrase. The command line
    // names the characters, while the alert says only that the save failed.
    EXPECT_FALSE(d.isEnded());
    d.click("cancel");
  });
  const std::string out = play("Phrasebin\n");
  EXPECT_NE(
      out.find("TLIB.DAT: 파일을 쓸 수 없습니다: 코드 페이지 949로 쓸 수 없는 글자가 있습니다: é 丂"),
      std::string::npos)
      << out;
  EXPECT_EQ(user.messages, std::vector<std::string>{"\n TLIB.DAT file save failed. \n\n"});
  EXPECT_EQ(install.readFile("Info/TLIB.DAT"), tl("웃음") + "\n");
}

TEST_F(PhraseLibrary, PhraseIsPlacedInItsStyleScaledAndTurned) {
  install.writeFile("Info/LTLIB.DAT", lt("THK24 복층유리") + "\n" + lt("중심", "C", "2") + "\n");
  setReal("LTSCALE", 100);
  user.then("ltlib", [](DclDialog& d) { d.click("run_data"); });
  // Point, angle 30, second point, Enter to keep 30, Enter to end: placing repeats until it gets
  // no point, and each angle prompt offers the last angle.
  std::string out = play("LeaderPhrasebin\n1000,2000\n30\n3000,2000\n\n\n");
  EXPECT_NE(out.find("\n>> Leader Text Library Tool"), std::string::npos);
  EXPECT_NE(out.find("\n각도<0.00>: "), std::string::npos) << out;
  EXPECT_NE(out.find("\n각도<30.00>: "), std::string::npos) << out;
  auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  for (const TextShape& s : t) {
    EXPECT_EQ(s.text, "THK24 복층유리");
    EXPECT_EQ(s.style, "HGTXT");
    // The record's height 3 times LTSCALE 100.
    EXPECT_DOUBLE_EQ(s.height, 300);
    EXPECT_NEAR(s.rotation, 30, 1e-9);
    EXPECT_EQ(s.horizontal, 0);
  }
  EXPECT_TRUE(SamePoints({t[0].position, t[1].position}, {{1000, 2000, 0}, {3000, 2000, 0}}));

  // The second record, centred; Enter keeps the angle, here set by the other library.
  install.writeFile("Info/TLIB.DAT", tl("거실", "R", "2") + "\n");
  user.then("tlib", [](DclDialog& d) { d.click("run_data"); });
  out = play("Phrasebin\n0,0\n45\n\n");
  EXPECT_NE(out.find("\n각도<30.00>: "), std::string::npos) << out;
  user.then("ltlib", [](DclDialog& d) {
    d.select("fp_list", 1);
    d.click("run_data");
  });
  out = play("LeaderPhrasebin\n500,500\n\n\n");
  EXPECT_NE(out.find("\n각도<45.00>: "), std::string::npos) << out;
  t = texts();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[2].horizontal, 2);
  EXPECT_EQ(t[3].text, "중심");
  EXPECT_EQ(t[3].horizontal, 1);
  // A centred text is fixed by its alignment point; its position depends on the text's width, so
  // that is not compared.
  EXPECT_TRUE(SamePoints({t[3].alignment}, {{500, 500, 0}}));
  EXPECT_NEAR(t[3].rotation, 45, 1e-9);
  EXPECT_DOUBLE_EQ(t[3].height, 200);
}

// At the terminal a row number alone was refused in the library, whose font drop-down list
// counted as a second list: the number picks the phrase's row.
TEST_F(PhraseLibrary, ARowNumberAloneAtTheTerminalPicksThePhrase) {
  install.writeFile("Info/LTLIB.DAT", lt("THK24 복층유리") + "\n" + lt("중심", "C", "2") + "\n");
  // Rows count from 0, so 1 is the second phrase, 중심; the next line accepts the dialog.
  std::istringstream typed("1\nclick run_data\n");
  std::ostringstream said;
  // The script goes through run, because play would put the step player in place of this
  // presenter. The fixture's own is set again by hand while `person` still exists.
  host::ui::TerminalPresenter person(typed, said);
  host::ui::setPresenter(&person);
  const std::string out = run("LeaderPhrasebin\n500,500\n0\n\n");
  host::ui::setPresenter(&host.presenter());
  EXPECT_EQ(said.str().find("a number alone picks a row only"), std::string::npos) << said.str();
  EXPECT_NE(said.str().find("name_1 = 중심"), std::string::npos) << said.str();
  const auto t = texts();
  ASSERT_EQ(t.size(), 1u) << out << said.str();
  EXPECT_EQ(t[0].text, "중심");
}

// The shipped libraries name the style HGTXT in every phrase: on a new drawing with the main
// module loaded the style is there, so the first phrase of each library is placed.
TEST(PhraseLibraryOnANewDrawing, TheShippedPhrasesArePlaced) {
  // Without the fixture nothing here makes HGTXT: it has to come with the main module. Both
  // modules are loaded before the new drawing is made.
  qvtest::TempInstall install;
  qvtest::HeadlessHost host;
  PlayingPresenter user;
  for (const char* module : {"Qv90Main", "Qv90Draw3"})
    ASSERT_EQ(host.load(module), "") << module;
  host.session().newDocument();
  host::ui::setPresenter(&user);
  user.then("ltlib", [](DclDialog& d) { d.click("run_data"); });
  user.then("tlib", [](DclDialog& d) { d.click("run_data"); });
  std::string error;
  const bool ran =
      host.runScript("LeaderPhrasebin\n1000,2000\n0\n\n\nPhrasebin\n0,0\n0\n\n", &error);
  // Put back before the checks on the run: a failed ASSERT leaves the function, and `user` goes
  // with it.
  host::ui::setPresenter(&host.presenter());
  ASSERT_TRUE(ran) << error;
  const std::string out = host.takeOutput();
  EXPECT_EQ(out.find("문자 스타일이 도면에 없습니다"), std::string::npos) << out;
  int placed = 0;
  for (host::db::ObjectId id : host.db().modelSpaceEntities())
    if (const auto* t = dynamic_cast<const host::db::Text*>(host.db().peek(id))) {
      EXPECT_EQ(t->textStyleName(), "HGTXT");
      ++placed;
    }
  EXPECT_EQ(placed, 2) << out;
  // No endPlaying runs here, so the player's faults are checked directly.
  EXPECT_TRUE(user.errors.empty());
}

// A style of fixed height asks no height: the answers after it stay in their places.
TEST_F(PhraseLibrary, FixedHeightStyleAndMissingStyle) {
  makeStyle("FIXED", 250);
  install.writeFile("Info/LTLIB.DAT",
                    lt("고정", "L", "3", "FIXED") + "\n" + lt("없음", "L", "3", "NOSUCH") + "\n");
  user.then("ltlib", [](DclDialog& d) { d.click("run_data"); });
  play("LeaderPhrasebin\n0,0\n90\n\n");
  auto t = texts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "고정");
  // The style's 250 wins over the record's 3 times LTSCALE.
  EXPECT_DOUBLE_EQ(t[0].height, 250);
  EXPECT_NEAR(t[0].rotation, 90, 1e-9);

  user.then("ltlib", [](DclDialog& d) {
    d.select("fp_list", 1);
    d.click("run_data");
  });
  // The script gives no point or angle: the missing style is named without them, and the text
  // count stays at one.
  std::string out = play("LeaderPhrasebin\n");
  EXPECT_NE(out.find("'NOSUCH'"), std::string::npos) << out;
  EXPECT_EQ(texts().size(), 1u);
}

class TextBoxes : public Draw3Test {
 protected:
  void SetUp() override {
    Draw3Test::SetUp();
    makeStyle("HGTXT");
  }
  // Places "거실 Living" at (1000, 1000) turned by `degrees` with the box settings given.
  void place(PlayingPresenter::Step settings, double degrees = 0) {
    install.writeFile("Info/TLIB.DAT", tl("거실 Living", "L", "3") + "\n");
    // LTSCALE 50 turns the record's height 3 into a text 150 high.
    setReal("LTSCALE", 50);
    user.then("tlib", [settings](DclDialog& d) {
      d.click("btd");
      if (settings) settings(d);
      d.click("run_data");
    });
    play("Phrasebin\n1000,1000\n" + std::to_string(degrees) + "\n\n\n");
  }
  double textWidth() {
    host::db::TypedValues data;
    // Stops at the first TEXT, with its groups left in `data` for the measuring below.
    for (auto id : host.db().modelSpaceEntities())
      if (host::db::entget(id, data) == host::ErrorStatus::eOk &&
          host::db::findGroup(data, 0)->str() == "TEXT")
        break;
    host::db::TextBox box;
    EXPECT_EQ(host::db::textBox(host.db(), data, box), host::ErrorStatus::eOk);
    // The box is given in the text's own frame, from its start and unturned, so the right edge is
    // the width at any angle.
    return box.upperRight.x;
  }
  // The box's corners in the text's frame (origin at the text's start, turned back).
  std::vector<Point3d> boxInTextFrame(double degrees) {
    auto boxes = shapes("LWPOLYLINE");
    EXPECT_EQ(boxes.size(), 1u);
    // The wrong count is already reported; without a box there is nothing to index.
    if (boxes.empty()) return {};
    EXPECT_TRUE(boxes[0].closed);
    const double a = -degrees * M_PI / 180;
    std::vector<Point3d> out;
    for (const Point3d& p : boxes[0].points) {
      // Moved to the origin first and then turned by the negative angle; the other order would
      // turn about the drawing's origin instead of the text's start.
      const double x = p.x - 1000, y = p.y - 1000;
      out.push_back({x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a), 0});
    }
    return out;
  }
};

TEST_F(TextBoxes, BoxIsCentredOnTheTextAndTurnedWithIt) {
  // Box sizes are multiplied by LTSCALE 50: 400 is 8 x 50 and 1500 is 30 x 50. In the last case 2
  // x 50 = 100 is below the text's 150, and the difference of 50 is drawn outwards, 25 on each
  // edge: 150 + 50 = 200.
  struct Case {
    const char* name;
    PlayingPresenter::Step settings;
    double degrees;
    double width;   // 0: the text's width plus 50 on each side
    double height;  // text 150 high
  } cases[] = {
      {"width from the text", {}, 0, 0, 400},
      {"turned", {}, 30, 0, 400},
      {"fixed width 30",
       [](DclDialog& d) {
         d.click("fixb");
         d.setValue("bt_w", "30");
       },
       0, 1500, 400},
      {"box lower than the text", [](DclDialog& d) { d.setValue("bt_h", "2"); }, 0, 0,
       2 * 150 - 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    makeStyle("HGTXT");
    // Box settings outlive a run, so the module is loaded anew; otherwise the fixed width of 30
    // would carry over into the last case.
    reloadDraw3();
    place(c.settings, c.degrees);
    const double tw = textWidth();
    const double width = c.width > 0 ? c.width : tw + 100;
    // Centred on a text that runs from 0 to tw and from 0 to 150: a height of 400 gives the bottom
    // -125 and the top 275.
    const double left = (tw - width) / 2, bottom = (150 - c.height) / 2;
    EXPECT_TRUE(SamePoints(boxInTextFrame(c.degrees), {{left, bottom, 0},
                                                       {left + width, bottom, 0},
                                                       {left + width, bottom + c.height, 0},
                                                       {left, bottom + c.height, 0}}));
  }
}

TEST_F(TextBoxes, RefusedBoxSizeShowsThePreviousOneWithTheFocus) {
  install.writeFile("Info/TLIB.DAT", tl("거실") + "\n");
  for (const char* typed : {"0", "-3", "ab"}) {
    SCOPED_TRACE(typed);
    user.then("tlib", [typed](DclDialog& d) {
      for (const char* key : {"bt_h", "bt_w"}) {
        const std::string before = Tile(d, key).value;
        d.setValue(key, typed);
        EXPECT_EQ(Tile(d, key).value, before);
        EXPECT_EQ(d.focusKey(), key);
      }
      // A good size is still taken after the refusals. No button is clicked, so the presenter
      // cancels the dialog, and the 12 must be there in the next run all the same.
      d.setValue("bt_h", "12");
      EXPECT_EQ(Tile(d, "bt_h").value, "12");
    });
    play("Phrasebin\n");
  }
  // The sizes stay for the next run, and a picked row shows them again.
  user.then("tlib", [](DclDialog& d) {
    EXPECT_EQ(Tile(d, "bt_h").value, "12");
    EXPECT_EQ(Tile(d, "bt_w").value, "30");
  });
  play("Phrasebin\n");
}

}  // namespace
}  // namespace draw3test
