// The door dialogs: the type's proposed width, the types that lock the frame position, sizes
// kept for the host's run in text order, the layer dialog's colours, the gap's range, the
// offset texts, values stored by the handlers of a cancelled dialog, and Enter that moves the
// focus on instead of closing the dialog.
#include "openings/door/door_dialogs.h"
#include "openings/door/door_settings.h"

#include "host/editor/resource_store.h"
#include "host/render/image.h"
#include "openings/tests/door_fixture.h"
#include "testing/dialog_words.h"

namespace openingtest {

using namespace qv::openings;
namespace {

class DoorDialogs : public DoorTest {
 protected:
  std::string place() { return "doorPlanDraw\n" + at(500, 0) + "\n\n"; }
  // The far end of the first polyline's first leaf (Simple single leaf: the width).
  double leafWidth() {
    auto p = plines();
    return p.empty() ? -1 : p.back().points.back().distanceTo(p.back().points.front());
  }
  int doorLineCount() {
    int n = 0;
    for (const Seg& s : lines())
      if (s.layer == "DOOR") ++n;
    return n;
  }
};

TEST(DoorDialogTexts, LeadingNumbersAndOffsetTexts) {
  struct Case {
    const char* text;
    int number;
    bool offset;
  } cases[] = {{"900", 900, true}, {"-30", -30, true}, {"+", 0, false},   {"-", 0, false},
               {"5-", 5, false},   {"1+", 1, false},   {"", 0, false},    {"+5", 5, true},
               {"12ab", 12, true}, {"ab", 0, true},    {"-3-", -3, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(leadingInt(c.text), c.number) << c.text;
    EXPECT_EQ(isValidOffsetText(c.text), c.offset) << c.text;
  }
}

TEST_F(DoorDialogs, ATypeProposesItsWidthAndTheStyleToggleResetsIt) {
  plainWall();
  run(DoorDialog(0, true, "#set 1078 700\n#click 1104\n#dialog 167\n#click 1106\n") + place());
  auto p = plines();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_TRUE(SamePoints(p[1].points, {pt(2300, 0), pt(2300, -900), pt(1400, 0)}));

  host.session().newDocument();
  plainWall();
  // Back to the single leaf, a size typed, then Detail and Simple again: the type's width.
  run(DoorDialog(0, true,
                 "#click 1104\n#dialog 167\n#click 1105\n#set 1078 700\n#click 1076\n#click "
                 "1076\n") +
      place());
  EXPECT_NEAR(leafWidth(), 900, 1e-6);
}

TEST_F(DoorDialogs, SlidingAndHalfTurnDoorsLockThePositionAtOffsetZero) {
  plainWall();
  run(DoorDialog(0, false,
                 "#select 1080 1\n#set 1085 30\n#click 1104\n#dialog 167\n#click 1117\n") +
      place());
  // The Detail sliding door's frame stands at the near face, not 30 into the wall.
  auto p = plines();
  ASSERT_GE(p.size(), 1u);
  EXPECT_TRUE(p[0].points[0].distanceTo(pt(500, 0)) < 1e-6);
}

TEST_F(DoorDialogs, ATypedSizeStaysInTheListInTextOrder) {
  plainWall();
  run(DoorDialog(0, true, "#set 1078 1000\n") + place());
  EXPECT_NEAR(leafWidth(), 1000, 1e-6);
  host.session().newDocument();
  plainWall();
  // Item 0 of the size list is now "1000" (text order puts it before "900").
  run(DoorDialog(0, true, "#select 1078 0\n") + place());
  EXPECT_NEAR(leafWidth(), 1000, 1e-6);
  host.session().newDocument();
  plainWall();
  run(DoorDialog(0, true, "#select 1078 1\n") + place());
  EXPECT_NEAR(leafWidth(), 900, 1e-6);
}

TEST_F(DoorDialogs, AnotherLayerResetsTheColoursToByLayer) {
  plainWall();
  run(DoorDialog(0, false, "#click 1075\n#dialog 168\n#click 1108\n#color 1\n#close 1\n") +
      place());
  auto p = plines();
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[2].color, 1);
  EXPECT_EQ(p[0].color, 256);
  host.session().newDocument();
  plainWall();
  run(DoorDialog(0, false,
                 "#click 1075\n#dialog 168\n#click 1108\n#color 1\n#set 1075 WAL\n#close 1\n") +
      place());
  p = plines();
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[2].color, 256);
  EXPECT_EQ(p[2].layer, "WAL");
}

TEST_F(DoorDialogs, AGapOutOfRangeIsRefused) {
  plainWall();
  run(DoorDialog(0, true,
                 "#click 1074\n#dialog 166\n#set 1001 31\n#close 1\n#msgbox ok\n#set 1001 "
                 "30\n#close 1\n") +
      place());
  EXPECT_TRUE(
      SameLines(lines(), {seg("WAL", -2000, 0, 500, 0), seg("WAL", 1460, 0, 4000, 0),
                          seg("WAL", -2000, 200, 500, 200), seg("WAL", 1460, 200, 4000, 200),
                          seg("WAL", 500, 0, 500, 200), seg("WAL", 1460, 0, 1460, 200)}));
}

TEST_F(DoorDialogs, OffsetTextsRefusedOrTaken) {
  struct Case {
    const char* text;
    double y;  // where the frame's near jamb lands
  } cases[] = {{"+", 0}, {"5-", 0}, {"-30", -30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    host.session().newDocument();
    plainWall();
    run(DoorDialog(0, false, std::string("#select 1080 1\n#set 1085 ") + c.text + "\n") + place());
    auto p = plines();
    ASSERT_GE(p.size(), 1u);
    EXPECT_TRUE(p[0].points[0].distanceTo(pt(500, c.y)) < 1e-6);
    run(DoorDialog(0, false, "#select 1085 0\n") + "doorPlanDraw\n\n");
  }
}

TEST_F(DoorDialogs, ACancelledDialogKeepsWhatItsHandlersStored) {
  plainWall();
  // In the loop: thresholds turned off in a cancelled dialog; the next door keeps them.
  run(DoorDialog(0, false) + "#dialog 164\n#select 1102 1\n#close 2\ndoorPlanDraw\n" + at(500, 0) +
      "\nd\n" + at(-1500, 0) + "\n\n");
  EXPECT_EQ(doorLineCount(), 8);
  // The next run takes the stored value.
  host.session().newDocument();
  plainWall();
  run("#dialog 164\n#close 1\n" + place());
  EXPECT_EQ(doorLineCount(), 0);
}

// Enter walks the controls as Tab does: each combo left takes what was typed into it, and only
// Enter on OK or Cancel closes the dialog.
TEST_F(DoorDialogs, EnterMovesTheFocusOnAndClosesOnlyOnOKOrCancel) {
  plainWall();
  // Simple style, then the size, threshold, position, method (the offset is off), the frame
  // width box ticked by Space, its combo typed into, and Cancel.
  std::string out =
      run("#dialog 164\n#click 1076\n#focus 1078\n#set 1078 1500\n#key Enter\n#key Enter\n"
          "#key Enter\n#key Enter\n#key Space\n#key Enter\n#key 9\n#key 5\n#key Enter\n#focus 2\n"
          "#key Enter\ndoorPlanDraw\n");
  EXPECT_EQ(out.find("기준점"), std::string::npos) << out;
  EXPECT_TRUE(plines().empty());

  // What the combos took stays; Enter on OK closes the dialog as OK and the door is drawn.
  run("#dialog 164\n#wait 1078 1500\n#wait 1084 95\n#focus 1\n#key Enter\n" + place());
  EXPECT_NEAR(leafWidth(), 1500, 1e-6);
}

// Tab or Enter into the wall-end distance selects what the box holds, so that the digit typed
// replaces it instead of landing after it.
TEST_F(DoorDialogs, TabOrEnterIntoAnEditBoxSelectsItsTextSoTypingReplacesIt) {
  for (const char* into : {"Tab", "Enter"}) {
    // The cancelled dialog keeps what its handler stored; the next one shows it.
    run(std::string("#dialog 164\n#set 1000 1\n#set 1086 1005\n#focus 1000\n#key ") + into +
        "\n#key 2\n#close 2\ndoorPlanDraw\n");
    run("#dialog 164\n#wait 1086 2 1\n#close 2\ndoorPlanDraw\n");
    EXPECT_TRUE(host.presenter().errors().empty())
        << into << ::testing::PrintToString(host.presenter().errors());
  }
}

}  // namespace
}  // namespace openingtest

namespace openingtest {
namespace {

TEST_F(DoorDialogs, ThePicturesOfTheDialogsComeWithTheModule) {
  for (int id : {129, 169, 181, 194, 195, 203, 206, 211}) {
    const std::filesystem::path* file = host::editor::resources().bitmap("QvDoor", id);
    ASSERT_NE(file, nullptr) << id;
    EXPECT_TRUE(host::render::readBmpFile(*file).has_value()) << id;
  }
}

TEST_F(DoorDialogs, EveryButtonAndPictureSaysWhatItIsAtTheTerminal) {
  doorModule.remake();
  host.presenter().expectDialog(164).close(2);
  CDoorDlg dialog(*doorModule.current());
  dialog.DoModal();
  EXPECT_TRUE(qvtest::wordlessControls(dialog).empty())
      << testing::PrintToString(qvtest::wordlessControls(dialog));
  doorModule.reset();
}

}  // namespace
}  // namespace openingtest
