// The rows list of the layer controller's pages: a picture list whose items hold the indexes of
// a layer list's rows, one field a column.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "layers/layer_list_file.h"
#include "runtime/picture_list_ctrl.h"

namespace qv::layerconv {

// One column of the rows list; a column's id is its position in the page's table.
struct RowColumn {
  const char* title;
  int width;
  int kind;
  RowField field;
};

// Attaches `list` to the page's report `id` and shows `columns`, all of them, in order.
void setUpRowList(CGfxListControl& list, int id, host::ui::Dialog& page,
                  std::span<const RowColumn> columns);
// The text of `column` for row `row`, or "" outside the rows and the columns.
std::string rowCellText(std::span<const RowColumn> columns, const std::vector<LayerListRow>& rows,
                        int row, int column);
// Empties `list` and inserts one item a row, its data the row's index.
void refillRowList(CGfxListControl& list, std::size_t rowCount);
// The row index held by the list's first selected item, or -1.
int selectedRowIndex(const CGfxListControl& list, std::size_t rowCount);

}  // namespace qv::layerconv
