// The spacing edit swallows what a spacing string cannot hold without a sound, and the layer
// colour combo lists each layer once with its full name, colour and linetype description and
// selects by prefix, else layer 0.
#include <gtest/gtest.h>

#include <memory>

#include "host/db/database.h"
#include "host/ui/dialog.h"
#include "runtime/digit_edit.h"
#include "runtime/layer_color_combo.h"
#include "runtime/spacing_edit.h"
#include "rxSymbolTables.h"
#include "testing/headless_host.h"
#include "testing/temp_install.h"

namespace {

constexpr int kEdit = 1001, kCombo = 1002;

struct SpacingDialog : host::ui::Dialog {
  SpacingDialog() : Dialog(301) {
    addEdit(kEdit);
    addCombo(kCombo);
  }
  CSpacingEdit spacing;
  CLayerColorCombo layers;
};

TEST(SpacingEdit, TakesDigitsBlanksStarsAndCommasOnly) {
  SpacingDialog dialog;
  ASSERT_TRUE(dialog.spacing.SubclassItem(kEdit, dialog));
  for (char c : std::string("1300*2, 3600"))
    EXPECT_TRUE(dialog.spacing.OnChar(c)) << c;
  for (char c : std::string("a-.+"))
    EXPECT_FALSE(dialog.spacing.OnChar(c)) << c;
  EXPECT_EQ(dialog.itemText(kEdit), "1300*2, 3600");
  EXPECT_TRUE(dialog.spacing.OnChar(qv::VK_BACK));
  EXPECT_EQ(dialog.itemText(kEdit), "1300*2, 360");
}

// Text set whole, as a paste or a script's line sets it, keeps what could be typed.
TEST(SpacingEdit, ItsWindowKeepsOnlyWhatCouldBeTyped) {
  host::ui::Dialog dialog(302);
  dialog.add(std::make_unique<SpacingEditWindow>(kEdit));
  EXPECT_TRUE(dialog.setValue("1001", "12a*-3.5,가 7"));
  EXPECT_EQ(dialog.itemText(kEdit), "12*35, 7");
  CSpacingEdit spacing;
  ASSERT_TRUE(spacing.SubclassItem(kEdit, dialog));
  EXPECT_FALSE(spacing.OnChar('x'));
  EXPECT_EQ(dialog.itemText(kEdit), "12*35, 7");
}

class LayerColorCombo : public ::testing::Test {
 protected:
  qvtest::TempInstall install_;
  qvtest::HeadlessHost host_;
  SpacingDialog dialog_;
};

TEST_F(LayerColorCombo, ListsTheLayersAndSelectsByPrefixElseLayerZero) {
  const std::string longName = "WALL-A-EXTERIOR-FINISH-LAYER";
  ASSERT_EQ(rxMakeLayer(longName, 4, "CONTINUOUS"), host::ErrorStatus::eOk);
  ASSERT_TRUE(dialog_.layers.SubclassItem(kCombo, dialog_));
  struct Case {
    const char* name;
    std::string wanted, selected;
  };
  const Case cases[] = {
      {"prefix in another case", "wall", longName},
      {"no match", "DOOR", "0"},
      {"no name", "", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialog_.layers.FillLayers(c.wanted);
    EXPECT_EQ(dialog_.layers.Window()->text(), c.selected);
  }
  ASSERT_EQ(dialog_.layers.Items().size(), 2u);
  const LayerItem* item = dialog_.layers.ItemAt(1);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->name, longName);
  EXPECT_EQ(item->color, 4);
  EXPECT_EQ(item->linetypeDescription, "Solid line");
  EXPECT_EQ(dialog_.layers.ItemAt(2), nullptr);
  EXPECT_EQ(dialog_.layers.ItemAt(-1), nullptr);
}

}  // namespace
