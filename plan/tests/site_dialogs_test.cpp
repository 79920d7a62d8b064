// The site dialogs in-process on the scripted presenter: the first run's values, the target in
// the other unit while it is typed, Enter in an edit, what reaches the settings at once and what
// through OK, and the layer rows of dialog 139.
#include <sstream>

#include "host/ui/list_controls.h"
#include "host/ui/script_directives.h"
#include "host/ui/terminal_presenter.h"
#include "plan/site_dialogs.h"
#include "plan/site_settings.h"
#include "plan/tests/site_fixture.h"

namespace plantest {
namespace {

using Dlg = CSiteDrawDlg;

class SiteDialogs : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    siteSettings.remake();
  }
  void TearDown() override { siteSettings.reset(); }
  SiteSettings& s() { return siteSettings.get(); }
  host::ui::ScriptedPresenter& siteScript() { return host.presenter(); }
  void expectSiteScriptDone() {
    EXPECT_FALSE(siteScript().failed())
        << (siteScript().errors().empty() ? "" : siteScript().errors()[0]);
    EXPECT_EQ(siteScript().pending(), 0u);
  }
  // Dialog 138 over the settings, answered by the directive lines; its end code.
  int runSiteDialog(const std::string& directives) {
    std::istringstream in("#dialog 138\n" + directives);
    std::string line, error;
    while (std::getline(in, line))
      EXPECT_TRUE(host::ui::applyDirective(siteScript(), line, error)) << error;
    Dlg dialog(s());
    const int code = dialog.DoModal();
    expectSiteScriptDone();
    return code;
  }
};

TEST_F(SiteDialogs, TheFirstRunShowsTheDefaultsWithTheCorrectionOff) {
  EXPECT_EQ(s().areaLayer.GetLayer(), areaLayer);
  EXPECT_EQ(s().textLayer.GetLayer(), siteTextLayer);
  siteScript().expectDialog(138).close(2);
  Dlg dialog(s());
  EXPECT_EQ(dialog.DoModal(), host::ui::IDCANCEL);
  expectSiteScriptDone();
  EXPECT_EQ(dialog.checkedRadio(Dlg::kInsidePoint, Dlg::kSelectObjects), Dlg::kInsidePoint);
  EXPECT_EQ(dialog.checkedRadio(Dlg::kOneTable, Dlg::kTwoTables), Dlg::kOneTable);
  EXPECT_TRUE(dialog.isChecked(Dlg::kSquareMetres));
  EXPECT_FALSE(dialog.isChecked(Dlg::kPyeong));
  EXPECT_EQ(dialog.itemText(Dlg::kTargetUnit), "M2");
  EXPECT_EQ(dialog.itemText(Dlg::kConvertedUnit), "PY");
  EXPECT_EQ(dialog.itemText(Dlg::kTarget), "");
  EXPECT_EQ(dialog.itemText(Dlg::kConverted), "");
  EXPECT_FALSE(dialog.control(Dlg::kTarget)->enabled());
  EXPECT_FALSE(dialog.control(Dlg::kPyeong)->enabled());
  EXPECT_EQ(dialog.itemText(Dlg::kTextSize), "3");
  EXPECT_EQ(dialog.itemText(Dlg::kPrecision), "2");
  // The drawing has no "HGTXT": nothing is selected and the setting stays.
  EXPECT_EQ(dialog.get<host::ui::ComboBox>(Dlg::kTextStyle)->text(), "");
  EXPECT_EQ(s().text.GetStyle(), "HGTXT");
}

TEST_F(SiteDialogs, TheConvertedTargetFollowsTheTypingAndTheUnit) {
  s().areaCorrection = 1;
  s().targetArea = 1000;
  siteScript().expectDialog(138).set(Dlg::kTarget, "123.75").click(Dlg::kPyeong).close(2);
  Dlg dialog(s());
  dialog.DoModal();
  expectSiteScriptDone();
  EXPECT_DOUBLE_EQ(s().targetArea, 123.75);  // a number, not its whole part
  EXPECT_EQ(s().unit, 1);
  EXPECT_EQ(dialog.itemText(Dlg::kTarget), "123.75");  // left as typed
  EXPECT_EQ(dialog.itemText(Dlg::kConverted), "409.0901");
  EXPECT_EQ(dialog.itemText(Dlg::kTargetUnit), "PY");
  EXPECT_EQ(dialog.itemText(Dlg::kConvertedUnit), "M2");
  EXPECT_TRUE(dialog.isChecked(Dlg::kPyeong));
  EXPECT_FALSE(dialog.isChecked(Dlg::kSquareMetres));

  // At start-up the target is shown with four decimals.
  siteScript().expectDialog(138).close(2);
  Dlg again(s());
  again.DoModal();
  EXPECT_EQ(again.itemText(Dlg::kTarget), "123.7500");
  EXPECT_TRUE(again.control(Dlg::kTarget)->enabled());
  EXPECT_DOUBLE_EQ(convertedSiteTarget(1000, 0), 302.5006);
  EXPECT_DOUBLE_EQ(convertedSiteTarget(1000, 1), 3305.7785);
}

// With the correction ticked and no target yet, label 518 showed "-0.0000".
TEST_F(SiteDialogs, ATargetOfNothingShowsNoMinusSignAtTheTerminal) {
  for (const char* target : {"", "-0", "-0.00001"}) {
    SCOPED_TRACE(target);
    s().targetArea = 0;
    std::istringstream in(std::string("click 527\n") +
                          (*target ? std::string("516 = ") + target + "\n" : "") +
                          "click 526\ncancel\n");
    std::ostringstream shown;
    host::ui::TerminalPresenter terminal(in, shown);
    host::ui::setPresenter(&terminal);
    Dlg dialog(s());
    EXPECT_EQ(dialog.DoModal(), host::ui::IDCANCEL);
    host::ui::setPresenter(&siteScript());
    EXPECT_EQ(shown.str().find("\"-0.0000\""), std::string::npos) << shown.str();
    EXPECT_NE(shown.str().find("518 = \"0.0000\""), std::string::npos) << shown.str();
    EXPECT_EQ(dialog.itemText(Dlg::kConverted), "0.0000");
  }
}

// The target emptied by unticking the correction, or shown empty while it is off, is not
// taken as a typed target of 0: the next run still has the target typed before.
TEST_F(SiteDialogs, TheTypedTargetSurvivesTheCorrectionTurnedOff) {
  s().areaCorrection = 1;
  s().targetArea = 0;
  siteScript()
      .expectDialog(138)
      .set(Dlg::kTarget, "330")
      .click(Dlg::kCorrection)
      .click(host::ui::IDOK);
  Dlg unticked(s());
  EXPECT_EQ(unticked.DoModal(), host::ui::IDOK);
  expectSiteScriptDone();
  EXPECT_EQ(unticked.itemText(Dlg::kTarget), "");
  EXPECT_EQ(s().areaCorrection, 0);
  EXPECT_DOUBLE_EQ(s().targetArea, 330);

  siteScript().expectDialog(138).click(host::ui::IDOK);
  Dlg off(s());
  EXPECT_EQ(off.DoModal(), host::ui::IDOK);
  EXPECT_DOUBLE_EQ(s().targetArea, 330);
  EXPECT_EQ(s().text.GetSize(), 3);
  EXPECT_EQ(s().precision, 2);

  siteScript().expectDialog(138).click(Dlg::kCorrection).click(host::ui::IDOK);
  Dlg ticked(s());
  EXPECT_EQ(ticked.DoModal(), host::ui::IDOK);
  expectSiteScriptDone();
  EXPECT_EQ(ticked.itemText(Dlg::kTarget), "330.0000");
  EXPECT_EQ(s().areaCorrection, 1);
}

TEST_F(SiteDialogs, EnterInAnEditKeepsTheDialogAndTheChoicesWaitForOk) {
  siteScript()
      .expectDialog(138)
      .click(Dlg::kSelectObjects)
      .click(Dlg::kTwoTables)
      .click(Dlg::kCorrection)
      .set(Dlg::kTextSize, "5")
      .key("Enter")  // in the text height
      .set(Dlg::kPrecision, "1")
      .key("Enter")
      .set(Dlg::kTarget, "500")
      .key("Enter")
      .close(2);
  Dlg cancelled(s());
  EXPECT_EQ(cancelled.DoModal(), host::ui::IDCANCEL);
  expectSiteScriptDone();
  EXPECT_EQ(s().boundaryMethod, 0);
  EXPECT_EQ(s().tableType, 0);
  EXPECT_EQ(s().areaCorrection, 0);
  EXPECT_EQ(s().text.GetSize(), 5);  // typed values stay though the dialog was cancelled
  EXPECT_EQ(s().precision, 1);
  EXPECT_DOUBLE_EQ(s().targetArea, 500);

  siteScript()
      .expectDialog(138)
      .click(Dlg::kSelectObjects)
      .click(Dlg::kTwoTables)
      .click(Dlg::kCorrection)
      .click(host::ui::IDOK);
  Dlg taken(s());
  EXPECT_EQ(taken.DoModal(), host::ui::IDOK);
  expectSiteScriptDone();
  EXPECT_EQ(s().boundaryMethod, 1);
  EXPECT_EQ(s().tableType, 1);
  EXPECT_EQ(s().areaCorrection, 1);
}

// Every way OK is refused, then Cancel or an accepted OK: the radios and the correction tick
// reach the settings only through the accepted OK.
TEST_F(SiteDialogs, ARefusedOkTakesNoChoiceAndTheAcceptedOkTakesThemAll) {
  const struct {
    int stored;  // the radios' and the tick's value before; the directives flip them all
    const char* directives;
  } cases[] = {
      {0, "#click 524\n#click 532\n#click 527\n#set 516 400\n#key Enter\n"},
      {1, "#click 523\n#click 531\n#click 527\n#set 536 4\n#key Enter\n"},
      {0, "#click 524\n#click 532\n#click 527\n#set 525 3\n#key Enter\n"},
      {1, "#click 523\n#click 531\n#click 527\n#set 536 0\n#click 1\n#msgbox ok\n"},
  };
  for (const auto& c : cases) {
    for (bool accepted : {false, true}) {
      s().boundaryMethod = s().tableType = s().areaCorrection = c.stored;
      const int code = runSiteDialog(std::string(c.directives) +
                                     (accepted ? "#set 536 4\n#click 1\n" : "#close 2\n"));
      EXPECT_EQ(code, accepted ? host::ui::IDOK : host::ui::IDCANCEL) << c.directives;
      const int expected = accepted ? 1 - c.stored : c.stored;
      EXPECT_EQ(s().boundaryMethod, expected) << c.directives << accepted;
      EXPECT_EQ(s().tableType, expected) << c.directives << accepted;
      EXPECT_EQ(s().areaCorrection, expected) << c.directives << accepted;
    }
  }
}

TEST_F(SiteDialogs, ATextHeightOfNothingIsRefusedAtOk) {
  siteScript()
      .expectDialog(138)
      .set(Dlg::kTextSize, "0")
      .click(host::ui::IDOK)
      .answerMessageBox(host::ui::IDOK, "문자높이는 0보다 커야 합니다.")
      .set(Dlg::kTextSize, "2")
      .click(host::ui::IDOK);
  Dlg dialog(s());
  EXPECT_EQ(dialog.DoModal(), host::ui::IDOK);
  expectSiteScriptDone();
  EXPECT_EQ(s().text.GetSize(), 2);
}

TEST_F(SiteDialogs, ALayerChosenInDialog139TakesItsOwnColour) {
  s().areaLayer.SetColor(3);
  siteScript()
      .expectDialog(138)
      .click(Dlg::kLayers)
      .expectDialog(139)
      .select(CSiteLayerDlg::kAreaLayer, 0)
      .click(CSiteLayerDlg::kTextColor)
      .answerColor(5)
      .close(1)
      .close(2);
  Dlg dialog(s());
  dialog.DoModal();
  expectSiteScriptDone();
  EXPECT_EQ(s().areaLayer.GetLayer(), "0");
  EXPECT_EQ(s().areaLayer.GetColor(), 256);
  EXPECT_EQ(s().textLayer.GetLayer(), siteTextLayer);
  EXPECT_EQ(s().textLayer.GetColor(), 5);
}

}  // namespace
}  // namespace plantest
