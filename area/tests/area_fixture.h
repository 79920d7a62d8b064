// A headless host in a throw-away install with an empty user registry, the area module's code
// linked in (its commands called directly) and helpers for the list window's rows and cells.
#pragma once

#include <string>
#include <vector>

#include "area/area_list_dialog.h"
#include "host/db/object_id.h"
#include "testing/drawing_test.h"

namespace areatest {

class AreaTest : public qvtest::DrawingTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the window as the command does; asserts it opened.
  qv::area::CAreaListDlg& open();
  // Rows: a piece (number > 0) with its formula and area, a subtotal (0) or a total (-1).
  void row(int number, const std::string& formula, double area, host::db::ObjectId text = {});
  // The cell of a row by column id, as the list shows it.
  std::string cell(int row, int column);
  // An in-place edit of a cell as a person makes it.
  void edit(int row, int column, const std::string& text);
  host::db::ObjectId numberText(const std::string& text);
  host::db::ObjectId line();
  bool erased(host::db::ObjectId id);
  std::string textOf(host::db::ObjectId id);
  // The visible column of a column id.
  int visible(int column);
};

}  // namespace areatest
