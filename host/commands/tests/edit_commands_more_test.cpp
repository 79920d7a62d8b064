// ARRAY, STRETCH, CHANGE, EXPLODE, OOPS and the selection forms the modules use at "Select
// objects:": answer sequences typed and scripted, hand-computed results.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "host/base/interrupt.h"

#include "host/commands/tests/edit_test_harness.h"
#include "host/db/arc.h"
#include "host/db/block_table_record.h"
#include "host/db/circle.h"
#include "host/db/dimension.h"
#include "host/db/hatch.h"
#include "host/db/layer_table_record.h"
#include "host/db/lwpolyline.h"
#include "host/db/polyline.h"
#include "host/db/vertex.h"
#include "host/editor/selection.h"

namespace host::commands {
namespace {

using editor::InputToken;
using geom::Point3d;
using testing::EditCase;
using testing::EditHarness;
using testing::entity;
using testing::kCircle;
using testing::kLine;
using testing::line;
using testing::runEditTable;
using testing::Seed;

// The two distances are answered only where they matter: one row by three columns takes just the
// column distance, three rows by one column just the row distance. With 2 and 2 the row distance
// comes first, so "5", "20" puts the rows 5 apart along Y and the columns 20 apart along X. The
// expected entities run row by row, the source first.
TEST(ArrayCommand, AnswerSequences) {
  // Points (0,0) and (30,40) given as the column distance count by their length, 50, so the copy
  // starts at (50,0). A polar array over a partial angle puts its last item on that angle: two
  // items over 90 degrees land at 0 and 90. Over the full circle the step is 360 / 4 = 90, since
  // an item at 360 would cover the first. Without rotation only the position turns: the circle at
  // (20,0) goes to (0,-20).
  runEditTable({
      {"one row of columns",
       {kLine},
       {"array", "l", "", "r", "1", "3", "140"},
       {"LINE (0,0,0) (10,0,0)", "LINE (140,0,0) (150,0,0)", "LINE (280,0,0) (290,0,0)"}},
      {"rows by Enter, counts and distance as numbers",
       {kLine},
       {"array", "LAST", "", "R", "", 3, 140.0},
       {"LINE (0,0,0) (10,0,0)", "LINE (140,0,0) (150,0,0)", "LINE (280,0,0) (290,0,0)"}},
      {"rows downwards",
       {kLine},
       {"array", "l", "", "r", "3", "1", "-20"},
       {"LINE (0,0,0) (10,0,0)", "LINE (0,-20,0) (10,-20,0)", "LINE (0,-40,0) (10,-40,0)"}},
      {"rows and columns",
       {kLine},
       {"array", "l", "", "r", "2", "2", "5", "20"},
       {"LINE (0,0,0) (10,0,0)", "LINE (20,0,0) (30,0,0)", "LINE (0,5,0) (10,5,0)",
        "LINE (20,5,0) (30,5,0)"}},
      {"column distance by two points",
       {kLine},
       {"array", "L", "", "R", "", "2", Point3d(0, 0), Point3d(30, 40)},
       {"LINE (0,0,0) (10,0,0)", "LINE (50,0,0) (60,0,0)"}},
      {"polar, two items over 90 degrees, rotated",
       {kLine},
       {"array", "l", "", "p", Point3d(0, 0), "2", "90", ""},
       {"LINE (0,0,0) (10,0,0)", "LINE (0,0,0) (0,10,0)"}},
      {"polar, four round the full circle",
       {kLine},
       {"array", "l", "", "p", Point3d(0, 0), "4", "", ""},
       {"LINE (0,0,0) (10,0,0)", "LINE (0,0,0) (0,10,0)", "LINE (0,0,0) (-10,0,0)",
        "LINE (0,0,0) (0,-10,0)"}},
      {"polar, clockwise, not rotated",
       {kCircle},
       {"array", "l", "", "p", Point3d(0, 0), "2", "-90", "n"},
       {"CIRCLE (20,0,0) 5", "CIRCLE (0,-20,0) 5"}},
      {"site coordinates",
       {line({1e8, 2e7}, {1e8 + 1000, 2e7})},
       {"array", "l", "", "r", "1", "2", "2500.5"},
       {"LINE (100000000,20000000,0) (100001000,20000000,0)",
        "LINE (100002500.5,20000000,0) (100003500.5,20000000,0)"}},
  });
}

// Columns run along SNAPANG folded into (-90, 90] degrees, so that 180 runs east.
TEST(ArrayCommand, ColumnsAlongTheFoldedSnapAngle) {
  // The copy is the source moved by 10 along the folded angle. 135 folds to -45, which gives
  // (7.071068,-7.071068); 270 folds to 90, which gives (0,10); 30 lies inside the range and stays,
  // which gives (8.660254,5).
  const struct {
    const char* snapang;
    const char* copy;
  } cases[] = {
      {"30", "LINE (8.660254,5,0) (18.660254,5,0)"},
      {"180", "LINE (10,0,0) (20,0,0)"},
      {"135", "LINE (7.071068,-7.071068,0) (17.071068,-7.071068,0)"},
      {"270", "LINE (0,10,0) (10,10,0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.snapang);
    EditHarness h({kLine});
    // SNAPANG is set in the same run, ahead of ARRAY, so the angle holds when the copies are
    // placed. A failed ASSERT leaves the whole test, and the rows after it are then not tried.
    ASSERT_TRUE(h.runTyped({"snapang", c.snapang, "array", "l", "", "r", "1", "2", "10"}));
    EXPECT_EQ(h.left(), (std::vector<std::string>{"LINE (0,0,0) (10,0,0)", c.copy}));
  }
}

// A spacing shown by two points runs the way they were picked, at every snap angle: with the
// angle folded, the copies at 135, 180 and 270 degrees went against the picked way.
TEST(ArrayCommand, ASpacingShownByTwoPointsRunsTheWayTheyWerePicked) {
  // At 135 degrees the columns' axis is folded to -45, so a spacing picked towards (-7.07,7.07)
  // has to count as -10 along that axis for the copy to land at (-7.07,7.07). The 225 row starts
  // at (5,5) to show that only the difference of the two points matters. The last two rows do the
  // same for row spacing, which runs across the columns.
  const struct {
    const char* snapang;
    std::vector<const char*> spacing;  // rows, columns and what follows "r"
    const char* copy;
  } cases[] = {
      {"0", {"1", "2", "0,0", "10,0"}, "LINE (10,0,0) (20,0,0)"},
      {"45",
       {"1", "2", "0,0", "7.0710678,7.0710678"},
       "LINE (7.071068,7.071068,0) (17.071068,7.071068,0)"},
      {"90", {"1", "2", "0,0", "0,10"}, "LINE (0,10,0) (10,10,0)"},
      {"135",
       {"1", "2", "0,0", "-7.0710678,7.0710678"},
       "LINE (-7.071068,7.071068,0) (2.928932,7.071068,0)"},
      {"180", {"1", "2", "0,0", "-10,0"}, "LINE (-10,0,0) (0,0,0)"},
      {"225",
       {"1", "2", "5,5", "-2.0710678,-2.0710678"},
       "LINE (-7.071068,-7.071068,0) (2.928932,-7.071068,0)"},
      {"270", {"1", "2", "0,0", "0,-10"}, "LINE (0,-10,0) (10,-10,0)"},
      {"315",
       {"1", "2", "0,0", "7.0710678,-7.0710678"},
       "LINE (7.071068,-7.071068,0) (17.071068,-7.071068,0)"},
      {"0", {"1", "2", "10,0", "0,0"}, "LINE (-10,0,0) (0,0,0)"},
      {"180", {"1", "2", "0,0", "10,0"}, "LINE (10,0,0) (20,0,0)"},
      {"0", {"2", "1", "0,0", "0,-10"}, "LINE (0,-10,0) (10,-10,0)"},
      {"180", {"2", "1", "0,0", "0,10"}, "LINE (0,10,0) (10,10,0)"},
  };
  for (const auto& c : cases) {
    // The same snap angle occurs in several rows, so the two spacing points go into the trace to
    // tell a failing row from its neighbours.
    SCOPED_TRACE(std::string(c.snapang) + " " + c.spacing[2] + " " + c.spacing[3]);
    EditHarness h({kLine});
    std::vector<testing::Answer> answers = {"snapang", c.snapang, "array", "l", "", "r"};
    // Each piece of text becomes an Answer through that type's implicit constructor. The spacing
    // has to follow "r" directly, because it starts with the row and column counts.
    answers.insert(answers.end(), c.spacing.begin(), c.spacing.end());
    ASSERT_TRUE(h.runTyped(answers));
    EXPECT_EQ(h.left(), (std::vector<std::string>{"LINE (0,0,0) (10,0,0)", c.copy}));
  }
}

TEST(ArrayCommand, OneElementArrayIsRefusedWithTheHostsMessage) {
  EditHarness h({kLine});
  // The module's next answer is then read as a command: the call fails.
  EXPECT_EQ(h.runScripted({"array", "l", "", "R", "1", "1", "140"}), RTERROR);
  EXPECT_EQ(h.left(), std::vector<std::string>{"LINE (0,0,0) (10,0,0)"});
  // The error code could come from any bad answer in the sequence, so the message is checked as
  // well to show that the array itself was refused.
  EXPECT_NE(h.transcript().find("One-element array, nothing to do."), std::string::npos);
  // A polar array of one item has nothing to copy either. Typed, the run has to get through
  // without a fault and leave just the source line.
  EditHarness p({kLine});
  ASSERT_TRUE(p.runTyped({"array", "l", "", "p", "0,0", "1", "", ""}));
  EXPECT_EQ(p.left(), std::vector<std::string>{"LINE (0,0,0) (10,0,0)"});
}

// A count typed by mistake (32767 x 32767) ran until memory ran out: past 100,000 copies the
// command asks first, and a stop request ends the copying with the drawing as it was.
TEST(ArrayCommand, ManyCopiesAreAskedAboutAndAStopTakesThemBack) {
  {
    // 400 x 400 gives 160,000 elements, and the source is one of them, so the question names
    // 159,999 copies. It comes before the distances are asked for, which is why the answers can
    // end at "No".
    EditHarness h({kLine});
    ASSERT_TRUE(h.runTyped({"array", "l", "", "r", "400", "400", "No"}));
    EXPECT_EQ(h.left(), std::vector<std::string>{"LINE (0,0,0) (10,0,0)"});
    EXPECT_NE(h.transcript().find("Make 159999 copies? [Yes/No] <No>: "), std::string::npos);
  }
  // The stop arrives while the copies are being made, after the last answer (a million copies
  // outlast the delay on a loaded machine).
  class Answers : public editor::QueueInput {
   public:
    // The queue holds the full set of answers from the start, the two distances after "Yes"
    // included, so the command never waits for input while the stop is on its way.
    Answers(bool person, int signal) : person_(person), signal_(signal) {
      for (const char* a : {"array", "l", "", "r", "1000", "1000", "Yes", "10", "10"})
        push(a);
    }
    // Destroying a std::thread that is still joinable ends the program, so the destructor joins
    // too, even when the test has already done so.
    ~Answers() override { join(); }
    // The stop has arrived once this returns.
    void join() {
      // The thread does not exist if the question was never asked, and is no longer joinable after
      // an earlier join. Joining in either state would throw, so the check lets this be called
      // repeatedly.
      if (stopper_.joinable()) stopper_.join();
    }
    std::optional<editor::InputToken> next(const std::string& prompt) override {
      // The question about the copies marks the moment to start the clock: "Yes" and the two
      // distances are taken from the queue at once, and the 100 ms delay then lets the copying
      // begin. The signal is copied into the lambda, so the thread does not read this object.
      if (prompt.find("copies?") != std::string::npos)
        stopper_ = std::thread([signal = signal_] {
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          requestInterrupt(signal);
        });
      return QueueInput::next(prompt);
    }
    // This is what separates a script from a person at the terminal. With the same SIGINT, the
    // session stops for a script but goes on for a person, with only the command cancelled.
    bool interactive() const override { return person_; }

   private:
    bool person_;
    int signal_;
    std::thread stopper_;
  };
  const struct {
    const char* what;
    bool person;
    int signal;
    // The value run() has to return: true when just the command is cancelled, false when the stop
    // ends the run itself.
    bool runGoesOn;
  } cases[] = {{"SIGTERM in a script", false, SIGTERM, false},
               {"Ctrl-C in a script", false, SIGINT, false},
               {"Ctrl-C at the terminal", true, SIGINT, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EditHarness h({kLine});
    // Declared after the harness and so destroyed before it, which is why this input is popped
    // from the session while it is still alive.
    Answers answers(c.person, c.signal);
    h.session().pushInput(answers);
    EXPECT_EQ(h.session().run(), c.runGoesOn);
    h.session().popInput();
    answers.join();  // a stop arriving late must not reach the next case
    // The stop request is held outside the session and would outlive this harness, so it is
    // cleared before the next case. The order matters: cleared before the join, a late request
    // could set it again.
    clearInterrupt();
    // All or nothing: whatever number of copies had been made when the stop came, only the source
    // line may remain.
    EXPECT_EQ(h.left(), std::vector<std::string>{"LINE (0,0,0) (10,0,0)"});
    if (c.person) {
      EXPECT_NE(h.transcript().find("*Cancel*"), std::string::npos);
    }
  }
}

// A module's loop of host commands went on making entities after Ctrl-C or SIGTERM: once a
// stop is requested a program's host command makes nothing and answers RTCAN, and the command
// that sent it is taken back.
TEST(ProgramCalls, AStopRequestCancelsAProgramsHostCommands) {
  EditHarness h({kLine});
  std::vector<int> codes;
  // The lambda holds the harness and the codes by reference and runs inside run() below, while
  // both are alive. It ignores the cancelled result and keeps sending commands, as a program that
  // never checks its return codes would.
  h.session().commands().addCommand(
      "QV_TEST", "QvLoop", "LOOP", editor::kCmdModal,
      [&] {
        for (int i = 0; i < 5; ++i) {
          // The request is made before the third LINE is sent, so calls 0 and 1 succeed, and calls
          // 2, 3 and 4 are answered with RTCAN.
          if (i == 2) requestInterrupt(SIGTERM);
          codes.push_back(
              h.session().command({InputToken::typed("line"), InputToken::of(Point3d(0, i, 0)),
                                   InputToken::of(Point3d(5, i, 0)), InputToken::enter()}));
        }
      },
      "test_module");
  editor::QueueInput in;
  in.push("LOOP");
  h.session().pushInput(in);
  EXPECT_FALSE(h.session().run());
  h.session().popInput();
  clearInterrupt();
  EXPECT_EQ(codes, (std::vector<int>{RTNORM, RTNORM, RTCAN, RTCAN, RTCAN}));
  // The lines made by calls 0 and 1 had succeeded, yet they go too, because they belong to the
  // LOOP command that is taken back as a whole.
  EXPECT_EQ(h.left(), std::vector<std::string>{"LINE (0,0,0) (10,0,0)"});
}

// An old-style 2-D polyline through the vertices, with their bulges.
Seed oldPolyline(std::vector<std::pair<geom::Point2d, double>> vertices) {
  // The seed is run later on the harness's database, so the vertices are captured by copy and not
  // by reference to the parameter.
  return [=](db::Database& db) {
    db::ObjectId id;
    db.appendEntity(std::make_unique<db::Polyline>(), id);
    db::Polyline* pl = nullptr;
    // ASSERT_EQ returns from the lambda on failure, so the null pointer is not used below. It also
    // requires the lambda to return nothing.
    ASSERT_EQ(db.open(pl, id, db::OpenMode::kForWrite), ErrorStatus::eOk);
    for (const auto& [p, bulge] : vertices) {
      db::ObjectId v;
      pl->appendVertex(std::make_unique<db::Vertex>(Point3d(p), bulge), v);
    }
    pl->close();
  };
}

// A dimension whose picture block holds a line and a text.
Seed dimensionWithPicture() {
  return [](db::Database& db) {
    auto rec = std::make_unique<db::BlockTableRecord>();
    rec->setName("*D1");
    // The block record is added first because both the two pieces and the dimension need its id.
    // The pieces name it as their owner when they are appended; the dimension is appended without
    // an owner and so goes into the drawing itself, where "l" finds it.
    db::ObjectId block = db::addRecordTo(db, db.blockTableId(), std::move(rec));
    db::ObjectId id;
    db.appendEntity(std::make_unique<db::Line>(Point3d(0, 5), Point3d(100, 5)), id, block);
    db.appendEntity(std::make_unique<db::Text>(Point3d(40, 6), "100", 2.5), id, block);
    auto dim = std::make_unique<db::Dimension>(db::Dimension::Type::kRotated);
    dim->setDimBlock(block);
    db.appendEntity(std::move(dim), id);
  };
}

TEST(StretchCommand, AnswerSequences) {
  // An open polyline with its bulge on the middle vertex, the one the window catches. A stretch
  // that rebuilt the vertex from its point alone would lose the 0.5.
  const Seed pl = entity([] {
    auto p = std::make_unique<db::LwPolyline>();
    p->addVertex({0, 0});
    p->addVertex({10, 0}, 0.5);
    p->addVertex({10, 10});
    return p;
  });
  // Only defining points inside the window move. In the first row it spans x from 8 to 22 and
  // holds (10,0) and (20,0), which move by (5,5), while (0,0) and (30,0) stay. A circle has only
  // its centre to catch: the window round (25,0) crosses the rim and changes nothing. In the
  // polygon row the first "" closes the polygon, the second ends the selection, and Enter at the
  // second point makes (1,0) itself the displacement.
  runEditTable({
      {"ends inside move",
       {kLine, line({20, 0}, {30, 0})},
       {"stretch", "c", Point3d(8, -1), Point3d(22, 1), "", Point3d(0, 0), Point3d(5, 5)},
       {"LINE (0,0,0) (15,5,0)", "LINE (25,5,0) (30,0,0)"}},
      {"a line inside whole moves",
       {kLine},
       {"stretch", "c", Point3d(-1, -1), Point3d(11, 1), "", Point3d(0, 0), Point3d(0, 3)},
       {"LINE (0,3,0) (10,3,0)"}},
      {"polyline vertex, bulge kept",
       {pl},
       {"stretch", "c", Point3d(9, -1), Point3d(11, 1), "", Point3d(0, 0), Point3d(2, 0)},
       {"LWPOLYLINE (0,0) (12,0) b=0.5 (10,10)"}},
      {"old polyline vertex",
       {oldPolyline({{{0, 0}, 0}, {{10, 0}, 0}, {{10, 10}, 0}})},
       {"stretch", "c", Point3d(9, 9), Point3d(11, 11), "", Point3d(0, 0), Point3d(0, 5)},
       {"POLYLINE (0,0,0) (10,0,0) (10,15,0)"}},
      {"circle by its centre",
       {kCircle},
       {"stretch", "c", Point3d(14, -1), Point3d(21, 1), "", Point3d(0, 0), Point3d(0, -4)},
       {"CIRCLE (20,-4,0) 5"}},
      {"circle with the centre outside stays",
       {kCircle},
       {"stretch", "c", Point3d(24, -1), Point3d(26, 1), "", Point3d(0, 0), Point3d(0, -4)},
       {"CIRCLE (20,0,0) 5"}},
      {"crossing polygon, displacement",
       {kLine},
       {"stretch", "cp", Point3d(9, -1), Point3d(11, -1), Point3d(11, 1), Point3d(9, 1), "", "",
        Point3d(1, 0), ""},
       {"LINE (0,0,0) (11,0,0)"}},
      {"site coordinates",
       {line({1e8, 2e7}, {1e8 + 1000, 2e7})},
       {"stretch", "c", Point3d(1e8 + 900, 2e7 - 10), Point3d(1e8 + 1100, 2e7 + 10), "",
        Point3d(1e8, 2e7), "@250,0"},
       {"LINE (100000000,20000000,0) (100001250,20000000,0)"}},
  });
}

TEST(StretchCommand, AnArcKeepsItsIncludedAngle) {
  // A quarter circle from (10,0) to (0,10) about the origin; its start moves to (10,-10): the
  // quarter circle from (10,-10) to (0,10) has its centre at (-5,-5) and radius sqrt(250).
  EditHarness h(
      {entity([] { return std::make_unique<db::Arc>(Point3d(), 10, 0, geom::kHalfPi); })});
  ASSERT_TRUE(h.runTyped({"stretch", "c", "9,-1", "11,1", "", "0,0", "0,-10"}));
  ASSERT_EQ(h.left().size(), 1u);
  // The arc is read from the database, so that centre and radius can be compared within 1e-9 and
  // not as text.
  const auto* arc = db::objectCast<db::Arc>(h.db().peek(h.db().lastEntity()));
  ASSERT_NE(arc, nullptr);
  EXPECT_NEAR(arc->center().x, -5, 1e-9);
  EXPECT_NEAR(arc->center().y, -5, 1e-9);
  // The new chord from (10,-10) to (0,10) is sqrt(500) long. The chord of a quarter circle is the
  // radius times sqrt(2), so the radius is sqrt(250), about 15.81.
  EXPECT_NEAR(arc->radius(), std::sqrt(250.0), 1e-9);
}

TEST(StretchCommand, ModuleSequenceWithPauses) {
  EditHarness h({kLine});
  // "stretch" "c" A B "" PAUSE PAUSE: the person gives the two points.
  EXPECT_EQ(h.runTokens({InputToken::typed("stretch"), InputToken::typed("c"),
                         InputToken::of(Point3d(9, -1)), InputToken::of(Point3d(11, 1)),
                         InputToken::typed(""), InputToken::pause(), InputToken::pause()},
                        {"0,0", "0,2"}),
            RTNORM);
  // The window from (9,-1) to (11,1) holds only the end at (10,0), and the person's two points,
  // (0,0) and (0,2), raise it by 2.
  EXPECT_EQ(h.left(), std::vector<std::string>{"LINE (0,0,0) (10,2,0)"});
}

TEST(ChangeCommand, AnswerSequences) {
  const Seed text = entity([] { return std::make_unique<db::Text>(Point3d(0, 0), "A", 2.5); });
  // For a text the answers after the change point are style, height, rotation and contents, and
  // Enter keeps the present value. With Enter at the change point, the insertion point is asked
  // for next. A circle's new radius is its distance from the change point: from (20,0) to (20,8)
  // is 8. When a property is given twice, the later answer holds, so red followed by bylayer
  // leaves no colour of its own.
  runEditTable({
      {"change point moves the nearer end",
       {kLine},
       {"change", "l", "", Point3d(12, 3)},
       {"LINE (0,0,0) (12,3,0)"}},
      {"change point of a circle",
       {kCircle},
       {"change", "l", "", Point3d(20, 8)},
       {"CIRCLE (20,0,0) 8"}},
      {"text to the change point",
       {text},
       {"change", "l", "", Point3d(5, 5), "", "4", "", "B"},
       {"TEXT (5,5,0) 4 0 \"B\""}},
      {"text without a change point",
       {text},
       {"change", "l", "", "", Point3d(1, 2), "", "", "90", ""},
       {"TEXT (1,2,0) 2.5 90 \"A\""}},
      {"layer, made when missing",
       {kLine},
       {"change", "l", "", "p", "la", "WALL", ""},
       {"LINE (0,0,0) (10,0,0) [WALL]"}},
      {"layer and colour",
       {kLine},
       {"change", "l", "", "p", "la", "A1", "c", "1", ""},
       {"LINE (0,0,0) (10,0,0) [A1] c=1"}},
      {"colour by name then bylayer",
       {kLine},
       {"change", "l", "", "p", "c", "red", "c", "bylayer", ""},
       {"LINE (0,0,0) (10,0,0)"}},
      {"linetype and its scale",
       {kLine},
       {"change", "l", "", "p", "lt", "CONTINUOUS", "s", "2", ""},
       {"LINE (0,0,0) (10,0,0) lt=CONTINUOUS s=2"}},
      {"thickness and elevation",
       {kLine},
       {"change", "l", "", "p", "t", "5", "e", "100", ""},
       {"LINE (0,0,100) (10,0,100) t=5"}},
      {"site coordinates",
       {line({1e8, 2e7}, {1e8 + 1000, 2e7})},
       {"change", "l", "", Point3d(1e8 + 1200.5, 2e7 + 0.5)},
       {"LINE (100000000,20000000,0) (100001200.5,20000000.5,0)"}},
  });
}

TEST(ChangeCommand, RefusalsLeaveTheDrawingAsItWas) {
  auto T = [](const char* s) { return InputToken::typed(s); };
  // In the first row the layer "B" is accepted, and would be made, before the unknown linetype
  // fails the command. That row shows that a refusal also takes back what the earlier answers did.
  const std::vector<std::vector<InputToken>> cases = {
      {T("change"), T("l"), T(""), T("p"), T("la"), T("B"), T("lt"), T("NOSUCH")},
      {T("change"), T("l"), T(""), T("p"), T("c"), T("purple-ish")},
      {T("change"), T("l"), T(""), T("p"), T("zz")},
      {T("change"), T("l"), T(""), T("p"), T("s"), T("-1")},
  };
  for (const auto& tokens : cases) {
    EditHarness h({kLine});
    EXPECT_EQ(h.runTokens(tokens), RTERROR);
    EXPECT_EQ(h.left(), std::vector<std::string>{"LINE (0,0,0) (10,0,0)"});
    EXPECT_TRUE(h.db().findRecord(db::Database::kLayerTable, "B").isNull());
  }
}

// A block "B" of a line from the origin on layer 0 and a circle on layer X.
void addBlock(db::Database& db) {
  auto layer = std::make_unique<db::LayerTableRecord>();
  layer->setName("X");
  db::addRecordTo(db, db.layerTableId(), std::move(layer));
  auto rec = std::make_unique<db::BlockTableRecord>();
  rec->setName("B");
  db::ObjectId block = db::addRecordTo(db, db.blockTableId(), std::move(rec));
  db::ObjectId id;
  db.appendEntity(std::make_unique<db::Line>(Point3d(0, 0), Point3d(1, 0)), id, block);
  auto circle = std::make_unique<db::Circle>(Point3d(0, 0), 0.5);
  // The layer is found by name, so its record has to be added before this. The line gets no layer
  // and so stays on the default one, which lets the explode rows tell the two pieces apart.
  circle->setLayer(db.findRecord(db::Database::kLayerTable, "X"));
  db.appendEntity(std::move(circle), id, block);
}

Seed insertOf(Point3d at, geom::Vector3d scale, double degrees, const char* layer = nullptr) {
  return [=](db::Database& db) {
    // Several inserts can be seeded into one drawing, and only the first may define the block and
    // its layer. This also has to come before the layer lookup below, since "X" exists only once
    // the block has been added.
    if (db.findRecord(db::Database::kBlockTable, "B").isNull()) addBlock(db);
    auto insert =
        std::make_unique<db::BlockReference>(db.findRecord(db::Database::kBlockTable, "B"), at);
    insert->setScaleFactors(scale);
    insert->setRotation(geom::toRadians(degrees));
    if (layer) insert->setLayer(db.findRecord(db::Database::kLayerTable, layer));
    db::ObjectId id;
    db.appendEntity(std::move(insert), id);
  };
}

// A square from (0,0) to (10,10) hatched with lines along X through y = 1 + 2.5k, dashed 3
// on, 2 off when `dashed`.
Seed hatchOf(bool dashed) {
  return entity([=] {
    auto h = std::make_unique<db::Hatch>();
    h->setPattern(db::Hatch::kUserDefined, "_USER");
    h->setSolidFill(false);
    geom::Polyline2d square;
    for (auto p : {geom::Point2d{0, 0}, {10, 0}, {10, 10}, {0, 10}})
      square.addVertex(p);
    // Closing the loop adds the side from (0,10) back to (0,0), where the pattern lines along X
    // begin.
    square.closed = true;
    h->appendLoop(db::HatchLoop::fromPolyline(square));
    std::vector<double> dashes;
    if (dashed) dashes = {3, -2};
    // One family of lines at angle 0 through (0,1), each next line offset by (0,2.5). Inside the
    // square that gives y = 1, 3.5, 6 and 8.5; the next, 11, is above it. An empty dash list means
    // unbroken lines.
    h->setPatternLines({{0, {0, 1}, {0, 2.5}, dashes}});
    return h;
  });
}

TEST(ExplodeCommand, AnswerSequences) {
  // A bulge is the tangent of a quarter of the included angle, so 1 and -1 are both half circles.
  // The first runs counterclockwise from (0,0) to (10,0), from 180 to 0 degrees about (5,0). The
  // second runs clockwise, and since arcs are stored counterclockwise its ends are swapped, giving
  // 0 to 180 about (15,0).
  const Seed bulges = entity([] {
    auto p = std::make_unique<db::LwPolyline>();
    p->addVertex({0, 0}, 1);
    p->addVertex({10, 0}, -1);
    p->addVertex({20, 0});
    return p;
  });
  // A block point is scaled, then turned, then moved: (1,0) doubled is (2,0), turned by 90 degrees
  // (0,2), and placed at (100,50) it becomes (100,52). Scales of 2 and 1 stretch the circle of
  // radius 0.5 to half axes 1 and 0.5, hence the ratio 0.5. The insert on layer X does not pass
  // its layer to the line, which stays on its own.
  runEditTable(
      {
          {"polyline with bulges of both signs",
           {bulges},
           {"explode", "l"},
           {"ARC (5,0,0) 5 180 0", "ARC (15,0,0) 5 0 180"}},
          {"old polyline with bulges of both signs",
           {oldPolyline({{{0, 0}, 1}, {{10, 0}, -1}, {{20, 0}, 0}, {{20, 10}, 0}})},
           {"explode", "l"},
           {"ARC (5,0,0) 5 180 0", "ARC (15,0,0) 5 0 180", "LINE (20,0,0) (20,10,0)"}},
          {"dimension into its picture",
           {dimensionWithPicture()},
           {"explode", "l"},
           {"LINE (0,5,0) (100,5,0)", "TEXT (40,6,0) 2.5 0 \"100\""}},
          {"insert scaled and turned: pieces keep their own layers",
           {insertOf({100, 50}, {2, 2, 2}, 90, "X")},
           {"_explode", "l"},
           {"LINE (100,50,0) (100,52,0)", "CIRCLE (100,50,0) 1 [X]"}},
          {"insert mirrored",
           {insertOf({100, 50}, {-1, 1, 1}, 0)},
           {"explode", "l"},
           {"LINE (100,50,0) (99,50,0)", "CIRCLE (100,50,0) 0.5 [X]"}},
          {"insert scaled unequally: the circle becomes an ellipse",
           {insertOf({100, 50}, {2, 1, 1}, 0)},
           {"explode", "l"},
           {"LINE (100,50,0) (102,50,0)", "ELLIPSE (100,50,0) (1,0,0) 0.5 [X]"}},
          {"hatch into its pattern lines",
           {hatchOf(false)},
           {"explode", "l"},
           {"LINE (0,1,0) (10,1,0)", "LINE (0,3.5,0) (10,3.5,0)", "LINE (0,6,0) (10,6,0)",
            "LINE (0,8.5,0) (10,8.5,0)"}},
          {"site coordinates",
           {insertOf({1e8, 2e7}, {1000, 1000, 1000}, 0)},
           {"explode", "l"},
           {"LINE (100000000,20000000,0) (100001000,20000000,0)",
            "CIRCLE (100000000,20000000,0) 500 [X]"}},
      },
      {""});
}

TEST(ExplodeCommand, DashedHatchLinesFollowTheDashes) {
  EditHarness h({hatchOf(true)});
  ASSERT_TRUE(h.runTyped({"explode", "l", ""}));
  std::vector<std::string> left = h.left();
  // Dash and gap repeat every 5 units, so each line across the square of width 10 gives two
  // pieces, from 0 to 3 and from 5 to 8. Four lines make eight pieces.
  ASSERT_EQ(left.size(), 8u);
  EXPECT_EQ(left[0], "LINE (0,1,0) (3,1,0)");
  EXPECT_EQ(left[1], "LINE (5,1,0) (8,1,0)");
}

TEST(ExplodeCommand, OneObjectFromAModuleAndThePiecesArePrevious) {
  EditHarness h({kLine, insertOf({0, 0}, {1, 1, 1}, 0), insertOf({10, 0}, {1, 1, 1}, 0)});
  // From a module: "explode" takes one answer; "change" "p" then selects the pieces.
  EXPECT_EQ(h.runScripted({"explode", "l", "change", "p", "", "p", "la", "X", "c", "3", ""}),
            RTNORM);
  // "l" took only the insert at (10,0). The other insert and the line keep their layer and colour,
  // which shows that "p" held the new pieces and nothing else.
  EXPECT_EQ(h.left(), (std::vector<std::string>{"LINE (0,0,0) (10,0,0)", "INSERT B (0,0,0) 1,1 0",
                                                "LINE (10,0,0) (11,0,0) [X] c=3",
                                                "CIRCLE (10,0,0) 0.5 [X] c=3"}));
  // The last piece is the last entity.
  EXPECT_EQ(testing::describeEdited(h.db().peek(h.db().lastEntity())),
            "CIRCLE (10,0,0) 0.5 [X] c=3");
  // Typed, every selected object goes; a line cannot be exploded.
  EditHarness t({kLine, insertOf({0, 0}, {1, 1, 1}, 0)});
  ASSERT_TRUE(t.runTyped({"explode", "all", ""}));
  EXPECT_EQ(t.left(), (std::vector<std::string>{"LINE (0,0,0) (10,0,0)", "LINE (0,0,0) (1,0,0)",
                                                "CIRCLE (0,0,0) 0.5 [X]"}));
  EXPECT_NE(t.transcript().find("1 was not able to be exploded."), std::string::npos);
}

TEST(OopsCommand, BringsBackWhatTheLastEraseTook) {
  EditHarness h({kLine, kCircle});
  ASSERT_TRUE(h.runTyped({"erase", "all", "", "oops"}));
  EXPECT_EQ(h.left(), (std::vector<std::string>{"LINE (0,0,0) (10,0,0)", "CIRCLE (20,0,0) 5"}));
  // The undo takes back OOPS alone and not the ERASE before it, so the drawing is empty again.
  ASSERT_TRUE(h.runTyped({"u"}));
  EXPECT_TRUE(h.left().empty());
}

// Every form of answer the modules give at "Select objects:", through MOVE: the entities it
// moves by (0,100).
TEST(SelectObjects, EveryFormTheModulesUse) {
  auto T = [](const char* s) { return InputToken::typed(s); };
  auto P = [](double x, double y) { return InputToken::of(Point3d(x, y)); };
  struct Case {
    const char* name;
    // The answers are built by a function because entity ids and the set's name exist only once
    // the case's own drawing has been made.
    std::function<std::vector<InputToken>(db::ObjectId a, db::ObjectId b, const std::string& set)>
        answers;
    bool aMoves, bMoves, cMoves;
  };
  const Case cases[] = {
      {"entity name",
       [](auto a, auto, auto&) { return std::vector<InputToken>{InputToken::of(a)}; }, true, false,
       false},
      {"(entity point)",
       [](auto, auto b, auto&) {
         return std::vector<InputToken>{InputToken::pick(b, Point3d(5, 10))};
       },
       false, true, false},
      {"plain pick within the pick box",
       [&](auto, auto, auto&) { return std::vector<InputToken>{P(5, 20.2)}; }, false, false, true},
      {"typed pick", [&](auto, auto, auto&) { return std::vector<InputToken>{T("5,-0.2")}; }, true,
       false, false},
      {"L", [&](auto, auto, auto&) { return std::vector<InputToken>{T("L")}; }, false, false, true},
      {"c",
       [&](auto, auto, auto&) {
         return std::vector<InputToken>{T("c"), P(4, -1), P(6, 11)};
       },
       true, true, false},
      {"w",
       [&](auto, auto, auto&) {
         return std::vector<InputToken>{T("w"), P(-1, 5), P(11, 21)};
       },
       false, true, true},
      {"F",
       [&](auto, auto, auto&) {
         return std::vector<InputToken>{T("F"), P(2, -1), P(2, 15), T("")};
       },
       true, true, false},
      {"all", [&](auto, auto, auto&) { return std::vector<InputToken>{T("all")}; }, true, true,
       true},
      {"selection set",
       [](auto, auto, auto& set) { return std::vector<InputToken>{InputToken::selection(set)}; },
       true, true, false},
      {"r removes",
       [&](auto, auto, auto&) {
         return std::vector<InputToken>{T("all"), T("r"), T("L")};
       },
       true, true, false},
      {"P", [&](auto, auto, auto&) { return std::vector<InputToken>{T("p")}; }, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditHarness h({kLine, line({0, 10}, {10, 10}), line({0, 20}, {10, 20})});
    std::vector<db::ObjectId> ids = h.db().modelSpaceEntities();
    // A view 100 units high: the pick box is 0.3 units either side.
    h.session().sysvars().set(h.session().currentDocument(), "VIEWSIZE",
                              db::TypedValue(editor::RTREAL, 100.0), true);
    std::string set;
    Point3d from(-1, -1), to(11, 11);
    // The window from (-1,-1) to (11,11) holds the lines at y = 0 and y = 10 but not the one at y
    // = 20. That is why the "P" and "selection set" rows expect the first two to move.
    ASSERT_EQ(editor::ssGet("W", &from, &to, nullptr, set), RTNORM);  // also the previous one
    std::vector<InputToken> tokens{T("move")};
    for (InputToken& t : c.answers(ids[0], ids[1], set))
      tokens.push_back(t);
    // The empty answer ends the selection, and the two points that follow give the displacement
    // (0,100). The fence row has an empty answer of its own, which ends only the fence.
    for (InputToken t : {T(""), P(0, 0), P(0, 100)})
      tokens.push_back(t);
    EXPECT_EQ(h.runTokens(tokens), RTNORM);
    std::vector<std::string> left = h.left();
    // Comparing "is at the moved place" with the expected flag lets one check serve lines that
    // move and lines that stay. The text is added because a failed comparison of two bools would
    // not show where the line went.
    EXPECT_EQ(left[0] == "LINE (0,100,0) (10,100,0)", c.aMoves) << left[0];
    EXPECT_EQ(left[1] == "LINE (0,110,0) (10,110,0)", c.bMoves) << left[1];
    EXPECT_EQ(left[2] == "LINE (0,120,0) (10,120,0)", c.cMoves) << left[2];
  }
}

// The pick box is PICKBOX pixels of the view: after ZOOM to a small view a pick beside a line
// misses it.
TEST(SelectObjects, PickBoxShrinksWithTheView) {
  EditHarness h({kLine});
  ASSERT_TRUE(h.runTyped({"erase", "5,20", "", ""}));  // 30 units either side: found
  EXPECT_TRUE(h.left().empty());
  EditHarness z({kLine});
  // In a view 100 units high the box reaches far less than the 20 units to the line, so the first
  // pick finds nothing and becomes the corner of a window. "5,21" is its other corner, and that
  // window does not reach the line either.
  ASSERT_TRUE(z.runTyped({"zoom", "c", "5,0", "100", "erase", "5,20", "5,21", ""}));
  EXPECT_EQ(z.left(), std::vector<std::string>{"LINE (0,0,0) (10,0,0)"});
}

}  // namespace
}  // namespace host::commands
