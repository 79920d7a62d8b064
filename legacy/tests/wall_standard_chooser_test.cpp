// The standard wall chooser, which no dialog of the tool attaches, must keep the standard wall
// inside the family shown, show the family's nine pictures and follow the joint style picked,
// on any dialog that has its tiles.
#include <string>

#include "detail/draw3/tests/dialog_playing.h"
#include "host/ui/dcl_functions.h"
#include "legacy/tests/legacy_fixture.h"
#include "legacy/walltool/wall_tool.h"
#include "runtime/module_state.h"

namespace legacytest {
namespace {

namespace ui = host::ui;
using draw3test::Tile;

// The keys are the contract with the chooser: f1 to f4 pick the family, sw1 to sw9 show its walls,
// and ctm1 to ctm4 show the joint styles.
constexpr const char* kChooserDcl = R"(chooser : dialog {
  : radio_row { : radio_button { key = "f1"; } : radio_button { key = "f2"; }
                : radio_button { key = "f3"; } : radio_button { key = "f4"; } }
  : row { : image_button { key = "sw1"; width = 6; height = 2; }
          : image_button { key = "sw2"; width = 6; height = 2; }
          : image_button { key = "sw3"; width = 6; height = 2; }
          : image_button { key = "sw4"; width = 6; height = 2; }
          : image_button { key = "sw5"; width = 6; height = 2; }
          : image_button { key = "sw6"; width = 6; height = 2; }
          : image_button { key = "sw7"; width = 6; height = 2; }
          : image_button { key = "sw8"; width = 6; height = 2; }
          : image_button { key = "sw9"; width = 6; height = 2; } }
  : row { : image_button { key = "ctm1"; width = 6; height = 2; }
          : image_button { key = "ctm2"; width = 6; height = 2; }
          : image_button { key = "ctm3"; width = 6; height = 2; }
          : image_button { key = "ctm4"; width = 6; height = 2; } }
  ok_cancel;
}
)";

// Each test gets a new chooser dialog that is open but not yet filled; the test itself calls
// ShowStandardWalls and then attaches the callbacks before it clicks.
class StandardWallChooser : public LegacyTest {
 protected:
  void SetUp() override {
    LegacyTest::SetUp();
    // The standard wall and the joint style are module state, so a choice made by one test must
    // not be the starting point of the next.
    qv::resetModuleStates();
    // The pictures of the 36 standard walls, which the install does not carry.
    std::string library = install.readFile("Lisp/QUAR0.slb");
    // The loops combine 8 thicknesses, 2 kinds and 4 suffixes into 64 slides, named like c350-d or
    // c250-sso, which include each wall picture the tests expect.
    for (const char* thickness : {"350", "250", "200", "180", "150", "120", "100", "080"})
      for (const char* kind : {"d", "s"})
        for (const char* suffix : {"", "so", "sf", "f"})
          library += std::string("slide c") + thickness + "-" + kind + suffix +
                     "\nsize 120 80\nv 10 10 110 70 2\n";
    // The new slides are appended to the library that was read, so the slides it already held stay
    // in it.
    install.writeFile("Lisp/QUAR0.slb", library);
    install.writeFile("Lisp/chooser.dcl", kChooserDcl);
    dclId = ui::loadDialog((install.lisp() / "chooser.dcl").string());
    ASSERT_GT(dclId, 0);
    d = ui::newDialog("chooser", dclId);
    ASSERT_NE(d, nullptr);
  }
  // The tests never click OK or Cancel, so the dialog is still open here and has to be ended.
  void TearDown() override { ui::termDialog(); }
  int standardWall() const { return qv::legacy::wfdSettings().standardWall; }

  int dclId = 0;
  ui::DclHandle d = nullptr;
};

TEST_F(StandardWallChooser, FamiliesKeepTheStandardWallInTheirNineRows) {
  // Four families of nine walls cover 0 to 35. The value 36 lies in none of them, so showing the
  // chooser falls back to wall 0 and the first family.
  qv::legacy::wfdSettings().standardWall = 36;
  qv::legacy::ShowStandardWalls(d);
  qv::legacy::AttachStandardWallCallbacks(d);
  EXPECT_EQ(standardWall(), 0);
  EXPECT_EQ(Tile(*d, "f1").value, "1");
  EXPECT_EQ(Tile(*d, "sw1").picture, "QUAR0(c350-d)");
  EXPECT_EQ(Tile(*d, "sw9").picture, "QUAR0(c080-s)");
  // The joint style's slide has its words: the slide shown is read from the tile's drawing.
  const auto* style = d->imageOps("ctm2");
  // Guards the call of back() below, which needs at least one drawing operation.
  ASSERT_TRUE(style && !style->empty());
  EXPECT_EQ(style->back().slideName, "QUAR0(ctm2)");
  EXPECT_EQ(d->focusKey(), "sw1");
  EXPECT_TRUE(d->isHighlighted("ctm1"));
  d->click("sw5");
  // The wall is nine times the family's index plus the picture's index, both from zero: sw5 in the
  // first family gives 0 + 4.
  EXPECT_EQ(standardWall(), 4);
  EXPECT_EQ(d->focusKey(), "sw5");
  d->click("f2");
  // Changing the family keeps the row: 4 becomes 9 + 4 = 13, and further down 10 becomes 19 and
  // then 28.
  EXPECT_EQ(standardWall(), 13);
  EXPECT_EQ(Tile(*d, "sw3").picture, "QUAR0(c250-sso)");
  EXPECT_EQ(Tile(*d, "f2").value, "1");
  d->click("sw2");
  EXPECT_EQ(standardWall(), 10);
  d->click("f3");
  EXPECT_EQ(standardWall(), 19);
  EXPECT_EQ(Tile(*d, "sw1").picture, "QUAR0(c350-dsf)");
  d->click("f4");
  EXPECT_EQ(standardWall(), 28);
  EXPECT_EQ(Tile(*d, "sw9").picture, "QUAR0(c080-sf)");
}

TEST_F(StandardWallChooser, TheJointStylePickedIsTheOnlyOneHighlighted) {
  qv::legacy::ShowStandardWalls(d);
  qv::legacy::AttachStandardWallCallbacks(d);
  d->click("ctm3");
  // The mode is the number in the tile's key, counted from 1, unlike the standard wall, which
  // counts from 0.
  EXPECT_EQ(qv::legacy::wfdSettings().ctmMode, 3);
  for (const char* tile : {"ctm1", "ctm2", "ctm4"})
    EXPECT_FALSE(d->isHighlighted(tile)) << tile;
  EXPECT_TRUE(d->isHighlighted("ctm3"));
  // Showing the chooser again must take the highlight from the stored mode and not go back to
  // ctm1.
  qv::legacy::ShowStandardWalls(d);
  EXPECT_TRUE(d->isHighlighted("ctm3"));
  EXPECT_FALSE(d->isHighlighted("ctm1"));
}

}  // namespace
}  // namespace legacytest
