// LUMARKATTRIBUTE and LUMARKCHANGE: the properties of a picked symbol edited through the
// library, and inserts given another symbol with everything else kept, including the
// refusals for what is not a symbol.
#include <filesystem>
#include <sstream>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/ui/presenter.h"
#include "host/ui/terminal_presenter.h"
#include "lighting/lumark.h"
#include "lighting/symbol_info_file.h"
#include "lighting/tests/lumark_fixture.h"

namespace lumarktest {
namespace {

using qvtest::Occurrences;

class SymbolChange : public LumarkTest {
 protected:
  host::db::ObjectId place(const std::string& symbol, double x, double y, double scale = 1,
                           const std::string& layer = "0", int color = 256, double rotation = 0) {
    return qv::lumark::InsertSymbolReference(light(symbol + ".dxf"), {x, y, 0}, layer, color,
                                             {scale, scale, 1}, rotation);
  }
};

TEST_F(SymbolChange, AttributeOfALineASymbolWithoutTextsAndAnEditedSymbol) {
  fixtureLine("0", 0, 0, 100, 0);
  std::string out = run("LUMARKATTRIBUTE\n50,0\n");
  EXPECT_NE(out.find("\n<*ERROR*> 블럭 이름을 획득하지 못했습니다.(블럭이 아니거나 개체 오류)"),
            std::string::npos)
      << out;

  place("EM", 1000, 0);
  std::filesystem::remove(light("EM.LSI"));
  out = run("LUMARKATTRIBUTE\n1000,0\n");
  EXPECT_NE(out.find("\n<* !!! *> 등록된 조명기기 심볼이 아닙니다."), std::string::npos) << out;

  place("DL", 2000, 0);
  out = run("#dialog 131\n#set 1004 바뀐 매입등\n#click 1\nLUMARKATTRIBUTE\n2000,0\n");
  EXPECT_EQ(out.find("<*"), std::string::npos) << out;
  qv::lumark::SymbolInfo info;
  ASSERT_TRUE(qv::lumark::ReadSymbolInfo(lightFolder(), "DL", info));
  EXPECT_EQ(info.korean, "바뀐 매입등");
  EXPECT_EQ(info.english, "Downlight");
}

TEST_F(SymbolChange, EveryInsertOfThePickedSymbolTakesTheChosenOneAndKeepsItsPlace) {
  place("DL", 0, 0, 1, "0", 3, 0.5);
  place("DL", 1000, 0, 2);
  place("DL", 2000, 500);
  place("CL", 3000, 0);
  fixtureLine("0", 0, 3000, 100, 3000);
  // A line is no block: the pick is asked again. The dialog starts at DL; FL is item 5.
  const std::string out =
      run("#dialog 133\n#select 1001 5\n#click 1\nLUMARKCHANGE\nA\n50,3000\n1000,0\n");
  EXPECT_EQ(Occurrences(out, "\n<*WARNING*> this is not block."), 1u) << out;
  const auto in = inserts();
  ASSERT_EQ(in.size(), 4u);
  EXPECT_EQ(in[0].block, "FL");
  EXPECT_EQ(in[1].block, "FL");
  EXPECT_EQ(in[2].block, "FL");
  EXPECT_EQ(in[3].block, "CL");
  EXPECT_EQ(in[0].color, 3);
  EXPECT_NEAR(in[0].rotationDegrees, 0.5 * 180 / 3.141592653589793, 1e-9);
  EXPECT_DOUBLE_EQ(in[1].xScale, 2);
  EXPECT_DOUBLE_EQ(in[2].at.y, 500);
}

TEST_F(SymbolChange, ChosenInsertsOfTwoSymbolsAllTakeTheChosenOne) {
  place("SL", 0, 0);
  place("CL", 1000, 0);
  place("CL", 5000, 0);
  std::string firstShown;
  const std::string out =
      run("#dialog 133\n#wait 1003 SL\n#select 1001 7\n#click 1\nLUMARKCHANGE\nS\n0,0\n1000,0\n\n");
  (void)out;
  const auto in = inserts();
  ASSERT_EQ(in.size(), 3u);
  EXPECT_EQ(in[0].block, "PD");
  EXPECT_EQ(in[1].block, "PD");
  EXPECT_EQ(in[2].block, "CL");
}

TEST_F(SymbolChange, AChosenSymbolWhoseBlockIsInTheDrawingIsNotReadAgain) {
  place("DL", 0, 0);
  place("FL", 1000, 0);
  // The file changed on disk since FL was defined: the drawing's definition stays.
  install.writeFile("Libr/Light/FL.dxf", qvtest::readBytes(light("PD.dxf")));
  host::db::Database& db = host.db();
  const host::db::ObjectId fl = db.findRecord(host::db::Database::kBlockTable, "FL");
  run("#dialog 133\n#select 1001 5\n#click 1\nLUMARKCHANGE\n\n0,0\n");
  const auto in = inserts();
  ASSERT_EQ(in.size(), 2u);
  EXPECT_EQ(in[0].block, "FL");
  EXPECT_EQ(db.findRecord(host::db::Database::kBlockTable, "FL"), fl);
}

// At the terminal the grid echoes the row picked, not the row of the cell it fills, and that
// row is the symbol the inserts take.
TEST_F(SymbolChange, ARowPickedAtTheTerminalIsEchoedAndTaken) {
  struct Case {
    int row;
    const char* symbol;
  } cases[] = {{8, "SL"}, {0, "BR"}, {5, "FL"}};
  for (const Case& c : cases) {
    freshDrawing();
    place("EM", 0, 0);  // the dialog starts at EM, in the right-hand cell
    std::istringstream typed("select 1001 " + std::to_string(c.row) + "\nok\n");
    std::ostringstream said;
    host::ui::TerminalPresenter person(typed, said);
    host::ui::setPresenter(&person);
    run("LUMARKCHANGE\nA\n0,0\n");
    host::ui::setPresenter(&host.presenter());
    EXPECT_NE(said.str().find("[1001] picture: selected 3\n"), std::string::npos) << said.str();
    EXPECT_NE(said.str().find(std::string("  1001 = ") + c.symbol + "\n"), std::string::npos)
        << said.str();
    EXPECT_EQ(said.str().find("? "), std::string::npos) << said.str();
    ASSERT_EQ(inserts().size(), 1u) << c.symbol;
    EXPECT_EQ(inserts()[0].block, c.symbol);
  }
}

// The cell of a drawing older than release 13 was black and said nothing.
TEST_F(SymbolChange, ACellOfADrawingOlderThanRelease13SaysSo) {
  install.writeFile("Libr/Light/AAA.dwg", std::string("AC1009") + std::string(200, '\0'));
  place("BR", 0, 0);  // the dialog starts at BR, beside AAA in the first row
  const std::filesystem::path svg = install.root() / "grid.svg";
  std::istringstream typed("picture " + svg.string() + "\ncancel\n");
  std::ostringstream said;
  host::ui::TerminalPresenter person(typed, said);
  host::ui::setPresenter(&person);
  run("LUMARKCHANGE\nA\n0,0\n");
  host::ui::setPresenter(&host.presenter());
  const std::string picture = qvtest::readBytes(svg);
  EXPECT_EQ(Occurrences(picture, "R13 이상만 보임"), 1u) << said.str();
  EXPECT_NE(picture.find(">AAA<"), std::string::npos);
  EXPECT_EQ(inserts()[0].block, "BR");
}

TEST_F(SymbolChange, CancelledSelectionChangesNothing) {
  place("DL", 0, 0);
  run("#dialog 133\n#click 2\nLUMARKCHANGE\nA\n0,0\n");
  EXPECT_EQ(inserts()[0].block, "DL");
}

// The selection dialog listed the chosen symbol's name and its Korean and English names as
// three bare texts, none saying which was which.
TEST_F(SymbolChange, TheSelectedSymbolsTextsAreListedAfterTheirCaptions) {
  place("EM", 0, 0);
  std::istringstream typed("cancel\n");
  std::ostringstream said;
  host::ui::TerminalPresenter person(typed, said);
  host::ui::setPresenter(&person);
  run("LUMARKCHANGE\nA\n0,0\n");
  host::ui::setPresenter(&host.presenter());
  const std::string out = said.str();
  for (const char* listed : {"  [-1] static \"심볼 이름 \"\n  [1003] static",
                             "  [-1] static \"한글 명칭 \"\n  [1004] static",
                             "  [-1] static \"영문 명칭 \"\n  [1005] static"})
    EXPECT_NE(out.find(listed), std::string::npos) << listed << "\n" << out;
}

}  // namespace
}  // namespace lumarktest
