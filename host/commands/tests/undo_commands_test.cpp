// UNDO and U typed and sent by modules: counts, groups, marks and Back, which leaves the
// drawing's DXF exactly as it was at the mark.
#include <gtest/gtest.h>

#include "host/commands/host_commands.h"
#include "host/commands/undo_commands.h"
#include "host/db/line.h"
#include "host/db/undo_journal.h"
#include "host/dxf/dxf_writer.h"
#include "host/editor/session.h"
#include "host/geom/angle.h"

namespace host::commands {
namespace {

using editor::InputToken;
using geom::Point3d;

// A session with a new drawing, the drawing and undo commands, and a queue of typed answers.
struct UndoHost {
  // The queue is handed to the session once and refilled before each run, so later runs carry on
  // with the same drawing, undo steps and transcript.
  UndoHost() {
    registerHostCommands(session_);
    registerUndoCommands(session_);
    session_.newDocument();
    session_.pushInput(input_);
  }

  db::Database& db() { return session_.currentDocument()->database(); }

  // The whole drawing as DXF text. Comparing two of these finds differences that a test does not
  // name, handles among them.
  std::string dxf() {
    std::string out;
    EXPECT_EQ(dxf::writeDxf(db(), out), ErrorStatus::eOk);
    return out;
  }

  // Queues the answers and lets the session work through them. A failed run is recorded as a test
  // failure here, so tests that expect a refusal push to input_ and call the session themselves.
  bool run(std::initializer_list<const char*> answers) {
    for (const char* a : answers)
      input_.push(a);
    std::string error;
    bool ok = session_.run(&error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }

  // The end points of the lines left, in creation order.
  std::vector<double> lineEnds() {
    std::vector<double> out;
    // The cast passes over circles, polygons and polylines. The tests give their lines different
    // end x values, so the list tells which LINE commands are still in the drawing.
    for (db::ObjectId id : db().modelSpaceEntities())
      if (auto* l = dynamic_cast<const db::Line*>(db().peek(id))) out.push_back(l->endPoint().x);
    return out;
  }

  // The fallback of -1 is not a value the tests expect, so a variable that cannot be read fails
  // the comparison instead of looking like 0.
  int undoCtl() { return session_.sysvars().getShort(session_.currentDocument(), "UNDOCTL", -1); }

  double var(const char* name) {
    return session_.sysvars().getReal(session_.currentDocument(), name, -1);
  }
  // SNAPANG is typed in degrees but held in radians: a typed 30 is stored as about 0.5236 and
  // comes back as 30 here.
  double snapDegrees() { return var("SNAPANG") * 180 / geom::kPi; }

  editor::Session session_;
  editor::QueueInput input_;
};

// For tests that follow one drawing through several runs. The table tests make an UndoHost for
// each row instead, so that no row can undo the steps of the row before it.
class UndoCommandsTest : public ::testing::Test, public UndoHost {};

TEST(UndoCommands, SequencesLeaveTheStepsNotUndone) {
  struct Case {
    const char* name;
    std::vector<const char*> answers;
    std::vector<double> left;  // end x of the lines left
  };
  const Case cases[] = {
      {"u takes back the last command",
       {"line", "0,0", "1,0", "", "line", "0,0", "2,0", "", "u"},
       {1}},
      {"_u as well", {"line", "0,0", "1,0", "", "line", "0,0", "2,0", "", "_u"}, {1}},
      {"a number undoes that many commands",
       {"line", "0,0", "1,0", "", "line", "0,0", "2,0", "", "line", "0,0", "3,0", "", "undo", "2"},
       {1}},
      {"Enter undoes one", {"line", "0,0", "1,0", "", "line", "0,0", "2,0", "", "undo", ""}, {1}},
      {"undo group ... undo end is one step",
       {"line", "0,0", "1,0", "", "undo", "group", "line", "0,0", "2,0", "", "line", "0,0", "3,0",
        "", "undo", "end", "u"},
       {1}},
      {"_undo begin ... _undo end",
       {"line", "0,0", "1,0", "", "_undo", "begin", "line", "0,0", "2,0", "3,0", "", "_undo", "end",
        "u"},
       {1}},
      {"_.undo _group ... _.undo _end",
       {"line", "0,0", "1,0", "", "_.undo", "_group", "line", "0,0", "2,0", "", "_.undo", "_end",
        "u"},
       {1}},
      {"an End without a Begin is ignored",
       {"line", "0,0", "1,0", "", "undo", "end", "line", "0,0", "2,0", "", "u"},
       {1}},
      {"U inside an open group takes back its last command",
       {"undo", "be", "line", "0,0", "1,0", "", "line", "0,0", "2,0", "", "u", "undo", "e"},
       {1}},
      {"back without a mark undoes everything when confirmed",
       {"line", "0,0", "1,0", "", "line", "0,0", "2,0", "", "undo", "b", ""},
       {}},
      {"back without a mark and No keeps all",
       {"line", "0,0", "1,0", "", "undo", "back", "n"},
       {1}},
      {"back returns to the last mark only",
       {"line", "0,0", "1,0", "", "undo", "m", "line", "0,0", "2,0", "", "undo", "mark", "line",
        "0,0", "3,0", "", "undo", "back"},
       {1, 2}},
      {"two backs pass two marks",
       {"line", "0,0",  "1,0",  "",    "undo", "m", "line", "0,0",  "2,0",  "",
        "undo", "mark", "line", "0,0", "3,0",  "",  "undo", "back", "undo", "back"},
       {1}},
      {"more than there is undoes everything", {"line", "0,0", "1,0", "", "undo", "10"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UndoHost t;
    // The answers are pushed one by one because run takes an initializer list, which cannot be
    // made from a vector.
    for (const char* a : c.answers)
      t.input_.push(a);
    std::string error;
    // A row that stops with an error ends the whole test, since the assertion returns from the
    // test body; the comparisons below let the other rows go on.
    ASSERT_TRUE(t.session_.run(&error)) << error;
    EXPECT_EQ(t.lineEnds(), c.left);
    // Each row must finish with no group open. That includes the End without a Begin, which must
    // not take the depth below zero.
    EXPECT_EQ(t.db().undo().groupDepth(), 0);
  }
}

TEST_F(UndoCommandsTest, BackLeavesTheDxfAsItWasAtTheMark) {
  // The mark is the last answer, so the text taken next is exactly the state that Back has to
  // return to.
  run({"line", "0,0", "10,0", "", "undo", "mark"});
  std::string before = dxf();
  // Back has to cross different kinds of steps here: a LINE of two segments, a closed group
  // holding a polyline and a line, and a polyline with widths after the group.
  run({"line",  "0,0",   "5,5",   "10,0", "",                   //
       "undo",  "begin", "pline", "0,0",  "0,10", "5,10", "c",  //
       "line",  "1,1",   "2,2",   "",     "undo", "end",        //
       "pline", "3,3",   "w",     "1",    "2",    "9,9",  ""});
  // Without a change since the mark, the comparison after Back would hold even if Back did
  // nothing.
  ASSERT_NE(dxf(), before);
  run({"undo", "back"});
  EXPECT_EQ(dxf(), before);
  EXPECT_NE(session_.transcript().text().find("Mark encountered"), std::string::npos);
  // What is made after Back is a fresh step on the restored drawing.
  run({"line", "0,0", "7,0", "", "u"});
  EXPECT_EQ(dxf(), before);
}

TEST(UndoCommands, UAndUndoNumberTakeBackDrawingVariables) {
  struct Case {
    const char* name;
    std::vector<const char*> answers;
    std::vector<double> left;  // end x of the lines left
    // The values expected after the row; a drawing starts with 2.5 and 0.
    double textsize, plinewid;
  };
  const Case cases[] = {
      {"u after a variable typed as a command", {"textsize", "30", "u"}, {}, 2.5, 0},
      {"u takes back only the last value", {"textsize", "30", "textsize", "45", "u"}, {}, 30, 0},
      {"undo 2 across a line",
       {"line", "0,0", "1,0", "", "textsize", "30", "line", "0,0", "2,0", "", "undo", "2"},
       {1},
       2.5,
       0},
      {"a variable set inside a group goes with the group",
       {"plinewid", "2", "undo", "begin", "plinewid", "5", "line", "0,0", "1,0", "", "textsize",
        "15", "undo", "end", "u"},
       {},
       2.5,
       2},
      {"a step without a variable leaves them",
       {"textsize", "30", "line", "0,0", "1,0", "", "u"},
       {},
       30,
       0},
      {"undo counts variable steps", {"textsize", "10", "plinewid", "3", "undo", "5"}, {}, 2.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UndoHost t;
    for (const char* a : c.answers)
      t.input_.push(a);
    std::string error;
    ASSERT_TRUE(t.session_.run(&error)) << error;
    EXPECT_EQ(t.lineEnds(), c.left);
    EXPECT_DOUBLE_EQ(t.db().header().real("TEXTSIZE"), c.textsize);
    EXPECT_DOUBLE_EQ(t.db().header().real("PLINEWID"), c.plinewid);
  }
}

TEST(UndoCommands, UAndUndoNumberTakeBackDocumentVariables) {
  // SNAPANG, SNAPUNIT and POLYSIDES live in the document, ORTHOMODE in the header.
  struct Case {
    const char* name;
    std::vector<const char*> answers;
    // A count instead of line ends, because the rows draw polygons as well.
    std::size_t entities;
    double snapang;  // degrees
    int orthomode, polysides;
    // Kept last with a default, so that rows in which the spacing should end at its starting value
    // need not name it.
    double snapunit = 10;
  };
  // POLYGON changes POLYSIDES and draws in one command, and both go back together. In the row with
  // two marks, the polygon of 8 sides and the angle of 20 were made before the second mark, so
  // Back keeps them and drops only the 30 and ortho.
  const Case cases[] = {
      {"u after snapang typed as a command", {"snapang", "30", "u"}, 0, 0, 0, 4},
      {"u takes back only the last value", {"snapang", "30", "snapang", "45", "u"}, 0, 30, 0, 4},
      {"u after ortho", {"ortho", "on", "u"}, 0, 0, 0, 4},
      {"u after snap rotate", {"snapang", "15", "snap", "r", "5,5", "30", "u"}, 0, 15, 0, 4},
      {"u after a snap spacing", {"snap", "2.5", "u"}, 0, 0, 0, 4, 10},
      {"u takes back an entity and a variable of one command",
       {"line", "0,0", "1,0", "", "polygon", "6", "0,0", "i", "10", "u"},
       1,
       0,
       0,
       4},
      {"a step without a variable leaves them",
       {"snapang", "30", "polygon", "6", "0,0", "i", "10", "line", "0,0", "1,0", "", "u"},
       1,
       30,
       0,
       6},
      {"undo 2 takes back two commands whole",
       {"snapang", "30", "polygon", "6", "0,0", "i", "10", "ortho", "on", "undo", "2"},
       0,
       30,
       0,
       4},
      {"undo 3 reaches the first variable",
       {"snapang", "30", "polygon", "6", "0,0", "i", "10", "ortho", "on", "undo", "3"},
       0,
       0,
       0,
       4},
      {"a begin/end group goes back whole",
       {"snapang", "10", "undo", "begin", "snapang", "30", "ortho", "on", "polygon", "5", "0,0",
        "c", "10", "snap", "2.5", "undo", "end", "u"},
       0,
       10,
       0,
       4},
      {"u inside an open group takes back its last command",
       {"undo", "be", "snapang", "30", "snapang", "45", "u", "undo", "e"},
       0,
       30,
       0,
       4},
      {"back to a mark",
       {"snapang", "10", "undo", "m", "snapang", "30", "ortho", "on", "polygon", "8", "0,0", "i",
        "10", "snap", "2.5", "undo", "back"},
       0,
       10,
       0,
       4},
      {"back to the last of two marks",
       {"snapang", "10", "undo", "m", "snapang", "20", "polygon", "8", "0,0", "i", "10", "undo",
        "m", "snapang", "30", "ortho", "on", "undo", "back"},
       1,
       20,
       0,
       8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UndoHost t;
    for (const char* a : c.answers)
      t.input_.push(a);
    std::string error;
    ASSERT_TRUE(t.session_.run(&error)) << error;
    EXPECT_EQ(t.db().modelSpaceEntities().size(), c.entities);
    // Compared with a tolerance because the angle has been through radians and back.
    EXPECT_NEAR(t.snapDegrees(), c.snapang, 1e-9);
    EXPECT_EQ(t.var("ORTHOMODE"), c.orthomode);
    EXPECT_EQ(t.var("POLYSIDES"), c.polysides);
    EXPECT_EQ(t.session_.sysvars().getPoint(t.session_.currentDocument(), "SNAPUNIT"),
              Point3d(c.snapunit, c.snapunit, 0));
  }
}

TEST_F(UndoCommandsTest, UndoLeavesDialogueAndSessionVariables) {
  // Echo, running snaps and UNDO's own state are not part of the drawing.
  run({"line", "0,0", "1,0", "", "cmdecho", "0", "osmode", "32", "undo", "a", "off", "undo", "3"});
  // The count of 3 covers the line and the two settings typed after it. The line goes, while the
  // settings and the Auto switch keep what was typed.
  EXPECT_TRUE(lineEnds().empty());
  EXPECT_EQ(var("CMDECHO"), 0);
  EXPECT_EQ(var("OSMODE"), 32);
  EXPECT_EQ(undoCtl(), 1);
}

TEST_F(UndoCommandsTest, AModuleCommandThatSetsAVariableGoesBackWhole) {
  // The callback captures by reference, which holds because the command runs only while this test
  // body is active.
  session_.commands().addCommand("QV_TEST", "QvRotated", "ROTATED", editor::kCmdModal, [&] {
    editor::Document* doc = session_.currentDocument();
    // Set through the variable table and not by a typed command, so the change has to join the
    // undo step of the command that is running. In a lambda a failed assertion returns from the
    // lambda alone.
    ASSERT_EQ(session_.sysvars().set(doc, "SNAPANG", db::TypedValue(editor::RTREAL, 0.5)),
              ErrorStatus::eOk);
    session_.command({InputToken::typed("_.line"), InputToken::of(Point3d(0, 0)),
                      InputToken::of(Point3d(4, 0)), InputToken::enter()});
  });
  run({"line", "0,0", "1,0", "", "ROTATED"});
  EXPECT_EQ(var("SNAPANG"), 0.5);
  run({"u"});
  // One U takes back both the variable and the line drawn by the nested command; the line typed
  // before stays.
  EXPECT_EQ(lineEnds(), std::vector<double>{1});
  EXPECT_EQ(var("SNAPANG"), 0);
}

TEST_F(UndoCommandsTest, AFailingScriptedCommandLeavesTheVariablesItSet) {
  // POLYGON has set POLYSIDES when the centre is refused.
  input_.push("polygon");
  input_.push("7");
  input_.push("frob");
  std::string error;
  // The session is called directly because this run has to fail, and UndoHost::run would record
  // that as an error.
  EXPECT_FALSE(session_.run(&error));
  // The 7 was accepted before "frob" was refused. No U follows, so the old value of 4 is back
  // because the failed command itself was rolled back.
  EXPECT_EQ(var("POLYSIDES"), 4);
}

TEST_F(UndoCommandsTest, BackRestoresDocumentVariablesAndTheDxf) {
  run({"snapang", "10", "line", "0,0", "10,0", "", "undo", "mark"});
  std::string before = dxf();
  // The variables change before, inside and after a group. The snap rotation sets a base point as
  // well as an angle, which is why SNAPBASE is compared further down.
  run({"snapang", "30", "undo", "begin", "polygon", "6", "0,0", "i", "10", "ortho", "on", "undo",
       "end", "snap", "r", "5,5", "45"});
  ASSERT_NE(dxf(), before);
  run({"undo", "back"});
  EXPECT_EQ(dxf(), before);
  EXPECT_NEAR(snapDegrees(), 10, 1e-9);
  EXPECT_EQ(var("POLYSIDES"), 4);
  EXPECT_EQ(session_.sysvars().getPoint(session_.currentDocument(), "SNAPBASE"), Point3d());
}

TEST_F(UndoCommandsTest, ULeavesTheDxfAsBeforeTheUndoneCommands) {
  run({"line", "0,0", "10,0", ""});
  std::string before = dxf();
  // Three steps: limits takes two points but is one command, so undo 3 below reaches back to the
  // line and leaves it.
  run({"ltscale", "20", "orthomode", "1", "limits", "-10,-10", "420,297"});
  // Written as a plain condition so that a failure does not print two whole DXF texts.
  ASSERT_TRUE(dxf() != before);
  run({"undo", "3"});
  EXPECT_TRUE(dxf() == before);
  // Still a change to the drawing as it was saved.
  EXPECT_TRUE(session_.currentDocument()->isModified());
}

TEST_F(UndoCommandsTest, UndoctlShowsAnOpenGroupAndAutoAndControl) {
  // UNDOCTL is a sum of bits: 1 for undo being on, 4 for Auto and 8 for an open group. It starts
  // at 1 + 4 = 5, an open group makes it 13, and Auto off leaves 1.
  EXPECT_EQ(undoCtl(), 5);
  run({"undo", "begin"});
  EXPECT_EQ(undoCtl(), 13);
  run({"undo", "end"});
  EXPECT_EQ(undoCtl(), 5);
  run({"undo", "a", "off"});
  EXPECT_EQ(undoCtl(), 1);
  // With control at none nothing is kept for undo, so the U after the line finds no step and the
  // line stays.
  run({"undo", "c", "none", "line", "0,0", "1,0", "", "u"});
  EXPECT_EQ(undoCtl(), 0);
  EXPECT_EQ(lineEnds(), std::vector<double>{1});
  EXPECT_NE(session_.transcript().text().find("Nothing to undo"), std::string::npos);
  // Control All turns undo on again but not Auto, which was switched off before, so the value is 1
  // and not 5. The new line can be undone; the one drawn while undo was off is still there.
  run({"undo", "all", "line", "0,0", "2,0", "", "u"});
  EXPECT_EQ(undoCtl(), 1);
  EXPECT_EQ(lineEnds(), std::vector<double>{1});
}

TEST_F(UndoCommandsTest, UAndUndoSayWhichCommandsTheyTookBack) {
  run({"line", "0,0", "1,0", "", "circle", "0,0", "5", "-layer", "m", "L1", "", "u"});
  // A reference to the live transcript, so the second search sees the text that the next run adds.
  const std::string& t = session_.transcript().text();
  EXPECT_NE(t.find("\n-LAYER"), std::string::npos) << t;
  run({"undo", "2"});
  // The names come newest first: the circle was drawn after the line.
  EXPECT_NE(t.find("\nCIRCLE LINE"), std::string::npos) << t;
  EXPECT_TRUE(lineEnds().empty());
}

// U names the command that was typed, never a host command a module's command ran inside it,
// nor an earlier command when the last one only set a variable.
TEST(UndoCommands, UNamesTheCommandTyped) {
  struct Case {
    const char* name;
    std::vector<const char*> answers;  // ending with the "u" whose echo is checked
    // The line breaks on both sides make the search match a whole line, so a longer list of names
    // that contains this one does not pass.
    const char* said;
    std::vector<double> left;
  };
  // The first row expects QVWALLS, the first of the two names the command is registered under, in
  // capitals, although WALLS was typed. In the second, U takes back only DIMSCALE, so the line
  // WALLS drew to x 4 is left.
  const Case cases[] = {
      {"a module command that runs color, -layer and line",
       {"line", "0,0", "1,0", "", "WALLS", "u"},
       "\nQVWALLS\n",
       {1}},
      {"a variable set after a module command",
       {"WALLS", "dimscale", "100", "u"},
       "\nDIMSCALE\n",
       {4}},
      {"a variable set, then a line",
       {"dimscale", "100", "line", "0,0", "2,0", "", "u"},
       "\nLINE\n",
       {}},
      {"a transparent zoom inside a line",
       {"line", "0,0", "'zoom", "e", "3,0", "", "u"},
       "\nLINE\n",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UndoHost h;
    // Each row has a session of its own, so the command has to be registered again every time.
    h.session_.commands().addCommand("QV_TEST", "QvWalls", "WALLS", editor::kCmdModal, [&h] {
      h.session_.command({InputToken::typed("color"), InputToken::typed("1")});
      h.session_.command({InputToken::typed("-layer"), InputToken::typed("m"),
                          InputToken::typed("WALL"), InputToken::enter()});
      h.session_.command({InputToken::typed("line"), InputToken::of(Point3d(0, 0)),
                          InputToken::of(Point3d(4, 0)), InputToken::enter()});
    });
    // The final "u" is held back and run by itself, so that the transcript can be cut between the
    // commands and what U says about them.
    std::vector<const char*> before(c.answers.begin(), c.answers.end() - 1);
    for (const char* a : before)
      h.input_.push(a);
    ASSERT_TRUE(h.session_.run());
    const std::size_t from = h.session_.transcript().text().size();
    h.run({"u"});
    // The added line break lets a name at the very end of the transcript match too.
    std::string said = h.session_.transcript().text().substr(from) + "\n";
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    // COLOR and -LAYER were run inside WALLS. Either name in the output would mean that U named a
    // nested command.
    EXPECT_EQ(said.find("COLOR"), std::string::npos) << said;
    EXPECT_EQ(said.find("-LAYER"), std::string::npos) << said;
    EXPECT_EQ(h.lineEnds(), c.left);
  }
}

TEST_F(UndoCommandsTest, RedoMakesAgainWhatTheLastUTookBack) {
  // Three steps, of which U has taken back the second line; the first line and DIMSCALE 50 stay.
  run({"line", "0,0", "1,0", "", "dimscale", "50", "line", "0,0", "2,0", "", "u"});
  const std::string before = dxf();
  run({"redo"});
  EXPECT_EQ(lineEnds(), (std::vector<double>{1, 2}));
  // What REDO made is one step that U takes back again, by its name, and REDO makes again.
  run({"u"});
  EXPECT_EQ(dxf(), before);
  EXPECT_NE(session_.transcript().text().rfind("\nLINE"), std::string::npos);
  run({"redo", "u", "u"});
  EXPECT_EQ(lineEnds(), std::vector<double>{1});
  EXPECT_EQ(var("DIMSCALE"), 1);
  run({"redo"});
  EXPECT_EQ(var("DIMSCALE"), 50);

  // One step only, and only right after U: a second REDO, or one after a new change, says so.
  const std::string& t = session_.transcript().text();
  // Marks where the next run's text begins, so that an earlier message cannot satisfy the search.
  std::size_t from = t.size();
  // The step was already made again by the REDO above. A refused REDO writes its message but does
  // not make the run fail.
  run({"redo"});
  EXPECT_NE(t.find("REDO must immediately follow", from), std::string::npos) << t.substr(from);
  // U opens the way for a REDO of DIMSCALE, and the circle closes it again, so the variable must
  // stay at 1.
  run({"u", "circle", "0,0", "5"});
  from = t.size();
  run({"redo"});
  EXPECT_NE(t.find("REDO must immediately follow", from), std::string::npos) << t.substr(from);
  EXPECT_EQ(var("DIMSCALE"), 1);
}

TEST_F(UndoCommandsTest, RedoBringsBackErasedAndEditedEntitiesWithTheirHandles) {
  // Four steps: two lines, the erasing of the second and a move. The move is along Y, so the end x
  // values do not show it and the DXF has to.
  run({"line", "0,0", "1,0", "", "line", "0,0", "2,0", "", "erase", "l", "", "move", "all", "",
       "0,0", "0,5"});
  const std::string moved = dxf();
  // One REDO makes again all that one UNDO took back, here three commands. Equal DXF text means
  // that the entities return with their old handles and not as new copies.
  run({"undo", "3", "redo"});
  EXPECT_EQ(dxf(), moved);
  run({"u", "u", "redo", "line", "0,0", "3,0", ""});
  EXPECT_EQ(lineEnds(), (std::vector<double>{1, 3}));
  run({"u"});
  EXPECT_EQ(lineEnds(), std::vector<double>{1});
}

TEST_F(UndoCommandsTest, RunsOfOneCommandAreNamedOneByOneWhenTakenBack) {
  run({"line", "0,0", "1,0", "",     "line", "0,0", "2,0", "",     "circle", "0,0", "5", "line",
       "0,0",  "3,0", "",    "line", "0,0",  "4,0", "",    "line", "0,0",    "5,0", ""});
  const std::string& t = session_.transcript().text();
  // Runs the answers and returns just the text they added, so names written by earlier undos do
  // not count.
  auto said = [&](std::initializer_list<const char*> answers) {
    const std::size_t from = t.size();
    run(answers);
    return t.substr(from);
  };
  std::string names = said({"undo", "4"});
  EXPECT_NE(names.find("\nLINE LINE LINE CIRCLE"), std::string::npos) << names;
  EXPECT_EQ(names.find("CIRCLE LINE"), std::string::npos) << names;
  names = said({"line", "0,0", "6,0", "", "u"});
  EXPECT_NE(names.find("\nLINE"), std::string::npos) << names;
  // One step was taken back, so the name stands once although earlier commands of the same name
  // came before it.
  EXPECT_EQ(names.find("LINE LINE"), std::string::npos) << names;
  names = said({"undo", "2"});
  EXPECT_NE(names.find("\nLINE LINE"), std::string::npos) << names;
  EXPECT_EQ(names.find("LINE LINE LINE"), std::string::npos) << names;
  EXPECT_TRUE(lineEnds().empty());
}

TEST_F(UndoCommandsTest, ALineCommandKeepsOneUndoRecordASegment) {
  // No copy of model space, of the header or of the document's variables: what a command keeps
  // for undo is what it changed.
  run({"line", "0,0", "1,0", ""});
  // Taken after a first line, so the difference counts only what the next command adds.
  const std::size_t records = db().undo().recordCount();
  run({"line", "0,0", "1,1", "2,0", "3,3", ""});
  // Four points make three segments, hence three more records.
  EXPECT_EQ(db().undo().recordCount(), records + 3);
}

TEST_F(UndoCommandsTest, PromptsAndARefusedAnswerInAScript) {
  input_.push("undo");
  input_.push("frob");
  std::string error;
  // "frob" is neither a number nor an option. In a script the command fails on it instead of
  // asking again.
  EXPECT_FALSE(session_.run(&error));
  EXPECT_NE(session_.transcript().text().find(
                "\nEnter the number of operations to undo or [Auto/Control/BEgin/End/Mark/Back] "
                "<1>: "),
            std::string::npos);
  // A second queue is pushed for the next command. A count of 0 is refused like the bad word
  // above, so this run fails as well.
  editor::QueueInput zero{InputToken::typed("undo"), InputToken::typed("0")};
  session_.pushInput(zero);
  EXPECT_FALSE(session_.run(&error));
}

TEST_F(UndoCommandsTest, ModuleGroupsAndUndoOneInsideACommand) {
  session_.commands().addCommand("QV_TEST", "QvDraw", "DRAW", editor::kCmdModal, [&] {
    // Sent from inside a running command, UNDO must accept its options and return RTNORM as other
    // commands do.
    EXPECT_EQ(session_.command({InputToken::typed("undo"), InputToken::typed("group")}), RTNORM);
    session_.command({InputToken::typed("line"), InputToken::of(Point3d(0, 0)),
                      InputToken::of(Point3d(4, 0)), InputToken::enter()});
    EXPECT_EQ(session_.command({InputToken::typed("undo"), InputToken::typed("end")}), RTNORM);
  });
  run({"line", "0,0", "1,0", "", "DRAW"});
  EXPECT_EQ(lineEnds(), (std::vector<double>{1, 4}));
  EXPECT_EQ(db().undo().groupDepth(), 0);
  // One U takes back DRAW as a whole, with the group it opened and closed inside.
  run({"u"});
  EXPECT_EQ(lineEnds(), std::vector<double>{1});
}

TEST_F(UndoCommandsTest, AGroupACommandLeavesOpenEndsWithIt) {
  session_.commands().addCommand("QV_TEST", "QvOpenGroup", "OPENGROUP", editor::kCmdModal, [&] {
    // The group is left open on purpose: no end follows before the command returns.
    session_.command({InputToken::typed("_undo"), InputToken::typed("_begin")});
    session_.command({InputToken::typed("line"), InputToken::of(Point3d(0, 0)),
                      InputToken::of(Point3d(2, 0)), InputToken::enter()});
  });
  run({"line", "0,0", "1,0", "", "OPENGROUP", "line", "0,0", "3,0", ""});
  EXPECT_EQ(db().undo().groupDepth(), 0);
  EXPECT_EQ(undoCtl() & 8, 0);
  run({"u"});
  EXPECT_EQ(lineEnds(), (std::vector<double>{1, 2}));
  run({"u"});
  EXPECT_EQ(lineEnds(), std::vector<double>{1});
}

TEST_F(UndoCommandsTest, UndoOneInsideACommandTakesBackItsLastGroup) {
  // A module's own undo of its last segment ("undo" "1" after "undo" "group" ... "end").
  session_.commands().addCommand("QV_TEST", "QvSegments", "SEGMENTS", editor::kCmdModal, [&] {
    // Draws two segments, to x 5 and to x 6, each in a group of its own.
    for (double x : {5.0, 6.0}) {
      session_.command({InputToken::typed("undo"), InputToken::typed("group")});
      session_.command({InputToken::typed("line"), InputToken::of(Point3d(0, 0)),
                        InputToken::of(Point3d(x, 0)), InputToken::enter()});
      session_.command({InputToken::typed("undo"), InputToken::typed("end")});
    }
    // The command is still running, so this count reaches into its own groups: the one that drew
    // to x 6 goes and the one to x 5 stays.
    EXPECT_EQ(session_.command({InputToken::typed("undo"), InputToken::typed("1")}), RTNORM);
  });
  run({"SEGMENTS"});
  EXPECT_EQ(lineEnds(), std::vector<double>{5});
}

// A group of several commands goes back whole, and each further "undo" "1" takes back the
// group before it.
TEST_F(UndoCommandsTest, UndoOneInsideACommandTakesBackWholeGroupsOneByOne) {
  session_.commands().addCommand("QV_TEST", "QvBands", "BANDS", editor::kCmdModal, [&] {
    // Each group holds two lines, to x and to x + 1: first 5 and 6, then 7 and 8.
    for (double x : {5.0, 7.0}) {
      session_.command({InputToken::typed("undo"), InputToken::typed("group")});
      session_.command({InputToken::typed("line"), InputToken::of(Point3d(0, 0)),
                        InputToken::of(Point3d(x, 0)), InputToken::enter()});
      session_.command({InputToken::typed("line"), InputToken::of(Point3d(0, 0)),
                        InputToken::of(Point3d(x + 1, 0)), InputToken::enter()});
      session_.command({InputToken::typed("undo"), InputToken::typed("end")});
    }
    EXPECT_EQ(session_.command({InputToken::typed("undo"), InputToken::typed("1")}), RTNORM);
    // Looked at while the command still runs: the first undo took 7 and 8 together, although they
    // came from two LINE commands.
    EXPECT_EQ(lineEnds(), (std::vector<double>{1, 5, 6}));
    EXPECT_EQ(session_.command({InputToken::typed("undo"), InputToken::typed("1")}), RTNORM);
  });
  run({"line", "0,0", "1,0", "", "BANDS"});
  // The second undo took 5 and 6. The line drawn before BANDS is not touched by undos made inside
  // it.
  EXPECT_EQ(lineEnds(), std::vector<double>{1});
}

}  // namespace
}  // namespace host::commands
