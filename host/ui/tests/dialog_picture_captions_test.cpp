// A dialog's picture must draw captions as the window shows them (no mnemonic "&") and an empty
// report list as an empty list under its column titles, not as a box holding "-1".
#include <gtest/gtest.h>

#include <string>

#include "host/ui/dialog.h"
#include "host/ui/dialog_picture.h"

namespace host::ui {
namespace {

TEST(DialogPictureCaptions, MnemonicsAreNotDrawnAndAnEmptyReportKeepsItsTitles) {
  Dialog d(100, "Columns");
  d.addStatic(-1, "&Visible columns:");
  ReportList& report = d.addReport(1001);
  report.insertColumn(0, "Name");
  report.insertColumn(1, "Width");
  d.addCheck(1002, "&Lock && keep");
  d.addButton(1003, "Re&set");
  ComboBox& combo = d.addCombo(1004, ComboStyle::DropDown);
  combo.setText("A&B");  // a box's text is drawn as typed
  const std::string svg = dialogPictureSvg(d);
  for (const char* shown :
       {">Visible columns:<", ">Lock &amp; keep<", ">Reset<", "Name | Width", ">A&amp;B<"})
    EXPECT_NE(svg.find(shown), std::string::npos) << shown << "\n" << svg;
  for (const char* hidden : {"&amp;Visible", "Re&amp;set", ">-1<"})
    EXPECT_EQ(svg.find(hidden), std::string::npos) << hidden << "\n" << svg;
}

}  // namespace
}  // namespace host::ui
