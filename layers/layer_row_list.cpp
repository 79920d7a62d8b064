/*
 * Sets up and reads report lists whose columns come from a table and whose rows stay in the
 * caller's vector. setUpRowList comes first, as it attaches the control; refillRowList then gives
 * each item its row's index as data. rowCellText turns such an index and a column id into text,
 * and selectedRowIndex leads from the selection back to the index, so the list must be refilled
 * when the vector changes.
 */
#include "layers/layer_row_list.h"

#include <numeric>

#include "host/ui/list_controls.h"

namespace qv::layerconv {

void setUpRowList(CGfxListControl& list, int id, host::ui::Dialog& page,
                  std::span<const RowColumn> columns) {
  list.SubclassItem(id, page);
  CListColumnSet& set = list.CreateColumnSet();
  for (std::size_t i = 0; i < columns.size(); ++i)
    set.AddColumn(static_cast<int>(i), columns[i].title, nullptr, 0, columns[i].width,
                  columns[i].kind);
  // The ids in table order: three columns give 0, 1, 2.
  std::vector<int> order(columns.size());
  std::iota(order.begin(), order.end(), 0);
  set.SetDefaultColumns(static_cast<int>(order.size()), order.data());
  list.ApplyColumnSet();
}

std::string rowCellText(std::span<const RowColumn> columns, const std::vector<LayerListRow>& rows,
                        int row, int column) {
  if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0 ||
      column >= static_cast<int>(columns.size()))
    return {};
  return rowFieldText(rows[static_cast<std::size_t>(row)],
                      columns[static_cast<std::size_t>(column)].field);
}

void refillRowList(CGfxListControl& list, std::size_t rowCount) {
  host::ui::ReportList* window = list.Window();
  if (!window) return;
  window->deleteAllItems();
  for (int i = 0, n = static_cast<int>(rowCount); i < n; ++i)
    list.InsertItemWithData(i, i);
}

int selectedRowIndex(const CGfxListControl& list, std::size_t rowCount) {
  const std::vector<int> selected = list.SelectedRows();
  const host::ui::ReportList* window = list.Window();
  if (selected.empty() || !window) return -1;
  // The item's data is read, not its position; with three rows, an index of 3 gives -1.
  const auto item = static_cast<int>(window->itemData(selected.front()));
  return item < static_cast<int>(rowCount) ? item : -1;
}

}  // namespace qv::layerconv
