// The area list window: shown, hidden and shown again with its rows, refused while another
// drawing runs an area command, its cells and their colours, in-place corrections that keep a
// row whole when they are refused, erasing every drawn entity in its own drawing, and the
// close that empties the lists, restores the user's layer and keeps the placement.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "area/area_commands.h"
#include "area/area_config.h"
#include "area/area_records.h"
#include "area/tests/area_fixture.h"
#include "host/editor/document.h"
#include "host/editor/document_lock.h"
#include "host/editor/session.h"
#include "host/editor/sysvars.h"
#include "host/ui/presenter.h"
#include "host/ui/terminal_presenter.h"
#include "runtime/registry_settings.h"

namespace areatest {
namespace {

using qv::area::AddAreaEntity;
using qv::area::CAreaListDlg;
using qv::area::CAreaPick;
using qv::area::g_AddPicks;
using qv::area::g_AreaEntityIds;
using qv::area::g_AreaList;
using qv::area::g_pAreaListDlg;
using qv::area::HideAreaListDialog;
using C = CAreaListDlg;
using host::ui::IDCANCEL;
using host::ui::IDNO;
using host::ui::IDOK;
using host::ui::IDYES;

// Adds a ready list of three rows to the area fixture, with readers for a row's cells and for the
// colour the window asks for.
class AreaListWindow : public AreaTest {
 protected:
  // Piece 1 "12.000 X 5.000" 60 with its number text, a subtotal and a total of 60.
  host::db::ObjectId sample() {
    // The window must exist before rows are added, as each row refills it. The order fixes the
    // indexes the tests use: 0 is the piece, 1 the subtotal, 2 the total.
    open();
    const host::db::ObjectId text = numberText("1");
    row(1, "12.000 X 5.000", 60, text);
    row(0, "", 60);
    row(-1, "", 60);
    return text;
  }
  // The order is name, number, formula, area, pyeong, so the tests find the area at index 3 and
  // the pyeong at index 4.
  std::vector<std::string> rowCells(int r) {
    return {cell(r, C::kColName), cell(r, C::kColNumber), cell(r, C::kColFormula),
            cell(r, C::kColArea), cell(r, C::kColPyeong)};
  }
  // Puts the query to the window's own handler and returns 0xFFFFFFFF when no text colour was set,
  // a value outside the 24-bit colours compared with it.
  std::uint32_t colorOf(int r, int column) {
    qv::GfxCellQuery q;
    q.row = r;
    q.column = column;
    q.itemData = r;
    g_pAreaListDlg->CellQuery(q);
    return q.flags & qv::GfxCellQuery::kTextColor ? q.textColor : 0xFFFFFFFF;
  }
  host::editor::Session& session() { return host.session(); }
};

// Ending the window with IDOK hides it but keeps the object, so the next command shows the same
// window with its three rows still in place.
TEST_F(AreaListWindow, EnterHidesTheWindowAndTheCommandShowsItAgainWithItsRows) {
  sample();
  C& w = *g_pAreaListDlg;
  EXPECT_TRUE(w.isWindowVisible());
  EXPECT_TRUE(w.keepsFocus());
  w.setFocus(C::kList);
  w.close(IDOK);
  EXPECT_TRUE(w.isOpen());
  EXPECT_FALSE(w.isWindowVisible());
  // Counted just before the command, so that the check below sees one more move of the focus to
  // the command line.
  const int focusBefore = session().commandLineFocusCount();
  QvArvex();
  ASSERT_EQ(g_pAreaListDlg, &w);  // the same window
  EXPECT_TRUE(w.isWindowVisible());
  EXPECT_EQ(w.List().Window()->count(), 3);
  EXPECT_EQ(session().commandLineFocusCount(), focusBefore + 1);
}

// The key is reported as handled and the focus goes from the pointing button to the settings
// button, with the window still shown.
TEST_F(AreaListWindow, EscapeMovesTheFocusInsteadOfClosing) {
  C& w = open();
  w.setFocus(C::kPointing);
  host::ui::KeyEvent escape;
  escape.key = host::ui::VK_ESCAPE;
  EXPECT_TRUE(w.pressKey(escape));
  EXPECT_TRUE(w.isWindowVisible());
  EXPECT_EQ(w.focusId(), C::kSettings);
}

TEST_F(AreaListWindow, ItsButtonsQueueTheMeasuringCommandsAfterFocusingTheCommandLine) {
  C& w = open();
  const int focus = session().commandLineFocusCount();
  // The clicks only queue text, in the order of the clicks; the blank after each name ends it on
  // the command line as Enter would. Each click also moves the focus there once, hence the + 2.
  ASSERT_TRUE(w.click(std::to_string(C::kPointing)));
  ASSERT_TRUE(w.click(std::to_string(C::kTable)));
  EXPECT_EQ(session().postedTexts(),
            (std::vector<std::string>{"QvPointingArea ", "QvDrawAreaBox "}));
  EXPECT_EQ(session().commandLineFocusCount(), focus + 2);
}

TEST_F(AreaListWindow, RefusedWhileAnotherDrawingRunsAnAreaCommand) {
  // The first drawing is made to look busy through its CMDNAMES, then a second one becomes current
  // and tries to open the window.
  host::editor::Document& busy = *session().currentDocument();
  busy.vars()["CMDNAMES"] = host::db::TypedValue(host::editor::RTSTR, "QVPOINTINGAREA");
  host::editor::Document& mine = session().newDocument();
  session().activateDocument(mine);
  // Empties the output so far, so that the comparison below sees the refusal alone.
  host.takeOutput();
  QvArvex();
  EXPECT_EQ(g_pAreaListDlg, nullptr);
  EXPECT_EQ(host.takeOutput(), "\n도면 [DRAWING1.DWG]에서 이미 사용중입니다.");
  // With CMDNAMES empty the same call succeeds, which ties the refusal to that variable.
  busy.vars()["CMDNAMES"] = host::db::TypedValue(host::editor::RTSTR, "");
  QvArvex();
  EXPECT_NE(g_pAreaListDlg, nullptr);
}

TEST_F(AreaListWindow, CellsShowPiecesAndSumsInTheirDecimalsAndColours) {
  sample();
  // A piece shows six decimals and no pyeong; the sums show two decimals and 60 x 0.3025 = 18.15.
  EXPECT_EQ(rowCells(0), (std::vector<std::string>{"", "1", "12.000 X 5.000", "60.000000", ""}));
  EXPECT_EQ(rowCells(1), (std::vector<std::string>{"", "소계", "", "60.00", "18.15"}));
  EXPECT_EQ(rowCells(2), (std::vector<std::string>{"", "합계", "", "60.00", "18.15"}));
  // Colours are written blue, green, red from the high byte down, so 0x0000FF is red and 0xFF0000
  // blue.
  const std::uint32_t none = 0xFFFFFFFF, red = 0x0000FF, blue = 0xFF0000;
  for (int column : {C::kColNumber, C::kColArea, C::kColPyeong}) {
    EXPECT_EQ(colorOf(0, column), none) << column;
    EXPECT_EQ(colorOf(1, column), red) << column;
    EXPECT_EQ(colorOf(2, column), blue) << column;
  }
  EXPECT_EQ(colorOf(1, C::kColName), none);
  EXPECT_EQ(colorOf(2, C::kColFormula), none);
  // Pyeong cut off when sums are not rounded: 61 x 0.3025 = 18.4525.
  qv::area::areaConfig.get().RoundUpSumArea = 0;
  // The record is changed without a refill: the cell text is worked out from the list when it is
  // asked for.
  g_AreaList.GetAt(1)->m_dArea = 61.0;
  EXPECT_EQ(cell(1, C::kColPyeong), "18.45");
  qv::area::areaConfig.get().RoundUpSumArea = 1;
  g_AreaList.GetAt(1)->m_dArea = 61.03;  // 18.461575
  EXPECT_EQ(cell(1, C::kColPyeong), "18.46");
}

TEST_F(AreaListWindow, FormulaEditsRecomputeThePieceAndTheSums) {
  sample();
  // 12 x 6 = 72 must reach the piece, the subtotal and the total, and 72 x 0.3025 = 21.78 their
  // pyeong.
  edit(0, C::kColFormula, "12.000 X 6.000");
  EXPECT_EQ(rowCells(0), (std::vector<std::string>{"", "1", "12.000 X 6.000", "72.000000", ""}));
  EXPECT_EQ(rowCells(1)[3] + " " + rowCells(1)[4], "72.00 21.78");
  EXPECT_EQ(rowCells(2)[3] + " " + rowCells(2)[4], "72.00 21.78");

  // A formula of the same value is stored; nothing is recomputed.
  g_AreaList.GetAt(2)->m_dArea = 99;
  edit(0, C::kColFormula, "6.000 X 12.000");
  EXPECT_EQ(g_AreaList.GetAt(0)->m_strFormula, "6.000 X 12.000");
  EXPECT_DOUBLE_EQ(g_AreaList.GetAt(0)->m_dArea, 72);
  EXPECT_DOUBLE_EQ(g_AreaList.GetAt(2)->m_dArea, 99);
}

TEST_F(AreaListWindow, AFormulaInErrorLeavesTheRowAsItWas) {
  sample();
  // The texts fail for different reasons: a closing bracket without an opening one, a division by
  // zero, a number directly before a bracket, and the root of a negative number.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {{"12 X 5)", "unmatched"},
               {"5+1/0", "Divide by zero"},
               {"2(3)", "Missing operator"},
               {"(-8)^0.5", "Negative value"}};
  for (const Case& c : cases) {
    // The answer is queued before the edit, because the message box comes up during it; nothing
    // pending afterwards shows that the box did appear.
    host.presenter().answerMessageBox(IDOK, c.message);
    edit(0, C::kColFormula, c.text);
    EXPECT_EQ(host.presenter().pending(), 0u) << c.text;
    // The cell, the piece's area and the total are checked separately, as a half-done edit could
    // change one and not the others.
    EXPECT_EQ(rowCells(0)[2], "12.000 X 5.000") << c.text;
    EXPECT_DOUBLE_EQ(g_AreaList.GetAt(0)->m_dArea, 60) << c.text;
    EXPECT_DOUBLE_EQ(g_AreaList.GetAt(2)->m_dArea, 60) << c.text;
  }
  EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
}

TEST_F(AreaListWindow, PieceNumbersChangeWithTheirTextAndNeverBelowOne) {
  const host::db::ObjectId text = sample();
  // An accepted number changes three things together: the record, the cell and the text entity in
  // the drawing.
  edit(0, C::kColNumber, "7");
  EXPECT_EQ(g_AreaList.GetAt(0)->m_nNumber, 7);
  EXPECT_EQ(cell(0, C::kColNumber), "7");
  EXPECT_EQ(textOf(text), "7");
  // Zero, a negative number and text without a number are all refused, and the 7 stays in all
  // three places. The subtotal is checked as well, since a piece that took the number 0 would
  // count as a sum row.
  for (const char* refused : {"0", "-3", "abc"}) {
    edit(0, C::kColNumber, refused);
    EXPECT_EQ(g_AreaList.GetAt(0)->m_nNumber, 7) << refused;
    EXPECT_EQ(cell(0, C::kColNumber), "7") << refused;
    EXPECT_EQ(textOf(text), "7") << refused;
    EXPECT_EQ(rowCells(1)[3], "60.00") << refused;
  }
  // Sums have no number text: their cells stay.
  edit(1, C::kColNumber, "4");
  EXPECT_EQ(cell(1, C::kColNumber), "소계");
  EXPECT_EQ(g_AreaList.GetAt(1)->m_nNumber, 0);
}

TEST_F(AreaListWindow, RoomNamesAreStoredAndShown) {
  sample();
  // The name must reach both the record and the cell.
  edit(0, C::kColName, "거실");
  EXPECT_EQ(g_AreaList.GetAt(0)->m_strName, "거실");
  EXPECT_EQ(cell(0, C::kColName), "거실");
}

TEST_F(AreaListWindow, APersonEditsNamesNumbersAndFormulasByTheWindowsDirectives) {
  const host::db::ObjectId text = sample();
  std::string error;
  // In the script 0,1 is the name in row 0, 0,2 its number and 0,3 its formula. Enter stores an
  // edit, while the "x" typed before Escape must not reach the name.
  ASSERT_TRUE(
      host.runScript("#window 129\n"
                     "#edit 1000 0,1 거실\n"
                     "#dblclick 1000 0,2\n#key 7\n#key Enter\n"
                     "#dblclick 1000 0,3\n#set 1000 12.000 X 6.000\n#key Enter\n"
                     // Escape ends the cell's edit alone: the window stays.
                     "#dblclick 1000 0,1\n#key x\n#key Escape\n"
                     "#end\n",
                     &error))
      << error;
  EXPECT_EQ(rowCells(0),
            (std::vector<std::string>{"거실", "7", "12.000 X 6.000", "72.000000", ""}));
  EXPECT_EQ(textOf(text), "7");
  EXPECT_EQ(rowCells(2)[3], "72.00");
  EXPECT_TRUE(g_pAreaListDlg->isWindowVisible());
  // The sums have no editor: a script's edit of them is refused.
  EXPECT_FALSE(host.runScript("#window 129\n#edit 1000 0,4 99\n#end\n", &error));
  // 0,4 is the area cell, and the refused edit leaves its value as computed from the formula.
  EXPECT_EQ(rowCells(0)[3], "72.000000");
}

// A person at the terminal reads the rows: the listing gives each row's cells as the window
// gives them, and the picture draws the list at its own size with those texts.
TEST_F(AreaListWindow, APersonReadsTheRowsInWordsAndInTheWindowsPicture) {
  // The picture goes under the test's own install folder, so it does not touch the user's files.
  const std::filesystem::path file = install.root() / "area_list.svg";
  std::istringstream in("list\npicture " + file.string() + "\nend\n");
  std::ostringstream shown;
  // The string stream plays the person: it lists the rows, asks for the picture and ends, while
  // the answers collect in the second stream.
  host::ui::TerminalPresenter terminal(in, shown);
  host::ui::setPresenter(&terminal);
  sample();
  const bool acted = terminal.actOnWindow("129");
  // The fixture's presenter is put back before the first assertion. A failed ASSERT leaves the
  // test at once, and the global would then still point to the local terminal.
  host::ui::setPresenter(&host.presenter());
  ASSERT_TRUE(acted) << shown.str();
  const std::string said = shown.str();
  // Cells are parted by tabs, so an empty one still takes its place: the piece's line ends in a
  // tab for its missing pyeong.
  EXPECT_NE(said.find("      0: \t\t1\t12.000 X 5.000\t60.000000\t\n"
                      "      1: \t\t소계\t\t60.00\t18.15\n"
                      "      2: \t\t합계\t\t60.00\t18.15\n"),
            std::string::npos)
      << said;
  std::ifstream read(file);
  const std::string svg{std::istreambuf_iterator<char>(read), {}};
  // The expected size is read from the window itself, so the test does not depend on fixed
  // measures.
  const host::ui::Rect list = g_pAreaListDlg->List().Window()->clientRect();
  EXPECT_NE(svg.find("scale(1)\">\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                     std::to_string(list.width()) + "\" height=\"" + std::to_string(list.height()) +
                     "\""),
            std::string::npos)
      << svg;
  for (const char* text : {">12.000 X 5.000</text>", ">소계</text>", ">18.15</text>"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
}

TEST_F(AreaListWindow, EraseAllAsksThenErasesEveryDrawnEntity) {
  // The two rows and the two entities are separate here: the rows give the count in the question,
  // the registered ids say what is erased.
  C& w = open();
  row(1, "1 X 1", 1);
  row(2, "2 X 1", 2);
  const host::db::ObjectId a = line(), b = line();
  AddAreaEntity(a);
  AddAreaEntity(b);
  // The first answer is No, and both the rows and the entities have to survive it.
  host.presenter().answerMessageBox(IDNO, "2 개의 목록이 있습니다. 모두 지우시겠습니까 ?");
  ASSERT_TRUE(w.click(std::to_string(C::kEraseAll)));
  EXPECT_EQ(g_AreaList.GetCount(), 2);
  EXPECT_FALSE(erased(a));
  host.presenter().answerMessageBox(IDYES, "2 개의 목록이 있습니다. 모두 지우시겠습니까 ?");
  ASSERT_TRUE(w.click(std::to_string(C::kEraseAll)));
  EXPECT_EQ(g_AreaList.GetCount(), 0);
  EXPECT_EQ(w.List().Window()->count(), 0);
  EXPECT_TRUE(erased(a));
  EXPECT_TRUE(erased(b));
  EXPECT_TRUE(g_AreaEntityIds.empty());
  EXPECT_EQ(session().postedTexts().back(), "^\b");
  // A lock left on the drawing would show here as a count above 0.
  EXPECT_EQ(host::editor::documentLockCount(*session().currentDocument()), 0);
  EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
}

// With no rows in the list the click goes ahead without a question, so no answer is queued.
TEST_F(AreaListWindow, EraseAllWithoutRowsAsksNothingAndErasesInEachEntitysOwnDrawing) {
  C& w = open();
  const host::db::ObjectId here = line();
  host::editor::Document& first = *session().currentDocument();
  host::editor::Document& second = session().newDocument();
  const host::db::ObjectId there = line();
  AddAreaEntity(here);
  AddAreaEntity(there);
  // The first drawing is current when the button is clicked, so erasing `there` has to work on a
  // drawing in the background and give its lock back.
  session().activateDocument(first);
  ASSERT_TRUE(w.click(std::to_string(C::kEraseAll)));
  EXPECT_TRUE(erased(here));
  EXPECT_TRUE(erased(there));
  EXPECT_EQ(host::editor::documentLockCount(second), 0);
  EXPECT_TRUE(g_AreaEntityIds.empty());
  // An entity whose drawing closed is skipped.
  const host::db::ObjectId gone = [&] {
    session().activateDocument(second);
    return line();
  }();
  AddAreaEntity(gone);
  // The id stays registered although its drawing is closed; the next click has to pass over it and
  // still empty the list.
  session().closeDocument(second);
  ASSERT_TRUE(w.click(std::to_string(C::kEraseAll)));
  EXPECT_TRUE(g_AreaEntityIds.empty());
  EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
}

TEST_F(AreaListWindow, ClosingEmptiesTheListsKeepsTheDrawingAndRestoresTheUsersLayer) {
  // WALL and 33 are set before the window opens and changed again before it closes, so the checks
  // can tell the user's own settings from the later ones.
  run("-layer\nm\nWALL\n\n");
  run("osmode\n33\n");
  sample();
  const host::db::ObjectId drawn = line();
  AddAreaEntity(drawn);
  // The list takes ownership of the pick, so the close that empties it also deletes the object.
  g_AddPicks.Append(new CAreaPick{drawn, "AcDbPolyline"});
  run("-layer\nm\nAREATEXT\n\n");
  run("osmode\n0\n");
  g_pAreaListDlg->close(IDCANCEL);
  EXPECT_EQ(g_pAreaListDlg, nullptr);
  EXPECT_EQ(g_AreaList.GetCount(), 0);
  EXPECT_TRUE(g_AreaEntityIds.empty());
  EXPECT_EQ(g_AddPicks.GetCount(), 0);
  // Closing forgets the registered entity but leaves it in the drawing, unlike the erase button.
  EXPECT_FALSE(erased(drawn));
  EXPECT_EQ(sysString("CLAYER"), "WALL");
  EXPECT_EQ(sysInt("OSMODE"), 33);
  // The last text queued is the escape character.
  EXPECT_EQ(session().postedTexts().back(), "\x1b");
}

TEST_F(AreaListWindow, PlacementAndColumnLayoutComeBackAfterAClose) {
  C& w = open();
  host::ui::WindowPlacement p;
  // These four numbers come back as the last four of the stored WindowPos string.
  p.normal = {40, 30, 500, 330};
  w.setPlacement(p);
  // The resize goes by the column's position in the window, which is looked up from its id; the
  // same lookup is used on the reopened window.
  w.List().OnHeaderResize(visible(C::kColFormula), 210);
  w.close(IDCANCEL);
  CRegistrySettings& r = qv::area::areaRegistry();
  EXPECT_EQ(r.ReadString("Settings", "WindowPos", ""), "0,1,-1,-1,-1,-1,40,30,500,330");
  // The first window was destroyed by the close, so the new one can have its placement and the
  // width of 210 only from what was stored.
  C& again = open();
  EXPECT_EQ(again.placement().normal, p.normal);
  EXPECT_EQ(again.List().Window()->columnWidth(visible(C::kColFormula)), 210);
  // Hidden by Enter, the placement is kept too.
  p.normal = {1, 2, 300, 200};
  again.setPlacement(p);
  // Hiding stores the placement at once, without a close: the last four numbers change to
  // 1,2,300,200.
  HideAreaListDialog();
  EXPECT_EQ(r.ReadString("Settings", "WindowPos", ""), "0,1,-1,-1,-1,-1,1,2,300,200");
}

}  // namespace
}  // namespace areatest
