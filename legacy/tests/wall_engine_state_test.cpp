// The old wall engine's state must start with the shipped wall type table, fill only the
// empty layer settings, accept cap distances by their letters, and record a drawn line only
// when the "line" command really made it, collecting it for the hatch while asked to.
#include <cstdint>
#include <string>

#include "host/base/status.h"
#include "host/db/entity_data.h"
#include "host/editor/selection.h"
#include "legacy/tests/legacy_fixture.h"
#include "legacy/walltool/engine_state.h"
#include "legacy/walltool/wfd_settings.h"
#include "runtime/host_calls.h"

namespace legacytest {
namespace {

using host::geom::Point3d;
using qv::legacy::wallEngine;
using qv::legacy::wfdSettings;

// Exercises the wall engine's state one function at a time and reads it back from the two global
// objects that hold it, wallEngine() and wfdSettings(). The fixture replaces both before each of
// its tests, so nothing carries over. Where a line is recorded, the last entity is noted first,
// then the line is drawn, and RecordLastLine gets the command's status and the earlier id to judge
// whether something new exists.
class WallEngineState : public LegacyTest {
 protected:
  void SetUp() override {
    LegacyTest::SetUp();
    wallEngine() = qv::legacy::WallEngineState();
    wfdSettings() = qv::legacy::WfdSettings();
  }
};

// The row index is variant * 9 + kind, and each finish lies 25 beyond its face. Row 27 is kind 0
// in variant 3, with 175 + 25 = 200 at both ends; row 10 is kind 1 with 150 only in the first
// column, and row 26 is kind 8 with 65 only in the last. In the user row -1 marks a place without
// a line.
TEST(WallTypeTable, StartsWithTheNineKindsInFourFinishVariantsAndAnEmptyUserRow) {
  const auto table = qv::legacy::initialWallTypeTable();
  EXPECT_EQ(table[0], (qv::legacy::WallTypeRow{0, 175, 0, 0, 25, 75, 175, 0}));
  EXPECT_EQ(table[27], (qv::legacy::WallTypeRow{200, 175, 0, 0, 25, 75, 175, 200}));
  EXPECT_EQ(table[10], (qv::legacy::WallTypeRow{150, 125, 0, 25, 25, 0, 125, 0}));
  EXPECT_EQ(table[26], (qv::legacy::WallTypeRow{0, 40, 0, 0, 0, 0, 40, 65}));
  EXPECT_EQ(table[36], (qv::legacy::WallTypeRow{-1, -1, -1, -1, -1, -1, -1, -1}));
}

// Empty text counts as numeric, so a caller that needs a value must test for it separately.
TEST(IsNumericText, RefusesALeadingBlankAndAnyLetter) {
  const struct {
    const char* text;
    int expected;
  } cases[] = {{"100", 1}, {" 100", 0}, {"1a0", 0}, {"", 1}, {"-25", 1}, {"abc", 0}, {"10.5", 1}};
  for (const auto& c : cases)
    EXPECT_EQ(qv::legacy::IsNumericText(c.text), c.expected) << c.text;
}

TEST_F(WallEngineState, InitWallLayersFillsOnlyTheEmptySettingsFromTheLayerTable) {
  setString("CLAYER", "0");
  qv::setSysInt("PICKBOX", 7);
  qv::setSysInt("BLIPMODE", 1);
  qv::legacy::InitWallLayers();
  EXPECT_EQ(wfdSettings().finishLayer, "FINISH");
  EXPECT_EQ(wfdSettings().wallLineLayer, "WAL");
  EXPECT_EQ(wfdSettings().freeWallLayer, "WALL-SPACE");
  EXPECT_EQ(sysInt("PICKBOX"), 4);
  EXPECT_EQ(sysInt("BLIPMODE"), 0);

  wfdSettings().finishLayer = "F1";
  wfdSettings().wallLineLayer = "W1";
  wfdSettings().freeWallLayer = "S1";
  // PICKBOX must come back to 4 even when no layer setting is empty.
  qv::setSysInt("PICKBOX", 7);
  qv::legacy::InitWallLayers();
  EXPECT_EQ(wfdSettings().finishLayer, "F1");
  EXPECT_EQ(wfdSettings().wallLineLayer, "W1");
  EXPECT_EQ(wfdSettings().freeWallLayer, "S1");
  EXPECT_EQ(sysInt("PICKBOX"), 4);
}

// The points are optionals: absence marks an unset one, so a joint at the origin is still a set
// one.
TEST_F(WallEngineState, ClearingLeavesEverySegmentPointUnsetAndTheJointsAsTheyWere) {
  qv::legacy::WallEngineState& e = wallEngine();
  e.LineStartA[2] = Point3d(-5, -5, 0);  // below the origin a point is still set
  e.LineEndB[8] = Point3d(1, 2, 0);
  e.JointPoint[3] = Point3d(0, 0, 0);
  qv::legacy::ClearSegmentPoints();
  for (int k = 1; k <= 8; ++k) {
    EXPECT_FALSE(e.LineStartA[k] || e.LineEndA[k] || e.LineStartB[k] || e.LineEndB[k]) << k;
  }
  EXPECT_TRUE(e.JointPoint[3].has_value());
}

TEST_F(WallEngineState, HistoriesKeepTheSegmentsAndTheListsTheyShare) {
  qv::legacy::WallEngineState& e = wallEngine();
  qv::legacy::SetSegAngle(Point3d(0, 0, 0), Point3d(0, 10, 0));
  EXPECT_NEAR(e.SegAngle, M_PI / 2, 1e-12);
  e.LineStartA[2] = Point3d(1, 1, 0);
  qv::legacy::PushSegPoints();
  // The pushed entry is a copy, so this change must not reach it.
  e.LineStartA[2] = Point3d(2, 2, 0);
  qv::legacy::PushSegPoints();
  ASSERT_EQ(e.SegPointsHistory.size(), 2u);
  EXPECT_EQ(*e.SegPointsHistory[0].LineStartA[2], Point3d(1, 1, 0));

  e.LastSegLines = std::make_shared<qv::legacy::LineList>(qv::legacy::LineList{{{}, {}, 7}});
  qv::legacy::PushSegLines(e.LastSegLines);
  e.PrevSegLines = e.LastSegLines;
  // Only this handle goes; the history and PrevSegLines still share the list. linesOf treats a
  // null handle as an empty list.
  e.LastSegLines.reset();
  EXPECT_EQ(qv::legacy::linesOf(e.SegLinesHistory[0]).size(), 1u);
  EXPECT_EQ(qv::legacy::linesOf(e.LastSegLines).size(), 0u);
  EXPECT_EQ(qv::legacy::lastLineAt(e.PrevSegLines, 7), &e.PrevSegLines->front());

  qv::legacy::AppendCorner(Point3d(3, 4, 0));
  qv::legacy::AppendCentreLine(Point3d(0, 0, 0), Point3d(9, 0, 0), Point3d(4, 0, 0));
  EXPECT_EQ(e.CornerList.back(), Point3d(3, 4, 0));
  EXPECT_EQ(e.CentreLineList.back().foot, Point3d(4, 0, 0));
}

TEST_F(WallEngineState, RecordLastLineTakesTheNewLineIntoItsSideAndItsWorkSet) {
  qv::legacy::WallEngineState& e = wallEngine();
  wfdSettings().whFlag = "1";
  // Side 1 goes to FirstSegLines, side 2 to LastSegLines and side 0 to neither. The work set
  // follows the position alone, so set 4 gets its line although no list does.
  for (const auto& [position, side] : {std::pair{2, 1}, {7, 2}, {2, 1}, {4, 0}}) {
    const host::db::ObjectId before = qv::lastEntity();
    const int status = qv::line(Point3d(0, position, 0), Point3d(100, position, 0));
    EXPECT_FALSE(qv::legacy::RecordLastLine(position, side, status, before).isNull());
  }
  ASSERT_EQ(qv::legacy::linesOf(e.FirstSegLines).size(), 2u);
  ASSERT_EQ(qv::legacy::linesOf(e.LastSegLines).size(), 1u);
  const qv::legacy::LineNode& first = e.FirstSegLines->front();
  EXPECT_EQ(first.position, 2);
  EXPECT_EQ(host::db::findGroup(first.data, 10)->point(), Point3d(0, 2, 0));
  std::int64_t length = 0;
  ASSERT_EQ(host::editor::ssLength(wfdSettings().workSets[2], length), host::RTNORM);
  EXPECT_EQ(length, 2);
  ASSERT_EQ(host::editor::ssLength(wfdSettings().workSets[4], length), host::RTNORM);
  EXPECT_EQ(length, 1);
  EXPECT_EQ(wfdSettings().workSets[1], "");
}

// Collecting needs whFlag at "1"; with fresh settings the line is accepted but no set is created.
TEST_F(WallEngineState, RecordLastLineLeavesTheWorkSetsAloneWhileTheHatchIsOff) {
  const host::db::ObjectId before = qv::lastEntity();
  const int status = qv::line(Point3d(0, 0, 0), Point3d(100, 0, 0));
  EXPECT_FALSE(qv::legacy::RecordLastLine(2, 1, status, before).isNull());
  EXPECT_EQ(wfdSettings().workSets[2], "");
}

TEST_F(WallEngineState, RecordLastLineRefusesWhatTheLineCommandDidNotMake) {
  const host::db::ObjectId other = fixtureLine("0", 0, 0, 50, 50);
  // With collecting on, an empty work set below proves the refusal.
  wfdSettings().whFlag = "1";
  // A failed command, and a command that made nothing new: the fixture line stays untouched.
  EXPECT_TRUE(qv::legacy::RecordLastLine(2, 1, host::RTERROR, host::db::ObjectId()).isNull());
  // The status is good, but the last entity is the one noted before, so nothing new exists.
  EXPECT_TRUE(qv::legacy::RecordLastLine(2, 1, host::RTNORM, other).isNull());
  EXPECT_EQ(qv::legacy::linesOf(wallEngine().FirstSegLines).size(), 0u);
  EXPECT_EQ(wfdSettings().workSets[2], "");
  EXPECT_EQ(qvtest::Occurrences(host.takeOutput(), "<*ERROR*> 벽체선을 그리지 못했습니다."), 2u);
}

}  // namespace
}  // namespace legacytest
