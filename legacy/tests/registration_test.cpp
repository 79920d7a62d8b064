// The single module must register exactly its rows (the departures from the separate modules'
// names included), define both LISP tables in each drawing, leave a separate module's groups
// when it goes, and run the same command bodies as the separate modules.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/editor/command_stack.h"
#include "host/editor/modules.h"
#include "host/editor/session.h"
#include "host/lisp/functions.h"
#include "host/os/codepage.h"
#include "legacy/legacy_module.h"
#include "legacy/tests/legacy_fixture.h"
#include "plan/stair_settings.h"

namespace legacytest {
namespace {

namespace fs = std::filesystem;
using qv::plan::StairSettings;

// One command expected from the module. The flags are 0 unless a row gives them, as the help row
// does.
struct Row {
  const char* group;
  const char* global;
  const char* local;
  int flags = 0;
};

// The rows are built once, at the first call, and handed out by reference. Their order is free,
// since the comparison sorts both sides, but spelling and case count: the global name QvToiletdraw
// has a small d while its local name ToiletDraw has a capital one.
const std::vector<Row>& expectedRows() {
  static const std::vector<Row> rows = {
      {"QV_DRAW_COMMANDS", "QvWallDraw", "WallDraw"},
      {"QV_DRAW_COMMANDS", "QvColumnDraw", "ColumnDraw"},
      {"QV_DRAW_COMMANDS", "QvFootingDraw", "FootingDraw"},
      {"QV_DRAW_COMMANDS", "QvParkingDraw", "ParkingDraw"},
      {"QV_DRAW_COMMANDS", "QvHatchDraw", "HatchDraw"},
      {"QV_DRAW_COMMANDS", "QvWallHatchDraw", "WallHatchDraw"},
      {"QV_DRAW_COMMANDS", "QvStairPlanDraw", "StairPlanDraw"},
      {"QV_DRAW_COMMANDS", "QvGlassWallDraw", "GlassWallDraw"},
      {"QV_DRAW_COMMANDS", "QvToiletdraw", "ToiletDraw"},
      {"QV_DRAW_COMMANDS", "QvBalconyDraw", "BalconyDraw"},
      {"QV_DRAW_COMMANDS", "QvTagSymbolDraw", "TagSymbolDraw"},
      {"QV_DRAW_COMMANDS", "QvStructMarkDraw", "StructMarkDraw"},
      {"QV_DRAW_COMMANDS", "QvInsulationOpenMarkDraw", "InsulationOpenMarkDraw"},
      {"QV_DRAW_COMMANDS", "QvHiddenLineDraw", "HiddenLineDraw"},
      {"QV_SET_COMMANDS", "QvDdStart", "DdStart"},
      {"QV_MODIFY_COMMANDS", "QvWallModifyMain", "WallModifyMain"},
      {"QV_MODIFY_COMMANDS", "QvWallCrossTrim", "WallCrossTrim"},
      {"QV_MODIFY_COMMANDS", "QvWallTeeTrim", "WallTeeTrim"},
      {"QV_MODIFY_COMMANDS", "QvWallCornerTrim", "WallCornerTrim"},
      {"QV_MODIFY_COMMANDS", "QvWallCapModify", "WallCapModify"},
      {"QV_MODIFY_COMMANDS", "QvWallOpenTrim", "WallOpenTrim"},
      {"QV_MODIFY_COMMANDS", "QvDoorWindowDelete", "DoorWindowDelete"},
      {"QV_MODIFY_COMMANDS", "QvDoorWindowMove", "DoorWindowMove"},
      {"QV_MODIFY_COMMANDS", "QvCenterLineFillet", "CenterLineFillet"},
      {"QV_MODIFY_COMMANDS", "QvCenterLineExtend", "CenterLineExtend"},
      {"QV_MODIFY_COMMANDS", "QvModifyTools", "ModifyTools"},
      {"QV_MODIFY_COMMANDS", "QvRecoverEntityTools", "RecoverEntityTools"},
      {"QV_DIM&TEXT_COMMANDS", "QvLeaderDraw", "LeaderDraw"},
      {"QV_DIM&TEXT_COMMANDS", "QvLeaderTypeSelect", "LeaderTypeSelect"},
      {"QV_DIM&TEXT_COMMANDS", "QvLeaderPhrasebin", "LeaderPhrasebin"},
      {"QV_DIM&TEXT_COMMANDS", "QvWaterRibLineDraw", "WaterRibLineDraw"},
      {"QV_DIM&TEXT_COMMANDS", "QvPhrasebin", "Phrasebin"},
      {"QV_TOOL&LIB_COMMANDS", "QvReferenceRotate", "ReferenceRotate"},
      {"QV_TOOL&LIB_COMMANDS", "QvFontUtility", "FontUtility"},
      {"QV_TOOL&LIB_COMMANDS", "QvPlotManager", "PlotManager"},
      {"QV_TOOL&LIB_COMMANDS", "QvUnitPlanDraw", "UnitPlanDraw"},
      {"QV_TOOL&LIB_COMMANDS", "QvBlockMakeTools", "BlockMakeTools"},
      {"QV_TOOL&LIB_COMMANDS", "QvUserMacroEdit", "UserMacroEdit"},
      {"QV_TOOL&LIB_COMMANDS", "QvBoxCuttingEraseMove", "BoxCuttingEraseMove"},
      {"QV_TOOL&LIB_COMMANDS", "QvLastIconAction", "LastIconAction"},
      {"QV_TOOL&LIB_COMMANDS", "QvSiteDraw", "SiteDraw"},
      {"QV_TOOL&LIB_COMMANDS", "QvMultiJoint", "MultiJoint"},
      {"QV_TOOL&LIB_COMMANDS", "QvMultiJointCenter", "MultiJointCenter"},
      {"QV_TOOL&LIB_COMMANDS", "QvMultiJointLayer", "MultiJointLayer"},
      {"QV_TOOL&LIB_COMMANDS", "QvArcToJoint", "ArcToJoint"},
      {"QV_TOOL&LIB_COMMANDS", "QvErasePurgeTools", "ErasePurgeTools"},
      {"QV_USERCAD_COMMANDS", "QvTitleSymbolDraw", "TitleSymbolDraw"},
      {"QV_USERCAD_COMMANDS", "QvLineSymbolDraw", "LineSymbolDraw"},
      {"QV_USERCAD_COMMANDS", "QvSectionSymbolDraw", "SectionSymbolDraw"},
      {"QV_USERCAD_COMMANDS", "QvElevationSymbolDraw", "ElevationSymbolDraw"},
      {"QV_USERCAD_COMMANDS", "QvStructureMarkDraw", "StructureMarkDraw"},
      {"z_ACTIVECMDLIST", "activeCmdList", "A_C_L"},
      {"z_HELP", "QvHelp", "QvHelp", 1},
  };
  return rows;
}

// The groups the expected rows use; a row in a new group needs its group here too.
const char* const kGroups[] = {
    "QV_DRAW_COMMANDS",     "QV_SET_COMMANDS",     "QV_MODIFY_COMMANDS", "QV_DIM&TEXT_COMMANDS",
    "QV_TOOL&LIB_COMMANDS", "QV_USERCAD_COMMANDS", "z_ACTIVECMDLIST",    "z_HELP"};

// Flattens a command to strings, so that vectors of them can be sorted, compared and printed on
// failure. The field order must stay that of the expected rows built in the test below.
std::vector<std::string> describe(const host::editor::CommandInfo& c) {
  return {c.group, c.globalName, c.localName, std::to_string(c.flags)};
}

using Registration = LegacyTest;

TEST_F(Registration, TheCommandStackHoldsEveryRowWithItsGroupNamesAndFlags) {
  std::vector<std::vector<std::string>> registered;
  // The command stack also holds commands that are not from this module, so the owner is checked
  // first.
  for (const host::editor::CommandInfo* c : host.session().commands().commands())
    if (c->module == "QUARVENT") registered.push_back(describe(*c));
  std::vector<std::vector<std::string>> expected;
  for (const Row& r : expectedRows())
    expected.push_back({r.group, r.global, r.local, std::to_string(r.flags)});
  // With both sides sorted, the order of registration does not matter, while a missing, extra or
  // doubled row still makes them differ.
  std::sort(registered.begin(), registered.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(registered, expected);
  // The names the separate modules spell otherwise are not registered by this module.
  for (const char* name : {"QvToiletDraw", "QvBoxCuttingEreaseMove", "bb", "rr", "DDSTART"}) {
    // A lookup may answer with a row spelled otherwise or owned by another module. Only a row of
    // exactly this global name from QUARVENT fails.
    const host::editor::CommandInfo* c = host.session().commands().lookup(name);
    EXPECT_TRUE(c == nullptr || c->globalName != name || c->module != "QUARVENT") << name;
  }
  EXPECT_EQ(host.session().commands().lookup("QvToiletdraw")->globalName, "QvToiletdraw");
}

TEST_F(Registration, HelpRunsAtThePromptOfAnotherCommand) {
  // Without its page the help command prints a message, which shows in the output that it ran.
  fs::remove(install.root() / "Help" / "index.html");
  // The apostrophe starts help inside the line command's prompt for its second point. The 1000,0
  // after it must still reach that prompt, so one line ending at x = 1000 proves that the line
  // command was not broken off.
  const std::string said = run("line\n0,0\n'QvHelp\n1000,0\n\n");
  EXPECT_NE(said.find("도움말 파일이 없습니다"), std::string::npos) << said;
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines()[0].b.x, 1000);
}

TEST_F(Registration, UnloadingRemovesOnlyItsOwnGroups) {
  // Both modules are loaded after QUARVENT and share command names with it, so each lookup below
  // shows whose row answers at that moment.
  ASSERT_EQ(host.load("Qv90Main"), "");
  ASSERT_EQ(host.load("Qv90WallDraw"), "");
  auto& commands = host.session().commands();
  // Loaded last, the main module's help answers; the single module's comes back without it.
  EXPECT_EQ(commands.lookup("QvHelp")->module, "Qv90Main");
  // Taking the later module away must uncover the rows of the earlier one, not remove them along
  // with its own.
  ASSERT_EQ(host.modules().unload("Qv90Main"), host::ErrorStatus::eOk);
  EXPECT_EQ(commands.lookup("QvHelp")->module, "QUARVENT");
  ASSERT_NE(commands.lookup("activeCmdList"), nullptr);
  EXPECT_EQ(commands.lookup("activeCmdList")->module, "QUARVENT");
  // The main module is loaded again so that the shared names have another owner when QUARVENT
  // goes.
  ASSERT_EQ(host.load("Qv90Main"), "");

  ASSERT_EQ(host.modules().unload("QUARVENT"), host::ErrorStatus::eOk);
  for (const char* group : kGroups)
    for (const host::editor::CommandInfo* c : commands.commands())
      EXPECT_NE(c->module, "QUARVENT") << group << " " << c->globalName;
  // z_ACTIVECMDLIST is not in this list because it outlives QUARVENT: the main module has rows in
  // it too. The commands looked up below are still there although QV_DRAW_COMMANDS and z_HELP are
  // gone, so the separate modules keep them in groups of other names.
  for (const char* group :
       {"QV_DRAW_COMMANDS", "QV_SET_COMMANDS", "QV_MODIFY_COMMANDS", "QV_DIM&TEXT_COMMANDS",
        "QV_TOOL&LIB_COMMANDS", "QV_USERCAD_COMMANDS", "z_HELP"})
    EXPECT_FALSE(commands.hasGroup(group)) << group;
  // The separate modules keep theirs, the shared listing group included.
  EXPECT_EQ(commands.lookup("QvWallDraw")->module, "Qv90WallDraw");
  EXPECT_EQ(commands.lookup("QvHelp")->module, "Qv90Main");
  EXPECT_EQ(commands.lookup("activeCmdList")->module, "Qv90Main");
}

TEST_F(Registration, TheHostsModuleCommandLoadsItByItsPath) {
  // Unloading takes the bare module name, loading the path below the module folder. The toilet
  // command stands for the whole module: it is gone after the first script and back, owned by
  // QUARVENT, after the second.
  run("ARX\nUnload\nQUARVENT\n");
  EXPECT_EQ(host.session().commands().lookup("QvToiletdraw"), nullptr);
  run("ARX\nLoad\nlegacy/QUARVENT\n");
  ASSERT_NE(host.session().commands().lookup("QvToiletdraw"), nullptr);
  EXPECT_EQ(host.session().commands().lookup("QvToiletdraw")->module, "QUARVENT");
}

TEST_F(Registration, EveryOpenedDrawingHasBothLispTables) {
  // This drawing is opened after the module was loaded, so its functions can only come from the
  // module's handling of new drawings, not from the load itself.
  host::editor::Document& second = host.session().newDocument();
  for (const char* name : {"c:ddstart", "setlayer", "MSGTable", "LIB", "get_layer", "c:lyoff",
                           "c:lyon", "c:lythaw", "c:lyfrz", "c:lyset", "c:rct", "c:pad", "c:wfd",
                           "c:wcl", "c:wbd", "c:wld", "c:wod", "c:wcd"})
    EXPECT_NE(host::lisp::findFunction(second, name), nullptr) << name;
  // PathSeek is a name this module must not define in a drawing.
  EXPECT_EQ(host::lisp::findFunction(second, "PathSeek"), nullptr);
  // Unloading has to clear the functions from every open drawing. One name is checked from among
  // the commands and one from among the plain functions.
  ASSERT_EQ(host.modules().unload("QUARVENT"), host::ErrorStatus::eOk);
  EXPECT_EQ(host::lisp::findFunction(second, "c:pad"), nullptr);
  EXPECT_EQ(host::lisp::findFunction(second, "LIB"), nullptr);
}

TEST_F(Registration, LibTakesTwoIntegersAndOpensTheLibraryForThem) {
  struct Case {
    const char* call;
    bool runs;
  };
  // The calls lack the second argument, give a real or a string as the first, or give a real as
  // the second. A real is refused even when its value is whole, as 1.0 is.
  for (Case c : {Case{"(LIB 1)", false}, Case{"(LIB 1.0 1)", false}, Case{"(LIB \"1\" 1)", false},
                 Case{"(LIB 1 1.5)", false}}) {
    // Searching backwards from position 0 can only match at the start, so the answer must begin
    // with ERROR and not merely contain it.
    EXPECT_EQ(host.lisp(c.call).rfind("ERROR", 0), 0u) << c.call;
    EXPECT_FALSE(host.presenter().failed()) << c.call;  // no dialog came
  }
  // Two integers must get through to the dialog; without this call, a LIB that refused everything
  // would pass the test.
  const std::string said = run("#dialog libr\n#close cancel\n(LIB 1 1)\n");
  EXPECT_EQ(said.find("ERROR"), std::string::npos) << said;
}

TEST_F(Registration, ALibraryDoorGoesIntoAnOpeningCutByThisModule) {
  run("dimscale\n100\n");
  fixtureLine("WAL", 0, 0, 5000, 0);
  fixtureLine("WAL", 0, 200, 5000, 200);
  // The library's dialog is answered by a double click on its first picture, the door's own dialog
  // by its button 1, and then the wall is picked at 1000,0.
  run("#dialog libr\n#dblclick pica 0\n#dialog 129\n#close 1\n(LIB 1 0)\n1000,0\n");
  EXPECT_EQ(count("INSERT"), 1);
  // Each of the two wall lines is split around an opening from 1500 to 2400, which is 900 wide and
  // begins 500 past the pick. The two short lines across the wall's thickness of 200 close its
  // ends, making six lines in all.
  EXPECT_TRUE(qvtest::SameLines(linesOn("WAL"),
                                {seg("WAL", 0, 0, 1500, 0), seg("WAL", 2400, 0, 5000, 0),
                                 seg("WAL", 0, 200, 1500, 200), seg("WAL", 2400, 200, 5000, 200),
                                 seg("WAL", 1500, 0, 1500, 200), seg("WAL", 2400, 0, 2400, 200)}));
}

// Their settings are shared by every drawing, so these two are guarded as in their own modules.
TEST_F(Registration, GlassWallAndCentreLineFilletAreRefusedWhileAnotherDrawingRunsThem) {
  for (const char* command : {"QvGlassWallDraw", "QvCenterLineFillet"}) {
    SCOPED_TRACE(command);
    host::editor::Session& session = host.session();
    host::editor::Document* first = session.currentDocument();
    host::editor::Document& second = session.newDocument();
    // CMDNAMES is written by hand to make the first drawing look busy with the command, as a
    // script cannot leave a command waiting there while another drawing runs its own.
    session.sysvars().set(first, "CMDNAMES", host::db::TypedValue(5005, std::string(command)),
                          true);
    session.activateDocument(second);
    host.takeOutput();
    const std::string said = run(std::string(command) + "\n");
    EXPECT_NE(said.find("에서 이미 사용중입니다."), std::string::npos) << said;
    // The busy mark is cleared and the first drawing made current again, so the next command
    // starts from the same state and takes the same drawing as its first.
    session.sysvars().set(first, "CMDNAMES", host::db::TypedValue(5005, std::string()), true);
    session.activateDocument(*first);
  }
}

TEST_F(Registration, MessagesComeFromTheInstallFolderOrElseFromInfo) {
  // The install folder's table must win over the one in Info. The answer has lost the quotes and
  // the line end of the file and gained a newline in front.
  install.writeFile("message.dat", "\"own\"\r\n");
  EXPECT_EQ(host.lisp("(MSGTable 0)"), "\"\\nown\"");
  // With the install folder's copy gone, the search has to go on to the Info folder.
  std::filesystem::remove(install.root() / "message.dat");
  // The Info folder's copy, found whatever the case of its stored name.
  std::filesystem::rename(install.info() / "message.dat", install.info() / "MESSAGE.DAT");
  // The table's order is not the order of asking: entry 583 asks for the first point and 582 for
  // the second.
  EXPECT_EQ(host.lisp("(MSGTable 583)"), "\"\\n>> 주차 구간의 첫번째 점 : \"");
  EXPECT_EQ(host.lisp("(MSGTable 582)"), "\"\\n>> 주차 구간의 두번째 점 : \"");
}

// The install folder's table edited in code page 949 or in UTF-8 (with or without its mark)
// gives the same messages.
TEST_F(Registration, InstallFolderMessagesReadTheSameInEachCoding) {
  // Entries count from 0, one to a line. The second line also shows that the first was split off
  // cleanly, and the Korean words have different bytes in the two codings, so a wrong guess would
  // change the answer.
  const std::string text = "\"첫 줄\"\r\n\"둘째 줄\"\r\n";
  std::string cp949;
  ASSERT_TRUE(host::os::utf8ToCp949(text, cp949));
  // The file is rewritten on each turn in the same drawing, so the messages must be read anew and
  // not kept from an earlier call.
  for (const std::string& bytes : {cp949, text, "\xEF\xBB\xBF" + text}) {
    install.writeFile("message.dat", bytes);
    EXPECT_EQ(host.lisp("(MSGTable 0)"), "\"\\n첫 줄\"") << bytes;
    EXPECT_EQ(host.lisp("(MSGTable 1)"), "\"\\n둘째 줄\"") << bytes;
  }
}

TEST_F(Registration, TheUtilityRowsOpenTheUtilityModulesDialogs) {
  for (const char* script : {"#dialog font\n#click cancel\nQvFontUtility\n",
                             "#dialog blmake\n#click exit\nQvBlockMakeTools\n",
                             "#dialog plot_mng\n#click cancel\nQvPlotManager\n"}) {
    const std::string said = run(script);
    // The presenter reports trouble with the dialogs, while the search for "Unknown command"
    // catches a name that is not registered at all.
    EXPECT_FALSE(host.presenter().failed()) << script << said;
    EXPECT_EQ(said.find("Unknown command"), std::string::npos) << script << said;
  }
}

TEST_F(Registration, LeaderTypeSelectStartsTheLeaderCommandWhateverItsDialogGave) {
  // Whether the type dialog is cancelled or an entry is double-clicked, the leader command must
  // follow. Its own dialog is then cancelled, so nothing is drawn.
  for (const char* close : {"#close cancel\n", "#dblclick 3 0\n"}) {
    const std::string said = run(std::string("#dialog led_select\n") + close +
                                 "#dialog leader\n#close cancel\nQvLeaderTypeSelect\n");
    EXPECT_NE(said.find(">> Leader Draw"), std::string::npos) << close << said;
  }
}

TEST_F(Registration, StairSettingsCopyTakesEveryMember) {
  StairSettings from;
  int k = 100;
  // The members get 101 to 116, each a value of its own, so the comparison finds a member left out
  // of the copy and also two that were exchanged. A new integer member has to be added here and in
  // the list read back below, or its copying goes unchecked.
  for (int* member :
       {&from.type, &from.view, &from.direction, &from.landingWidth, &from.treadWidth,
        &from.treadCount, &from.landingType, &from.slabThickness, &from.finishThickness1,
        &from.finishThickness2, &from.handrail, &from.handrailType, &from.nonSlip,
        &from.nonSlipType, &from.planThickness, &from.profileThickness})
    *member = ++k;
  from.text = TextStyleSize("HGTXT2", 7);
  from.stairLayer = LayerColorPair("S1", 1);
  from.symbolLayer = LayerColorPair("S2", 2);
  from.textLayer = LayerColorPair("S3", 3);
  StairSettings to;
  // The copy must return the object copied into, not the source or a temporary.
  EXPECT_EQ(&to.CopyFrom(from), &to);
  std::vector<int> a, b;
  for (const StairSettings* s : {&from, &to})
    (s == &from ? a : b) = {s->type,
                            s->view,
                            s->direction,
                            s->landingWidth,
                            s->treadWidth,
                            s->treadCount,
                            s->landingType,
                            s->slabThickness,
                            s->finishThickness1,
                            s->finishThickness2,
                            s->handrail,
                            s->handrailType,
                            s->nonSlip,
                            s->nonSlipType,
                            s->planThickness,
                            s->profileThickness};
  EXPECT_EQ(a, b);
  EXPECT_EQ(to.text.GetStyle(), "HGTXT2");
  EXPECT_EQ(to.text.GetSize(), 7);
  EXPECT_EQ(to.stairLayer.GetLayer(), "S1");
  EXPECT_EQ(to.symbolLayer.GetColor(), 2);
  EXPECT_EQ(to.textLayer.GetLayer(), "S3");
}

TEST_F(Registration, WallDrawDrawsTheSameWallsAsTheWallModule) {
  // The wall dialog's type row 5 (solid 150), above the path, no finish, no breaks.
  const std::string script =
      "#dialog 129\n#select 644 5\n#select 622 1\n#set 648 0\n#set 621 0\n#set 620 0\n"
      "#close 1\nQvWallDraw\n0,0\n4000,0\n4000,3000\n\n";
  run(script);
  const std::vector<qvtest::Seg> single = lines();
  // Two empty drawings would compare equal, so the first run must have drawn something.
  ASSERT_FALSE(single.empty());
  // With QUARVENT unloaded, only the wall module can answer QvWallDraw in the second run, and the
  // fresh drawing keeps the first run's walls out of the comparison.
  ASSERT_EQ(host.modules().unload("QUARVENT"), host::ErrorStatus::eOk);
  freshDrawing();
  ASSERT_EQ(host.load("Qv90WallDraw"), "");
  run(script);
  EXPECT_TRUE(qvtest::SameLines(lines(), single));
}

TEST(OwnModuleFolder, IsTheModulesFolderOrElseTheProgramsFolder) {
  // The first argument is the path of the file holding the code, the second that of the running
  // program. The code's folder is used only when its file is the QUARVENT module; Qv90Lib.so gives
  // the program's folder instead. Both answers end in a slash.
  EXPECT_EQ(qv::legacy::ownModuleFolderOf("/opt/qv/2000/legacy/QUARVENT.so", "/opt/qv/bin/qvhost"),
            "/opt/qv/2000/legacy/");
  EXPECT_EQ(qv::legacy::ownModuleFolderOf("/opt/qv/2000/Qv90Lib.so", "/opt/qv/bin/qvhost"),
            "/opt/qv/bin/");
  // Run from this test program, the code is no module of that name.
  const std::string folder = qv::legacy::GetOwnModuleFolder();
  // The link /proc/self/exe leads to the running test program. parent_path() drops the last slash,
  // so it is added back to match.
  EXPECT_EQ(folder, std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/");
}

}  // namespace
}  // namespace legacytest
