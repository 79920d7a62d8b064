// The area settings must start from their defaults with the three area layers made and the
// user's current layer, text style and OSMODE left current; OK must store every value, Cancel
// must leave the values the dialog opened with, and pi must print without trailing zeros.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "area/area_config.h"
#include "area/tests/area_fixture.h"
#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/os/registry.h"
#include "runtime/font_combos.h"
#include "runtime/registry_settings.h"
#include "rxSymbolTables.h"
#include "testing/small_disk.h"
#include "testing/temp_install.h"

namespace areatest {
namespace {

using host::ui::IDCANCEL;
using host::ui::IDOK;
using qv::area::CAreaConfigDlg;
using qv::area::CAreaListDlg;
using qv::area::g_pAreaListDlg;

// The one shared settings object, by reference: a test reads through it what the dialog stored,
// and what it writes here is what SaveAreaConfig() saves.
CAreaConfigDlg& config() {
  return qv::area::areaConfig.get();
}

// A missing layer gives "(none)", so a failed check tells it apart from a layer with another
// linetype.
std::string layerLinetype(const char* name) {
  host::db::ObjectId id;
  if (rxGetLayerIdByName(name, id) != host::ErrorStatus::eOk) return "(none)";
  const auto* layer = dynamic_cast<const host::db::LayerTableRecord*>(id.database()->peek(id));
  std::string linetype;
  if (layer) rxSymbolRecordName(layer->linetypeId(), linetype);
  return linetype;
}

class AreaSettings : public AreaTest {};

TEST_F(AreaSettings, FirstUseMakesTheLayersAndKeepsTheUsersCurrentOnes) {
  // The user's layer and OSMODE are set before open(), which makes the area layers; if that work
  // left its own values current, the checks at the end would see it.
  run("-layer\nm\nWALL\n\n");
  run("osmode\n33\n");
  const std::string style = sysString("TEXTSTYLE");
  open();
  using Layer = std::pair<const char*, int>;
  for (auto [name, color] :
       {Layer{"AREABOUNDARY", 3}, Layer{"AREALINE", 1}, Layer{"AREATEXT", 7}}) {
    EXPECT_EQ(rxGetLayerColor(name), color) << name;
    EXPECT_EQ(layerLinetype(name), "CONTINUOUS") << name;
  }
  EXPECT_EQ(sysString("CLAYER"), "WALL");
  EXPECT_EQ(sysString("TEXTSTYLE"), style);
  EXPECT_EQ(sysInt("OSMODE"), 33);
  const CAreaConfigDlg& c = config();
  EXPECT_EQ(std::tie(c.DigitCalc, c.DigitArea, c.DigitSumArea), std::tuple(3, 6, 2));
  EXPECT_EQ(std::tie(c.RoundUpCalc, c.RoundUpArea, c.RoundUpSumArea), std::tuple(1, 1, 1));
  EXPECT_DOUBLE_EQ(c.Pi, 3.14159);
  EXPECT_EQ(c.UniFont, "굴림");
  EXPECT_EQ(c.LayerBoundary, "AREABOUNDARY");
  EXPECT_DOUBLE_EQ(c.TextHeight, 2.5);
}

TEST_F(AreaSettings, OkStoresEveryValueInTheRegistry) {
  CAreaListDlg& w = open();
  // The answers are queued first, since the click on 1001 runs the dialog to its end before it
  // returns. Here 1025 asks for a colour and gets 4, and 1015 holds the digits of the formulas.
  host.presenter()
      .expectDialog(132)
      .click(1025)
      .answerColor(4)
      .set(1015, "2")
      .click(1020)  // the piece areas cut off
      .click(IDOK);
  ASSERT_TRUE(w.click("1001"));
  EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
  auto config = host::os::Registry::open(host::os::Hive::kCurrentUser);
  const std::string key = "Software\\Velnox\\QuarVENT\\ARX\\QvArvex\\Config";
  // Read through the raw registry as well, because the kind of a value, number or string, does not
  // show in what ReadInt() and ReadString() return.
  auto color = config.query(key, "ColorBoundary");
  ASSERT_TRUE(color);
  EXPECT_EQ(color->type, host::os::RegType::kDword);
  CRegistrySettings& r = qv::area::areaRegistry();
  // Each fallback differs from the value expected, so a value that was never written fails instead
  // of passing by its default: RoundUpArea must be 0 and would read as 9.
  EXPECT_EQ(r.ReadInt("Config", "ColorBoundary", 0), 4);
  EXPECT_EQ(r.ReadInt("Config", "DigitCalc", 0), 2);
  EXPECT_EQ(r.ReadInt("Config", "RoundUpArea", 9), 0);
  EXPECT_EQ(r.ReadString("Config", "LayerText", ""), "AREATEXT");
  EXPECT_EQ(r.ReadString("Config", "Pi", ""), "3.141590");
  EXPECT_EQ(config.query(key, "UniFont")->type, host::os::RegType::kString);
}

// The settings a registry store could not take were lost without a word and the run ended
// well: OK says the store's file and why, once, and the run fails.
TEST_F(AreaSettings, OkIntoARegistryThatTakesNoWritesSaysWhyAndFailsTheRun) {
  // The window is opened while the disk still takes writes, so only the saving on OK meets the
  // fault.
  open();
  const std::filesystem::path folder = install.registryFolder();
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  const std::filesystem::path hive = host::os::Registry::open(host::os::Hive::kCurrentUser).file();
  for (const qv::testing::DiskFault fault :
       {qv::testing::DiskFault::kReadOnly, qv::testing::DiskFault::kFull}) {
    const bool full = fault == qv::testing::DiskFault::kFull;
    SCOPED_TRACE(full ? "full disk" : "read-only folder");
    const std::string said = hive.string() + ": 파일을 쓸 수 없습니다: " +
                             (full ? "디스크가 가득 찼습니다." : "읽기 전용 파일입니다.");
    // The child's code: 1 when it was not said once, 2 when the run keeps no failure.
    const int code = qv::testing::onFaultyDisk(folder, fault, [&] {
      // The results travel in the exit code as two bits, so 3 means that both checks failed.
      std::string error;
      // The block for dialog 132 stands before the click on 1001 that opens it, as with the queued
      // answers in the other tests.
      host.runScript("#dialog 132\n#set 1015 2\n#close ok\n#window 129\n#click 1001\n#end\n",
                     &error);
      const std::string out = host.takeOutput();
      const std::size_t at = out.find("<*ERROR*> " + said);
      // The second search starts behind the first hit, so a message said twice gives false just as
      // one never said.
      const bool once =
          at != std::string::npos && out.find(said, at + said.size()) == std::string::npos;
      bool kept = false;
      // The kept failure must be the bare message, without the error mark printed before it in the
      // output.
      for (const std::string& failure : host.session().startFailures())
        kept = kept || failure == said;
      return (once ? 0 : 1) + (kept ? 0 : 2);
    });
    // A host without such disks skips the test, since nothing about the saving has been shown
    // either way.
    if (code == -1) GTEST_SKIP() << "no small disk can be mounted here";
    EXPECT_EQ(code, 0) << said;
  }
}

// The typed value stays whole in memory while the window is open, but it is stored as text with
// six decimals. After closing and opening again, 3.141592653 comes back as 3.141593.
TEST_F(AreaSettings, PiKeepsSixDecimalsAcrossAReload) {
  CAreaListDlg& w = open();
  host.presenter().expectDialog(132).set(1022, "3.141592653").click(IDOK);
  ASSERT_TRUE(w.click("1001"));
  EXPECT_DOUBLE_EQ(config().Pi, 3.141592653);
  w.close(IDCANCEL);
  // The window must really be gone, or open() would not show what a new load reads.
  ASSERT_EQ(g_pAreaListDlg, nullptr);
  open();
  EXPECT_DOUBLE_EQ(config().Pi, 3.141593);
}

// Three fields are changed before 1023 is clicked. Pi must then show 3.141592, which is neither
// the typed 4 nor the 3.14159 of the first start, while the digits and the text height go back to
// 3 and 2.5. The fields are checked before OK, the stored values after it.
TEST_F(AreaSettings, DefaultSetsPiAndShowsTheStoredValuesAgain) {
  CAreaListDlg& w = open();
  host.presenter()
      .expectDialog(132)
      .set(1015, "5")
      .set(1011, "9")
      .set(1022, "4")
      .click(1023)
      .waitFor(1022, "3.141592", 0)
      .waitFor(1015, "3", 0)
      .waitFor(1011, "2.5", 0)
      .click(IDOK);
  ASSERT_TRUE(w.click("1001"));
  EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
  EXPECT_DOUBLE_EQ(config().Pi, 3.141592);
  EXPECT_EQ(config().DigitCalc, 3);
}

TEST_F(AreaSettings, CancelLeavesTheValuesTheDialogOpenedWith) {
  // Adds a layer besides the area layers, so the layer list offers more than the values already
  // set.
  run("-layer\nm\nOTHER\n\n");
  CAreaListDlg& w = open();
  // Changes a colour, a layer and pi, three kinds of input, before cancelling; each of them must
  // be back at its old value below.
  host.presenter()
      .expectDialog(132)
      .click(1025)
      .answerColor(5)
      .select(1008, 0)
      .set(1022, "3")
      .close(IDCANCEL);
  ASSERT_TRUE(w.click("1001"));
  EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
  const CAreaConfigDlg& c = config();
  EXPECT_EQ(c.ColorBoundary, 3);
  EXPECT_EQ(c.LayerLine, "AREALINE");
  EXPECT_DOUBLE_EQ(c.Pi, 3.14159);
  // Getting the fallback -5 back shows that the value is absent from the registry: Cancel has not
  // even written the old colour.
  EXPECT_EQ(qv::area::areaRegistry().ReadInt("Config", "ColorBoundary", -5), -5);
}

// Every value of "Config" under the name, kind and order a stored registry already holds,
// and a load followed by a save that leaves the file as it was.
TEST_F(AreaSettings, ConfigKeepsItsBytesThroughALoadAndASave) {
  // A reference to the shared settings, so the assignments below are what gets saved and the later
  // load shows through the same name.
  CAreaConfigDlg& c = config();
  c = CAreaConfigDlg{};
  // The numbers, switches and names all differ from the defaults checked in the first test, so a
  // field left out of the save or the load cannot pass by chance.
  c.LayerBoundary = "경계";
  c.ColorBoundary = 11;
  c.LayerLine = "LINE2";
  c.ColorLine = 12;
  c.LayerText = "TEXT2";
  c.ColorText = 13;
  c.UniFont = "돋움";
  c.BigFont = "whgtxt.shx";
  c.TextHeight = 3.25;
  c.TextWidth = 0.8;
  c.DigitCalc = 4;
  c.DigitArea = 5;
  c.DigitSumArea = 1;
  c.RoundUpCalc = 0;
  c.RoundUpArea = 0;
  c.RoundUpSumArea = 0;
  c.Pi = 3.1416;
  qv::area::SaveAreaConfig();
  const auto file = host::os::Registry::open(host::os::Hive::kCurrentUser).file();
  const std::string saved = qvtest::readBytes(file);
  const std::string config =
      "[HKEY_CURRENT_USER\\Software\\Velnox\\QuarVENT\\ARX\\QvArvex\\Config]\n"
      "\"LayerBoundary\"=\"경계\"\n"
      "\"ColorBoundary\"=dword:0000000b\n"
      "\"LayerLine\"=\"LINE2\"\n"
      "\"ColorLine\"=dword:0000000c\n"
      "\"LayerText\"=\"TEXT2\"\n"
      "\"ColorText\"=dword:0000000d\n"
      "\"UniFont\"=\"돋움\"\n"
      "\"BigFont\"=\"whgtxt.shx\"\n"
      "\"TextHeight\"=\"3.250000\"\n"
      "\"TextWidth\"=\"0.800000\"\n"
      "\"DigitCalc\"=dword:00000004\n"
      "\"DigitArea\"=dword:00000005\n"
      "\"DigitSumArea\"=dword:00000001\n"
      "\"RoundUpCalc\"=dword:00000000\n"
      "\"RoundUpArea\"=dword:00000000\n"
      "\"RoundUpSumArea\"=dword:00000000\n"
      "\"Pi\"=\"3.141600\"\n";
  // Searched as one block, so a value that is missing, renamed, of another kind or out of order
  // fails. Whole numbers are written as eight hex digits: colour 11 is 0000000b.
  EXPECT_NE(saved.find(config), std::string::npos) << saved;

  // Back to defaults first, so the values compared below can only come from the file.
  c = CAreaConfigDlg{};
  qv::area::LoadAreaConfig();
  EXPECT_EQ(std::tie(c.LayerBoundary, c.LayerLine, c.LayerText, c.UniFont, c.BigFont),
            std::tuple("경계", "LINE2", "TEXT2", "돋움", "whgtxt.shx"));
  EXPECT_EQ(std::tie(c.ColorBoundary, c.ColorLine, c.ColorText), std::tuple(11, 12, 13));
  EXPECT_EQ(std::tie(c.DigitCalc, c.DigitArea, c.DigitSumArea), std::tuple(4, 5, 1));
  EXPECT_EQ(std::tie(c.RoundUpCalc, c.RoundUpArea, c.RoundUpSumArea), std::tuple(0, 0, 0));
  // Exact comparison works because these numbers have at most four decimals and the stored text
  // keeps six, so reading it gives the same double.
  EXPECT_EQ(std::tie(c.TextHeight, c.TextWidth, c.Pi), std::tuple(3.25, 0.8, 3.1416));
  // Nothing was changed since the load, so the whole file must come out byte for byte the same,
  // not just the block above.
  qv::area::SaveAreaConfig();
  EXPECT_EQ(qvtest::readBytes(file), saved);
}

// A stored font this system lacks ("굴림" on most Linux hosts) showed as the first font listed,
// so the dialog seemed to have changed it; it must show under its own name, said to be missing,
// and OK, whether it was left alone or chosen again, must keep it.
class AreaFont : public AreaSettings {
 protected:
  // A fixed list of two faces, neither of them the default font, gives the same result on every
  // host, whatever fonts are installed there.
  void SetUp() override {
    AreaSettings::SetUp();
    qv::SetTrueTypeFacesForTests(std::vector<std::pair<std::string, qv::FaceStyle>>{
        {"DejaVu Math TeX Gyre", {}}, {"Noto Sans CJK KR", {}}});
  }
  void TearDown() override {
    // The face list is global; without this, later tests would still see the two test faces.
    qv::SetTrueTypeFacesForTests(std::nullopt);
    AreaSettings::TearDown();
  }
};

TEST_F(AreaFont, AStoredFontThatIsNotInstalledIsShownAsMissingAndKept) {
  // In turn: the font set before the dialog, the text its list must show, the entries chosen one
  // after the other, and the font stored after OK. The second case goes to another font and back
  // to the missing one, whose note must not end up in the stored name. The last case differs from
  // the installed face only in its capitals: it shows as installed but keeps its own spelling.
  struct Case {
    const char* stored;
    const char* shown;
    std::vector<const char*> picks;
    const char* saved;
  } cases[] = {
      {"굴림", "굴림 (설치되지 않음)", {}, "굴림"},
      {"굴림", "굴림 (설치되지 않음)", {"Noto Sans CJK KR", "굴림 (설치되지 않음)"}, "굴림"},
      {"굴림", "굴림 (설치되지 않음)", {"Noto Sans CJK KR"}, "Noto Sans CJK KR"},
      {"noto sans cjk kr", "Noto Sans CJK KR", {}, "noto sans cjk kr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored + std::string(" ") + std::to_string(c.picks.size()));
    CAreaListDlg& w = open();
    // Set after open(), because opening loads the stored settings and would overwrite it.
    config().UniFont = c.stored;
    // The shown text is checked before any choice is made, so it is the dialog's own first
    // display.
    host.presenter().expectDialog(132).waitFor(1010, c.shown, 0);
    for (const char* pick : c.picks)
      host.presenter().set(1010, pick);
    host.presenter().click(IDOK);
    ASSERT_TRUE(w.click("1001"));
    EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
    EXPECT_EQ(config().UniFont, c.saved);
    EXPECT_EQ(qv::area::areaRegistry().ReadString("Config", "UniFont", ""), c.saved);
    // Closed so that the next case opens a new window; the font saved here does not matter to it,
    // as each case sets its own.
    w.close(IDCANCEL);
  }
}

TEST(AreaPiText, TrailingZerosGoAndThePointStays) {
  CAreaConfigDlg c;
  using Pi = std::pair<double, const char*>;
  // The last case shows the limit of the trimming: 3.0 loses all its zeros but keeps the point,
  // giving "3." and not "3". The other two end in a digit other than zero and print whole.
  for (auto [pi, text] : {Pi{3.14159, "3.14159"}, Pi{3.141592, "3.141592"}, Pi{3.0, "3."}}) {
    c.Pi = pi;
    EXPECT_EQ(c.GetPiText(), text) << pi;
  }
}

}  // namespace
}  // namespace areatest
