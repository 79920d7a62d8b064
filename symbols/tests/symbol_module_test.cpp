// The module frame and the dialogs' shared conventions: the group registered in order, values
// kept from run to run and through a cancelled dialog, defaults back after unload and load,
// the layer and colour rows, the style list, number fields and sizes refused at OK.
#include "host/editor/command_stack.h"
#include "host/editor/session.h"
#include "host/ui/host_dialogs.h"
#include "rxSymbolTables.h"
#include "symbols/symbol_dialog.h"
#include "symbols/tests/symbol_fixture.h"

namespace symtest {
namespace {

using qv::symbols::SymbolDialog;
using qv::symbols::symbolFieldInt;

class SymbolModule : public SymbolTest {};

TEST_F(SymbolModule, TheGroupHoldsTheFiveCommandsInOrder) {
  const auto& stack = host.session().commands();
  std::vector<std::string> order;
  for (const auto* info : stack.commands())
    if (info->group == "QV90_SYMDRAW2_COMMANDS") order.push_back(info->globalName);
  EXPECT_EQ(order, (std::vector<std::string>{"QvTitleSymbolDraw", "QvLineSymbolDraw",
                                             "QvSectionSymbolDraw", "QvElevationSymbolDraw",
                                             "QvStructureMarkDraw"}));
  for (const char* local : {"TitleSymbolDraw", "LineSymbolDraw", "SectionSymbolDraw",
                            "ElevationSymbolDraw", "StructureMarkDraw"}) {
    const auto* info = stack.lookup(local);
    ASSERT_NE(info, nullptr) << local;
    EXPECT_EQ(info->flags, 0);
    // Exported under the local name, as the command-version query finds its module.
    EXPECT_NE(host.modules().findExport("Qv90SymDraw2", local), nullptr) << local;
  }
}

TEST_F(SymbolModule, ValuesOutliveACancelledDialogButTheTypeDoesNot) {
  setLtscale(1);
  // Cancelled: the diameter and title typed are kept, the type picked is not.
  run("#dialog 739\n#set 605 20\n#set 607 NEW\n#click 615\n#close 2\ntitleSymbolDraw\n");
  EXPECT_EQ(count("CIRCLE"), 0);
  const std::string out = run("#dialog 739\n#close 1\ntitleSymbolDraw\n0,0\n\n\n\n\n\n");
  EXPECT_NE(out.find("도면 타이틀 <NEW>: "), std::string::npos) << out;
  auto c = circles();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_NEAR(c[0].radius, 10, 1e-9);
  EXPECT_EQ(count("LINE"), 3);  // type 0: diameter, vertical line, underline

  // Unloading drops the settings: the next load starts from the defaults.
  ASSERT_EQ(host.modules().unload("Qv90SymDraw2"), host::ErrorStatus::eOk);
  EXPECT_EQ(host.session().commands().lookup("TitleSymbolDraw"), nullptr);
  ASSERT_EQ(host.load("Qv90SymDraw2"), "");
  host.session().newDocument();
  setLtscale(1);
  const std::string again = run("#dialog 739\n#close 1\ntitleSymbolDraw\n0,0\n\n\n\n\n\n");
  EXPECT_NE(again.find("도면 타이틀 <QUARvent 9.0>: "), std::string::npos) << again;
  ASSERT_EQ(circles().size(), 1u);
  EXPECT_NEAR(circles()[0].radius, 8, 1e-9);
}

TEST_F(SymbolModule, ASizeOfZeroOrLessIsRefusedAtOk) {
  setLtscale(1);
  run("#dialog 739\n#set 605 0\n#close 1\n#msgbox ok 0보다\n#set 605 -4\n#close 1\n#msgbox ok\n"
      "#set 605 12a\n#close 1\ntitleSymbolDraw\n0,0\n\n\n\n\n\n");
  ASSERT_EQ(circles().size(), 1u);
  EXPECT_NEAR(circles()[0].radius, 6, 1e-9);  // "12a" reads as 12
  EXPECT_EQ(host.presenter().pending(), 0u);
}

TEST_F(SymbolModule, AScaleBelowOneIsRefusedBeforeTheFirstPrompt) {
  struct Case {
    const char* command;
    int dialog;
  } cases[] = {{"titleSymbolDraw", 739},
               {"sectionSymbolDraw", 731},
               {"elevationSymbolDraw", 724},
               {"structureMarkDraw", 738}};
  setLtscale(0.9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string out =
        run("#dialog " + std::to_string(c.dialog) + "\n#close 1\n" + c.command + "\n");
    EXPECT_NE(out.find("LTSCALE"), std::string::npos) << out;
    EXPECT_EQ(out.find("점: "), std::string::npos) << out;
  }
  EXPECT_TRUE(host.db().modelSpaceEntities().empty());
  // The line symbol scales by LTSCALE as a real: 0.9 draws.
  run("#dialog 726\n#click 442\n#close 1\nlineSymbolDraw\n0,0\n11,0\n\n");
  EXPECT_EQ(count("LINE"), 3);
}

// A dialog with one style list, one number field and two layer rows, as the symbol dialogs
// build them.
class RowDialog : public SymbolDialog {
 public:
  RowDialog(TextStyleSize& text, LayerColorPair& a, LayerColorPair& b) : SymbolDialog(900, "rows") {
    addStyleList(10, "style", text);
    addTextSizeField(11, "size", text);
    AddLayerRow(20, 21, 22, "A", a);
    AddLayerRow(30, 31, 32, "B", b);
    addOkCancel();
  }
  using Dialog::itemText;
  using Dialog::paint;
};

TEST_F(SymbolModule, LayerAndColourRows) {
  rxMakeLayer("SYMBOL", 3, "CONTINUOUS");
  rxMakeLayer("WALL", 2, "CONTINUOUS");
  rxMakeTextStyle("HGTXT", 0, "txt", "", 0, 1, 0, 0, 0, 0);
  TextStyleSize text("hg", 3);
  LayerColorPair a("SYMBOL", 5), b("SYM", 256);
  // Row A: a layer picked gives BYLAYER in its colour; row B: red picked, then a cancelled
  // colour dialog changes nothing; the style list found "HGTXT" by its first letters.
  auto& p = host.presenter();
  p.expectDialog(900);
  const int wall = 2;  // sorted: 0, SYMBOL, WALL
  p.select(20, wall).click(31).answerColor(1).click(31).cancelColor();
  p.set(11, "7b").close(2);
  RowDialog dialog(text, a, b);
  EXPECT_EQ(dialog.DoModal(), host::ui::IDCANCEL);
  EXPECT_EQ(a.GetLayer(), "WALL");
  EXPECT_EQ(a.GetColor(), 256);
  EXPECT_EQ(dialog.itemText(22), "BYLAYER");
  EXPECT_NE(dialog.paint(21).svg().find("#ffff00"), std::string::npos);  // WALL's yellow
  EXPECT_EQ(b.GetLayer(), "SYM");
  EXPECT_EQ(b.GetColor(), 1);
  EXPECT_EQ(dialog.itemText(32), "RED");
  EXPECT_NE(dialog.paint(31).svg().find("#ff0000"), std::string::npos);
  EXPECT_EQ(text.GetSize(), 7);
  EXPECT_EQ(text.GetStyle(), "hg");  // nothing picked: the stored name stays
  EXPECT_EQ(
      dialog.get<host::ui::ComboBox>(10)->itemText(dialog.get<host::ui::ComboBox>(10)->curSel()),
      "HGTXT");
  EXPECT_FALSE(p.failed()) << p.errors().front();
}

TEST(SymbolFieldInt, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"12", 12},
               {"12a", 12},
               {"a12", 0},
               {"", 0},
               {" -3", -3},
               {"+5", 5},
               {"99999999999", 2147483647}};
  for (const Case& c : cases)
    EXPECT_EQ(symbolFieldInt(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace symtest
