// Dialog helpers: filling list and combo boxes from string lists, enabling and hiding items,
// the first selected row of a report list, and the open-file browser.
#pragma once

#include <string>

#include "host/ui/dialog.h"
#include "host/ui/list_controls.h"
#include "rxStrList.h"
#include "rxStringList.h"

void rxFillListBox(const RxStringList& list, host::ui::ListBox& box, int selection);
void rxFillListBoxFromStrList(const RxStrList& list, host::ui::ListBox& box, int selection);
void rxFillComboFromStrList(const RxStrList& list, host::ui::ComboBox& combo, int selection);
void rxEnableDlgItem(host::ui::Dialog& dialog, int itemId, bool enable);
void rxHideDlgItem(host::ui::Dialog& dialog, int itemId, bool hide);
int rxFirstSelectedRow(const host::ui::ReportList& list);
// The shell of every supported system is the new one.
bool rxHasNewShell();
// The open-file dialog: true and the full path when a file was chosen.
bool rxBrowseFile(const char* title, const std::string& defaultExtension,
                  const std::string& fileName, std::string& path);
