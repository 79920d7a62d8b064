// The settings file and the dimension variables: a fresh install's values, bad values read as
// the launcher's rules say, the sections' written form, metre display, exploded dimensions by
// host class, and one settings file whichever way its path is found.
#include <filesystem>

#include "dimensions/dimension_settings.h"
#include "dimensions/host_version.h"
#include "dimensions/tests/dimension_fixture.h"
#include "host/os/registry.h"
#include "runtime/install_record.h"
#include "runtime/module_settings_ini.h"
#include "runtime/text_style_helpers.h"

namespace dimtest {
namespace {

using DimensionSettings = DimensionTest;

TEST_F(DimensionSettings, AFreshInstallGivesTheDefaultDimensionVariables) {
  struct Case {
    bool hasStyle;
    const char* style;
  } cases[] = {{false, "STANDARD"}, {true, "HGTXT"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    host.session().newDocument();
    if (c.hasStyle) {
      ASSERT_EQ(CreateTextStyle("HGTXT", "txt", ""), host::ErrorStatus::eOk);
      run("textstyle\nSTANDARD\n");
    }
    run(kDimensionCommand);
    const std::pair<const char*, double> reals[] = {{"DIMDLI", 8}, {"DIMEXE", 0},   {"DIMEXO", 3},
                                                    {"DIMTXT", 3}, {"DIMGAP", 0.9}, {"DIMASZ", 1},
                                                    {"DIMLFAC", 1}};
    for (const auto& [name, value] : reals)
      EXPECT_DOUBLE_EQ(sysReal(name), value) << name;
    const std::pair<const char*, int> ints[] = {
        {"DIMFIT", 5}, {"DIMTIX", 1}, {"DIMTOFL", 1}, {"DIMSAH", 1},  {"DIMTAD", 1},
        {"DIMSE1", 0}, {"DIMSE2", 0}, {"DIMSD1", 0},  {"DIMSD2", 0},  {"DIMDEC", 0},
        {"DIMTIH", 0}, {"DIMTOH", 0}, {"DIMASO", 1},  {"DIMUNIT", 8}, {"DIMCLRD", 0}};
    for (const auto& [name, value] : ints)
      EXPECT_EQ(sysInt(name), value) << name;
    EXPECT_EQ(sysString("DIMTXSTY"), c.style);
    EXPECT_EQ(sysString("DIMBLK1"), "Z_DOT");
    EXPECT_EQ(sysString("DIMBLK2"), "Z_DOT");
  }
  EXPECT_EQ(settingsFile(), "");  // nothing written by a command
}

TEST_F(DimensionSettings, BadValuesReadAsTheLauncherSays) {
  // DRAWMODE 5 opens on the drawing tools and is stored as 0.
  writeSettings("[MENSOR]\nDRAWMODE=5\nMETHOD=6\n");
  run("#dialog 129\n#wait 1017 1\n#click 1\nQvMensor\n\n0,0\n100,0\n100,100\n150,60\n");
  EXPECT_NE(settingsFile().find("DRAWMODE=0"), std::string::npos) << settingsFile();

  // An empty value keeps the value in memory, and so does one that is no finite number in the
  // key's range, naming the key.
  writeSettings("[MENSOR]\nFIXLENGTH=5\n[DIMSETUPDLG]\nDIMDLI=12\n");
  run(kDimensionCommand);
  EXPECT_EQ(sysReal("DIMDLI"), 12);
  writeSettings("[MENSOR]\nFIXLENGTH=\n[DIMSETUPDLG]\nDIMDLI=\n");
  run("#dialog 129\n#wait 1011 5\n#click 2\nQvMensor\n");
  run(kDimensionCommand);
  EXPECT_EQ(sysReal("DIMDLI"), 12);
  const double height = sysReal("DIMTXT");
  writeSettings("[MENSOR]\nFIXLENGTH=abc\n[DIMSETUPDLG]\nDIMDLI=abc\nDIMTXT=nan\n");
  std::string out = run("#dialog 129\n#wait 1011 5\n#click 2\nQvMensor\n");
  EXPECT_NE(
      out.find("QVCFG.INI [MENSOR] FIXLENGTH=abc: 쓸 수 없는 값이어서 기본값 5을(를) 씁니다."),
      std::string::npos)
      << out;
  out = run(kDimensionCommand);
  EXPECT_EQ(sysReal("DIMDLI"), 12);
  EXPECT_EQ(sysReal("DIMTXT"), height);
  EXPECT_NE(out.find("[DIMSETUPDLG] DIMTXT=nan: 쓸 수 없는 값이어서"), std::string::npos) << out;
  for (const char* bad : {"-1", "0", "1e308", "inf"}) {
    writeSettings(std::string("[DIMSETUPDLG]\nDIMTXT=") + bad + "\n");
    out = run(kDimensionCommand);
    EXPECT_EQ(sysReal("DIMTXT"), height) << bad;
    EXPECT_NE(out.find(std::string("DIMTXT=") + bad + ": "), std::string::npos) << out;
  }
}

TEST_F(DimensionSettings, OkWritesTheTenKeysInTheirOrderAndForm) {
  run("#dialog 129\n#click 1\nQvMensor\n#break\n");
  EXPECT_EQ(section("MENSOR"),
            (std::vector<std::string>{"STARTARROW=1", "ENDARROW=1", "SAMEARROW=1", "DRAWMODE=0",
                                      "METHOD=0", "BASEDRAW=0", "COMMA=1", "FIXLENGTHMODE=0",
                                      "FIXLENGTH=0.000000", "DISTANCE=0.000000"}));
}

TEST_F(DimensionSettings, TheSameBlockAtBothEndsFollowsTheStart) {
  run("#dialog 129\n#click 1028\n#wait 1032 1\n#click 1008\n#click 1033\n#wait 1028 1\n"
      "#click 1\nQvMensor\n#break\n");
  const auto keys = section("MENSOR");
  ASSERT_GE(keys.size(), 3u);
  EXPECT_EQ(keys[0], "STARTARROW=2");
  EXPECT_EQ(keys[1], "ENDARROW=3");
  EXPECT_EQ(keys[2], "SAMEARROW=0");
  EXPECT_EQ(sysString("DIMBLK1"), "Z_TICK");
  EXPECT_EQ(sysString("DIMBLK2"), "Z_ARROW");
}

TEST_F(DimensionSettings, MetreDisplayScalesAndPicksTheDecimals) {
  writeSettings("[DIMSETUPDLG]\nMITERCHECK=1\nDPCHECK=0\n");
  run(kDimensionCommand);
  EXPECT_DOUBLE_EQ(sysReal("DIMLFAC"), 0.001);
  EXPECT_EQ(sysInt("DIMDEC"), 4);
  run("#dialog 128\n#set 1051 1\n#set 1052 2\n#click 1\nQvDimSetup\n");
  run(kDimensionCommand);
  EXPECT_DOUBLE_EQ(sysReal("DIMLFAC"), 0.001);
  EXPECT_EQ(sysInt("DIMDEC"), 2);
}

TEST_F(DimensionSettings, ExplodedDimensionsByHostClass) {
  struct Case {
    const char* acadver;
    int assoc, aso;
  } cases[] = {{"15.06s", 0, 1}, {"15.0", 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.acadver);
    run("dimassoc\n2\ndimaso\n1\n");
    qv::dim::setAcadVersionForTest(c.acadver);
    qv::dim::DimSetupSettings s;
    s.ExplodeCheck = 1;
    s.ApplyDimVars();
    EXPECT_EQ(sysInt("DIMASSOC"), c.assoc);
    EXPECT_EQ(sysInt("DIMASO"), c.aso);
  }
  qv::dim::setAcadVersionForTest("15.06");
  qv::dim::DimSetupSettings s;
  s.ApplyDimVars();
  EXPECT_EQ(sysInt("DIMASSOC"), 1);
  EXPECT_EQ(sysInt("DIMASO"), 1);
}

TEST_F(DimensionSettings, TheSettingsFileIsTheInfoFolderOfTheInstallRecord) {
  const std::filesystem::path byRecord =
      std::filesystem::path(qv::installFolderFromLocation(QVReg().GetLocation())) / "Info" /
      "QVCFG.INI";
  EXPECT_EQ(std::filesystem::path(qv::ModuleSettingsIni()), byRecord);
  EXPECT_EQ(std::filesystem::path(qv::ModuleSettingsIni()), install.info() / "QVCFG.INI");
}

TEST(DimensionSettingsFile, NoInstallRecordNamesTheBareFile) {
  qvtest::TempInstall install(false);
  EXPECT_EQ(qv::ModuleSettingsIni(), "QVCFG.INI");
}

TEST_F(DimensionSettings, ALayerCodeWithLeadingBlanksFindsTheDimensionLayer) {
  std::string table = install.readFile("Info/Default.lah");
  const std::size_t row = table.find("C21");
  ASSERT_NE(row, std::string::npos);
  // The layer column (bytes 36 to 50) starts with two blanks: "  DIM".
  table.replace(row + 36, 5, "  DIM");
  install.writeFile("Info/Default.lah", table);
  EXPECT_EQ(qv::dim::dimensionLayerName(), "DIM");
  run(kDimensionCommand);
  EXPECT_EQ(layerColor("DIM"), 1);
}

}  // namespace
}  // namespace dimtest
