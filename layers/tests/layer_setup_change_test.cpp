// The apply page: a list's layers added or changed to the list's colour and linetype, for all
// rows or the checked ones, linetypes loaded from the install's ACAD.LIN, a linetype found
// nowhere replaced by CONTINUOUS after saying so.
#include <gtest/gtest.h>

#include "host/db/layer_table_record.h"
#include "layers/layer_control_sheet.h"
#include "layers/tests/layer_control_fixture.h"

namespace layerstest {
namespace {

using qv::layerconv::CLayerControlDlg;
using qv::layerconv::CLayerSetupChangeDlg;
using qv::layerconv::LayerListRow;

// Every test starts from two list files: the three-row Default list, and the one-row Odd list
// whose linetype exists nowhere.
class LayerSetupChange : public LayerControlTest {
 protected:
  void SetUp() override {
    LayerControlTest::SetUp();
    // In each row the third field is the layer's name, the fifth its linetype and the last its
    // colour, as the tests below read them back.
    writeList("Default.LAH", {{"C01", "중심선", "CEN", "", "CENTER", 1},
                              {"C04", "벽선", "WAL", "", "CONTINUOUS", 2},
                              {"C18", "숨은선", "HIDDEN", "", "HIDDEN", 8}});
    writeList("Odd.lah", {{"C01", "", "ODD", "", "NOSUCH", 3}});
  }
  // The dialog steps stand ahead of the LayerConv command that opens the sheet. Tab 2 is the apply
  // page; `steps` work on it before the sheet is closed.
  std::string apply(const std::string& steps) {
    return play("#dialog 도면층 제어기\n#select 12320 2\n" + steps + "#close 1\nLayerConv\n");
  }
};

// A linetype loaded from ACAD.LIN showed no status box when the load went well.
TEST_F(LayerSetupChange, AddMakesTheMissingLayersAndKeepsTheOthers) {
  // CEN exists beforehand with colour 5, against the list's 1, so an unwanted change would show.
  run("-layer\nn\nCEN\nc\n5\nCEN\n\n");
  apply("#click 1016\n#click 1018\n#click 1021\n#msgbox ok eOk\n");
  // One box only: HIDDEN has to be loaded, WAL uses CONTINUOUS, and CEN is left alone, so CENTER
  // is not loaded.
  EXPECT_EQ(boxes("eOk"), 1);
  ASSERT_NE(layer("WAL"), nullptr);
  ASSERT_NE(layer("HIDDEN"), nullptr);
  EXPECT_EQ(layer("WAL")->colorIndex(), 2);
  EXPECT_EQ(layer("HIDDEN")->colorIndex(), 8);
  EXPECT_EQ(linetypeOf("HIDDEN"), "HIDDEN");  // loaded from the install's linetype file
  EXPECT_EQ(layer("CEN")->colorIndex(), 5);
  EXPECT_EQ(linetypeOf("CEN"), "CONTINUOUS");
}

// The first run meets a drawing with none of the list's layers and must add nothing. Once CEN
// exists with colour 5, the second run gives it colour 1 and CENTER, still without adding WAL.
TEST_F(LayerSetupChange, ChangeTouchesOnlyLayersTheDrawingHas) {
  apply("#click 1019\n#click 1021\n");
  EXPECT_EQ(layer("WAL"), nullptr);
  EXPECT_EQ(layer("CEN"), nullptr);
  run("-layer\nn\nCEN\nc\n5\nCEN\n\n");
  apply("#click 1019\n#click 1021\n#msgbox ok eOk\n");
  EXPECT_EQ(layer("CEN")->colorIndex(), 1);
  EXPECT_EQ(linetypeOf("CEN"), "CENTER");
  EXPECT_EQ(layer("WAL"), nullptr);
}

TEST_F(LayerSetupChange, CheckedRowsOnly) {
  apply("#click 1017\n#click 1021\n#msgbox ok\n");
  // Nothing was checked, so the page says so and makes no layer.
  EXPECT_EQ(boxes("선택된 도면층이 없습니다."), 1);
  EXPECT_EQ(layer("WAL"), nullptr);
  // Row 1, counted from 0, is WAL.
  apply("#click 1017\n#select 1015 1\n#click 1021\n");
  EXPECT_NE(layer("WAL"), nullptr);
  EXPECT_EQ(layer("CEN"), nullptr);
  // With every row checked, two loads are reported, for CENTER and HIDDEN.
  apply("#click 1132\n#click 1017\n#click 1020\n#click 1021\n#msgbox ok eOk\n#msgbox ok eOk\n");
  EXPECT_NE(layer("CEN"), nullptr);
  EXPECT_NE(layer("HIDDEN"), nullptr);
}

TEST_F(LayerSetupChange, ALinetypeFoundNowhereBecomesContinuousAfterSayingSo) {
  // The failed load is reported first, then the replacement.
  apply("#set 1014 ODD\n#click 1021\n#msgbox ok eKeyNotFound\n#msgbox ok\n");
  EXPECT_EQ(boxes("[NOSUCH] Linetype not exist in ACAD.LIN\nChanged \"CONTINUOUS\" Linetype!"), 1);
  ASSERT_NE(layer("ODD"), nullptr);
  EXPECT_EQ(linetypeOf("ODD"), "CONTINUOUS");
  EXPECT_EQ(layer("ODD")->colorIndex(), 3);
}

TEST_F(LayerSetupChange, SwitchingTheListUnchecksEveryRow) {
  // The sheet is run directly rather than by command, so that its rows can still be read after it
  // closes.
  CLayerControlDlg sheet;
  host.presenter()
      .expectDialog("도면층 제어기")
      .select(host::ui::PropertySheet::kTabId, 2)
      .click(CLayerSetupChangeDlg::kCheckAll)
      .set(CLayerSetupChangeDlg::kListCombo, "ODD")
      .set(CLayerSetupChangeDlg::kListCombo, "DEFAULT")
      .close(host::ui::IDOK);
  sheet.doModal();
  EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
  CCheckListCtrl& rows = sheet.setupChangePage().rowList();
  ASSERT_EQ(rows.Window()->count(), 3);
  for (int r = 0; r < 3; ++r)
    EXPECT_FALSE(rows.IsChecked(r)) << r;
  // The search starts before row 0, and -1 means that no checked row was found.
  EXPECT_EQ(rows.GetNextChecked(-1), -1);
}

}  // namespace
}  // namespace layerstest
