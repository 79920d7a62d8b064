// INSERT, MINSERT, BLOCK, WBLOCK and XREF: blocks from drawing files written by the test, the
// answer sequences the modules send, and the inserts, grids, definitions and files they leave.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "host/commands/attribute_dialog.h"
#include "host/commands/block_commands.h"
#include "host/commands/file_commands.h"
#include "host/commands/host_commands.h"
#include "host/db/attribute_definition.h"
#include "host/db/block_table_record.h"
#include "host/db/line.h"
#include "host/db/minsert.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "host/editor/command_calls.h"
#include "host/editor/session.h"
#include "host/geom/ucs.h"
#include "host/ui/script_directives.h"
#include "host/ui/scripted_presenter.h"

namespace host::commands {
namespace {

using editor::InputToken;
using geom::Point3d;
namespace fs = std::filesystem;

// Radians in one degree: rotations are typed in degrees but read back in radians.
constexpr double kDeg = std::numbers::pi / 180;

// A drawing of `lines` unit lines with its base at (1,0); `tags` add attribute definitions.
void writeSymbol(const fs::path& file, int lines, std::vector<std::string> tags = {}) {
  db::Database d;
  // Line i runs from (0,i) to (1,i). The number of lines tells the tests which writing of a file a
  // block came from, so they rewrite a symbol with another count.
  for (int i = 0; i < lines; ++i) {
    db::ObjectId id;
    d.appendEntity(std::make_unique<db::Line>(Point3d(0, i), Point3d(1, i)), id);
  }
  double y = 0;
  for (const std::string& tag : tags) {
    auto def = std::make_unique<db::AttributeDefinition>();
    def->setTag(tag);
    def->setPrompt("Value of " + tag);
    def->setDefaultValue("def-" + tag);
    // The definitions stack upwards from (2,0): the first tag at y = 0, the second at y = 1.
    def->setPosition(Point3d(2, y++));
    def->setHeight(1);
    db::ObjectId id;
    d.appendEntity(std::move(def), id);
  }
  // A block made from the file takes this point as its origin.
  d.header().set("INSBASE", db::TypedValue(10, Point3d(1, 0)));
  fs::create_directories(file.parent_path());
  // ASSERT_EQ leaves only this helper. A failed write marks the test as failed, but the caller
  // goes on.
  ASSERT_EQ(dxf::writeDxfFile(d, file), ErrorStatus::eOk);
}

// Gives each test a fresh session with one empty document and two symbol files on disk: a plain
// one of two lines and one with the attributes NO and SHEET. Tests feed commands through typed()
// or scripted(), then examine the database and the transcript.
class BlockCommandsTest : public ::testing::Test {
 protected:
  BlockCommandsTest() {
    registerHostCommands(session_);
    registerBlockCommands(session_);
    session_.newDocument();
    session_.pushInput(input_);
    // Clears whatever an earlier run left, and must come before the symbols are written.
    fs::remove_all(dir_);
    writeSymbol(dir_ / "Symb" / "Arrow1.dxf", 2);
    writeSymbol(dir_ / "Symb" / "mk-ref.dxf", 1, {"NO", "SHEET"});
    // The modules' own spelling: backslashes, another case, the .dwg name.
    arrow_ = dir_.string() + "\\SYMB\\ARROW1.DWG";
    marker_ = dir_.string() + "\\symb\\MK-REF";
  }
  ~BlockCommandsTest() override { fs::remove_all(dir_); }

  db::Database& db() { return session_.currentDocument()->database(); }

  // Keeps the order of model space, so the entity appended last is at the back. The cast also
  // accepts derived classes: asking for BlockReference returns MInsertBlock grids too.
  template <class T>
  std::vector<const T*> entities() {
    std::vector<const T*> out;
    for (db::ObjectId id : db().modelSpaceEntities())
      if (auto* e = dynamic_cast<const T*>(db().peek(id))) out.push_back(e);
    return out;
  }
  // Null when the block table has no such name, which the tests use to check that nothing was
  // defined.
  const db::BlockTableRecord* block(std::string_view name) {
    return dynamic_cast<const db::BlockTableRecord*>(
        db().peek(db().findRecord(db::Database::kBlockTable, name)));
  }
  // Erased entities are skipped, so a redefined block is counted by its present contents alone.
  int liveEntities(const db::BlockTableRecord* rec) {
    int n = 0;
    for (db::ObjectId id : rec->entities())
      n += !db().peek(id)->isErased();
    return n;
  }
  // Queues the answers and runs the session on them. An empty string is a bare Enter, and one list
  // may hold several commands in a row.
  bool typed(std::vector<std::string> answers) {
    for (std::string& a : answers)
      input_.push(std::move(a));
    return session_.run();
  }
  // One scripted call from a module command, with `user` left in the outer input for PAUSE.
  int scripted(std::vector<InputToken> answers, std::vector<std::string> user = {}) {
    // Stays 0 if CALL never runs, so a comparison with RTNORM or RTERROR then fails.
    int rc = 0;
    // The answers are sent from inside a running command, as a module would send them. The lambda
    // refers to this call's locals, so CALL is registered anew each time and must not be run after
    // the function returns.
    session_.commands().addCommand("QV_TEST", "QvCall", "CALL", editor::kCmdModal,
                                   [&] { rc = session_.command(answers); });
    // CALL has to be first in the queue; the user's answers wait behind it until a pause, or a
    // prompt that the scripted answers do not cover, reads them.
    input_.push("CALL");
    for (std::string& a : user)
      input_.push(std::move(a));
    EXPECT_TRUE(session_.run());
    return rc;
  }

  editor::Session session_;
  editor::QueueInput input_;
  // One folder per test and process: ctest runs the tests side by side.
  fs::path dir_ =
      fs::temp_directory_path() / ("qv_block_commands_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Paths of the two symbols, set in the constructor: arrow_ for the plain one, marker_ for the
  // one with attributes.
  std::string arrow_, marker_;
};

// The three short makers keep apart the forms in which an answer can be sent: text, a point value
// and a number. A scale must be accepted both as "2" and as 2.0.
InputToken T(const std::string& s) {
  return InputToken::typed(s);
}
InputToken P(double x, double y) {
  return InputToken::of(Point3d(x, y));
}
InputToken R(double r) {
  return InputToken::of(r);
}

// One insert sequence and the result expected of it: the two scale factors and the rotation of the
// new insert.
struct InsertCase {
  const char* row;
  std::vector<InputToken> answers;  // after the path
  std::vector<std::string> user;    // the outer input's answers to PAUSE
  double sx, sy, rotationDegrees;
  const char* command = "insert";
};

TEST_F(BlockCommandsTest, ScriptedInsertSequencesOfTheModules) {
  // After the path come the point, X scale, Y scale and rotation. An empty Y takes the X scale and
  // an empty rotation means 0. In "mode 3" the pause reads "4" from the outer input as X, the
  // empty text makes Y 4 as well, and the rotation is 0.
  const InsertCase cases[] = {
      {"2.104 mode 1", {P(5, 5), R(1.0), T(""), R(0.0)}, {}, 1, 1, 0},
      {"2.104 mode 2", {P(5, 5), R(1.0), R(1.0), InputToken::pause()}, {"30"}, 1, 1, 30},
      {"2.104 mode 3", {P(5, 5), InputToken::pause(), T(""), R(0.0)}, {"4"}, 4, 4, 0},
      {"2.104 mode 10", {P(5, 5), R(2.0), T(""), InputToken::pause()}, {"90"}, 2, 2, 90},
      {"2.104 two-point", {P(5, 5), T(""), T(""), T("45")}, {}, 1, 1, 45},
      {"4.104 scaleX scaleY rot", {P(5, 5), T("3"), T("2"), T("180")}, {}, 3, 2, 180},
      {"7.122 Y equal", {P(5, 5), T("0.5"), T(""), T("15")}, {}, 0.5, 0.5, 15},
      {"8.122 rotation 0", {P(5, 5), R(0.25), T(""), T("0")}, {}, 0.25, 0.25, 0},
      {"13.104 defaults", {P(5, 5), R(0.01), T(""), T("")}, {}, 0.01, 0.01, 0},
      {"mirrored", {P(5, 5), T("-1"), T("1"), T("0")}, {}, -1, 1, 0},
      {"8.110 _.insert", {P(5, 5), R(4.0), T(""), T("30")}, {}, 4, 4, 30, "_.insert"},
      {"8.131 equal scales as text", {P(5, 5), T("3"), T("3"), T("0.0")}, {}, 3, 3, 0},
      {"13.104 INSERT", {P(5, 5), R(0.5), T(""), T("")}, {}, 0.5, 0.5, 0, "INSERT"},
      {"15.106 _insert", {P(5, 5), R(2.0), R(2.0), R(0.0)}, {}, 2, 2, 0, "_insert"},
  };
  // All rows share one document, so the inserts pile up and the latest is the row's own.
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(c.row);
    std::vector<InputToken> answers{T(c.command), T(arrow_)};
    answers.insert(answers.end(), c.answers.begin(), c.answers.end());
    EXPECT_EQ(scripted(answers, c.user), RTNORM);
    // A command still waiting for an answer would show here, so the sequence must have completed
    // it.
    EXPECT_FALSE(session_.commandCalls().pending());
    auto inserts = entities<db::BlockReference>();
    ASSERT_FALSE(inserts.empty());
    const db::BlockReference* ref = inserts.back();
    EXPECT_EQ(ref->blockName(), "ARROW1");  // the title as the path spells it
    EXPECT_EQ(ref->position(), Point3d(5, 5));
    EXPECT_DOUBLE_EQ(ref->scaleFactors().x, c.sx);
    EXPECT_DOUBLE_EQ(ref->scaleFactors().y, c.sy);
    // Compared with a tolerance because the angle went through a conversion from degrees; the
    // scales are compared more tightly.
    EXPECT_NEAR(ref->rotation(), c.rotationDegrees * kDeg, 1e-12);
  }
  // Defined once from the file: two lines, base at the file's INSBASE.
  const db::BlockTableRecord* rec = block("ARROW1");
  // Checked after all rows: every one named the same file, and the block must still hold the
  // file's two lines and not a further copy for each insert.
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(liveEntities(rec), 2);
  EXPECT_EQ(rec->origin(), Point3d(1, 0));
}

TEST_F(BlockCommandsTest, TypedInsertByNameUsesTheBlockAndItsLastName) {
  // The first insert takes the defaults for both scales and the rotation. The second answers the
  // name prompt with Enter, which reuses ARROW1, then gives scale 2 and rotation 90.
  ASSERT_TRUE(typed({"-insert", arrow_, "0,0", "", "", "", "_insert", "", "10,0", "2", "", "90"}));
  auto inserts = entities<db::BlockReference>();
  ASSERT_EQ(inserts.size(), 2u);
  // Both inserts refer to the same record, so the second made no new definition.
  EXPECT_EQ(inserts[1]->blockTableRecord(), inserts[0]->blockTableRecord());
  EXPECT_NEAR(inserts[1]->rotation(), std::numbers::pi / 2, 1e-12);
  EXPECT_NE(session_.transcript().text().find("Enter block name or [?] <ARROW1>: "),
            std::string::npos);
  for (const char* p :
       {"Enter X scale factor, specify opposite corner, or [Corner/XYZ] <1>: ",
        "Enter Y scale factor <use X scale factor>: ", "Specify rotation angle <0>: "})
    EXPECT_NE(session_.transcript().text().find(p), std::string::npos) << p;
}

TEST_F(BlockCommandsTest, NameEqualsPathRedefinesFromTheFile) {
  // 14.106: "insert" name ...; then "name=name" redefines from the file.
  ASSERT_TRUE(typed({"insert", arrow_, "0,0", "", "", ""}));
  // The file now has five lines while the block in the drawing still has two, which shows whether
  // a later insert reads the file again.
  writeSymbol(dir_ / "Symb" / "Arrow1.dxf", 5);
  ASSERT_TRUE(typed({"insert", "ARROW1", "1,1", "", "", ""}));
  EXPECT_EQ(liveEntities(block("ARROW1")), 2);  // reused without reading the file again
  // "ARROW1=" followed by the path forces the file to be read, so the count goes from 2 to 5.
  ASSERT_TRUE(typed({"insert", "ARROW1=" + arrow_, "2,2", "", "", ""}));
  EXPECT_EQ(liveEntities(block("ARROW1")), 5);
  auto inserts = entities<db::BlockReference>();
  ASSERT_EQ(inserts.size(), 3u);
  // Every insert shows the new definition.
  for (auto* ref : inserts)
    EXPECT_EQ(ref->blockTableRecord(), db().findRecord(db::Database::kBlockTable, "ARROW1"));
}

TEST_F(BlockCommandsTest, NameEqualsNameRedefinesFromTheSearchPath) {
  // 14.106: "name=name" reads the file of that name from the drawing's folder.
  session_.currentDocument()->setPath(dir_ / "Symb" / "plan.dwg");
  ASSERT_TRUE(typed({"insert", "arrow1", "0,0", "", "", ""}));
  EXPECT_EQ(liveEntities(block("ARROW1")), 2);
  writeSymbol(dir_ / "Symb" / "Arrow1.dxf", 4);
  // With the block already defined, the plain name would have reused it; the form with "=" must go
  // back to the file, now of four lines.
  EXPECT_EQ(scripted({T("insert"), T("ARROW1=ARROW1"), P(3, 3), T(""), T(""), T("")}), RTNORM);
  EXPECT_EQ(liveEntities(block("ARROW1")), 4);
  EXPECT_EQ(entities<db::BlockReference>().size(), 2u);
}

TEST_F(BlockCommandsTest, PathOnlyIsCompletedByThePerson) {
  // 14.104: "_insert" with the full path only; the person gives the rest.
  EXPECT_EQ(scripted({T("_insert"), T(arrow_)}, {"7,8", "2", "", "90"}), RTNORM);
  // The scripted answers end after the path, yet the command is finished, because the remaining
  // prompts were answered from the outer input: point, X scale 2, Y equal to X, rotation 90.
  EXPECT_FALSE(session_.commandCalls().pending());
  auto inserts = entities<db::BlockReference>();
  ASSERT_EQ(inserts.size(), 1u);
  EXPECT_EQ(inserts[0]->position(), Point3d(7, 8));
  EXPECT_DOUBLE_EQ(inserts[0]->scaleFactors().y, 2);
  EXPECT_NEAR(inserts[0]->rotation(), 90 * kDeg, 1e-12);
}

TEST_F(BlockCommandsTest, BlockByNameLandsOnTheCurrentLayerQuietly) {
  // 9.118: "INSERT" name p k k r with CMDECHO 0, on the current layer.
  ASSERT_TRUE(typed({"line", "0,0", "1,0", "", "block", "Z_HL", "0,0", "L", "",  //
                     "-layer", "m", "DIM", "", "cmdecho", "0"}));
  // The setup itself echoes the block name, so the search below starts from this point of the
  // transcript.
  const std::size_t shown = session_.transcript().text().size();
  EXPECT_EQ(scripted({T("INSERT"), T("Z_HL"), P(4, 4), R(2.5), R(2.5), R(30.0)}), RTNORM);
  auto inserts = entities<db::BlockReference>();
  ASSERT_EQ(inserts.size(), 1u);
  EXPECT_EQ(db().recordName(inserts[0]->layerId()), "DIM");
  EXPECT_DOUBLE_EQ(inserts[0]->scaleFactors().y, 2.5);
  EXPECT_NEAR(inserts[0]->rotation(), 30 * kDeg, 1e-12);
  // The answers are not echoed.
  EXPECT_EQ(session_.transcript().text().find("Z_HL", shown), std::string::npos);
}

TEST_F(BlockCommandsTest, AttributesAreAskedInDefinitionOrder) {
  // 8.133: mk-ref R k2 "" r, then the attribute values (ATTREQ 1, ATTDIA 0).
  EXPECT_EQ(scripted({T("insert"), T(marker_), P(10, 0), T("2"), T(""), T("0"), T("A1"), T("")}),
            RTNORM);
  auto inserts = entities<db::BlockReference>();
  ASSERT_EQ(inserts.size(), 1u);
  // The sequence ends with one answer for each attribute: "A1" for NO, and an empty one that
  // leaves SHEET at its default.
  ASSERT_EQ(inserts[0]->attributes().size(), 2u);
  auto* no = dynamic_cast<const db::AttributeReference*>(db().peek(inserts[0]->attributes()[0]));
  auto* sheet = dynamic_cast<const db::AttributeReference*>(db().peek(inserts[0]->attributes()[1]));
  ASSERT_TRUE(no && sheet);
  EXPECT_EQ(no->tag(), "NO");
  EXPECT_EQ(no->value(), "A1");
  EXPECT_EQ(sheet->value(), "def-SHEET");
  // Placed as the definition is by the insert: (2,0) - base (1,0), scaled 2, at (10,0).
  EXPECT_EQ(no->position(), Point3d(12, 0));
  // The definition's height of 1 is scaled by 2 as well.
  EXPECT_DOUBLE_EQ(no->height(), 2);
  EXPECT_NE(session_.transcript().text().find("Value of NO <def-NO>: "), std::string::npos);

  // With ATTREQ 0 the answers stop at the rotation. If values were still asked for, the command
  // would be left pending; instead the attributes get their defaults.
  session_.sysvars().set(nullptr, "ATTREQ", db::TypedValue(editor::RTSHORT, 0));
  EXPECT_EQ(scripted({T("insert"), T(marker_), P(0, 0), T(""), T(""), T("")}), RTNORM);
  EXPECT_FALSE(session_.commandCalls().pending());
  auto* first = dynamic_cast<const db::AttributeReference*>(
      db().peek(entities<db::BlockReference>().back()->attributes()[0]));
  EXPECT_EQ(first->value(), "def-NO");
}

// Installs a scripted presenter for one test; the refusing default comes back afterwards.
struct PresenterScope {
  ui::ScriptedPresenter presenter;
  PresenterScope() { ui::setPresenter(&presenter); }
  // The presenter is registered by address and dies with this scope, so both registrations are
  // withdrawn before the member is destroyed.
  ~PresenterScope() {
    ui::installScriptDirectives(nullptr);
    ui::setPresenter(nullptr);
  }
};

// at() throws if the insert has fewer attributes than expected, where plain indexing would read
// past the end.
const db::AttributeReference* attribute(db::Database& d, const db::BlockReference* ref, int i) {
  return dynamic_cast<const db::AttributeReference*>(d.peek(ref->attributes().at(i)));
}

TEST_F(BlockCommandsTest, Attdia1AsksTheAttributesInTheDialog) {
  PresenterScope scope;
  session_.sysvars().set(nullptr, "ATTDIA", db::TypedValue(editor::RTSHORT, 1));
  // 2.104 mode 4: "insert" path point scale "" PAUSE; the person gives the rotation, then the
  // dialog takes the values: the first box typed, the second left at its default.
  scope.presenter.expectDialog("Enter Attributes")
      .set(kAttributeValueBaseId, "A-12")
      .click(ui::IDOK);
  // The dialog opens during this call, so its expected answers had to be queued beforehand.
  EXPECT_EQ(
      scripted({T("insert"), T(marker_), P(10, 0), R(2.0), T(""), InputToken::pause()}, {"90"}),
      RTNORM);
  // The error text is read only when the check fails, so front() is not called on an empty list in
  // a passing run.
  EXPECT_FALSE(scope.presenter.failed()) << scope.presenter.errors().front();
  // No expectation may be left over, which proves that the dialog was really shown.
  EXPECT_EQ(scope.presenter.pending(), 0u);
  auto inserts = entities<db::BlockReference>();
  ASSERT_EQ(inserts.size(), 1u);
  ASSERT_EQ(inserts[0]->attributes().size(), 2u);
  EXPECT_EQ(attribute(db(), inserts[0], 0)->value(), "A-12");
  EXPECT_EQ(attribute(db(), inserts[0], 1)->value(), "def-SHEET");
  EXPECT_NEAR(inserts[0]->rotation(), std::numbers::pi / 2, 1e-12);
  // Nothing was asked at the command line.
  EXPECT_EQ(session_.transcript().text().find("Value of NO"), std::string::npos);
  EXPECT_EQ(session_.transcript().text().find("Enter attribute values"), std::string::npos);

  // Cancelling the dialog ends the command with nothing made; ATTREQ 0 shows no dialog.
  scope.presenter.expectDialog("Enter Attributes").close(ui::IDCANCEL);
  // The return code is not checked here; what counts is that the number of inserts stays at 1 and
  // no command is left waiting.
  scripted({T("insert"), T(marker_), P(0, 0), T(""), T(""), T("")});
  EXPECT_EQ(entities<db::BlockReference>().size(), 1u);
  EXPECT_FALSE(session_.commandCalls().pending());
  // ATTDIA is still 1 and no dialog is expected now, so a dialog that opened here would count as a
  // failure of the presenter.
  session_.sysvars().set(nullptr, "ATTREQ", db::TypedValue(editor::RTSHORT, 0));
  EXPECT_EQ(scripted({T("insert"), T(marker_), P(0, 0), T(""), T(""), T("")}), RTNORM);
  EXPECT_FALSE(scope.presenter.failed());
  inserts = entities<db::BlockReference>();
  ASSERT_EQ(inserts.size(), 2u);
  EXPECT_EQ(attribute(db(), inserts[1], 0)->value(), "def-NO");
}

TEST_F(BlockCommandsTest, ScriptDirectivesAnswerTheAttributeDialog) {
  registerFileCommands(session_);
  PresenterScope scope;
  ui::installScriptDirectives(&scope.presenter);
  // 14.103: ATTDIA set to 1 first; an INSERT and a MINSERT each answered by its directives.
  fs::path script = dir_ / "attrib.scr";
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // run. Directives stand ahead of the command whose dialog they answer. Blanks act as Enter:
  // after "5,5" the first ends the point, two more accept the scales, and the line end accepts the
  // rotation. After "0,0" four Enters accept scales, rotation and one row, then come 2 columns
  // with spacing 10.
  std::ofstream(script) << "attdia 1\n"
                        << "#dialog Enter Attributes\n#set 3102 S-3\n#close ok\n"
                        << "insert " << marker_ << " 5,5   \n"
                        << "#dialog 3100\n#set 3101 N-1\n#set 3102 S-1\n#click 1\n"
                        << "minsert " << marker_ << " 0,0     2 10\n";
  ASSERT_TRUE(typed({"script", script.string()}));
  EXPECT_FALSE(scope.presenter.failed()) << scope.presenter.errors().front();
  auto inserts = entities<db::BlockReference>();
  // The grid is counted too, since it is also a block reference.
  ASSERT_EQ(inserts.size(), 2u);
  // The directives for the first dialog set only the second box, so the first keeps its default.
  EXPECT_EQ(attribute(db(), inserts[0], 0)->value(), "def-NO");
  EXPECT_EQ(attribute(db(), inserts[0], 1)->value(), "S-3");
  ASSERT_NE(dynamic_cast<const db::MInsertBlock*>(inserts[1]), nullptr);
  EXPECT_EQ(attribute(db(), inserts[1], 0)->value(), "N-1");
  EXPECT_EQ(attribute(db(), inserts[1], 1)->value(), "S-1");
}

// In the first call the scales are 2 and 3 and the rotation 0; the empty answer gives one row, "4"
// the columns and "25" their spacing. No row spacing is sent, as there is only one row.
TEST_F(BlockCommandsTest, MinsertLaysOutRowsAndColumns) {
  // 7.106: "minsert" path F wid hgt rot "" cnt spacing; 7.110 likewise with one row.
  EXPECT_EQ(
      scripted({T("minsert"), T(arrow_), P(0, 0), T("2"), T("3"), T("0"), T(""), T("4"), T("25")}),
      RTNORM);
  // Two rows and three columns: both spacings are asked for, rows first (10), then columns (20).
  ASSERT_TRUE(typed({"minsert", "arrow1", "0,0", "", "", "", "2", "3", "10", "20"}));
  // The line command right after the two empty counts is the check: had a spacing been asked for,
  // "line" would have been taken as its answer.
  ASSERT_TRUE(typed({"minsert", "arrow1", "0,0", "", "", "", "", "", "line", "0,0", "1,1", ""}));
  auto grids = entities<db::MInsertBlock>();
  ASSERT_EQ(grids.size(), 3u);
  EXPECT_EQ(grids[0]->rows(), 1);
  EXPECT_EQ(grids[0]->columns(), 4);
  EXPECT_DOUBLE_EQ(grids[0]->columnSpacing(), 25);
  EXPECT_DOUBLE_EQ(grids[0]->scaleFactors().y, 3);
  EXPECT_EQ(grids[1]->rows(), 2);
  EXPECT_EQ(grids[1]->columns(), 3);
  EXPECT_DOUBLE_EQ(grids[1]->rowSpacing(), 10);
  EXPECT_DOUBLE_EQ(grids[1]->columnSpacing(), 20);
  EXPECT_EQ(grids[2]->rows() * grids[2]->columns(), 1);  // no spacing asked for one cell
}

TEST_F(BlockCommandsTest, MissingBlockOrRefusedAnswerMakesNothing) {
  // Three refusals: a name that no block or file has, a scale that is not a number, and a scale of
  // zero. Each must return RTERROR, leave no insert and end the command.
  EXPECT_EQ(scripted({T("insert"), T("nosuchblock"), P(0, 0)}), RTERROR);
  EXPECT_NE(session_.transcript().text().find("Can't find file"), std::string::npos);
  EXPECT_EQ(scripted({T("insert"), T(arrow_), P(0, 0), T("abc")}), RTERROR);
  EXPECT_EQ(scripted({T("insert"), T(arrow_), P(0, 0), T("0")}), RTERROR);
  EXPECT_TRUE(entities<db::BlockReference>().empty());
  EXPECT_FALSE(session_.commandCalls().pending());
}

TEST_F(BlockCommandsTest, BlockMovesTheSelectionIntoADefinition) {
  // 14.106: "block" name ["Y"] base selection "".
  ASSERT_TRUE(typed({"line", "10,10", "20,10", "", "line", "10,10", "10,20", "",  //
                     "block", "B1", "10,10", "ALL", ""}));
  // The lines left model space when they became the definition.
  EXPECT_TRUE(entities<db::Line>().empty());
  // ASSERT, because the next lines dereference the record.
  ASSERT_NE(block("B1"), nullptr);
  EXPECT_EQ(liveEntities(block("B1")), 2);
  EXPECT_EQ(block("B1")->origin(), Point3d(10, 10));

  // By now only the new line is in model space, so ALL selects it alone. The count falls from 2 to
  // 1, which shows that the old contents were replaced and not added to.
  ASSERT_TRUE(typed({"line", "0,0", "5,0", "", "block", "B1", "Y", "0,0", "ALL", ""}));
  EXPECT_EQ(liveEntities(block("B1")), 1);
  EXPECT_NE(
      session_.transcript().text().find("Block \"B1\" already exists. Redefine it? [Yes/No] <N>: "),
      std::string::npos);

  // No keeps the definition and ends the command.
  ASSERT_TRUE(typed({"line", "0,0", "5,5", "", "block", "B1", ""}));
  // The empty answer takes the default N, so neither a base point nor a selection is asked for and
  // the new line stays in model space.
  EXPECT_EQ(liveEntities(block("B1")), 1);
  EXPECT_EQ(entities<db::Line>().size(), 1u);
}

// A block may not come to insert itself: redefined with its own insert among the objects, or
// taken from a file whose drawing inserts a block of the same name.
TEST_F(BlockCommandsTest, BlocksThatWouldInsertThemselvesAreRefused) {
  // B1 starts as one line and is inserted once. A second line is drawn, and redefining B1 with ALL
  // would put its own insert inside it. The refusal must leave everything alone: one line in B1,
  // and one insert and one line in model space.
  ASSERT_TRUE(typed({"line",   "0,0", "1,0", "", "block", "B1", "0,0", "ALL", "",  //
                     "insert", "B1",  "5,5", "", "",      "",                      //
                     "line",   "0,0", "0,1", "", "block", "B1", "Y",   "0,0", "ALL", ""}));
  EXPECT_NE(session_.transcript().text().find("Block B1 references itself."), std::string::npos);
  EXPECT_EQ(liveEntities(block("B1")), 1);
  EXPECT_EQ(entities<db::BlockReference>().size(), 1u);
  EXPECT_EQ(entities<db::Line>().size(), 1u);

  // The second way to a cycle: a file titled SELF, whose model space inserts a block also called
  // SELF. Inserting the file would define SELF by its own insert.
  db::Database file;
  auto self = std::make_unique<db::BlockTableRecord>();
  self->setName("SELF");
  db::ObjectId selfId = db::addRecordTo(file, file.blockTableId(), std::move(self));
  db::ObjectId id;
  // The owner argument puts the line in the block; the insert below is appended without one and
  // goes to model space.
  file.appendEntity(std::make_unique<db::Line>(Point3d(0, 0), Point3d(1, 1)), id, selfId);
  file.appendEntity(std::make_unique<db::BlockReference>(selfId, Point3d(0, 0)), id);
  ASSERT_EQ(dxf::writeDxfFile(file, dir_ / "SELF.dxf"), ErrorStatus::eOk);
  EXPECT_EQ(scripted({T("insert"), T((dir_ / "SELF.dxf").string()), P(0, 0)}), RTERROR);
  EXPECT_NE(session_.transcript().text().find("Block SELF references itself."), std::string::npos);
  // The refused definition must not remain in the block table, and the single insert counted next
  // is the one of B1.
  EXPECT_EQ(block("SELF"), nullptr);
  EXPECT_EQ(entities<db::BlockReference>().size(), 1u);
}

TEST_F(BlockCommandsTest, WblockWritesTheSelectionToADrawingFile) {
  fs::path out = dir_ / "PART.dxf";
  // 14.106: "wblock" name ["Y"] "" base selection "".
  ASSERT_TRUE(typed({"line", "10,10", "20,10", "", "wblock", (dir_ / "PART.dwg").string(), "",
                     "10,10", "ALL", ""}));
  // The name was typed with .dwg, but the file is written as .dxf.
  ASSERT_TRUE(fs::exists(out));
  // The selected objects are removed from the drawing once written.
  EXPECT_TRUE(entities<db::Line>().empty());
  auto read = dxf::readDxfFile(out);
  ASSERT_TRUE(read.db);
  auto ids = read.db->modelSpaceEntities();
  ASSERT_EQ(ids.size(), 1u);
  // Coordinates in the file are relative to the base point: the start (10,10) less the base
  // (10,10) gives (0,0).
  EXPECT_EQ(dynamic_cast<const db::Line*>(read.db->peek(ids[0]))->startPoint(), Point3d(0, 0));

  // Replacing asks first; a block is written by name with its own base.
  ASSERT_TRUE(typed({"insert", arrow_, "0,0", "", "", "", "wblock", out.string(), "Y", "arrow1"}));
  auto again = dxf::readDxfFile(out);
  ASSERT_TRUE(again.db);
  // The file was replaced, not extended: it holds just the two lines of the arrow symbol.
  EXPECT_EQ(again.db->modelSpaceEntities().size(), 2u);
  EXPECT_EQ(entities<db::BlockReference>().size(), 1u);  // nothing erased
}

// Under a UCS turned 30 degrees about a far point, BLOCK and WBLOCK define in the UCS: an insert
// at the base point with the default rotation puts the objects back where they were.
TEST_F(BlockCommandsTest, BlockAndWblockDefineInTheCurrentUcs) {
  // The large origin and coordinates make a mix-up of UCS and world values, or a loss of
  // precision, plainly visible.
  geom::CoordSystem ucs;
  ucs.origin = {5e6, 3e6, 0};
  ucs.xAxis = {std::cos(30 * kDeg), std::sin(30 * kDeg), 0};
  ucs.yAxis = {-std::sin(30 * kDeg), std::cos(30 * kDeg), 0};
  db().header().set("UCSORG", db::TypedValue(10, ucs.origin));
  // The header holds points, so each axis vector is added to the origin to store it as one.
  db().header().set("UCSXDIR", db::TypedValue(10, Point3d() + ucs.xAxis));
  db().header().set("UCSYDIR", db::TypedValue(10, Point3d() + ucs.yAxis));
  // Near 1e8 neighbouring doubles are about 1.5e-8 apart, so the tolerance of 1e-6 leaves room for
  // rounding through the rotation.
  const auto near = [](const Point3d& a, const Point3d& b) { return a.distanceTo(b) < 1e-6; };
  const auto line = [&](const db::Line* l, Point3d a, Point3d b) {
    return l && near(l->startPoint(), a) && near(l->endPoint(), b);
  };

  ASSERT_TRUE(
      typed({"line", "1e8,2e7", "1e8,2.0000100e7", "", "block", "B1", "1e8,2e7", "ALL", ""}));
  ASSERT_NE(block("B1"), nullptr);
  // The origin and the line inside the block keep their UCS coordinates; neither is turned into
  // world values.
  EXPECT_EQ(block("B1")->origin(), Point3d(1e8, 2e7));
  ASSERT_EQ(block("B1")->entities().size(), 1u);
  EXPECT_TRUE(line(dynamic_cast<const db::Line*>(db().peek(block("B1")->entities()[0])), {1e8, 2e7},
                   {1e8, 2.00001e7}));
  ASSERT_TRUE(typed({"insert", "B1", "1e8,2e7", "", "", ""}));
  ASSERT_EQ(entities<db::BlockReference>().size(), 1u);
  const db::BlockReference* ref = entities<db::BlockReference>()[0];
  // The insert itself lies in the world, so its point is converted, and the default rotation of 0
  // in the UCS becomes the 30 degrees of its X axis.
  EXPECT_TRUE(near(ref->position(), ucs.toWorld({1e8, 2e7})));
  EXPECT_NEAR(ref->rotation(), 30 * kDeg, 1e-12);

  // L selects just the new line, where ALL would also take the insert of B1. With the base at the
  // line's start, the file holds (0,0) to (0,50): still along Y, not turned by 30 degrees.
  ASSERT_TRUE(typed({"line", "1e8,2e7", "@0,50", "", "wblock", (dir_ / "PART.dwg").string(), "",
                     "1e8,2e7", "L", ""}));
  auto read = dxf::readDxfFile(dir_ / "PART.dxf");
  ASSERT_TRUE(read.db);
  auto ids = read.db->modelSpaceEntities();
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_TRUE(line(dynamic_cast<const db::Line*>(read.db->peek(ids[0])), {0, 0}, {0, 50}));
}

TEST_F(BlockCommandsTest, XrefAttachAndReload) {
  // 14.106: "xref" "" name base "" "" ""; "xref" "r" name.
  EXPECT_EQ(scripted({T("xref"), T(""), T(arrow_), P(3, 3), T(""), T(""), T("")}), RTNORM);
  const db::BlockTableRecord* rec = block("ARROW1");
  ASSERT_NE(rec, nullptr);
  EXPECT_TRUE(rec->flags() & 4);
  // The path is kept exactly as it was typed, with its backslashes and upper case.
  EXPECT_EQ(rec->pathName(), arrow_);
  EXPECT_EQ(liveEntities(rec), 2);
  ASSERT_EQ(entities<db::BlockReference>().size(), 1u);

  // The file grows from two lines to three, so the count after the reload shows that it was read
  // again.
  writeSymbol(dir_ / "Symb" / "Arrow1.dxf", 3);
  EXPECT_EQ(scripted({T("xref"), T("r"), T("arrow1")}), RTNORM);
  EXPECT_EQ(liveEntities(block("ARROW1")), 3);
  // The same flag as after attaching must survive the reload.
  EXPECT_TRUE(block("ARROW1")->flags() & 4);
}

}  // namespace
}  // namespace host::commands
