// The layer switch commands must change exactly the layers picked or chosen (or all others),
// print one line per layer, refuse to freeze the current layer, fall back to the pick dialog
// (its layers by name) on Enter, skip a name that vanished and run as transparent commands inside
// another command.
#include <gtest/gtest.h>

#include "layers/layer_switch.h"
#include "layers/tests/layers_fixture.h"
#include "testing/turned_ucs.h"

namespace layerstest {
namespace {

using qvtest::Occurrences;

// Only A is picked, so the other three layers go off, including 0, the current one, and each is
// reported exactly once.
TEST_F(LayersTest, ExceptOffTurnsOffEveryOtherLayerTheCurrentOneToo) {
  fixture();
  const std::string out = play("Layer_Except_Off\n" + on('A') + "\n\n");
  EXPECT_FALSE(isOff("A"));
  for (const char* layer : {"0", "B", "C"}) {
    EXPECT_TRUE(isOff(layer)) << layer;
    EXPECT_EQ(Occurrences(out, std::string("\n[") + layer + "] layer is Off."), 1u) << out;
  }
  EXPECT_NE(out.find("\n>> Layer Except Off........."), std::string::npos);
}

TEST_F(LayersTest, FreezeRefusesTheCurrentLayerAndFreezesTheOthers) {
  fixture();
  // Makes A current, so that one selection holds a layer that must be refused and one that must
  // still be frozen.
  setString("CLAYER", "A");
  const std::string out = play("Layer_Freeze\n" + on('A') + "\n" + on('B') + "\n\n");
  EXPECT_NE(out.find("\n[A] layer cannot be Frozen!!"), std::string::npos) << out;
  EXPECT_NE(out.find("\n[B] layer is Frozen."), std::string::npos) << out;
  EXPECT_FALSE(isFrozen("A"));
  EXPECT_TRUE(isFrozen("B"));
}

// No layer is off in the fresh drawing, so Layer_On has nothing to offer. The answer to the box is
// scripted ahead of the command that raises it.
TEST_F(LayersTest, ListPathWithNoCandidatesShowsTheBoxAndNothingElse) {
  fixture();
  const std::string out = play("#msgbox ok\nLayer_On\n");
  EXPECT_EQ(boxes("작업에 해당되는 레이어들이 없습니다."), 1);
  EXPECT_EQ(Occurrences(out, "layer is"), 0u);
}

TEST_F(LayersTest, ThawRegeneratesOnlyWhenLayersWereChosen) {
  fixture();
  setState("B", false, true, false);
  setState("C", false, true, false);
  // Only the frozen layers are offered, so rows 0 and 1 are B and C.
  std::string out = play("Layer_Thaw\n#dialog 162\n#select 1128 0\n#select 1128 1\n#click 1\n");
  EXPECT_NE(out.find("\n[B] layer is Thawed.\n[C] layer is Thawed."), std::string::npos) << out;
  EXPECT_FALSE(isFrozen("B") || isFrozen("C"));
  EXPECT_NE(
      std::find(host.session().postedTexts().begin(), host.session().postedTexts().end(), "regen "),
      host.session().postedTexts().end());

  setState("B", false, true, false);
  // The regen of the first run is still in the list, so the second run is judged by the count not
  // growing.
  const std::size_t posted = host.session().postedTexts().size();
  // OK with no row selected: B stays frozen and no further regen is posted.
  out = play("Layer_Thaw\n#dialog 162\n#click 1\n");
  EXPECT_TRUE(isFrozen("B"));
  EXPECT_EQ(host.session().postedTexts().size(), posted);
}

TEST_F(LayersTest, EnterAtTheSelectionOpensThePickDialogWithTheActionsTitle) {
  fixture();
  // Turning C off beforehand takes it out of the list that Layer_Off offers.
  setState("C", true, false, false);
  play("Layer_Off\n\n#dialog Layer Off\n#select 1128 2\n#click 1\n");
  // Offered: 0, A, B (C is off already); the third is B.
  EXPECT_TRUE(isOff("B"));
  EXPECT_FALSE(isOff("A"));
}

// Rows 1 and 3 tell the orders apart: they are CEN and wall by name ignoring case, but WORK and
// wall in table order, and CEN and WORK if capitals sorted before small letters.
TEST_F(LayersTest, ThePickDialogListsTheLayersByNameIgnoringCase) {
  for (const char* layer : {"WORK", "CEN", "wall", "DOOR"})
    fixtureLine(layer, 0, 0, 1000, 0);
  // The table holds 0, WORK, CEN, wall, DOOR; the dialog lists 0, CEN, DOOR, wall, WORK.
  play("QVLAYEROFF\n\n#dialog Layer Off\n#select 1128 1\n#select 1128 3\n#click 1\n");
  for (const char* layer : {"CEN", "wall"})
    EXPECT_TRUE(isOff(layer)) << layer;
  for (const char* layer : {"0", "DOOR", "WORK"})
    EXPECT_FALSE(isOff(layer)) << layer;
}

// The two ways report differently: a pick gives the Korean message, the list the English one. Row
// 2 of 0, A, B, C is B.
TEST_F(LayersTest, CurrentLayerByPickAndByList) {
  fixture();
  std::string out = play("Layer_Cur\n" + on('C') + "\n");
  EXPECT_NE(out.find("현재 레이어를 [ C ]로 하였습니다."), std::string::npos) << out;
  EXPECT_EQ(sysString("CLAYER"), "C");
  out = play("Layer_Cur\n\n#dialog Layer Current\n#select 1128 2\n#close ok\n");
  EXPECT_NE(out.find("\nCurrent Layer is [B]."), std::string::npos) << out;
  EXPECT_EQ(sysString("CLAYER"), "B");
}

TEST_F(LayersTest, LockByPickThenUnlockFromTheList) {
  fixture();
  play("Layer_Lock\n" + on('A') + "\n\n");
  EXPECT_TRUE(isLocked("A"));
  // Unlock opens its list at once, with no selection prompt to answer first. A is the only locked
  // layer, hence row 0.
  const std::string out = play("Layer_UnLock\n#dialog Layer Unlock\n#select 1128 0\n#click 1\n");
  EXPECT_FALSE(isLocked("A"));
  EXPECT_NE(out.find("\n[A] layer is Unlocked."), std::string::npos) << out;
}

// The apostrophe runs Layer_Off between the line's first and second points. The empty line after
// the pick ends only the inner selection; the next point must then reach the waiting line command,
// which draws on layer 0.
TEST_F(LayersTest, TransparentOffInsideLineLetsTheLineGoOn) {
  fixture();
  play("line\n" + at(0, 2000) + "\n'Layer_Off\n" + on('B') + "\n\n" + at(1000, 2000) + "\n\n");
  EXPECT_TRUE(isOff("B"));
  EXPECT_EQ(linesOn("0").size(), 1u);
}

TEST_F(LayersTest, ANameThatVanishedIsSkippedWithAMessageAndTheRestApplied) {
  fixture();
  // Drops the output so far, so that `out` holds only what applyAction prints.
  host.takeOutput();
  // Called directly, because picks and lists yield only layers that exist. GONE stands in the
  // middle to show that the names after it are still handled.
  qv::layers::applyAction(qv::layers::kLock, {"A", "GONE", "C"});
  const std::string out = host.takeOutput();
  EXPECT_NE(out.find("\n[GONE] layer를 찾을 수 없습니다."), std::string::npos) << out;
  EXPECT_TRUE(isLocked("A"));
  EXPECT_TRUE(isLocked("C"));
}

// Locking uses the global name in small letters, unlocking the local name in capitals.
TEST_F(LayersTest, TheCommandsAnswerToTheirGlobalAndLocalNamesInAnyCase) {
  fixture();
  play("qvlayerlock\n" + on('B') + "\n\n");
  EXPECT_TRUE(isLocked("B"));
  play("LAYER_UNLOCK\n#dialog 162\n#select 1128 0\n#click 1\n");
  EXPECT_FALSE(isLocked("B"));
}

TEST_F(LayersTest, PicksFindTheirLayersAtSiteCoordinatesOnTurnedLines) {
  // Set before fixture(), so that the lines and the later picks share the same placement.
  offset = 3e7;
  turn = 30;
  fixture();
  // The second command picks B's line again, which works because B is the one layer left on.
  const std::string out = play("Layer_Except_Off\n" + on('B') + "\n\nLayer_Cur\n" + on('B') + "\n");
  EXPECT_FALSE(isOff("B")) << out;
  EXPECT_TRUE(isOff("A") && isOff("C") && isOff("0")) << out;
  EXPECT_EQ(sysString("CLAYER"), "B");
}

TEST_F(LayersTest, PicksInATurnedUcsChangeTheSameLayers) {
  const auto lines = [this] {
    fixtureLine("A", 0, 0, 1000, 0);
    fixtureLine("B", 0, 500, 1000, 500);
    fixtureLine("C", 0, 1000, 1000, 1000);
  };
  // In the first case the line drawn after the pick shows which layer became current. In the
  // second, A's line moves to C's layer while B's stays on its frozen one.
  qvtest::expectSameInTurnedUcs(
      host, {{"current by pick", lines, "Layer_Cur\n500,500\nline\n0,2000\n1000,2000\n\n"},
             // A frozen layer's line is not selected by "all": it stays where it is.
             {"freeze by pick, then change all", lines,
              "Layer_Freeze\n500,500\n\nLayer_Change\nall\n\n500,1000\n"}});
}

}  // namespace
}  // namespace layerstest
