// Layer offset must put each copy on the target layer in BYLAYER and leave the picked entity
// and every older entity alone (also when OFFSET makes nothing), keep the target through a
// cancelled change, end on Escape at the side prompt and give CMDECHO back; layer change must
// move the whole selection; both must work in a turned UCS at site coordinates.
#include <gtest/gtest.h>

#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/layer_table_record.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/list_controls.h"
#include "host/ui/presenter.h"
#include "layers/layer_choice_dialog.h"
#include "layers/tests/layers_fixture.h"
#include "testing/stand_in_presenter.h"
#include "testing/turned_ucs.h"

namespace layerstest {
namespace {

using qv::layers::CLayerChoiceDlg;
using qvtest::SameLines;

// Adds to the plain drawing an explicit colour on A's line and a chosen OFFSETDIST, so that a
// copy's BYLAYER colour can be told from its source's and the prompt's default is known.
class LayerOffset : public LayersTest {
 protected:
  // The line (0,0)-(1000,0) on A in colour 1 and the line on B; OFFSETDIST as given.
  void offsetFixture(double offsetDist) {
    fixture();
    host::db::Entity* e = nullptr;
    // The front entity is A's line, because fixture() draws A first.
    ASSERT_EQ(
        host.db().open(e, host.db().modelSpaceEntities().front(), host::db::OpenMode::kForWrite),
        host::ErrorStatus::eOk);
    // A copy that merely inherited this colour would show 1, not the 256 expected of BYLAYER.
    e->setColorIndex(1);
    e->close();
    // A positive value is the distance that Enter accepts; a negative one makes Through the
    // default.
    setReal("OFFSETDIST", offsetDist);
  }
  const host::db::Entity* newest() {
    return dynamic_cast<const host::db::Entity*>(host.db().peek(host.db().lastEntity()));
  }
};

// The typed 250 overrides the default 100. The pick at (500,500) names B as target, the pick at
// (500,0) takes A's line, and the side point (500,300) lies above it, so the copy lands at y = 0 +
// 250. The last empty line ends the command.
TEST_F(LayerOffset, TheCopyGoesOnTheTargetLayerInBylayerAndThePickedLineStays) {
  offsetFixture(100);
  const std::string out =
      play("Layer_Offset\n250\n" + on('B') + "\n" + on('A') + "\n" + at(500, 300) + "\n\n");
  EXPECT_TRUE(SameLines(linesOn("B"), {seg("B", 0, 500, 1000, 500), seg("B", 0, 250, 1000, 250)}))
      << out;
  EXPECT_EQ(newest()->colorIndex(), 256);
  EXPECT_TRUE(SameLines(linesOn("A"), {seg("A", 0, 0, 1000, 0)}));
  // The source must keep its own colour as well as its layer.
  EXPECT_EQ(
      dynamic_cast<const host::db::Entity*>(host.db().peek(host.db().modelSpaceEntities().front()))
          ->colorIndex(),
      1);
  EXPECT_NE(out.find("\n>> Change Layer & Offset...."), std::string::npos);
  EXPECT_NE(out.find("\nEnter offset distance or Through < 100 > : "), std::string::npos) << out;
  EXPECT_EQ(sysInt("CMDECHO"), 1);
}

// Both answers must fall back to OFFSETDIST: the side point at y = 300 gives only the direction,
// and the copy lands at y = 100.
TEST_F(LayerOffset, EnterAndZeroTakeTheDefaultDistance) {
  for (const char* answer : {"", "0"}) {
    // Without an empty drawing for each answer, the first pass's copy would be counted among B's
    // lines in the second.
    freshDrawing();
    offsetFixture(100);
    play(std::string("Layer_Offset\n") + answer + "\n" + on('B') + "\n" + on('A') + "\n" +
         at(500, 300) + "\n\n");
    EXPECT_TRUE(SameLines(linesOn("B"), {seg("B", 0, 500, 1000, 500), seg("B", 0, 100, 1000, 100)}))
        << answer;
  }
}

// Enter accepts Through, so the side point sets the distance: (500,320) above A's line at y = 0
// puts the copy at y = 320, on C.
TEST_F(LayerOffset, ANegativeDefaultOffersThroughAndTheCopyGoesThroughTheSidePoint) {
  offsetFixture(-1);
  const std::string out =
      play("Layer_Offset\n\n" + on('C') + "\n" + on('A') + "\n" + at(500, 320) + "\n\n");
  EXPECT_NE(out.find("\nEnter offset distance < Through > : "), std::string::npos) << out;
  EXPECT_TRUE(SameLines(linesOn("C"), {seg("C", 0, 1000, 1000, 1000), seg("C", 0, 320, 1000, 320)}))
      << out;
}

// Enter takes the distance 100 and the pick makes B the target. CH asks for another layer, Enter
// there opens Layer Select, and cancelling it must lead back to the entity pick with B still set.
// B then holds its own line and the copy, 2 in all.
TEST_F(LayerOffset, ACancelledChangeKeepsTheEarlierTarget) {
  offsetFixture(100);
  play("Layer_Offset\n\n" + on('B') + "\nCH\n\n#dialog Layer Select\n#close cancel\n" + on('A') +
       "\n" + at(500, 300) + "\n\n");
  EXPECT_EQ(linesOn("B").size(), 2u);
}

// The circle has radius 50 and the side point is its centre, so an inward offset of 100 leaves
// nothing to make. The newest entity is then still the circle, which would land on B if the
// command restyled the newest entity without checking that it is new.
TEST_F(LayerOffset, NothingMadeChangesNoEntity) {
  offsetFixture(100);
  run("circle\n" + at(5000, 0) + "\n50\n");
  const host::db::ObjectId circle = host.db().lastEntity();
  play("Layer_Offset\n\n" + on('B') + "\n" + at(5050, 0) + "\n" + at(5000, 0) + "\n\n");
  EXPECT_EQ(host.db().lastEntity(), circle);
  const auto* c = dynamic_cast<const host::db::Entity*>(host.db().peek(circle));
  EXPECT_EQ(host.db().recordName(c->layerId()), "0");
  EXPECT_EQ(linesOn("A").size(), 1u);
  EXPECT_EQ(linesOn("B").size(), 1u);
}

// The line command after #break is the probe: it draws on layer 0 only if Layer_Offset has ended.
// B keeping one line shows that no copy was made on the way.
TEST_F(LayerOffset, EscapeAtTheSidePromptEndsTheCommandAndCmdechoComesBack) {
  offsetFixture(100);
  const std::string out = play("Layer_Offset\n\n" + on('B') + "\n" + on('A') +
                               "\n\n#break\nline\n" + at(0, 3000) + "\n" + at(10, 3000) + "\n\n");
  EXPECT_EQ(linesOn("B").size(), 1u) << out;
  EXPECT_EQ(linesOn("0").size(), 1u) << out;
  EXPECT_EQ(sysInt("CMDECHO"), 1);
}

// The middle case types T, so its side point (300,420) decides where the copy goes. The last case
// picks A's line, ends the selection with Enter and takes the target layer from B's line.
TEST_F(LayerOffset, TheSameCopiesInATurnedUcsAtSiteCoordinates) {
  qvtest::expectSameInTurnedUcs(host, {{"offset",
                                        [this] {
                                          fixtureLine("A", 0, 0, 1000, 0);
                                          fixtureLine("B", 0, 500, 1000, 500);
                                          setReal("OFFSETDIST", 100);
                                        },
                                        "Layer_Offset\n250\n500,500\n500,0\n500,300\n\n"},
                                       {"through",
                                        [this] {
                                          fixtureLine("A", 0, 0, 1000, 0);
                                          fixtureLine("B", 0, 500, 1000, 500);
                                        },
                                        "Layer_Offset\nT\n500,500\n500,0\n300,420\n\n"},
                                       {"change",
                                        [this] {
                                          fixtureLine("A", 0, 0, 1000, 0);
                                          fixtureLine("B", 0, 500, 1000, 500);
                                        },
                                        "Layer_Change\n500,0\n\n500,500\n"}});
}

// After two picks, one Enter ends the selection and a second, at the target prompt, opens the
// dialog. Its rows are 0, A, B, C, counted from 0, so row 3 is C, which ends with its own line and
// the two moved ones.
TEST_F(LayersTest, ChangeMovesTheSelectionToTheLayerChosenInLayerSelect) {
  fixture();
  const std::string out = play("Layer_Change\n" + on('A') + "\n" + on('B') +
                               "\n\n\n#dialog Layer Select\n#select 1010 3\n#click 1\n");
  EXPECT_EQ(linesOn("C").size(), 3u) << out;
  EXPECT_TRUE(linesOn("A").empty());
  EXPECT_NE(out.find("\n>> Layer Change...."), std::string::npos);
  EXPECT_EQ(sysInt("CMDECHO"), 1);
}

TEST_F(LayersTest, ChangeStopsAtTheFirstEntityOnALockedLayer) {
  fixture();
  // The layer must exist before its state can be set, so this follows fixture().
  setState("B", false, false, true);
  play("Layer_Change\n" + on('A') + "\n" + on('B') + "\n" + on('C') + "\n\n" + at(0, 0) + "\n");
  // The target is A's layer (picked): B's line cannot be opened, C's is not reached.
  EXPECT_EQ(linesOn("B").size(), 1u);
  // C's line staying put tells stopping at B apart from skipping B.
  EXPECT_EQ(linesOn("C").size(), 1u);
}

// Clears the list's selection, presses OK, then picks the third entry and presses OK again.
class ChoicePresenter : public qvtest::StandInPresenter {
 public:
  std::vector<std::string> boxes;
  bool stayedOpen = false;
  int runModal(host::ui::DialogView& view) override {
    auto& d = dynamic_cast<host::ui::Dialog&>(view);
    d.get<host::ui::ListBox>(CLayerChoiceDlg::kList)->setCurSel(-1);
    d.pressOK();
    // Read between the two OKs, because the second one is meant to end the dialog.
    stayedOpen = !view.isEnded();
    d.get<host::ui::ListBox>(CLayerChoiceDlg::kList)->setCurSel(2);
    d.pressOK();
    return view.endCode();
  }
  int messageBox(const std::string& text, const std::string&, int) override {
    boxes.push_back(text);
    return host::ui::IDOK;
  }
};

TEST_F(LayersTest, LayerSelectWithoutAChoiceSaysSoAndStaysOpen) {
  fixture();
  ChoicePresenter user;
  host::ui::setPresenter(&user);
  CLayerChoiceDlg dialog;
  const int code = dialog.DoModal();
  // The host's presenter goes back before the checks, since `user` lives only as long as this
  // test.
  host::ui::setPresenter(&host.presenter());
  EXPECT_EQ(user.boxes, (std::vector<std::string>{
                            "선택된 Layer가 없으니, Layer를 선택한 다음 Ok button을 누르세요."}));
  EXPECT_TRUE(user.stayedOpen);
  EXPECT_EQ(code, host::ui::IDOK);
  // Index 2 of 0, A, B, C.
  EXPECT_EQ(dialog.m_layer, "B");
  EXPECT_EQ(dialog.m_color, 2);
}

}  // namespace
}  // namespace layerstest
