// The parking layout dialog must open on its defaults, write each setting as its tile fires
// (kept through Cancel), follow the chosen type with its picture and angle, and read numbers
// as whole integers.
#include <string>

#include "detail/draw3/tests/dialog_playing.h"
#include "legacy/tests/legacy_fixture.h"

namespace legacytest {
namespace {

using draw3test::Tile;
using host::ui::DclDialog;

class ParkingDialog : public LegacyTest, public draw3test::DialogPlaying {
 public:
  ParkingDialog() : DialogPlaying(this) {}

 protected:
  void TearDown() override { endPlaying(); }
  // Opens the dialog, looks at it with `look`, and cancels it.
  void opening(std::function<void(DclDialog&)> look) {
    user.then("parkdraw", [look](DclDialog& d) {
      look(d);
      d.click("cancel");
    });
    play("(c:pad)\n");
  }
  // The slide a tile shows last, by the name the module gave (its words are the slide's title).
  static std::string slideIn(const DclDialog& d, const char* key) {
    std::string name;
    if (const auto* ops = d.imageOps(key))
      for (const host::ui::DclImageOp& op : *ops)
        if (op.kind == host::ui::DclImageOp::Kind::kSlide) name = op.slideName;
    return name;
  }
};

TEST_F(ParkingDialog, FirstOpeningShowsTheDefaults) {
  opening([](DclDialog& d) {
    const std::pair<const char*, const char*> values[] = {
        {"pkdr_l_name2", "AREA"}, {"lay_text", "BYLAYER"},  {"pkdr_angle", "90"},
        {"pkdr_auto_nber", "1"},  {"pkdr_start_nber", "1"}, {"pkdr_start_incr", "1"},
        {"pkdr_width", "2300"},   {"pkdr_height", "5000"},  {"pkdr_draw_text", "Left"}};
    for (const auto& [key, value] : values)
      EXPECT_EQ(Tile(d, key).value, value) << key;
    EXPECT_EQ(slideIn(d, "h_image"), "QUAR3(parkty01)");
    EXPECT_TRUE(Tile(d, "pkdr_start_nber").enabled);
  });
}

TEST_F(ParkingDialog, NumberingOffDisablesBothNumberTilesAtOnce) {
  opening([](DclDialog& d) {
    d.setValue("pkdr_auto_nber", "0");
    EXPECT_FALSE(Tile(d, "pkdr_start_nber").enabled);
    EXPECT_FALSE(Tile(d, "pkdr_start_incr").enabled);
    d.setValue("pkdr_auto_nber", "1");
    EXPECT_TRUE(Tile(d, "pkdr_start_nber").enabled);
  });
}

TEST_F(ParkingDialog, TheTypeDialogChangesTheTypeOnlyWithOk) {
  opening([this](DclDialog& d) {
    user.then("parktype", [](DclDialog& t) {
      t.click("5");
      t.click("cancel");
    });
    d.click("pkdr_sel_type");
    EXPECT_EQ(slideIn(d, "h_image"), "QUAR3(parkty01)");
    EXPECT_EQ(Tile(d, "pkdr_angle").value, "90");
    user.then("parktype", [](DclDialog& t) {
      t.click("5");
      t.click("accept");
    });
    d.click("pkdr_sel_type");
    EXPECT_EQ(slideIn(d, "h_image"), "QUAR3(parkty06)");
    EXPECT_EQ(Tile(d, "pkdr_angle").value, "60");
  });
}

TEST_F(ParkingDialog, SettingsChangedBeforeCancelStayAndNumbersAreWholeIntegers) {
  opening([](DclDialog& d) {
    d.setValue("pkdr_width", "abc");
    d.setValue("pkdr_height", "40000");
    d.click("pkdr_draw_right");
  });
  opening([](DclDialog& d) {
    EXPECT_EQ(Tile(d, "pkdr_width").value, "0");
    EXPECT_EQ(Tile(d, "pkdr_height").value, "40000");
    EXPECT_EQ(Tile(d, "pkdr_draw_text").value, "Right");
  });
}

TEST_F(ParkingDialog, ACancelledLayerListStillSetsByLayer) {
  user.colorAnswer = 3;
  opening([this](DclDialog& d) {
    d.click("pkdr_lay_image");
    EXPECT_EQ(Tile(d, "lay_text").value, "GREEN");
    user.then("slayer", [](DclDialog& l) { l.click("cancel"); });
    d.click("pkdr_l_name1");
    EXPECT_EQ(Tile(d, "lay_text").value, "BYLAYER");
  });
}

}  // namespace
}  // namespace legacytest
