// The host's choice: which installations the record admits, the remembered choice, the keys, a
// click on a row, the messages of a missing host or a missing choice, and the drawn list.
#include "launcher/common/acad_choice_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "host/ui/script_directives.h"
#include "host/ui/scripted_presenter.h"
#include "launcher/common/acad_start.h"
#include "launcher/tests/launcher_fixture.h"

namespace qv::launch {
namespace {

namespace fs = std::filesystem;

using host::ui::ScriptedPresenter;
using testing::LauncherFixture;
using testing::LookingPresenter;
using Args = std::vector<std::string>;

// Runs the start program against a registry made for the test and checks which hosts it lists,
// which one it starts and what it remembers. A test writes the install record and the hosts,
// queues the answers to the dialogs and message boxes, then calls run(), during which the
// presenter plays them in order; listed() asks only for the list, without showing it. The host's
// start is not carried out but noted in `started`. The answers must be queued before run(), and
// expectScriptDone() afterwards tells whether they were used up without an error.
class HostChoice : public LauncherFixture {
 protected:
  void SetUp() override {
    LauncherFixture::SetUp();
    host::ui::setPresenter(&presenter);
  }
  void TearDown() override {
    // Cleared before the rest is torn down, because the global pointer leads to a member of this
    // object and must not outlive it.
    host::ui::setPresenter(nullptr);
    LauncherFixture::TearDown();
  }
  void answers(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      std::string error;
      // ASSERT leaves only this helper: the lines after a bad one are not queued, but the calling
      // test goes on with the shorter script.
      ASSERT_TRUE(host::ui::applyDirective(presenter, line, error)) << line << ": " << error;
    }
  }
  // The names listed, with their release kinds.
  std::vector<std::string> listed() {
    CStartApp app;
    QVReg record(kShippedProductVersion);
    CAcadChoiceDlg dialog(app, record);
    std::vector<std::string> out;
    // The list can be filled without running the dialog, and the count returned bounds the indexes
    // given to entry().
    const int count = dialog.EnumAcadInstalls();
    for (int i = 0; i < count; ++i)
      out.push_back(dialog.entry(i).productName + " " +
                    std::to_string(dialog.entry(i).releaseKind));
    return out;
  }
  // One run of the program with the host's start recorded; its exit status.
  int run(const Args& args = {}) {
    CStartApp app(args);
    // Stands in for the step that would replace the test's own process. It reports success, so the
    // program goes on as if the host had started.
    app.replaceProcess = [this](const std::string& program, const Args& a, std::string*) {
      started.push_back(program);
      // Appended, not replaced: a test that calls run() twice finds the second start behind the
      // first. Without extra arguments a start takes three strings, so the second program is at
      // index 3.
      started.insert(started.end(), a.begin(), a.end());
      return host::ErrorStatus::eOk;
    };
    return app.InitInstance();
  }
  void expectScriptDone() {
    // front() is reached only when the check fails, so an empty error list is never asked for its
    // first entry.
    EXPECT_TRUE(presenter.errors().empty()) << presenter.errors().front();
    // An answer left over means that a dialog or message box the test expected did not appear.
    EXPECT_EQ(presenter.pending(), 0u);
  }

  LookingPresenter presenter;
  std::vector<std::string> started;  // the program, then its arguments
};

// The flags add up: 8 admits the R14.0 host, 4 AutoCAD 2000 and 1 Architectural Desktop, so 13 = 8
// + 4 + 1 lists all three and 5 = 4 + 1 leaves R14.0 out. The number after each name is the
// release kind: 0, 1 or 2.
TEST_F(HostChoice, TheRecordsHostFlagsAdmitTheReleases) {
  struct Case {
    const char* productType;
    std::vector<std::string> expected;
  } cases[] = {
      {"5", {"AutoCAD 2000 1", "Architectural Desktop 3.3 2"}},
      {"4", {"AutoCAD 2000 1"}},
      {"8", {"AutoCAD R14.0 0"}},
      {"13", {"AutoCAD R14.0 0", "AutoCAD 2000 1", "Architectural Desktop 3.3 2"}},
      {"0", {}},
  };
  addHost("R14.0", "ACAD-1", "AutoCAD R14.0", "/h/r14");
  addHost("R15.0", "ACAD-2", "AutoCAD 2000", "/h/2000");
  addHost("R15.0", "ADT-3", "Architectural Desktop 3.3", "/h/adt");
  // This host and the viewer below appear in no expected list: a release other than R14.0 and
  // R15.0, and a product under R15.0 whose name does not qualify, stay out under every flag tried
  // here.
  addHost("R16.0", "ACAD-4", "AutoCAD 2004", "/h/2004");
  addHost("R15.0", "OTHER", "Viewer 1", "/h/viewer");
  for (const Case& c : cases) {
    // Only the record changes from case to case; the five hosts stay, so a difference in the list
    // comes from ProductType alone.
    writeInstallRecord("/opt/qv", c.productType);
    EXPECT_EQ(listed(), c.expected) << "ProductType " << c.productType;
  }
}

TEST_F(HostChoice, OneFolderIsListedOnceAndAtMostAHundred) {
  writeInstallRecord("/opt/qv", "4");
  addHost("R15.0", "A", "AutoCAD 2000", "/h/same");
  addHost("R15.0", "B", "AutoCAD 2000 again", "/h/same");
  // Both products lie in /h/same, and the one registered first gives the name.
  EXPECT_EQ(listed(), Args{"AutoCAD 2000 1"});
  for (int i = 0; i < 101; ++i)
    addHost("R15.0", "P" + std::to_string(i), "Map " + std::to_string(i),
            "/h/" + std::to_string(i));
  // There are 102 different folders by now, /h/same and /h/0 to /h/100, so the limit and not the
  // supply ends the list at 100.
  EXPECT_EQ(listed().size(), 100u);
}

TEST_F(HostChoice, WithoutTheHostsKeyMessage102IsShownOnceAndNothingStarts) {
  writeInstallRecord("/opt/qv");
  answers({"#msgbox ok AutoCAD가 설치되어 있지 않습니다."});
  // One message is queued and expectScriptDone() wants it used with no error left.
  EXPECT_EQ(run(), 1);
  expectScriptDone();
  EXPECT_TRUE(started.empty());

  // A key without any host it admits says the same.
  addHost("R15.0", "ADT", "Architectural Desktop 3", "/h/adt");
  // The record's default ProductType is 12 = 8 + 4, which lacks the 1 that Architectural Desktop
  // needs, so the list is empty although the host's key exists.
  answers({"#msgbox ok AutoCAD가 설치되어 있지 않습니다."});
  EXPECT_EQ(run(), 1);
  expectScriptDone();
  EXPECT_TRUE(started.empty());
}

TEST_F(HostChoice, WithoutTheInstallRecordMessage108IsShown) {
  // No host is registered either, yet the message is about the install record: that is looked at
  // before the hosts are.
  answers({"#msgbox ok 쿼벤트 설치 정보가 없습니다."});
  EXPECT_EQ(run(), 1);
  expectScriptDone();
  EXPECT_TRUE(started.empty());
}

TEST_F(HostChoice, OneHostIsStartedWithoutAChoice) {
  writeInstallRecord("/opt/qv");
  // The folder ends in a slash here and has none in TwoHosts; both must give one slash before
  // qvhost.
  addHost("R14.0", "ACAD-1", "AutoCAD R14.0", "/h/r14/", "/sup");
  EXPECT_EQ(run(), 0);
  expectScriptDone();
  // The search path is built from the install folder, the release's folder (R14 here, 2000 for the
  // other host), the three shared folders and, last, the host's own support path.
  EXPECT_EQ(started, (Args{"/h/r14/qvhost", "/s",
                           "/opt/qv;/opt/qv/R14;/opt/qv/Lisp;/opt/qv/Common;/opt/qv/Struct;/sup"}));
  // The only host is remembered like a chosen one, as index 0, with its folder spelled as the
  // registry has it.
  EXPECT_EQ(userValue("LastSelection"), "0");
  EXPECT_EQ(userValue("LastSelectionFolder"), "/h/r14/");
}

TEST_F(HostChoice, AnEmptyLocationGivesMessage108AndStartsNothing) {
  // The record exists and a host is admitted, so the empty Location alone causes the message: it
  // counts as no install record.
  writeInstallRecord("");
  addHost("R14.0", "ACAD-1", "AutoCAD R14.0", "/h/r14");
  answers({"#msgbox ok 쿼벤트 설치 정보가 없습니다."});
  EXPECT_EQ(run(), 1);
  expectScriptDone();
  EXPECT_TRUE(started.empty());
}

// Two admitted hosts make the program ask, so the tests here begin their answers with dialog 102.
// The support paths S14 and S15 differ, which lets the recorded arguments show whose profile was
// read.
class TwoHosts : public HostChoice {
 protected:
  void SetUp() override {
    HostChoice::SetUp();
    writeInstallRecord("/opt/qv");
    addHost("R14.0", "ACAD-1", "AutoCAD R14.0", "/h/r14", "S14");
    addHost("R15.0", "ACAD-2", "AutoCAD 2000", "/h/2000", "S15");
  }
  // The focus rectangle's left and top in the drawn list ("" when there is none).
  static std::string focusRectangle(const host::ui::DialogView& d) {
    std::smatch m;
    // Kept in a named string because the match holds positions inside it, which are read after the
    // search.
    const std::string svg = d.pictureSvg("1000");
    // The left edge and the black stroke together pick out the focus rectangle; a raised row's
    // frame is drawn in white and grey.
    if (!std::regex_search(svg, m,
                           std::regex("<rect x=\"49.5\" y=\"([0-9.]+)\"[^>]*"
                                      "stroke=\"#000000\"")))
      return "";
    return m[1];
  }
};

TEST_F(TwoHosts, AClickOnARowStartsThatHostAndRemembersIt) {
  answers({"#dialog 102", "#point 1000 20 67"});  // inside the second row's box (55 to 91)
  // The program's own arguments are handed on to the host, behind the search path.
  EXPECT_EQ(run({"/p", "Kim"}), 0);
  expectScriptDone();
  EXPECT_EQ(started, (Args{"/h/2000/qvhost", "/s",
                           "/opt/qv;/opt/qv/2000;/opt/qv/Lisp;/opt/qv/Common;/opt/qv/Struct;S15",
                           "/p", "Kim"}));
  EXPECT_EQ(userValue("LastSelection"), "1");
  EXPECT_EQ(userValue("LastSelectionFolder"), "/h/2000");
}

TEST_F(TwoHosts, AClickBesideEveryRowChoosesNothing) {
  // The boxes are 42 apart, so the first ends at 91 - 42 = 49 and the second begins at 55; 52
  // falls in between.
  answers({"#dialog 102", "#point 1000 20 52", "#key Escape"});  // between the rows' boxes
  EXPECT_EQ(run(), 0);
  // The click that meets no row is counted as an error by the presenter, which is why
  // expectScriptDone() is not used here.
  EXPECT_EQ(presenter.errors().size(), 1u);
  EXPECT_TRUE(started.empty());
}

TEST_F(TwoHosts, TheStoredChoiceIsPreselectedAndAStaleIndexFallsToTheFirst) {
  std::vector<std::string> seen;
  presenter.look = [&](host::ui::DialogView& d) { seen.push_back(focusRectangle(d)); };
  // No folder is stored yet, so the index alone decides: 1 gives the second row, whose rectangle
  // is at 15 + 42 + 10 = 67, drawn at 67.5.
  user().setString(kProductKey, "LastSelection", "1");
  answers({"#dialog 102", "#key Enter"});
  EXPECT_EQ(run(), 0);
  user().setString(kProductKey, "LastSelection", "3");
  // The first run stored /h/2000. If it stayed, the remembered folder could find its host again
  // and the stale index 3 would go untested.
  user().deleteValue(kProductKey, "LastSelectionFolder");
  answers({"#dialog 102", "#key Enter"});
  EXPECT_EQ(run(), 0);
  expectScriptDone();
  EXPECT_EQ(seen, (Args{"67.5", "25.5"}));  // rows at 15 + 42 i, the rectangle 10 below
  EXPECT_EQ(started[0], "/h/2000/qvhost");
  EXPECT_EQ(started[3], "/h/r14/qvhost");
}

TEST_F(TwoHosts, TheRememberedFolderFollowsItsHostWhenTheListChanges) {
  user().setString(kProductKey, "LastSelection", "1");
  user().setString(kProductKey, "LastSelectionFolder", "/h/2000");
  // A new host listed first moves the 2000 host to index 2.
  user().deleteKey(std::string(host::editor::kHostProductRoot));
  // Both hives are emptied because addHost writes names and folders to the machine's and profiles
  // to the user's. The remembered choice lies under another key and must survive this.
  machine().deleteKey(std::string(host::editor::kHostProductRoot));
  addHost("R14.0", "ACAD-0", "AutoCAD R14.0 first", "/h/first");
  addHost("R14.0", "ACAD-1", "AutoCAD R14.0", "/h/r14", "S14");
  addHost("R15.0", "ACAD-2", "AutoCAD 2000", "/h/2000", "S15");
  answers({"#dialog 102", "#key Enter"});
  EXPECT_EQ(run(), 0);
  expectScriptDone();
  // Index 1 is now /h/r14, so starting the 2000 host shows that the folder outranks the stored
  // index, which is then corrected to 2.
  EXPECT_EQ(started.at(0), "/h/2000/qvhost");
  EXPECT_EQ(userValue("LastSelection"), "2");
}

TEST_F(TwoHosts, EnterWithoutAChoiceGivesMessage107AndEscapeEndsQuietly) {
  answers({"#dialog 102", "#key Enter", "#msgbox ok 쿼벤트 설치 정보에 오류가 있습니다."});
  EXPECT_EQ(run(), 1);
  // Nothing was stored before, so no row was selected; -1 is written back and leaves the next run
  // without a preselected row as well.
  EXPECT_EQ(userValue("LastSelection"), "-1");
  answers({"#dialog 102", "#key Escape"});
  EXPECT_EQ(run(), 0);
  // A row picked by number, as at the terminal, moves the focus rectangle; Enter starts it.
  answers({"#dialog 102", "#select 1000 0", "#key Enter"});
  EXPECT_EQ(run(), 0);
  expectScriptDone();
  // The two runs before this one started nothing, so the first entry belongs to the third. at()
  // throws on an empty list, where [] would be undefined.
  EXPECT_EQ(started.at(0), "/h/r14/qvhost");
}

TEST_F(TwoHosts, TheAboutItemShowsDialog100) {
  // Dialog 100 opens on top of the choice and is closed by its own button 1; the Escape after that
  // goes to the choice, which is still open.
  answers({"#dialog 102", "#click 16", "#dialog 100", "#click 1", "#key Escape"});
  EXPECT_EQ(run(), 0);
  expectScriptDone();
  EXPECT_TRUE(started.empty());
}

TEST_F(HostChoice, ThreeRowsAreDrawnWhereTheLayoutPutsThem) {
  writeInstallRecord("/opt/qv", "13");
  addHost("R14.0", "ACAD-1", "AutoCAD R14.0", "/h/r14");
  addHost("R15.0", "ACAD-2", "AutoCAD 2000", "/h/2000");
  addHost("R15.0", "ADT-3", "Architectural Desktop 3.3", "/h/adt");
  user().setString(kProductKey, "LastSelection", "2");
  std::string svg;
  host::ui::Rect window;
  // The dialog lives only while the program runs, so its picture and size are copied out here,
  // after the script's steps. The cast holds because this script opens no other dialog than the
  // choice.
  presenter.after = [&](host::ui::DialogView& d) {
    svg = d.pictureSvg("1000");
    window = static_cast<CAcadChoiceDlg&>(d).windowRect();
  };
  answers({"#dialog 102", "#point 1000 30 100 move", "#key Escape"});
  EXPECT_EQ(run(), 0);
  expectScriptDone();
  // The widest name, 25 characters of 6 pixels, makes the list 37 + 150 wide.
  EXPECT_EQ(window, (host::ui::Rect{0, 0, 35 + 187, 171}));
  // Names are centred in a strip that starts at 52: 13 letters of 6 pixels are 78 wide, which puts
  // the first name's middle at 52 + 39 = 91, and 25 letters give 52 + 75 = 127. Their y is the
  // row's top plus 19, so 15 gives 34 and 99 gives 118.
  for (const char* part : {
           "<image x=\"15\" y=\"15\" width=\"32\" height=\"32\" href=\"res:128\"/>",
           "<image x=\"15\" y=\"99\" width=\"32\" height=\"32\" href=\"res:128\"/>",
           "<text x=\"91\" y=\"34\" fill=\"#000000\" text-anchor=\"middle\" "
           "dominant-baseline=\"central\">AutoCAD R14.0</text>",
           "<text x=\"127\" y=\"118\"",
           // the focus rectangle on the third name: 49 to 55 + 150, 109 to 127
           "<rect x=\"49.5\" y=\"109.5\" width=\"155\" height=\"17\" fill=\"none\" "
           "stroke=\"#000000\"/>",
           // the raised frame of the row under the pointer: (10, 94) to (207, 136)
           "<line x1=\"10.5\" y1=\"94.5\" x2=\"207.5\" y2=\"94.5\" stroke=\"#ffffff\"/>",
           "<line x1=\"207.5\" y1=\"94.5\" x2=\"207.5\" y2=\"136.5\" stroke=\"#808080\"/>",
       })
    EXPECT_NE(svg.find(part), std::string::npos) << part << "\n" << svg;
}

// The pointer's moves reach the dialog as moves, never as clicks: the row under the pointer is
// raised and the others flat, and nothing is chosen.
TEST_F(HostChoice, ThePointerMovingOverTheRowsRaisesTheOneUnderIt) {
  writeInstallRecord("/opt/qv", "13");
  addHost("R14.0", "ACAD-1", "AutoCAD R14.0", "/h/r14");
  addHost("R15.0", "ACAD-2", "AutoCAD 2000", "/h/2000");
  addHost("R15.0", "ADT-3", "Architectural Desktop 3.3", "/h/adt");
  struct Case {
    std::vector<std::string> moves;
    std::vector<std::string> raisedTops;  // the top edges of the raised frames
  } cases[] = {
      {{}, {}},
      {{"30 100"}, {"94"}},
      {{"30 100", "200 20"}, {"10"}},  // rows at 15 + 42 i, their frames 5 above
      {{"30 100", "5 100"}, {}},       // left of every frame
      {{"30 55"}, {"52"}},             // the frames overlap the gap between the boxes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves.empty() ? "no move" : c.moves.back());
    std::vector<std::string> raised;
    presenter.after = [&](host::ui::DialogView& d) {
      const std::string svg = d.pictureSvg("1000");
      // Matches only a white line across the full width of a frame, its top edge. The group takes
      // the whole pixels before .5, so 94.5 is noted as 94.
      const std::regex white(
          "<line x1=\"10.5\" y1=\"([0-9]+).5\" x2=\"207.5\" "
          "y2=\"[0-9.]+\" stroke=\"#ffffff\"/>");
      for (auto m = std::sregex_iterator(svg.begin(), svg.end(), white);
           m != std::sregex_iterator(); ++m)
        raised.push_back((*m)[1]);
    };
    std::vector<std::string> lines{"#dialog 102"};
    // Moves are played in order and the picture is taken after the last, so {"30 100", "200 20"}
    // must show the first row raised, at 15 - 5 = 10, and the third flat again.
    for (const std::string& at : c.moves)
      lines.push_back("#point 1000 " + at + " move");
    lines.push_back("#key Escape");
    answers(lines);
    EXPECT_EQ(run(), 0);
    expectScriptDone();
    EXPECT_EQ(raised, c.raisedTops);
  }
  EXPECT_TRUE(started.empty());
  // A move outside the list is refused.
  answers({"#dialog 102", "#point 1000 500 30 move"});
  // The list is 187 pixels wide, so x = 500 misses it. No closing key is queued, and the exit
  // status is not looked at.
  run();
  // ASSERT, because the next check reads the first error and needs it to exist. The cases above
  // left none, so this one comes from the refused move.
  ASSERT_EQ(presenter.errors().size(), 1u);
  EXPECT_NE(presenter.errors()[0].find("outside the control"), std::string::npos)
      << presenter.errors()[0];
}

}  // namespace
}  // namespace qv::launch
