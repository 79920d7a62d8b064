// The title text style dialog (one default height, the writer's; a TrueType face without big
// font; BYLAYER and BYBLOCK stored as the layer's colour; Cancel writes nothing) and the title
// position list (a form without boxes refused, the selected box deleted, the list kept open).
#include "forms/borderix_settings.h"
#include "forms/form_box_file.h"
#include "forms/tests/borderix_fixture.h"
#include "forms/title_position_dialog.h"
#include "forms/title_text_style.h"
#include "host/os/registry.h"
#include "runtime/font_combos.h"
#include "runtime/profile_settings.h"
#include "testing/temp_install.h"

namespace formstest {

using qv::forms::CTitlePositionDlg;
using qv::forms::CTitleTextStyleDlg;
using qv::forms::ReadTitleTextStyle;

namespace {

// Runs the title dialogs on the Borderix fixture with a fixed set of two TrueType faces, so the
// results do not depend on the fonts of the machine. The faces are given back before the base
// fixture is torn down.
class TitleDialogsTest : public BorderixTest {
 protected:
  void SetUp() override {
    BorderixTest::SetUp();
    qv::SetTrueTypeFacesForTests(
        std::vector<std::pair<std::string, qv::FaceStyle>>{{"굴림", {129, 2}}, {"Arial", {0, 2}}});
  }
  void TearDown() override {
    qv::SetTrueTypeFacesForTests(std::nullopt);
    BorderixTest::TearDown();
  }
  std::string config(const std::string& name) {
    // The fallback tells a value that was never stored from one stored as empty text, which the
    // big font tests need.
    return qv::forms::borderixSettings().ReadString("Config", name, "<none>");
  }
};

// The first dialog is cancelled and must leave the store without a value, while ReadTitleTextStyle
// still gives the default height. The second changes only the height of group 2, Title, and closes
// with OK; the untouched groups must then be stored too.
TEST_F(TitleDialogsTest, NothingStoredShowsTheWritersDefaultsAndCancelWritesNothing) {
  CTitleTextStyleDlg d;
  ASSERT_TRUE(d.create());
  for (int r = 0; r < qv::forms::kStyleGroupCount; ++r) {
    const qv::forms::TitleTextStyle& s = d.Style(r);
    EXPECT_EQ(s.font, "굴림") << r;
    EXPECT_EQ(s.bigFont, "") << r;
    EXPECT_EQ(s.height, 3.0) << r;
    EXPECT_EQ(s.width, 1.0) << r;
    EXPECT_EQ(s.layer, "0") << r;
    EXPECT_EQ(s.color, 7) << r;
    EXPECT_EQ(d.itemText(CTitleTextStyleDlg::fontId(r)), "굴림") << r;
    EXPECT_EQ(d.itemText(CTitleTextStyleDlg::layerId(r)), "0") << r;
  }
  d.pressCancel();
  d.destroy();
  EXPECT_EQ(config("Project_UniFont"), "<none>");
  EXPECT_EQ(ReadTitleTextStyle("Etc").height, 3.0);

  // OK stores every group.
  CTitleTextStyleDlg again;
  ASSERT_TRUE(again.create());
  again.setItemText(CTitleTextStyleDlg::heightId(2), "4.5");
  again.pressOK();
  again.destroy();
  // Heights are stored as text with six decimals, so the typed "4.5" comes back as "4.500000".
  EXPECT_EQ(config("Title_Height"), "4.500000");
  EXPECT_EQ(config("Etc_Height"), "3.000000");
  EXPECT_EQ(config("Building_Layer"), "0");
  EXPECT_EQ(qv::forms::borderixSettings().ReadInt("Config", "Project_Color", -1), 7);
  EXPECT_EQ(ReadTitleTextStyle("Title").height, 4.5);
}

// Six values a group under "Config", in the group's order and the registry kinds stored files
// hold, and a dialog opened over them and closed with OK leaves the store's bytes as they were.
TEST_F(TitleDialogsTest, TheStylesKeepTheirBytesThroughALoadAndASave) {
  CTitleTextStyleDlg d;
  ASSERT_TRUE(d.create());
  // Each group gets its own numbers, so a value written under the wrong group shows up: group 0
  // has height 4.5 and width 0.6, group 3 has 7.5 and 0.9.
  for (int r = 0; r < qv::forms::kStyleGroupCount; ++r) {
    d.setItemText(CTitleTextStyleDlg::heightId(r), std::to_string(4 + r) + ".5");
    d.setItemText(CTitleTextStyleDlg::widthId(r), "0." + std::to_string(6 + r));
  }
  d.pressOK();
  d.destroy();
  const auto file = host::os::Registry::open(host::os::Hive::kCurrentUser).file();
  const std::string saved = qvtest::readBytes(file);
  std::string groups;
  const char* names[] = {"Project", "Building", "Title", "Etc"};
  for (int r = 0; r < qv::forms::kStyleGroupCount; ++r) {
    const std::string g = std::string("\"") + names[r] + "_";
    // Builds the exact text expected in the store. For group 1 the height is "5" and ".500000",
    // the width "0.", "7" and "00000", that is 5.500000 and 0.700000.
    groups += g + "UniFont\"=\"굴림\"\n" + g + "BigFont\"=\"\"\n" + g + "Height\"=\"" +
              std::to_string(4 + r) + ".500000\"\n" + g + "Width\"=\"0." + std::to_string(6 + r) +
              "00000\"\n" + g + "Layer\"=\"0\"\n" + g + "Color\"=dword:00000007\n";
  }
  // The search starts at the section's header line, so the groups must follow it directly, with no
  // other value before or between them.
  EXPECT_NE(saved.find("\\Config]\n" + groups), std::string::npos) << saved;

  // Two values are checked first to prove that the dialog read the store and did not fall back to
  // its defaults; only then does an unchanged file after OK mean something.
  CTitleTextStyleDlg again;
  ASSERT_TRUE(again.create());
  EXPECT_EQ(again.Style(3).height, 7.5);
  EXPECT_EQ(again.Style(1).width, 0.7);
  again.pressOK();
  again.destroy();
  EXPECT_EQ(qvtest::readBytes(file), saved);
}

// Starts from a stored pair of SHX fonts, so that there is a big font to lose when a TrueType face
// is picked.
TEST_F(TitleDialogsTest, ATrueTypeFaceEmptiesTheBigFont) {
  CRegistrySettings& r = qv::forms::borderixSettings();
  r.WriteString("Config", "Project_UniFont", "txt.shx").report();
  r.WriteString("Config", "Project_BigFont", "whgtxt.shx").report();
  CTitleTextStyleDlg d;
  ASSERT_TRUE(d.create());
  auto* fonts = d.get<host::ui::ComboBox>(CTitleTextStyleDlg::fontId(0));
  // The face is looked up by name, as its row depends on what else the font list holds.
  const int face = fonts->findStringExact(-1, "Arial");
  ASSERT_GE(face, 0);
  ASSERT_TRUE(d.select(std::to_string(CTitleTextStyleDlg::fontId(0)), face));
  // Checked before OK, which shows that picking the face empties the big font, not the saving.
  EXPECT_EQ(d.Style(0).font, "Arial");
  EXPECT_EQ(d.Style(0).bigFont, "");
  d.pressOK();
  d.destroy();
  EXPECT_EQ(config("Project_UniFont"), "Arial");
  EXPECT_EQ(config("Project_BigFont"), "");
}

TEST_F(TitleDialogsTest, ByLayerOrByBlockStoresTheLayersColourWithTheLabelShown) {
  fixtureLine("TITLE", 0, 0, 10, 0);  // a layer of colour 2
  CRegistrySettings& r = qv::forms::borderixSettings();
  r.WriteString("Config", "Building_Layer", "TITLE").report();
  // Colour 5 differs both from the layer's 2 and from the default 7, so a result of 2 can only
  // come from the layer.
  r.WriteInt("Config", "Building_Color", 5).report();
  // 256 is BYLAYER and 0 is BYBLOCK; both must end as the layer's colour, with the same "bylayer"
  // label.
  for (int picked : {256, 0}) {
    CTitleTextStyleDlg d;
    ASSERT_TRUE(d.create());
    EXPECT_EQ(d.Style(1).color, 5);
    EXPECT_FALSE(d.control(CTitleTextStyleDlg::labelId(1))->visible());
    // The answer is queued before the click, because the colour is asked for while the click is
    // handled.
    host.presenter().answerColor(picked);
    ASSERT_TRUE(d.click(std::to_string(CTitleTextStyleDlg::colorId(1))));
    EXPECT_EQ(d.Style(1).color, 2) << picked;
    EXPECT_TRUE(d.control(CTitleTextStyleDlg::labelId(1))->visible()) << picked;
    EXPECT_EQ(d.control(CTitleTextStyleDlg::labelId(1))->label(), "bylayer");
    d.pressOK();
    d.destroy();
    EXPECT_EQ(r.ReadInt("Config", "Building_Color", -1), 2) << picked;
    // The first pass stored 2; without this the second would not open with the 5 it expects.
    r.WriteInt("Config", "Building_Color", 5).report();
  }
}

TEST_F(TitleDialogsTest, APositionListWithoutBoxesSaysSoAndCloses) {
  const std::string form = makeForm("A3FORM");
  CTitlePositionDlg d(form);
  // It ends before it is shown: only the box is answered.
  host.presenter().answerMessageBox(host::ui::IDOK, "위치가 설정된게 하나도 없습니다.");
  EXPECT_EQ(d.DoModal(), host::ui::IDCANCEL);
  // Nothing pending shows that the message box did appear and used up its answer.
  EXPECT_EQ(host.presenter().pending(), 0u);
  EXPECT_FALSE(host.presenter().failed());
}

TEST_F(TitleDialogsTest, DeletingABoxSelectsTheOneBeforeAndTheLastLeavesAnEmptyList) {
  const std::string form = makeForm("A3FORM");
  // The list follows its own order, not the file's: Project comes before Title. Date has an empty
  // value and gets no row, while Scale is listed for having some text, so four keys give three
  // rows.
  writeBoxes(form, "Title=1,2,3,4\r\nProject=1,2,3,4\r\nDate=\r\nScale=x\r\n");
  CTitlePositionDlg d(form);
  ASSERT_TRUE(d.create());
  auto* list = d.get<host::ui::ReportList>(CTitlePositionDlg::kList);
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->itemText(0, 0), "공사명");
  EXPECT_EQ(list->itemText(1, 0), "도면명");
  EXPECT_EQ(list->itemText(2, 0), "축척");  // listed though it is no valid box
  EXPECT_EQ(list->selectedRow(), 0);
  list->selectRow(1);
  ASSERT_TRUE(d.click(std::to_string(CTitlePositionDlg::kDelete)));
  EXPECT_EQ(list->selectedRow(), 0);
  std::string value;
  ReadIniString("FORM", "Title", value, "<none>", qv::forms::formBoxFileOf(form));
  EXPECT_EQ(value, "<none>");
  // Two rows are left, Project and Scale. The second of these clicks works only if deleting row 0
  // selects the row that takes its place.
  d.click(std::to_string(CTitlePositionDlg::kDelete));
  d.click(std::to_string(CTitlePositionDlg::kDelete));
  EXPECT_EQ(list->count(), 0);
  EXPECT_FALSE(d.isEnded());
  // With the list empty there is no row to delete, so the click must end in this message and leave
  // the dialog open.
  host.presenter().answerMessageBox(host::ui::IDOK, "위치를 삭제할 아이템을 선택해 주십시요.");
  d.click(std::to_string(CTitlePositionDlg::kDelete));
  EXPECT_EQ(host.presenter().pending(), 0u);
  d.destroy();
}

}  // namespace
}  // namespace formstest
