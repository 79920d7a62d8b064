// The stair dialogs in-process on the scripted presenter: the first run's values, what reaches
// the settings at once and what through OK, the type picker by view, the enabled states of the
// settings dialog, the layer rows, the refused tread count and the document lock.
#include "plan/stair_dialogs.h"
#include "host/editor/document_lock.h"
#include "host/ui/list_controls.h"
#include "plan/stair_settings.h"
#include "plan/tests/stair_fixture.h"
#include "rxSymbolTables.h"
#include "testing/dialog_words.h"

namespace plantest {
namespace {

using host::ui::ComboBox;
using host::ui::Edit;

// The settings are shared by all the dialogs, so each test makes them anew after the base SetUp
// and drops them at the end. Otherwise values typed in one test would be the starting values of
// the next.
class StairDialogs : public StairTest {
 protected:
  void SetUp() override {
    StairTest::SetUp();
    stairSettings.remake();
  }
  void TearDown() override { stairSettings.reset(); }
  StairSettings& s() { return stairSettings.get(); }
  host::ui::ScriptedPresenter& script() { return host.presenter(); }
  // Checks three things after a run: no directive failed, none is left over, and the document has
  // no lock left. A leftover directive means that a dialog closed earlier than the script expected
  // or did not open.
  void expectScriptDone() {
    EXPECT_FALSE(script().failed()) << (script().errors().empty() ? "" : script().errors()[0]);
    EXPECT_EQ(script().pending(), 0u);
    EXPECT_EQ(host::editor::documentLockCount(*host.session().currentDocument()), 0);
  }
};

TEST_F(StairDialogs, FirstRunShowsTheDefaultsAndCancelKeepsWhatWasTyped) {
  EXPECT_EQ(s().stairLayer.GetLayer(), stairLayer);
  EXPECT_EQ(s().symbolLayer.GetLayer(), symbolLayer);
  EXPECT_EQ(s().textLayer.GetLayer(), textLayer);
  // The script is queued before DoModal, which plays it to the end before it returns. The dialog
  // object outlives the run, so its controls can still be read afterwards.
  script()
      .expectDialog(143)
      .set(CStairDrawDlg::kTreadWidth, "280")
      .set(CStairDrawDlg::kUp, "1")
      .close(2);
  CStairDrawDlg dialog(s());
  EXPECT_EQ(dialog.DoModal(), host::ui::IDCANCEL);
  expectScriptDone();
  EXPECT_EQ(dialog.itemText(CStairDrawDlg::kLandingWidth), "1200");
  EXPECT_EQ(dialog.itemText(CStairDrawDlg::kTreadCount), "10");
  EXPECT_EQ(dialog.itemText(CStairDrawDlg::kThickness), "100");
  EXPECT_TRUE(dialog.get<Edit>(CStairDrawDlg::kThickness)->enabled());
  EXPECT_FALSE(dialog.get<host::ui::Button>(CStairDrawDlg::kUnusedU)->enabled());
  // Both values were typed before the Cancel and are kept, because these edits write to the
  // settings at once.
  EXPECT_EQ(s().treadWidth, 280);
  EXPECT_EQ(s().direction, 1);
  EXPECT_EQ(StairPictureBitmap(s().view, s().type), 171);
}

TEST_F(StairDialogs, ATreadCountBelowOneIsRefused) {
  // Each close with 1 is refused with a message and leaves the dialog open, so the script can type
  // the next count into the same run. Only the final Cancel ends it, which is why the result is
  // IDCANCEL.
  script()
      .expectDialog(143)
      .set(CStairDrawDlg::kTreadCount, "0")
      .close(1)
      .answerMessageBox(host::ui::IDOK, "계단 수는 1 이상이어야 합니다.")
      .set(CStairDrawDlg::kTreadCount, "-3")
      .close(1)
      .answerMessageBox(host::ui::IDOK, "계단 수")
      .close(2);
  CStairDrawDlg dialog(s());
  EXPECT_EQ(dialog.DoModal(), host::ui::IDCANCEL);
  expectScriptDone();
}

TEST_F(StairDialogs, ElevationHidesTypesFiveAndSixAndAStoredSixBecomesFour) {
  // Type 6 does not exist in the elevation view, so the picker must replace it and not keep a
  // hidden choice.
  s().type = 6;
  script().expectDialog(142).click(CStairTypeDlg::kElevation).close(1);
  CStairTypeDlg types(s());
  EXPECT_EQ(types.DoModal(), host::ui::IDOK);
  expectScriptDone();
  // The type buttons count from 0, so + 4 and + 5 are types five and six, and + 3 is type four,
  // the last one still shown.
  EXPECT_FALSE(types.get<host::ui::Button>(CStairTypeDlg::kFirstType + 4)->visible());
  EXPECT_FALSE(types.get<host::ui::Button>(CStairTypeDlg::kFirstType + 5)->visible());
  EXPECT_TRUE(types.get<host::ui::Button>(CStairTypeDlg::kFirstType + 3)->visible());
  EXPECT_EQ(s().view, 3);
  EXPECT_EQ(s().type, 4);
  EXPECT_EQ(s().nonSlip, 1);  // the rule applied to the view stored so far (1)

  // Back in dialog 143 the landing width and thickness then edit nothing.
  script().expectDialog(143).close(2);
  CStairDrawDlg dialog(s());
  dialog.DoModal();
  EXPECT_FALSE(dialog.get<Edit>(CStairDrawDlg::kLandingWidth)->enabled());
  EXPECT_FALSE(dialog.get<Edit>(CStairDrawDlg::kThickness)->enabled());
  EXPECT_EQ(dialog.itemText(CStairDrawDlg::kThickness), "30");
}

TEST_F(StairDialogs, PickingATypeClosesThePickerAndSetsTheNonSlipByView) {
  // The click on a type ends dialog 142 by itself, so the close that follows belongs to dialog
  // 143. If the picker stayed open, that close would go to the picker and dialog 143 would be left
  // without an answer.
  script()
      .expectDialog(143)
      .click(CStairDrawDlg::kTypePicture)
      .expectDialog(142)
      .click(CStairTypeDlg::kSimplePlan)
      .click(CStairTypeDlg::kFirstType + 4)
      .close(2);
  CStairDrawDlg dialog(s());
  dialog.DoModal();
  expectScriptDone();
  EXPECT_EQ(s().view, 2);
  EXPECT_EQ(s().type, 5);
  // Here the view was switched to 2 before the type was picked, and the non-slip flag follows that
  // new view.
  EXPECT_EQ(s().nonSlip, 0);
}

TEST_F(StairDialogs, SettingsDialogEnablesByView) {
  struct Case {
    int view;
    bool thickness, handrail, nonSlip;
    const char* caption;
  };
  // The slab and finish edits work in views 3 and 4 only, the handrail in 1 and 2 only, and the
  // non-slip buttons in view 1 alone. The settings carry over from case to case, so view 4 comes
  // after a view that left the non-slip flag at 1 and must clear it.
  for (const Case& c :
       {Case{1, false, true, true, "층계참"}, Case{2, false, true, false, "층계참"},
        Case{3, true, false, false, "디딤판"}, Case{4, true, false, false, "디딤판"}}) {
    s().view = c.view;
    // Type 1 is set each time so that only the view differs between the cases.
    s().type = 1;
    script().expectDialog(140).close(2);
    CStairSettingsDlg dialog(s());
    dialog.DoModal();
    expectScriptDone();
    EXPECT_EQ(dialog.get<Edit>(CStairSettingsDlg::kSlab)->enabled(), c.thickness) << c.view;
    EXPECT_EQ(dialog.get<Edit>(CStairSettingsDlg::kFinish2)->enabled(), c.thickness) << c.view;
    EXPECT_EQ(dialog.get<host::ui::Button>(CStairSettingsDlg::kHandrail)->enabled(), c.handrail)
        << c.view;
    EXPECT_EQ(dialog.get<host::ui::Button>(CStairSettingsDlg::kHandrailRound)->enabled(),
              c.handrail)
        << c.view;
    EXPECT_EQ(dialog.get<host::ui::Button>(CStairSettingsDlg::kNonSlip)->enabled(), c.nonSlip)
        << c.view;
    EXPECT_EQ(dialog.get<host::ui::Button>(CStairSettingsDlg::kNonSlipDouble)->enabled(), c.nonSlip)
        << c.view;
    EXPECT_EQ(dialog.itemText(CStairSettingsDlg::kLandingGroup), c.caption) << c.view;
    // Views 1 to 3 turn the non-slip flag on at opening, view 4 off.
    EXPECT_EQ(s().nonSlip, c.view <= 3 ? 1 : 0) << c.view;
  }
}

TEST_F(StairDialogs, SettingsOkTakesTheChoicesAndTypedValuesGoAtOnce) {
  // View 3 is one of those in which the slab and finish edits are enabled, so they can be typed
  // into.
  s().view = 3;
  // The style must be in the drawing before the dialog opens, since the combo box is searched for
  // it below.
  rxMakeTextStyle("ROMANS", 0, "romans.shx", "", 0, 1, 0, 0, 0, 0);
  script()
      .expectDialog(140)
      .set(CStairSettingsDlg::kSlab, "180")
      .set(CStairSettingsDlg::kFinish1, "25")
      .set(CStairSettingsDlg::kTextSize, "4")
      .click(CStairSettingsDlg::kFirstLanding + 2)
      .close(2);
  CStairSettingsDlg cancelled(s());
  cancelled.DoModal();
  EXPECT_EQ(s().slabThickness, 180);
  EXPECT_EQ(s().finishThickness1, 25);
  EXPECT_EQ(s().text.GetSize(), 4);
  // The third landing button was clicked, yet the cancelled dialog leaves the type at 1, while the
  // three typed values above went through.
  EXPECT_EQ(s().landingType, 1);
  // The script selects by row number, so the row is looked up in the first dialog and used in the
  // second. The search starts at the top with -1, and a result below 0 would mean the style is not
  // listed.
  const int romans =
      cancelled.get<ComboBox>(CStairSettingsDlg::kTextStyle)->findStringExact(-1, "ROMANS");
  ASSERT_GE(romans, 0);
  script()
      .expectDialog(140)
      .select(CStairSettingsDlg::kTextStyle, romans)
      .click(CStairSettingsDlg::kFirstLanding + 3)
      .close(1);
  CStairSettingsDlg accepted(s());
  accepted.DoModal();
  expectScriptDone();
  // The landing buttons count from 0 and the setting from 1, so button + 3 gives type 4.
  EXPECT_EQ(s().landingType, 4);
  EXPECT_EQ(s().text.GetStyle(), "ROMANS");
}

TEST_F(StairDialogs, ALayerRowAtByLayerShowsTheLayersColourAndItsName) {
  rxMakeLayer("STEPS", 3, "CONTINUOUS");
  // This first run only serves to find the row of the new layer in the list; the second one makes
  // the choice.
  script().expectDialog(141).close(1);
  CStairLayerDlg probe(s());
  probe.DoModal();
  const int index = probe.get<ComboBox>(CStairLayerDlg::kStairLayer)->findStringExact(-1, "STEPS");
  ASSERT_GE(index, 0);
  script()
      .expectDialog(141)
      .select(CStairLayerDlg::kStairLayer, index)
      .click(CStairLayerDlg::kTextColor)
      .answerColor(1)
      .close(1);
  CStairLayerDlg dialog(s());
  dialog.DoModal();
  expectScriptDone();
  EXPECT_EQ(s().stairLayer.GetLayer(), "STEPS");
  // Choosing a layer sets the row's colour to 256, BYLAYER. The name next to it says so, but the
  // swatch is painted in the layer's own colour 3, green, hence #00ff00.
  EXPECT_EQ(s().stairLayer.GetColor(), 256);
  EXPECT_EQ(dialog.itemText(CStairLayerDlg::kStairColorName), "BYLAYER");
  EXPECT_NE(dialog.paint(CStairLayerDlg::kStairColor).svg().find("#00ff00"), std::string::npos);
  // The text row gets its colour from the colour picker, so it holds the number 1 itself and shows
  // that colour's name.
  EXPECT_EQ(s().textLayer.GetColor(), 1);
  EXPECT_EQ(dialog.itemText(CStairLayerDlg::kTextColorName), "RED");
}

TEST_F(StairDialogs, TheCommandLeavesTheDocumentUnlockedAfterNestedDialogs) {
  // The directives open 140 from 143 and 142 from 140, close both with 1, then open 141 from 143
  // and cancel it and 143. They come before the command because its first dialog opens as soon as
  // it starts.
  run("#dialog 143\n#click 604\n#dialog 140\n#click 595\n#dialog 142\n#close 1\n#close 1\n"
      "#click 577\n#dialog 141\n#close 2\n#close 2\nQvStairPlanDraw\n");
  // This also checks that the lock count is back to 0 after the four dialogs.
  expectScriptDone();
  // Dialog 143 was cancelled, so the command must draw nothing.
  EXPECT_TRUE(host.db().modelSpaceEntities().empty());
}

TEST_F(StairDialogs, EveryButtonAndPictureSaysWhatItIsAtTheTerminal) {
  // The dialog is run once first, so that its controls are examined as they stand after opening.
  script().expectDialog(143).close(2);
  CStairDrawDlg dialog(s());
  dialog.DoModal();
  EXPECT_TRUE(qvtest::wordlessControls(dialog).empty())
      << testing::PrintToString(qvtest::wordlessControls(dialog));
}

}  // namespace
}  // namespace plantest
