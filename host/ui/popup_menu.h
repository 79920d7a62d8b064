// A pop-up menu as the presenter shows it: commands, separators and submenus.
#pragma once

#include <string>
#include <vector>

namespace host::ui {

struct MenuEntry {
  int id = 0;        // the command; 0 with no submenu is a separator
  std::string text;  // "&Copy\tCtrl+C": '&' marks the access key, a tab starts the shortcut
  bool enabled = true;
  bool checked = false;
  std::vector<MenuEntry> submenu;

  bool separator() const { return id == 0 && submenu.empty(); }
};

// The label as a person reads it: without '&' and the shortcut after a tab.
std::string menuLabel(const std::string& text);
// The enabled command of `menu` (submenus included) whose id is `id` or whose label is `text`
// (ignoring case); null when none.
const MenuEntry* findMenuCommand(const std::vector<MenuEntry>& menu, int id);
const MenuEntry* findMenuCommand(const std::vector<MenuEntry>& menu, const std::string& text);

}  // namespace host::ui
