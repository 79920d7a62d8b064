// The area settings must start from their defaults with the three area layers made and the
// user's current layer, text style and OSMODE left current; OK must store every value, Cancel
// must leave the values the dialog opened with, and pi must print without trailing zeros.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "area/area_config.h"
#include "area/tests/area_fixture.h"
#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/os/registry.h"
#include "runtime/registry_settings.h"
#include "rxSymbolTables.h"

namespace areatest {
namespace {

using host::ui::IDCANCEL;
using host::ui::IDOK;
using qv::area::CAreaConfigDlg;
using qv::area::CAreaListDlg;
using qv::area::g_pAreaListDlg;

CAreaConfigDlg& config() {
  return qv::area::areaConfig.get();
}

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
  auto color = config.query(key, "ColorBoundary");
  ASSERT_TRUE(color);
  EXPECT_EQ(color->type, host::os::RegType::kDword);
  CRegistrySettings& r = qv::area::areaRegistry();
  EXPECT_EQ(r.ReadInt("Config", "ColorBoundary", 0), 4);
  EXPECT_EQ(r.ReadInt("Config", "DigitCalc", 0), 2);
  EXPECT_EQ(r.ReadInt("Config", "RoundUpArea", 9), 0);
  EXPECT_EQ(r.ReadString("Config", "LayerText", ""), "AREATEXT");
  EXPECT_EQ(r.ReadString("Config", "Pi", ""), "3.141590");
  EXPECT_EQ(config.query(key, "UniFont")->type, host::os::RegType::kString);
}

TEST_F(AreaSettings, PiKeepsSixDecimalsAcrossAReload) {
  CAreaListDlg& w = open();
  host.presenter().expectDialog(132).set(1022, "3.141592653").click(IDOK);
  ASSERT_TRUE(w.click("1001"));
  EXPECT_DOUBLE_EQ(config().Pi, 3.141592653);
  w.close(IDCANCEL);
  ASSERT_EQ(g_pAreaListDlg, nullptr);
  open();
  EXPECT_DOUBLE_EQ(config().Pi, 3.141593);
}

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
  run("-layer\nm\nOTHER\n\n");
  CAreaListDlg& w = open();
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
  EXPECT_EQ(qv::area::areaRegistry().ReadInt("Config", "ColorBoundary", -5), -5);
}

TEST(AreaPiText, TrailingZerosGoAndThePointStays) {
  CAreaConfigDlg c;
  using Pi = std::pair<double, const char*>;
  for (auto [pi, text] : {Pi{3.14159, "3.14159"}, Pi{3.141592, "3.141592"}, Pi{3.0, "3."}}) {
    c.Pi = pi;
    EXPECT_EQ(c.GetPiText(), text) << pi;
  }
}

}  // namespace
}  // namespace areatest
