// What a control tells its dialog: the notification codes and the record handed to handlers.
#pragma once

#include <functional>
#include <string>

namespace host::ui {

enum class Notify {
  Clicked,      // a button was pressed
  Changed,      // text or position changed (edit, combo's edit, slider, spin)
  SelChanged,   // selection changed (combo, list, report, tree, tab)
  DoubleClick,  // list, report or tree item double-clicked
  SetFocus,
  KillFocus,
  BeginLabelEdit,  // report or tree: set `refuse` to forbid the edit
  EndLabelEdit,    // `text` holds the new label: set `refuse` to reject it
  ColumnClick,     // report header clicked: `subItem` is the column
  ItemExpanding,   // tree item about to expand: add its children now, or set `refuse`
  ItemCollapsing,  // tree item about to close: release its children now, or set `refuse`
  ItemClick,       // a pointer click on an item: `item` (a report's row, -1 none), `subItem`
                   // (its column), `x`, `y`
  RightClick,      // likewise with the right button
};

struct Notification {
  int id = 0;
  Notify code = Notify::Clicked;
  int item = -1;     // row, tree item handle or tab index
  int subItem = -1;  // column
  int x = 0, y = 0;  // a pointer click's point in the control
  std::string text;
  // The end of an in-place cell edit: 0 the focus left, 1 Enter, 2 Escape (no text then).
  int endState = 0;
  bool noText = false;
  bool refuse = false;
};

using NotifyHandler = std::function<void(Notification&)>;

const char* notifyName(Notify code);

}  // namespace host::ui
