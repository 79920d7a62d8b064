// The window dialogs: the first run's values and enabled controls, typed sizes kept for the
// host's run, the slide sizes a type proposes, offset texts, the layer dialog's selection and
// colours, the gap's range, the pane size check, a cancelled first dialog, and Enter that moves
// the focus on instead of closing the dialog.
#include "openings/window/window_dialogs.h"

#include "host/editor/resource_store.h"
#include "host/render/image.h"
#include "openings/tests/window_fixture.h"
#include "openings/window/window_settings.h"
#include "rxSymbolTables.h"
#include "testing/dialog_words.h"

namespace openingtest {

using namespace qv::openings;
namespace {

using host::ui::ComboBox;

// The dialogs run on the test program's own settings, made as the first run makes them.
class WindowDialogs : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    windowModule.remake();
  }
  void TearDown() override { windowModule.reset(); }
  WindowSettings& settings() { return *windowModule.current(); }
  std::string comboText(const host::ui::Dialog& d, int id) { return d.get<ComboBox>(id)->text(); }
  bool enabled(const host::ui::Dialog& d, int id) { return d.control(id)->enabled(); }
};

TEST_F(WindowDialogs, FirstRunShowsTheDefaults) {
  host.presenter().expectDialog(204).close(2);
  CWindowDlg d(settings());
  EXPECT_EQ(d.DoModal(), host::ui::IDCANCEL);
  EXPECT_EQ(comboText(d, CWindowDlg::kSize), "1200");
  EXPECT_EQ(comboText(d, CWindowDlg::kSill), "그려짐");
  EXPECT_EQ(comboText(d, CWindowDlg::kPosition), "벽체중심");
  EXPECT_EQ(comboText(d, CWindowDlg::kMethod), "1점 지정");
  EXPECT_EQ(comboText(d, CWindowDlg::kWoodWidth), "100");
  EXPECT_EQ(comboText(d, CWindowDlg::kSteelWidth), "80");
  EXPECT_EQ(comboText(d, CWindowDlg::kOffset), "0");
  EXPECT_TRUE(d.isChecked(CWindowDlg::kWoodCheck));
  EXPECT_FALSE(enabled(d, CWindowDlg::kWoodCheck));
  EXPECT_TRUE(d.isChecked(CWindowDlg::kSteelCheck));
  EXPECT_TRUE(enabled(d, CWindowDlg::kSteelCheck));
  EXPECT_FALSE(enabled(d, CWindowDlg::kOffset));
  EXPECT_EQ(d.itemText(CWindowDlg::kDistance), "500");
  EXPECT_FALSE(enabled(d, CWindowDlg::kDistance));
  EXPECT_EQ(d.itemText(CWindowDlg::kSlide1), "300");
  EXPECT_EQ(d.itemText(CWindowDlg::kSlide2), "300");
  EXPECT_FALSE(enabled(d, CWindowDlg::kSlide1));
  EXPECT_FALSE(enabled(d, CWindowDlg::kSlide2));
  EXPECT_EQ(settings().layer, "DOOR");
}

TEST_F(WindowDialogs, ATypedSizeJoinsTheListForTheHostsRun) {
  host.presenter()
      .expectDialog(204)
      .set(CWindowDlg::kSize, "1500")
      .select(CWindowDlg::kSill, 0)
      .close(1);
  CWindowDlg(settings()).DoModal();
  EXPECT_EQ(settings().size, 1500);
  EXPECT_EQ(windowSizeHistory(), (std::vector<std::string>{"1200", "1500"}));
  host.presenter().expectDialog(204).close(2);
  CWindowDlg again(settings());
  again.DoModal();
  auto* size = again.get<ComboBox>(CWindowDlg::kSize);
  ASSERT_EQ(size->count(), 2);
  EXPECT_EQ(size->itemText(0), "1200");
  EXPECT_EQ(size->itemText(1), "1500");
}

TEST_F(WindowDialogs, ATypeProposesItsSlideSizesAndEnablesTheirEdits) {
  struct Case {
    int type;
    int slide1, slide2;
    bool side, edit1, edit2;
  } cases[] = {{10, 600, 450, false, true, false},
               {8, 300, 300, false, true, true},
               {7, 300, 300, true, true, false},
               {1, 450, 450, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    settings().slideSize1 = settings().slideSize2 = 450;
    host.presenter()
        .expectDialog(204)
        .click(CWindowDlg::kPicture)
        .expectDialog(205)
        .click(CWindowTypeDlg::kButtons[c.type - 1])
        .close(2);
    CWindowDlg d(settings());
    d.DoModal();
    EXPECT_EQ(settings().windowType, c.type);
    EXPECT_EQ(d.itemText(CWindowDlg::kSlide1), std::to_string(c.slide1));
    EXPECT_EQ(d.itemText(CWindowDlg::kSlide2), std::to_string(c.slide2));
    EXPECT_EQ(enabled(d, CWindowDlg::kSide), c.side);
    EXPECT_EQ(enabled(d, CWindowDlg::kSlide1), c.edit1);
    EXPECT_EQ(enabled(d, CWindowDlg::kSlide2), c.edit2);
  }
}

TEST_F(WindowDialogs, OffsetTextsAreCheckedBeforeTheyAreKept) {
  struct Case {
    const char* text;
    bool taken;
    int value;
  } cases[] = {
      {"-50", true, -50}, {"25", true, 25}, {"+", false, 0}, {"5-", false, 0}, {"1+2", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    settings().frameOffset = 0;
    windowOffsetHistory() = {"0"};
    host.presenter()
        .expectDialog(204)
        .select(CWindowDlg::kPosition, 1)
        .set(CWindowDlg::kOffset, c.text)
        .select(CWindowDlg::kSill, 0)
        .close(1);
    CWindowDlg(settings()).DoModal();
    EXPECT_EQ(settings().frameOffset, c.value);
    EXPECT_EQ(windowOffsetHistory().size(), c.taken ? 2u : 1u);
  }
}

TEST_F(WindowDialogs, TypeTenRefusesSlideSizesThatMakeNoPanes) {
  settings().windowType = 10;
  for (const char* bad : {"0", "1300"}) {
    SCOPED_TRACE(bad);
    host.presenter()
        .expectDialog(204)
        .set(CWindowDlg::kSlide1, bad)
        .close(1)
        .answerMessageBox(host::ui::IDOK, "슬라이드 크기1")
        .set(CWindowDlg::kSlide1, "400")
        .close(1);
    EXPECT_EQ(CWindowDlg(settings()).DoModal(), host::ui::IDOK);
    EXPECT_EQ(settings().slideSize1, 400);
    EXPECT_FALSE(host.presenter().failed());
  }
}

TEST_F(WindowDialogs, TheLayerDialogFindsTheLayerByPrefixAndResetsColours) {
  for (const char* layer : {"WIN", "WINDOW"})
    rxMakeLayer(layer, 3, "CONTINUOUS");
  struct Case {
    const char* setting;
    const char* selected;
  } cases[] = {{"WIN", "WIN"}, {"win", "WIN"}, {"A", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    settings().layer = c.setting;
    host.presenter().expectDialog(207).close(1);
    CWindowLayerDlg d(settings());
    d.DoModal();
    EXPECT_EQ(d.get<ComboBox>(CWindowLayerDlg::kLayer)->text(), c.selected);
  }
  settings().windowColor = 1;
  settings().frameColor = 2;
  settings().sillColor = 3;
  host.presenter().expectDialog(207).set(CWindowLayerDlg::kLayer, "WINDOW").close(1);
  CWindowLayerDlg d(settings());
  d.DoModal();
  EXPECT_EQ(settings().layer, "WINDOW");
  EXPECT_EQ(settings().windowColor, 256);
  EXPECT_EQ(settings().frameColor, 256);
  EXPECT_EQ(settings().sillColor, 256);
  EXPECT_EQ(d.itemText(CWindowLayerDlg::kFrameText), "BYLAYER");
}

TEST_F(WindowDialogs, AGapAboveTwoHundredIsRefused) {
  host.presenter()
      .expectDialog(206)
      .set(CWindowSetupDlg::kGap, "201")
      .close(1)
      .answerMessageBox(host::ui::IDOK)
      .set(CWindowSetupDlg::kGap, "200")
      .close(1);
  EXPECT_EQ(CWindowSetupDlg(settings()).DoModal(), host::ui::IDOK);
  EXPECT_EQ(settings().gap, 200);
}

TEST_F(WindowDialogs, ThePicturesOfTheDialogsComeWithTheModule) {
  for (int id = 200; id <= 233; ++id) {
    const std::filesystem::path* file = host::editor::resources().bitmap("QvWindow", id);
    ASSERT_NE(file, nullptr) << id;
    EXPECT_TRUE(host::render::readBmpFile(*file).has_value()) << id;
  }
}

class WindowCommandStart : public WindowTest {};

// Enter walks the controls as Tab does, past the disabled ones: each combo left takes what was
// typed into it, and only Enter on OK or Cancel closes the dialog.
TEST_F(WindowCommandStart, EnterMovesTheFocusOnAndClosesOnlyOnOKOrCancel) {
  // Size, sill, position, method (the offset and the wood box are off for type 1), the wood
  // width, the steel box, the steel width, then Cancel.
  std::string out =
      run("#dialog 204\n#focus 246\n#set 246 1500\n#key Enter\n#key Enter\n#key Enter\n#key Enter\n"
          "#key 9\n#key 0\n#key Enter\n#key Enter\n#key 7\n#key 0\n#key Enter\n#focus 2\n"
          "#key Enter\nwindowPlanDraw\n");
  EXPECT_EQ(out.find("기준점"), std::string::npos) << out;

  // What the combos took stays; Enter on OK closes the dialog as OK and the loop asks for its
  // point.
  out =
      run("#dialog 204\n#wait 246 1500\n#wait 265 90\n#wait 267 70\n#focus 1\n#key Enter\n"
          "windowPlanDraw\n\n");
  EXPECT_NE(out.find("기준점"), std::string::npos) << out;
}

TEST_F(WindowCommandStart, CancelOfTheFirstDialogEndsWithoutAPrompt) {
  run("(setvar \"CMDECHO\" 0)\n");
  std::string out = run("#dialog 204\n#close 2\nwindowPlanDraw\n");
  EXPECT_NE(out.find(">> Window Plan Draw"), std::string::npos) << out;
  EXPECT_EQ(out.find("기준점"), std::string::npos) << out;
  EXPECT_EQ(sysInt("CMDECHO"), 0);
  // The loop gives the earlier echo back too.
  run("(setvar \"CMDECHO\" 1)\n#dialog 204\n#close 1\nwindowPlanDraw\n\n");
  EXPECT_EQ(sysInt("CMDECHO"), 1);
}

TEST_F(WindowDialogs, EveryButtonAndPictureSaysWhatItIsAtTheTerminal) {
  host.presenter().expectDialog(204).close(2);
  CWindowDlg d(settings());
  d.DoModal();
  EXPECT_TRUE(qvtest::wordlessControls(d).empty())
      << testing::PrintToString(qvtest::wordlessControls(d));
}

}  // namespace
}  // namespace openingtest
