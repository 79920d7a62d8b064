// The set-up and colour dialogs: what OK writes and when the drawing sees it, the style list,
// the colour names and swatches, and a cancel that writes nothing.
#include <algorithm>

#include "dimensions/dimension_dialogs.h"
#include "dimensions/tests/dimension_fixture.h"
#include "host/ui/script_directives.h"
#include "runtime/color_tools.h"
#include "runtime/text_style_helpers.h"
#include "testing/dialog_words.h"

namespace dimtest {
namespace {

using DimensionDialogs = DimensionTest;

bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(DimensionDialogs, SetupOkWritesTheCopiesAndSetsDimscaleAtOnce) {
  run("#dialog 128\n#set 1046 10\n#set 1059 50\n#click 1\nQvDimSetup\n");
  const auto keys = section("DIMSETUPDLG");
  EXPECT_TRUE(hasLine(keys, "DLI=10.000000"));
  EXPECT_TRUE(hasLine(keys, "DIMDLI=10.000000"));
  EXPECT_TRUE(hasLine(keys, "DIMEXO=3.000000"));
  EXPECT_TRUE(hasLine(keys, "STYLE=STANDARD"));  // the drawing has no HGTXT
  EXPECT_EQ(keys.size(), 24u);
  EXPECT_EQ(keys, (std::vector<std::string>{"DIMDLI=10.000000",
                                            "DIMEXE=0.000000",
                                            "DIMEXO=3.000000",
                                            "DIMSAH=1",
                                            "DIMTAD=1",
                                            "DIMGAP=0.900000",
                                            "DIMTXT=3.000000",
                                            "DIMDEC=0",
                                            "STYLE=STANDARD",
                                            "DOTRADIUS=2.500000",
                                            "DOTLENGTH=2.000000",
                                            "EXPLODECHECK=0",
                                            "GAP=0.900000",
                                            "DLI=10.000000",
                                            "EXO=3.000000",
                                            "MITERCHECK=0",
                                            "ROMANSSIZE=3.000000",
                                            "DPCHECK=1",
                                            "DECIMAL=0",
                                            "TICKHEIGHT=2.500000",
                                            "TICKLENGTH=2.500000",
                                            "UPCHECK=1",
                                            "ARROWHEIGHT=1.000000",
                                            "ARROWWIDTH=2.500000"}));
  EXPECT_EQ(sysReal("DIMSCALE"), 50);
  EXPECT_NE(sysReal("DIMDLI"), 10);
  run(kDimensionCommand);
  EXPECT_EQ(sysReal("DIMDLI"), 10);
  EXPECT_EQ(sysReal("DIMSCALE"), 50);
}

TEST_F(DimensionDialogs, TheStoredStyleIsFoundWithoutRegardToCase) {
  ASSERT_EQ(CreateTextStyle("HGTXT", "txt", ""), host::ErrorStatus::eOk);
  writeSettings("[DIMSETUPDLG]\nSTYLE=hgtxt\n");
  run("#dialog 128\n#wait 1021 HGTXT\n#click 1\nQvDimSetup\n");
  EXPECT_TRUE(hasLine(section("DIMSETUPDLG"), "STYLE=HGTXT"));
}

TEST_F(DimensionDialogs, ColoursAreNamedAndReachTheNextCommand) {
  run("#dialog 149\n#click 1064\n#color 1\n#click 1065\n#color 3\n#click 1066\n#color 4\n"
      "#click 1067\n#color bylayer\n#wait 1071 빨간색\n#wait 1074 BYLAYER\n#click 1\n"
      "QvDimColor\n");
  EXPECT_EQ(section("DIMCOLORSETDLG"),
            (std::vector<std::string>{"TEXT=1", "LINE=3", "ASSIST=4", "BLOCK=256"}));
  run(kDimensionCommand);
  EXPECT_EQ(sysInt("DIMCLRT"), 1);
  EXPECT_EQ(sysInt("DIMCLRD"), 3);
  EXPECT_EQ(sysInt("DIMCLRE"), 4);
  // BYLAYER and BYBLOCK show the dimension layer's colour (1 in the shipped table).
  EXPECT_EQ(qv::dim::CDimColorDlg::GetSwatchColor(256), AciToColorref(1));
  EXPECT_EQ(qv::dim::CDimColorDlg::GetSwatchColor(0), AciToColorref(1));
  EXPECT_EQ(qv::dim::CDimColorDlg::GetSwatchColor(5), AciToColorref(5));
}

TEST_F(DimensionDialogs, ColourZeroReadsByblockAndOtherNumbersTheirNumber) {
  run("#dialog 149\n#click 1065\n#color byblock\n#wait 1072 BYBLOCK\n#click 1066\n#color 42\n"
      "#wait 1073 42\n#click 1\nQvDimColor\n");
  EXPECT_EQ(section("DIMCOLORSETDLG")[1], "LINE=0");
}

TEST_F(DimensionDialogs, CancelWritesNothing) {
  writeSettings("[DIMCOLORSETDLG]\nTEXT=2\nLINE=2\nASSIST=2\nBLOCK=2\n");
  const std::string before = settingsFile();
  run("#dialog 149\n#click 1064\n#color 1\n#click 1065\n#color 3\n#click 2\nQvDimColor\n");
  EXPECT_EQ(settingsFile(), before);
  run("#dialog 128\n#set 1046 10\n#click 2\nQvDimSetup\n");
  EXPECT_EQ(settingsFile(), before);
  run(kDimensionCommand);
  EXPECT_EQ(sysInt("DIMCLRT"), 2);
}

TEST_F(DimensionDialogs, TheLauncherRelabelsItsToolsAndKeepsUnAndHeDisabled) {
  qv::dim::DimSettings s;
  qv::dim::CMensorDlg dialog(s);
  std::string error;
  for (const char* line : {"#dialog 129", "#click 1018", "#click 2"})
    ASSERT_TRUE(host::ui::applyDirective(host.presenter(), line, error)) << error;
  EXPECT_EQ(dialog.doModal(), host::ui::IDCANCEL);
  EXPECT_EQ(dialog.toolTip(1026), "화살표블럭 변경");
  EXPECT_EQ(dialog.toolTip(1039), "문자 원래 위치");
  EXPECT_FALSE(dialog.control(1043)->enabled());
  EXPECT_FALSE(dialog.control(1044)->enabled());
  EXPECT_EQ(s.mensor.DrawMode, 0);  // a cancel takes nothing
  EXPECT_TRUE(qvtest::wordlessControls(dialog).empty())
      << testing::PrintToString(qvtest::wordlessControls(dialog));
}

TEST_F(DimensionDialogs, EveryButtonAndPictureOfSetupAndColoursSaysWhatItIs) {
  qv::dim::DimSettings s;
  qv::dim::CDimSetupDlg setup(s.setup);
  qv::dim::CDimColorDlg colors(s.colors);
  std::string error;
  for (const char* line : {"#dialog 128", "#click 2", "#dialog 149", "#click 2"})
    ASSERT_TRUE(host::ui::applyDirective(host.presenter(), line, error)) << error;
  EXPECT_EQ(setup.doModal(), host::ui::IDCANCEL);
  EXPECT_EQ(colors.doModal(), host::ui::IDCANCEL);
  EXPECT_TRUE(qvtest::wordlessControls(setup).empty())
      << testing::PrintToString(qvtest::wordlessControls(setup));
  EXPECT_TRUE(qvtest::wordlessControls(colors).empty())
      << testing::PrintToString(qvtest::wordlessControls(colors));
}

}  // namespace
}  // namespace dimtest
