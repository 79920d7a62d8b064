// The settings commands with the sequences the modules send: COLOR, -LINETYPE, OSNAP, ORTHO,
// SNAP, LIMITS, ZOOM, REDRAW, UCS, MSPACE/PSPACE, MENU and system variables as commands.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "host/commands/tests/settings_fixture.h"
#include "host/db/line.h"
#include "host/db/linetype_table_record.h"
#include "host/dxf/linetype_file.h"
#include "host/editor/display.h"
#include "host/os/atomic_file.h"

namespace host::commands {
namespace {

using dxf::parseLinetypeFile;
using dxf::readLinetypeFile;
using editor::InputToken;
using geom::Point3d;

// SNAPANG is held in radians while the answers are typed in degrees, so an expected angle is
// multiplied by this: 30 becomes about 0.5236.
constexpr double kRadPerDeg = std::numbers::pi / 180;

// A sequence and the system variables it leaves (text, short or real values).
struct VarCase {
  // The command name comes first and its answers follow in the order of the prompts; an empty
  // string is a plain Enter.
  std::vector<std::string> sequence;
  const char* var;
  // When this is not empty it is what gets compared; when it is empty the number is compared
  // instead, so a case cannot ask for an empty text value.
  std::string text = {};
  // Looked at only when `text` is empty, within 1e-9. Short variables such as OSMODE go through
  // here too, read as reals.
  double number = 0;
};

// Runs each case twice, once typed at the command line and once as a module's scripted call,
// because the two ways feed the answers through different paths and must leave the same value in
// the variable.
void runVarCases(const std::vector<VarCase>& cases) {
  for (bool script : {false, true}) {
    for (const VarCase& c : cases) {
      // A sequence may be the command name alone, so the second word is read only when there is
      // one.
      SCOPED_TRACE(c.sequence[0] + " " + (c.sequence.size() > 1 ? c.sequence[1] : "") +
                   (script ? " (scripted)" : " (typed)"));
      // Each pass gets its own session, so a case starts from the default values and cannot pass
      // on what an earlier case left behind.
      SettingsHost h;
      if (script) {
        EXPECT_EQ(h.scripted(c.sequence), RTNORM);
        // A command still waiting here would mean that the sequence has fewer answers than the
        // command has prompts.
        EXPECT_FALSE(h.pending);
      } else {
        EXPECT_TRUE(h.typed(c.sequence));
      }
      // The choice between text and number rests on the expected value, not on the type the
      // variable really has.
      if (!c.text.empty())
        EXPECT_EQ(h.str(c.var), c.text);
      else
        EXPECT_NEAR(h.real(c.var), c.number, 1e-9);
    }
  }
}

TEST(ColorCommand, Sequences) {
  // Colour names are kept as their number, so red reads back as 1, while bylayer and byblock read
  // back as upper-case words.
  runVarCases({
      {{"color", "bylayer"}, "CECOLOR", "BYLAYER"},
      {{"color", "byblock"}, "CECOLOR", "BYBLOCK"},
      {{"color", "7"}, "CECOLOR", "7"},
      {{"color", "red"}, "CECOLOR", "1"},
      {{"COLOR", "255"}, "CECOLOR", "255"},
  });
}

TEST(ColorCommand, IntegersAboveBylayerAndRefusals) {
  SettingsHost h;
  // An integer token takes another way in than the typed text "5", yet has to leave the same "5"
  // in the variable.
  EXPECT_EQ(h.scriptedTokens({InputToken::typed("color"), InputToken::of(5)}), RTNORM);
  EXPECT_EQ(h.str("CECOLOR"), "5");
  // A number past 255 given as an integer is not refused: 300 is taken as BYLAYER and the call
  // still returns RTNORM.
  EXPECT_EQ(h.scriptedTokens({InputToken::typed("color"), InputToken::of(300)}), RTNORM);
  EXPECT_EQ(h.str("CECOLOR"), "BYLAYER");
  // Text that is not wholly a number and the number 0 are both refused, and the call hands RTERROR
  // back to the module.
  EXPECT_EQ(h.scripted({"color", "9999x"}), RTERROR);
  EXPECT_EQ(h.scripted({"color", "0"}), RTERROR);
  EXPECT_EQ(h.str("CECOLOR"), "BYLAYER");
  // The prompt shows the current value in angle brackets and the answer is echoed right after it,
  // even an answer that is then refused.
  EXPECT_TRUE(h.printed("\nEnter default object color <BYLAYER>: 9999x"));
}

TEST(LinetypeFile, ReadsDefinitionsAndSkipsComplexElements) {
  // Three headers are given but two definitions come back: BROKEN is followed by another header
  // instead of a pattern line and is left out. In GAS the bracketed element is dropped as a whole,
  // commas included, and the -.25 after it is still read.
  auto defs = dxf::parseLinetypeFile(
      ";; comment\n*DASHED,Dashed __ __\nA,.5,-.25\n*BROKEN,no pattern line\n"
      "*GAS,Gas line\nA,.5,-.2,[\"GAS\",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25\n");
  ASSERT_EQ(defs.size(), 2u);
  EXPECT_EQ(defs[0].name, "DASHED");
  EXPECT_EQ(defs[0].description, "Dashed __ __");
  EXPECT_EQ(defs[0].dashes, (std::vector<double>{.5, -.25}));
  EXPECT_EQ(defs[1].dashes, (std::vector<double>{.5, -.2, -.25}));

  auto installed = dxf::readLinetypeFile(sourceLinFile());
  // The loops below read through `installed`, so the test has to stop here when the file could not
  // be read.
  ASSERT_TRUE(installed);
  for (const char* name :
       {"CONTINUOUS", "HIDDEN", "HIDDEN2", "CENTER", "CENTER2", "DASHED", "DASHED2", "PHANTOM",
        "PHANTOM2", "DOT", "DASHDOT", "BORDER", "DIVIDE", "HID"}) {
    bool found = false;
    // Names are compared exactly, case included, so the file's definitions must come back in upper
    // case.
    for (const auto& d : *installed)
      found = found || d.name == name;
    EXPECT_TRUE(found) << name;
  }
}

// A dash length must be a finite number: strtod also reads "nan", "inf" and overflows to inf.
TEST(LinetypeFile, DropsItemsThatAreNotFiniteLengths) {
  // Only the bad item goes and its neighbours keep their order: "A,.5,nan,-.25" gives .5 and -.25,
  // not an empty pattern or a refused definition.
  const std::pair<const char*, std::vector<double>> cases[] = {
      {"A,.5,nan,-.25", {.5, -.25}},
      {"A,INF,-.25,0", {-.25, 0}},
      {"A,.5,-infinity", {.5}},
      {"A,1e999,-1e-999,.25", {-0.0, .25}},  // an underflow is a finite zero
  };
  for (const auto& [pattern, dashes] : cases) {
    auto defs = dxf::parseLinetypeFile(std::string("*ODD,odd\n") + pattern + "\n");
    ASSERT_EQ(defs.size(), 1u) << pattern;
    // Vectors are compared with ==, for which -0.0 and 0 are equal, so the sign of the underflowed
    // item is not checked.
    EXPECT_EQ(defs[0].dashes, dashes) << pattern;
  }
}

// Gives null when the table has no such linetype, which the tests use to show that a name was not
// loaded. The record belongs to the database of `h`, so the pointer must not outlive that host.
const db::LinetypeTableRecord* linetype(SettingsHost& h, const char* name) {
  return db::objectCast<db::LinetypeTableRecord>(
      h.db().peek(h.db().findRecord(db::Database::kLinetypeTable, name)));
}

TEST(LinetypeCommand, LoadFromTheInstallFolderAndSet) {
  for (bool script : {false, true}) {
    SCOPED_TRACE(script ? "scripted" : "typed");
    SettingsHost h;
    // The module names the file with backslashes and another case.
    std::string file = std::string(QV_SOURCE_DIR) + "\\data\\SUPPORT\\ACAD.LIN";
    // The names may be a comma list with wildcards. The Enter at the end answers the option
    // prompt, which comes back after each option, and so ends the command.
    std::vector<std::string> load = {"-linetype", "l", "HIDDEN,CENT*", file, ""};
    // The name is typed in lower case on purpose; CELTYPE must then hold the name in upper case.
    std::vector<std::string> set = {"-linetype", "S", "hidden", ""};
    if (script) {
      EXPECT_EQ(h.scripted(load), RTNORM);
      EXPECT_EQ(h.scripted(set), RTNORM);
    } else {
      EXPECT_TRUE(h.typed(load));
      EXPECT_TRUE(h.typed(set));
    }
    const db::LinetypeTableRecord* hidden = linetype(h, "HIDDEN");
    ASSERT_NE(hidden, nullptr);
    ASSERT_EQ(hidden->numDashes(), 2);
    // Dashes are counted from 0 and a negative length is a gap, so index 1 is the gap after the
    // first dash.
    EXPECT_DOUBLE_EQ(hidden->dashLengthAt(1), -.125);
    // CENTER2 was not named but matches CENT*, while DASHED matches neither item of the list and
    // must stay out of the table.
    EXPECT_NE(linetype(h, "CENTER2"), nullptr);
    EXPECT_EQ(linetype(h, "DASHED"), nullptr);
    EXPECT_EQ(h.str("CELTYPE"), "HIDDEN");
    EXPECT_TRUE(h.printed("Linetype HIDDEN loaded."));
  }
}

// One linetype by name from a file, for modules that load what a table row names.
TEST(LinetypeFile, LoadsOneLinetypeByNameAndSaysWhyNot) {
  SettingsHost h;
  const std::filesystem::path file = std::filesystem::path(QV_SOURCE_DIR) / "data" / "SUPPORT" /
                                     "ACAD.LIN";  // found without regard to case
  // The name is matched without regard to case: "dashed" finds DASHED, and the record can be
  // looked up under the upper-case name.
  EXPECT_EQ(dxf::loadLinetypeFromFile(h.db(), "dashed", file), ErrorStatus::eOk);
  ASSERT_NE(linetype(h, "DASHED"), nullptr);
  EXPECT_EQ(linetype(h, "HIDDEN"), nullptr);  // one name only
  // The two failures are told apart: a file that was read but lacks the name gives eKeyNotFound, a
  // file that is not there gives eFileNotFound.
  EXPECT_EQ(dxf::loadLinetypeFromFile(h.db(), "NOSUCH", file), ErrorStatus::eKeyNotFound);
  // DASHED is already in the table by now, yet the absent file still decides the result, so a
  // loaded name does not hide a wrong path.
  EXPECT_EQ(dxf::loadLinetypeFromFile(h.db(), "DASHED", file.parent_path() / "none.lin"),
            ErrorStatus::eFileNotFound);
  EXPECT_STREQ(statusText(ErrorStatus::eKeyNotFound), "eKeyNotFound");
}

TEST(LinetypeCommand, SequencesOfTheModules) {
  SettingsHost h;
  // A folder that does not exist: the support folder's file of that name is read.
  EXPECT_EQ(h.scripted({"-linetype", "l", "HID", "C:\\Quarvent\\ACAD.LIN", ""}), RTNORM);
  EXPECT_NE(linetype(h, "HID"), nullptr);
  // LINETYPE without the dash takes the same answers as -LINETYPE, since modules send both forms.
  EXPECT_EQ(h.scripted({"linetype", "s", "HID", ""}), RTNORM);
  EXPECT_EQ(h.str("CELTYPE"), "HID");
  EXPECT_EQ(h.scripted({"linetype", "s", "bylayer", ""}), RTNORM);
  EXPECT_EQ(h.str("CELTYPE"), "BYLAYER");
  // Loading again asks whether to reload; Enter says yes.
  EXPECT_EQ(h.scripted({"-linetype", "l", "HID", "", "", ""}), RTNORM);
  // The three Enters of the call above answer the file name, the reload question and the option
  // prompt, in that order.
  EXPECT_TRUE(h.printed("Linetype HID is already loaded.  Reload it? <Y>: "));
  EXPECT_FALSE(h.pending);
  // Setting one that is not loaded is refused.
  EXPECT_EQ(h.scripted({"-linetype", "s", "PHANTOM", ""}), RTERROR);
  // The refused name leaves the value set before; PHANTOM is in the file but was not loaded, and
  // setting it does not load it.
  EXPECT_EQ(h.str("CELTYPE"), "BYLAYER");
  // The name is found neither as given nor in the support folder, so the load is refused.
  EXPECT_EQ(h.scripted({"-linetype", "l", "X", "nosuchfile.lin", ""}), RTERROR);
  // 4.104: "linetype" "s" "hidden" ""; 5.140: "-linetype" "s" "hidden" without the closing
  // Enter sets the type and leaves the option prompt waiting.
  EXPECT_EQ(h.scripted({"-linetype", "l", "HIDDEN", "acad", ""}), RTNORM);
  // With the closing Enter the command ends by itself; the sequence further down leaves that Enter
  // out.
  EXPECT_EQ(h.scripted({"linetype", "s", "hidden", ""}), RTNORM);
  EXPECT_EQ(h.str("CELTYPE"), "HIDDEN");
  // Goes back to BYLAYER first, so that the HIDDEN read at the end can only come from the call
  // that is left waiting.
  EXPECT_EQ(h.scripted({"linetype", "s", "bylayer", ""}), RTNORM);
  EXPECT_EQ(h.scripted({"-linetype", "s", "hidden"}), RTNORM);
  EXPECT_TRUE(h.pending);
  // The fixture has cancelled the waiting command by now, so this also shows that the cancel does
  // not undo a linetype already set.
  EXPECT_EQ(h.str("CELTYPE"), "HIDDEN");

  // Every linetype of the file: CONTINUOUS is always loaded, and is kept.
  SettingsHost all;
  // A second host is used because the first one already holds HID and HIDDEN, and each of those
  // would ask the reload question too. In a new drawing only CONTINUOUS asks, so a single "n" is
  // enough.
  EXPECT_EQ(all.scripted({"-linetype", "l", "*", "acad", "n", ""}), RTNORM);
  EXPECT_FALSE(all.pending);
  EXPECT_NE(linetype(all, "PHANTOM2"), nullptr);
  EXPECT_NE(linetype(all, "DIVIDE"), nullptr);
  // The description is that of the record the drawing began with, as the "n" kept it from being
  // replaced.
  EXPECT_EQ(linetype(all, "CONTINUOUS")->description(), "Solid line");
}

TEST(LinetypeCommand, CreateAppendsToTheFile) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that go on at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("qv_linetype_create_" + std::to_string(::getpid()));
  // A run that stopped at an ASSERT does not reach the clean-up at the end, so a folder left under
  // the same process id is cleared first.
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "mine.lin";
  // The last line has no line break on purpose: appending must add one, or the new header would
  // run on behind "-.25".
  const std::string old = ";; ours\n*OLD,old line\nA,1,-1\n*KEEP,kept\nA,.5,-.25";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before a
  // command reads the file.
  std::ofstream(file) << old;
  // Reads the file anew at each call, so every comparison sees what the last command really wrote.
  auto text = [&] {
    std::string t;
    os::readWholeFile(file, t);
    return t;
  };
  SettingsHost h;
  // Name, file (".lin" added), description, pattern; then loaded from the file.
  EXPECT_EQ(h.scripted({"-linetype", "c", "wall", (dir / "mine").string(), "Wall __ . __",
                        "2,-1,0,-1", "l", "WALL", file.string(), ""}),
            RTNORM);
  // The old text is kept byte for byte. The new entry has its name in upper case and "A," put
  // before the typed numbers.
  EXPECT_EQ(text(), old + "\n*WALL,Wall __ . __\nA,2,-1,0,-1\n");
  const db::LinetypeTableRecord* wall = linetype(h, "WALL");
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->description(), "Wall __ . __");
  // The prompt already ends in "A,", which is why the answer can be the numbers alone.
  EXPECT_TRUE(h.printed("\nEnter linetype pattern (on next line):\nA,"));
  EXPECT_TRUE(h.printed("New definition written to file."));

  // A name in the file is replaced only when allowed; the rest of the file stays.
  EXPECT_EQ(h.scripted({"-linetype", "c", "old", file.string(), "", ""}), RTNORM);
  // The first Enter of the call above takes the default N and leaves OLD alone; the second ends
  // the option prompt.
  EXPECT_TRUE(h.printed("OLD already exists in this file.  Overwrite it? [Yes/No] <N>: "));
  // A pattern may also be typed with its own "A" and with blanks; it is written as "A,3,-3",
  // without a second "A," and without the blanks.
  EXPECT_EQ(h.scripted({"-linetype", "c", "OLD", file.string(), "y", "new", "A, 3, -3", ""}),
            RTNORM);
  // A replaced definition moves to the end of the file, header and pattern together, while KEEP
  // and WALL stay in their order.
  EXPECT_EQ(text(),
            ";; ours\n*KEEP,kept\nA,.5,-.25\n*WALL,Wall __ . __\nA,2,-1,0,-1\n"
            "*OLD,new\nA,3,-3\n");

  // A pattern that starts with a gap or holds other text is refused; the file is untouched.
  const std::string before = text();
  // The empty pattern belongs to the refused ones as well. No closing Enter follows the pattern,
  // because the refusal ends the call there.
  for (const char* pattern : {"-1,2", "2,x", ""}) {
    SCOPED_TRACE(pattern);
    EXPECT_EQ(h.scripted({"-linetype", "c", "BAD", file.string(), "bad", pattern}), RTERROR);
    EXPECT_EQ(text(), before);
  }
  fs::remove_all(dir);
}

TEST(OsnapCommand, Sequences) {
  struct Case {
    std::vector<std::string> sequence;
    int osmode;
  };
  // OSMODE is a sum of bits, one for each mode: int and end give 32 + 1 = 33, and qua, ins, tan
  // give 16 + 64 + 256 = 336. None, off and a plain Enter all give 0.
  const Case cases[] = {
      {{"osnap", "per"}, 128},         {{"osnap", "nea"}, 512}, {{"osnap", "int,end"}, 33},
      {{"osnap", "none"}, 0},          {{"-osnap", "none"}, 0}, {{"-OSNAP", "_end,_mid,cen"}, 7},
      {{"osnap", "qua,ins,tan"}, 336}, {{"osnap", "off"}, 0},   {{"osnap", ""}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence[1]);
    SettingsHost h;
    // Starts with centre (4) switched on, so a 0 shows that the modes were really cleared, and
    // "per" giving 128 rather than 132 shows that new modes replace the old ones.
    h.session.sysvars().set(h.doc(), "OSMODE", db::TypedValue(editor::RTSHORT, 4));
    EXPECT_EQ(h.scripted(c.sequence), RTNORM);
    EXPECT_EQ(h.shortOf("OSMODE"), c.osmode);
  }
  SettingsHost h;
  // One unknown name is enough to refuse the list, although "end" before it is valid.
  EXPECT_EQ(h.scripted({"osnap", "end,bogus"}), RTERROR);
}

TEST(OrthoAndSnap, Sequences) {
  SettingsHost h;
  EXPECT_EQ(h.scripted({"ortho", "on"}), RTNORM);
  EXPECT_EQ(h.shortOf("ORTHOMODE"), 1);
  EXPECT_EQ(h.scripted({"ortho", "off"}), RTNORM);
  EXPECT_EQ(h.shortOf("ORTHOMODE"), 0);

  // R asks for a base point and then an angle; Enter at the base point keeps the one in force.
  EXPECT_EQ(h.scripted({"snap", "r", "", "30"}), RTNORM);
  EXPECT_NEAR(h.real("SNAPANG"), 30 * kRadPerDeg, 1e-12);
  EXPECT_EQ(h.scripted({"snap", "r", "100,50", "45"}), RTNORM);
  EXPECT_EQ(h.point("SNAPBASE"), Point3d(100, 50));
  EXPECT_NEAR(h.real("SNAPANG"), 45 * kRadPerDeg, 1e-12);
  EXPECT_EQ(h.scripted({"snap", "r", "", "-30"}), RTNORM);
  // Compares the angles modulo a full turn, so the variable may hold -30 degrees or the equal 330.
  EXPECT_NEAR(std::remainder(h.real("SNAPANG") + 30 * kRadPerDeg, 2 * std::numbers::pi), 0, 1e-12);
  // The base point given two calls earlier is still there, as Enter left it alone.
  EXPECT_EQ(h.point("SNAPBASE"), Point3d(100, 50));
  EXPECT_EQ(h.scripted({"snap", "r", "", "0"}), RTNORM);
  EXPECT_NEAR(h.real("SNAPANG"), 0, 1e-12);
  // A single number sets both spacings and also switches snap on, which the SNAPMODE check
  // confirms.
  EXPECT_EQ(h.scripted({"snap", "5"}), RTNORM);
  EXPECT_EQ(h.point("SNAPUNIT"), Point3d(5, 5));
  EXPECT_EQ(h.shortOf("SNAPMODE"), 1);
  EXPECT_EQ(h.scripted({"snap", "off"}), RTNORM);
  EXPECT_EQ(h.shortOf("SNAPMODE"), 0);
  // Aspect takes the X and Y spacing separately, so 2 and 3 stay different.
  EXPECT_EQ(h.scripted({"snap", "a", "2", "3"}), RTNORM);
  EXPECT_EQ(h.point("SNAPUNIT"), Point3d(2, 3));
}

TEST(SystemVariableCommands, Sequences) {
  // These are 25 significant digits, more than a double can hold; the answer has to be read to the
  // nearest double and not refused for its length.
  const std::string digits = "12.34567890123456789012345";
  // The empty braces leave `text` empty, so each case compares the number. SNAPANG is typed in
  // degrees and read back in radians. The last case gives Enter, which keeps the default 1 of
  // FILEDIA.
  runVarCases({
      {{"snapang", digits}, "SNAPANG", {}, 12.34567890123456789012345 * kRadPerDeg},
      {{"snapang", "0.0"}, "SNAPANG", {}, 0},
      {{"_.snapang", "0.0"}, "SNAPANG", {}, 0},
      {{"plinewid", "0"}, "PLINEWID", {}, 0},
      {{"plinewid", "2.5"}, "PLINEWID", {}, 2.5},
      {{"regenmode", "0"}, "REGENMODE", {}, 0},
      {{"filedia", "0"}, "FILEDIA", {}, 0},
      {{"osmode", "32"}, "OSMODE", {}, 32},
      {{"osmode", "0"}, "OSMODE", {}, 0},
      {{"cmdecho", "0"}, "CMDECHO", {}, 0},
      {{"filedia", ""}, "FILEDIA", {}, 1},
  });
}

TEST(SystemVariableCommands, PromptRefusalsAndTheFallback) {
  SettingsHost h;
  EXPECT_EQ(h.scripted({"filedia", "0"}), RTNORM);
  // The prompt shows the value from before the change, here 1, followed by the echoed answer.
  EXPECT_TRUE(h.printed("\nEnter new value for FILEDIA <1>: 0"));
  EXPECT_EQ(h.scripted({"regenmode", "7"}), RTERROR);  // out of range
  EXPECT_EQ(h.shortOf("REGENMODE"), 1);
  EXPECT_EQ(h.scripted({"osmode", "x"}), RTERROR);

  // Any other variable through the fallback the command loop calls for unknown names.
  bool known = false, unknown = true;
  // The function asks for its value at the command line, so it has to run inside a command.
  // `unknown` starts as true, so only a real false from the call can clear it.
  h.session.commands().addCommand("QV_TEST", "QvVar", "VAR", editor::kCmdModal, [&] {
    known = runSystemVariableCommand("ltscale");
    unknown = runSystemVariableCommand("nosuchvariable");
  });
  // "VAR" starts the command and "2.5" answers the LTSCALE prompt; the unknown name returns false
  // without taking an answer.
  ASSERT_TRUE(h.typed({"VAR", "2.5"}));
  EXPECT_TRUE(known);
  EXPECT_FALSE(unknown);
  EXPECT_DOUBLE_EQ(h.real("LTSCALE"), 2.5);
  // The text stops after "<1" so that the check does not depend on how many decimals the default
  // is shown with.
  EXPECT_TRUE(h.printed("\nEnter new value for LTSCALE <1"));
  h.session.commands().addCommand("QV_TEST", "QvVar2", "VAR2", editor::kCmdModal,
                                  [&] { runSystemVariableCommand("CLAYER"); });
  ASSERT_TRUE(h.typed({"VAR2", ""}));
  // The value of a text variable is shown in quotes, unlike a number.
  EXPECT_TRUE(h.printed("\nEnter new value for CLAYER <\"0\">: "));
  h.session.commands().addCommand("QV_TEST", "QvVar3", "VAR3", editor::kCmdModal,
                                  [&] { runSystemVariableCommand("DWGNAME"); });
  // No answer is queued behind the command, because a read-only variable shows its value and asks
  // nothing.
  ASSERT_TRUE(h.typed({"VAR3"}));
  EXPECT_TRUE(h.printed("(read only)"));
}

TEST(LimitsAndZoom, Sequences) {
  SettingsHost h;
  EXPECT_EQ(h.scripted({"limits", "0,0", "420,297"}), RTNORM);
  EXPECT_EQ(h.point("LIMMIN"), Point3d(0, 0));
  EXPECT_EQ(h.point("LIMMAX"), Point3d(420, 297));
  // LIMCHECK stays on for the rest of the test; the views outside the limits at the end depend on
  // it.
  EXPECT_EQ(h.scripted({"limits", "on"}), RTNORM);
  EXPECT_EQ(h.shortOf("LIMCHECK"), 1);
  // The upper right corner lies below and left of the lower left one, so the pair is refused and
  // the old limits remain.
  EXPECT_EQ(h.scripted({"limits", "10,10", "5,5"}), RTERROR);
  EXPECT_EQ(h.point("LIMMAX"), Point3d(420, 297));

  EXPECT_EQ(h.scripted({"zoom", "a"}), RTNORM);
  // The drawing is still empty, so All shows the limits, centred at (420/2, 297/2).
  EXPECT_EQ(h.point("VIEWCTR"), Point3d(210, 148.5));
  EXPECT_DOUBLE_EQ(h.real("VIEWSIZE"), 315);  // 420 wide in a 4:3 view

  db::ObjectId id;
  ASSERT_EQ(
      h.db().appendEntity(std::make_unique<db::Line>(Point3d(1000, 0), Point3d(1100, 300)), id),
      ErrorStatus::eOk);
  EXPECT_EQ(h.scripted({"ZOOM", "E"}), RTNORM);
  // The extents are 100 wide and 300 high. The width needs a view only 75 high in 4:3, so the
  // height decides and VIEWSIZE is 300.
  EXPECT_EQ(h.point("VIEWCTR"), Point3d(1050, 150));
  EXPECT_DOUBLE_EQ(h.real("VIEWSIZE"), 300);
  EXPECT_EQ(h.point("EXTMAX"), Point3d(1100, 300));
  EXPECT_EQ(h.scripted({"zoom", "a"}), RTNORM);  // limits and the line
  // Limits and line together span 0 to 1100 by 0 to 300, with the centre at (550, 150). The width
  // decides the height of the view: 1100 * 3/4 = 825.
  EXPECT_EQ(h.point("VIEWCTR"), Point3d(550, 150));
  EXPECT_EQ(h.scripted({"zoom", "2x"}), RTNORM);
  // 2x is relative to the present view and halves its height from 825 to 412.5; Previous then
  // brings back 825.
  EXPECT_DOUBLE_EQ(h.real("VIEWSIZE"), 825.0 / 2);
  EXPECT_EQ(h.scripted({"zoom", "p"}), RTNORM);
  EXPECT_DOUBLE_EQ(h.real("VIEWSIZE"), 825);
  // The window of 40 by 30 is exactly 4:3, so the view is as high as the window.
  EXPECT_EQ(h.scripted({"zoom", "w", "0,0", "40,30"}), RTNORM);
  EXPECT_EQ(h.point("VIEWCTR"), Point3d(20, 15));
  EXPECT_DOUBLE_EQ(h.real("VIEWSIZE"), 30);
  EXPECT_EQ(h.scripted({"zoom", "0,0", "80,10"}), RTNORM);
  // Two points without W work as a window too. It is 80 by 10, so the width decides: 80 * 3/4 =
  // 60, centred at (40, 5).
  EXPECT_DOUBLE_EQ(h.real("VIEWSIZE"), 60);

  // PAN moves the drawing by two points, or by one point as the displacement; Previous
  // goes back.
  EXPECT_EQ(h.scripted({"pan", "10,10", "30,0"}), RTNORM);
  // The drawing moves by (20, -10), so the view centre goes the other way, from (40, 5) to (20,
  // 15).
  EXPECT_EQ(h.point("VIEWCTR"), Point3d(20, 15));
  EXPECT_EQ(h.scripted({"-pan", "5,-5", ""}), RTNORM);
  // Enter at the second point makes (5, -5) the displacement itself, so the centre goes from (20,
  // 15) to (15, 20).
  EXPECT_EQ(h.point("VIEWCTR"), Point3d(15, 20));
  EXPECT_DOUBLE_EQ(h.real("VIEWSIZE"), 60);
  EXPECT_EQ(h.scripted({"zoom", "p"}), RTNORM);
  EXPECT_EQ(h.point("VIEWCTR"), Point3d(20, 15));

  // With LIMCHECK on, a view may still be shown outside the limits.
  ASSERT_EQ(h.shortOf("LIMCHECK"), 1);
  EXPECT_EQ(h.scripted({"zoom", "w", "-100,-100", "-60,-70"}), RTNORM);
  EXPECT_EQ(h.point("VIEWCTR"), Point3d(-80, -85));
  EXPECT_EQ(h.scripted({"zoom", "c", "-500,-500", "10"}), RTNORM);
  EXPECT_EQ(h.point("VIEWCTR"), Point3d(-500, -500));
}

TEST(RegenAndRedraw, WipeTemporaryVectors) {
  SettingsHost h;
  for (const char* command : {"redraw", "regen"}) {
    editor::grDraw(Point3d(0, 0), Point3d(1, 1), 1);
    // Exactly one vector also proves, in the second pass, that REDRAW removed the one from the
    // first pass.
    ASSERT_EQ(h.doc()->tempVectors().all().size(), 1u);
    EXPECT_EQ(h.scripted({command}), RTNORM);
    EXPECT_TRUE(h.doc()->tempVectors().all().empty()) << command;
  }
  EXPECT_TRUE(h.printed("Regenerating model."));
}

TEST(UcsCommand, EntityPreviousOriginWorld) {
  SettingsHost h;
  db::ObjectId line;
  ASSERT_EQ(h.db().appendEntity(std::make_unique<db::Line>(Point3d(10, 10), Point3d(10, 50)), line),
            ErrorStatus::eOk);
  // The entity answer is a pick, which carries the line and the point on it, so this call cannot
  // be sent as plain text.
  EXPECT_EQ(h.scriptedTokens({InputToken::typed("UCS"), InputToken::typed("e"),
                              InputToken::pick(line, Point3d(10, 12))}),
            RTNORM);
  // The start of the line becomes the origin and its direction the X axis: it runs straight up, so
  // X is (0, 1) and Y is (-1, 0).
  EXPECT_EQ(h.point("UCSORG"), Point3d(10, 10));
  EXPECT_NEAR(h.point("UCSXDIR").y, 1, 1e-12);
  EXPECT_NEAR(h.point("UCSYDIR").x, -1, 1e-12);
  EXPECT_EQ(h.scripted({"ucs", "o", "5,0"}), RTNORM);  // 5 along the UCS X axis
  EXPECT_NEAR(h.point("UCSORG").y, 15, 1e-12);
  // Previous goes back one step at a time: first from the moved origin to the line's UCS, then to
  // the world.
  EXPECT_EQ(h.scripted({"UCS", "P"}), RTNORM);
  EXPECT_EQ(h.point("UCSORG"), Point3d(10, 10));
  EXPECT_EQ(h.scripted({"UCS", "P"}), RTNORM);
  EXPECT_EQ(h.point("UCSORG"), Point3d(0, 0));
  EXPECT_EQ(h.point("UCSXDIR"), Point3d(1, 0));
  // Moves the origin away first, as otherwise the Enter below, which takes World, would change
  // nothing that could be seen.
  EXPECT_EQ(h.scripted({"ucs", "o", "3,4"}), RTNORM);
  EXPECT_EQ(h.scripted({"ucs", ""}), RTNORM);
  EXPECT_EQ(h.point("UCSORG"), Point3d(0, 0));
}

TEST(SpaceCommands, NeedALayout) {
  SettingsHost h;
  // The refusal is only a message: the call still returns RTNORM, so the text has to be checked to
  // notice it.
  EXPECT_EQ(h.scripted({"_.MSPACE"}), RTNORM);
  EXPECT_TRUE(h.printed("** Command not allowed unless TILEMODE is set to 0 **"));
  ASSERT_EQ(h.session.sysvars().set(h.doc(), "TILEMODE", db::TypedValue(editor::RTSHORT, 0)),
            ErrorStatus::eOk);
  EXPECT_EQ(h.scripted({"_.PSPACE"}), RTNORM);
  // CVPORT tells the two spaces apart: 1 in paper space, 2 once MSPACE has gone into the viewport.
  EXPECT_EQ(h.shortOf("CVPORT"), 1);
  EXPECT_EQ(h.scripted({"_.MSPACE"}), RTNORM);
  EXPECT_EQ(h.shortOf("CVPORT"), 2);
}

TEST(MenuCommand, KeepsTheMenuName) {
  SettingsHost h;
  EXPECT_EQ(h.scripted({"MENU", "C:\\Quarvent\\Support\\QV.MNU"}), RTNORM);
  // Only the extension is cut off; folder, backslashes and letter case stay as typed, and .mnc is
  // cut just like .MNU.
  EXPECT_EQ(h.str("MENUNAME"), "C:\\Quarvent\\Support\\QV");
  EXPECT_EQ(h.scripted({"menu", "qv.mnc"}), RTNORM);
  EXPECT_EQ(h.str("MENUNAME"), "qv");
}

}  // namespace
}  // namespace host::commands
