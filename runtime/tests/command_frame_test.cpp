// The frame of the drafting commands: the banner at the place each module gives it, the guard
// against the same command in another open drawing, the variables kept and restored and the
// undo step; every drafting command of every module pinned with its printed order, so that a
// deliberate difference stays and a slip shows.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/symbol_table.h"
#include "host/db/undo_journal.h"
#include "host/editor/session.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "testing/headless_host.h"

namespace {

using host::db::TypedValue;
using host::editor::Document;

// The refusal names the drawing that holds the command. The tests that compare this text therefore
// make the command look busy in first_ and try it from second_; with the roles swapped the name in
// brackets would not match.
constexpr const char* kInUse = "\n도면 [DRAWING1.DWG]에서 이미 사용중입니다.";

// The test commands are registered as plain functions and can capture nothing, so the frame
// reaches them through this global. It outlives a single test: assign it before running a command,
// or the frame of an earlier case is used.
qv::CommandFrame g_frame;

// Draws two lines inside the frame, with the OSMODE it finds printed.
void framedTestCommand() {
  qv::runCommand(g_frame, [] {
    // OSMODE is printed before the body changes it, so the output shows what the frame left there:
    // 0 when it keeps the variables, the 33 set by the test when it does not.
    qv::print("\nbody " + std::to_string(qv::sysInt("OSMODE")));
    // 7 differs from both the test's 33 and the frame's 0, so the value read after the command
    // tells whether the body's setting was put back.
    qv::setSysInt("OSMODE", 7);
    // Two separate entities let one undo tell the cases apart: one line left means each line was
    // its own step, none left means the body was a single step.
    qv::line({0, 0, 0}, {10, 0, 0});
    qv::line({0, 0, 0}, {0, 10, 0});
  });
}

// Draws a line, sets OSMODE, then runs out of memory.
void framedCommandOutOfMemory() {
  qv::runCommand(g_frame, [] {
    // The setting and the line come before the throw so that there is something to restore and
    // something to take back.
    qv::setSysInt("OSMODE", 7);
    qv::line({0, 0, 0}, {10, 0, 0});
    throw std::bad_alloc();
  });
}

class CommandFrameTest : public ::testing::Test {
 protected:
  // Taken before any test opens another drawing, so first_ is the one the host starts with.
  void SetUp() override { first_ = host_.session().currentDocument(); }
  // Makes the first drawing run `globalName` and the second one current.
  void otherDrawingRuns(const std::string& globalName) {
    // Nothing really runs in first_; its name in CMDNAMES is enough to make it look busy. The name
    // is stored in capitals, QvToolA as QVTOOLA, and the guard asked about QvToolA must still find
    // it.
    host_.session().sysvars().set(first_, "CMDNAMES",
                                  TypedValue(5005, host::upperAscii(globalName)), true);
    // The second drawing is made once for each test and used again in later loop passes, so
    // whatever one case draws is still there for the next.
    if (!second_) second_ = &host_.session().newDocument();
    host_.session().activateDocument(*second_);
  }
  void nobodyElseRuns() {
    // Clears the name in first_ without switching drawings, so the command is tried next from the
    // same second drawing that was just refused.
    host_.session().sysvars().set(first_, "CMDNAMES", TypedValue(5005, std::string()), true);
  }

  qvtest::HeadlessHost host_;
  // Both pointers are borrowed from the session inside host_; second_ stays null until
  // otherDrawingRuns is first called.
  Document* first_ = nullptr;
  Document* second_ = nullptr;
};

TEST_F(CommandFrameTest, TheBannerGoesWhereTheFrameSaysAndTheGuardRefusesBeforeTheBody) {
  // The command has a global and a local name. The tests start it by the local FRAMETEST, while
  // the other drawing is marked busy with the global QvFrameTest, which is the name the guard has
  // to look for.
  host_.session().commands().addCommand("QV_TEST", "QvFrameTest", "FRAMETEST", 0,
                                        framedTestCommand);
  struct Case {
    qv::CommandFrame frame;
    const char* refused;  // printed when another drawing runs the command
  };
  // The unguarded case has to stay last. It is the one that draws, and the refused cases before it
  // expect the shared second drawing to be empty.
  const Case cases[] = {
      {{.banner = "\n>> T", .bannerAt = qv::BannerAt::kFirst},
       "\n>> T\n도면 [DRAWING1.DWG]에서 이미 사용중입니다."},
      {{.banner = "\n>> T", .bannerAt = qv::BannerAt::kAfterGuard}, kInUse},
      {{.banner = "\n>> T", .bannerAt = qv::BannerAt::kAfterSave}, kInUse},
      {{nullptr}, kInUse},
      {{.banner = "\n>> T", .guard = false}, "\n>> T\nbody 0"},
  };
  for (const Case& c : cases) {
    g_frame = c.frame;
    otherDrawingRuns("QvFrameTest");
    // Set anew for each case, so the "body 0" of the unguarded case can come only from the frame
    // clearing OSMODE, not from a value left over.
    qv::setSysInt("OSMODE", 33);
    // Drops what the switch of drawings may have printed; the comparison below is on the whole
    // output.
    host_.takeOutput();
    host_.session().runCommand("FRAMETEST");
    EXPECT_EQ(host_.takeOutput(), c.refused);
    // A refused command must leave no entity behind. With the guard on, the last entity is null,
    // which shows that the body was not entered; with it off, the lines are there.
    EXPECT_EQ(host_.session().workingDatabase()->lastEntity().isNull(), c.frame.guard);
  }
}

TEST_F(CommandFrameTest, TheGuardOfAToolSetRefusesWhileAnotherDrawingRunsAnyOfItsCommands) {
  // Each member of the set is tried in turn, so a guard that compared just the first name would
  // fail on QvToolB.
  for (const char* running : {"QvToolA", "QvToolB"}) {
    otherDrawingRuns(running);
    host_.takeOutput();
    EXPECT_FALSE(qv::commandsFree({"QvToolA", "QvToolB"})) << running;
    // The check prints the refusal itself, and the text names the drawing but not the tool, so it
    // is the same for both.
    EXPECT_EQ(host_.takeOutput(), kInUse) << running;
  }
  // A command outside the set may run in the other drawing: the check passes and stays silent.
  otherDrawingRuns("QvToolC");
  EXPECT_TRUE(qv::commandsFree({"QvToolA", "QvToolB"}));
  EXPECT_EQ(host_.takeOutput(), "");
}

TEST_F(CommandFrameTest, KeptVariablesComeBackAndTheUndoStepTakesTheWholeBody) {
  host_.session().commands().addCommand("QV_TEST", "QvFrameTest", "FRAMETEST", 0,
                                        framedTestCommand);
  struct Case {
    qv::CommandFrame frame;
    const char* body;  // what the body finds
    // 33 when the frame puts the test's value back, 7 when the body's own setting stays.
    int osmodeAfter;
    bool oneStep;  // one undo takes both lines
  };
  // The first row pins the defaults: variables kept, no undo step. Each later row changes one
  // field, so a failure points at that field.
  const Case cases[] = {
      {{}, "\nbody 0", 33, false},
      {{.keepVars = false}, "\nbody 33", 7, false},
      {{.undoStep = true}, "\nbody 0", 33, true},
  };
  for (const Case& c : cases) {
    // A new drawing for each case starts with no entities and no undo history; in a shared one the
    // counts of 2, 1 and 0 below would not hold.
    host_.session().activateDocument(host_.session().newDocument());
    g_frame = c.frame;
    qv::setSysInt("OSMODE", 33);
    host_.takeOutput();
    host_.session().runCommand("FRAMETEST");
    const std::string out = host_.takeOutput();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and allows other text after it.
    EXPECT_EQ(out.rfind(c.body, 0), 0u) << out;  // CMDECHO is left on without the kept variables
    EXPECT_EQ(qv::sysInt("OSMODE"), c.osmodeAfter);
    host::db::Database& db = *host_.session().workingDatabase();
    // Both lines must be there before the undo, or the count after it would prove nothing.
    ASSERT_EQ(db.modelSpaceEntities().size(), 2u);
    // A single undo. Without the undo step it takes the second line and leaves 1; with it the
    // whole body goes and 0 remain.
    db.undo().undo();
    EXPECT_EQ(db.modelSpaceEntities().size(), c.oneStep ? 0u : 1u);
  }
}

// Every drafting command of the modules, the banner each prints and where.
enum class Order {
  kBannerFirst,  // the banner, then the guard
  kGuardFirst,   // the guard, then the banner
  kUnguarded,    // no guard: the banner, then the body
};

// One row of the pinned table; the order field chooses which checks the row gets while the other
// drawing is busy.
struct ModuleCommand {
  const char* module;
  const char* command;  // the local name
  const char* global;   // the name CMDNAMES holds
  const char* banner;   // null: none
  Order order;
};

// Banners are matched to the character, so the two spaces before Footing Draw count. The global
// name can't be worked out from the local one, as "bb" and QvBoxCuttingEreaseMove show, so both
// are written out.
const ModuleCommand kCommands[] = {
    {"Qv90Draw2", "BalconyDraw", "QvBalconyDraw", "\n>> Balcony Draw", Order::kBannerFirst},
    {"Qv90Draw2", "FootingDraw", "QvFootingDraw", "\n>>  Footing Draw", Order::kGuardFirst},
    {"Qv90Draw2", "GlassWallDraw", "QvGlassWallDraw", "\n>> Glass Wall Draw...",
     Order::kGuardFirst},
    {"Qv90Draw2", "HiddenLineDraw", "QvHiddenLineDraw", "\n>> Hidden Line Draw",
     Order::kGuardFirst},
    {"Qv90Draw2", "InsulationOpenMarkDraw", "QvInsulationOpenMarkDraw",
     "\n>> Insulation/Open Mark Draw", Order::kGuardFirst},
    {"Qv90Draw2", "ToiletDraw", "QvToiletDraw", "\n>> Toilet Draw", Order::kGuardFirst},
    {"Qv90Draw3", "LeaderDraw", "QvLeaderDraw", "\n>> Leader Draw", Order::kGuardFirst},
    {"Qv90Draw3", "LeaderPhrasebin", "QvLeaderPhrasebin", "\n>> Leader Text Library Tool",
     Order::kGuardFirst},
    {"Qv90Draw3", "Phrasebin", "QvPhrasebin", "\n>> Text Library Tool", Order::kGuardFirst},
    {"Qv90Draw3", "UnitPlanDraw", "QvUnitPlanDraw", "\n>> Units Draw", Order::kGuardFirst},
    {"Qv90Hatch", "HatchDraw", "QvHatchDraw", "\n>> Hatch Draw", Order::kUnguarded},
    {"Qv90Hatch", "WallHatchDraw", "QvWallHatchDraw", nullptr, Order::kUnguarded},
    {"Qv90CenLine", "CenterLineFillet", "QvCenterLineFillet", nullptr, Order::kGuardFirst},
    {"Qv90CenLine", "CenterLineExtend", "QvCenterLineExtend", "\n>> Center Line Extend",
     Order::kGuardFirst},
    {"Qv90Modify1", "ModifyTools", "QvModifyTools", "\n>> Modify Tool", Order::kUnguarded},
    {"Qv90Modify1", "ModifyTools1", "QvModifyTools1", "\n>> Modify Tool 1", Order::kUnguarded},
    {"Qv90Modify1", "ModifyTools2", "QvModifyTools2", "\n>> Modify Tool 2", Order::kUnguarded},
    {"Qv90Modify1", "ModifyTools3", "QvModifyTools3", "\n>> Modify Tool 3", Order::kUnguarded},
    {"Qv90Modify1", "RecoverEntityTools", "QvRecoverEntityTools", "\n>> Recover Entity Tool",
     Order::kUnguarded},
    {"Qv90Modify2", "MultiJoint", "QvMultiJoint", "\n>> Multi Joint", Order::kUnguarded},
    {"Qv90Modify2", "MultiJointCenter", "QvMultiJointCenter", "\n>> Multi Joint Center",
     Order::kUnguarded},
    {"Qv90Modify2", "MultiJointLayer", "QvMultiJointLayer", "\n>> Multi Joint Layer",
     Order::kUnguarded},
    {"Qv90Modify2", "ArcToJoint", "QvArcToJoint", "\n>> Arc To Joint", Order::kUnguarded},
    {"Qv90Modify2", "ErasePurgeTools", "QvErasePurgeTools", "\n>> Erase Purge Tools",
     Order::kUnguarded},
    {"Qv90Modify3", "bb", "QvBoxCuttingEreaseMove", "\n>> Box Cutting Erase & Move",
     Order::kGuardFirst},
    {"Qv90Modify3", "rr", "QvReferenceRotate", "\n>> Reference Rotate", Order::kGuardFirst},
    {"Qv90Open", "DoorWindowMove", "QvDoorWindowMove", "\n>> Door, Window Move",
     Order::kGuardFirst},
    {"Qv90Open", "DoorWindowDelete", "QvDoorWindowDelete", "\n>> Door/Window Delete",
     Order::kGuardFirst},
    {"Qv90Wall", "WallModifyMain", "QvWallModifyMain", "\n>> Wall Modify", Order::kBannerFirst},
    {"Qv90Wall", "WallCrossTrim", "QvWallCrossTrim", "\n>> Wall Cross Trim", Order::kBannerFirst},
    {"Qv90Wall", "WallTeeTrim", "QvWallTeeTrim", "\n>> Wall Tee Trim", Order::kBannerFirst},
    {"Qv90Wall", "WallCornerTrim", "QvWallCornerTrim", "\n>> Wall Corner Trim",
     Order::kBannerFirst},
    {"Qv90Wall", "WallCapModify", "QvWallCapModify", "\n>> Wall Cap Modify", Order::kBannerFirst},
    {"Qv90Wall", "WallOpenTrim", "QvWallOpenTrim", "\n>> Wall Open Trim", Order::kBannerFirst},
    {"QvDoor", "DoorPlanDraw", "QvDoorPlanDraw", "\n>> Door Plan Draw", Order::kGuardFirst},
    {"QvWindow", "WindowPlanDraw", "QvWindowPlanDraw", "\n>> Window Plan Draw", Order::kGuardFirst},
    {"Qv90Draw1", "ColumnDraw", "QvColumnDraw", "\n>> Column Draw", Order::kBannerFirst},
    {"Qv90Draw1", "ParkingDraw", "QvParkingDraw", "\n>> Parking Draw", Order::kBannerFirst},
    {"Qv90Draw1", "StairPlanDraw", "QvStairPlanDraw", "\n>> Stair Plan Draw", Order::kBannerFirst},
    {"Qv90Draw1", "SiteDraw", "QvSiteDraw", "\n>> Site Draw", Order::kBannerFirst},
    {"Qv90SymDraw1", "TagSymbolDraw", "QvTagSymbolDraw", "\n>> Tag Symbol Draw",
     Order::kGuardFirst},
    {"Qv90SymDraw1", "StructMarkDraw", "QvStructMarkDraw", "\n>> Structure Make Draw",
     Order::kGuardFirst},
    {"Qv90SymDraw1", "WaterRibLineDraw", "QvWaterRibLineDraw", "\n>> Water, Rib, Line Draw",
     Order::kGuardFirst},
    {"Qv90SymDraw2", "TitleSymbolDraw", "QvTitleSymbolDraw", "\n>> Title Symbol Draw",
     Order::kUnguarded},
    {"Qv90SymDraw2", "LineSymbolDraw", "QvLineSymbolDraw", "\n>> Line Symbol Draw",
     Order::kUnguarded},
    {"Qv90SymDraw2", "SectionSymbolDraw", "QvSectionSymbolDraw", "\n>> Section Symbol Draw",
     Order::kUnguarded},
    {"Qv90SymDraw2", "ElevationSymbolDraw", "QvElevationSymbolDraw", "\n>> Elevation Symbol Draw",
     Order::kUnguarded},
    {"Qv90SymDraw2", "StructureMarkDraw", "QvStructureMarkDraw", "\n>> Structure Mark Draw",
     Order::kUnguarded},
    {"Qv90WallDraw", "WallDraw", "QvWallDraw", "\n>> Wall Draw", Order::kBannerFirst},
};

TEST_F(CommandFrameTest, EveryDraftingCommandPrintsItsBannerAndGuardInItsOrder) {
  for (const ModuleCommand& c : kCommands) {
    SCOPED_TRACE(c.command);
    // A module stays loaded for the following rows, so it is loaded at its first row and skipped
    // afterwards. An empty string from load means success; any other text stops the test.
    if (!host_.modules().isLoaded(c.module)) {
      ASSERT_EQ(host_.load(c.module), "");
    }
    // A null banner becomes the empty string, which is found in any output. For such rows the
    // banner checks pass by themselves and the refusal checks do the work.
    const std::string banner = c.banner ? c.banner : "";

    otherDrawingRuns(c.global);
    host_.takeOutput();
    // An unguarded command goes on into its body and may print more, so the output is searched for
    // the banner and for the absence of the refusal instead of being compared whole.
    if (c.order == Order::kUnguarded) {
      host_.runScript(std::string(c.command) + "\n");
      const std::string ran = host_.takeOutput();
      EXPECT_NE(ran.find(banner), std::string::npos) << ran;
      EXPECT_EQ(ran.find(kInUse), std::string::npos) << ran;
    } else {
      host_.session().runCommand(c.command);
      // A refused command prints nothing further, so the whole output is compared: BalconyDraw
      // gives its banner and then the refusal, FootingDraw the refusal alone.
      EXPECT_EQ(host_.takeOutput(), c.order == Order::kBannerFirst ? banner + kInUse : kInUse);
    }

    // The same command again with no one holding it. Whatever its order, it must now show its
    // banner and no refusal, which catches a guard that refuses too much.
    nobodyElseRuns();
    host_.runScript(std::string(c.command) + "\n");
    const std::string ran = host_.takeOutput();
    EXPECT_NE(ran.find(banner), std::string::npos) << ran;
    EXPECT_EQ(ran.find(kInUse), std::string::npos) << ran;
  }
}

}  // namespace

namespace {

TEST_F(CommandFrameTest, ABodyOutOfMemorySaysSoInKoreanAndTheCommandIsTakenBack) {
  host_.session().commands().addCommand("QV_TEST", "QvFrameOom", "FRAMEOOM", 0,
                                        framedCommandOutOfMemory);
  // Assigning a whole frame resets the fields not named here to their defaults, so nothing set by
  // an earlier test carries over; the variables are kept and no undo step is asked for.
  g_frame = {.banner = "\n>> T", .bannerAt = qv::BannerAt::kAfterGuard};
  // The check of the restored value below rests on this 33 being in place, so a failed set ends
  // the test here.
  ASSERT_EQ(qv::setSysInt("OSMODE", 33), host::RTNORM);
  host_.takeOutput();
  host_.runScript("FRAMEOOM\n");
  const std::string out = host_.takeOutput();
  // One unbroken text pins the order: banner, the message in Korean, then the error line, with
  // nothing printed between them.
  EXPECT_NE(out.find("\n>> T\n메모리가 부족합니다.\n; error: out of memory"), std::string::npos)
      << out;
  // The body had set 7 before it threw, so 33 shows that the variables are restored when an
  // exception ends the body too.
  EXPECT_EQ(qv::sysInt("OSMODE"), 33);
  // The line drawn before the throw is gone, although the frame did not ask for an undo step.
  EXPECT_EQ(host_.lisp("(entlast)"), "nil");
}

}  // namespace
