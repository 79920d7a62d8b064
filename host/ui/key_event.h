// A key pressed in a dialog: the virtual-key code (Windows values) and the modifiers held.
#pragma once

#include <string>

namespace host::ui {

enum VirtualKey : int {
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_DELETE = 0x2E,
  VK_F1 = 0x70,
};

struct KeyEvent {
  int key = 0;  // a VirtualKey, 'A'..'Z' or '0'..'9' for letters and digits
  bool shift = false;
  bool ctrl = false;
  std::string character;  // what the key types ("a", "A", " "); empty for Enter, arrows ...
};

// Reads "Enter", "Escape", "Tab", "Space", "Shift+Tab", "Ctrl+C", "Shift+9", "a", "F2", "Up",
// "Delete" ... (names ignore case; "Esc" and "Return" too). False for anything else.
bool parseKeyName(const std::string& name, KeyEvent& key);
// The name parseKeyName reads back ("Shift+9", "Enter", "a", "D" for Shift+d).
std::string keyName(const KeyEvent& key);

}  // namespace host::ui
