// Finding a pop-up menu's command by id or label.
#include "host/ui/popup_menu.h"

#include <cctype>

namespace host::ui {
namespace {

std::string foldedLabel(const std::string& s) {
  std::string out;
  for (char c : s)
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

template <class Match>
const MenuEntry* findIn(const std::vector<MenuEntry>& menu, const Match& match) {
  for (const MenuEntry& e : menu) {
    // Skipping a disabled entry also hides its whole submenu from the search.
    if (!e.enabled) continue;
    // An entry with a submenu is only searched through, never returned itself, even if it has an
    // id. The first match in menu order wins, and the pointer refers into the caller's vectors.
    if (!e.submenu.empty()) {
      if (const MenuEntry* hit = findIn(e.submenu, match)) return hit;
    } else if (e.id != 0 && match(e)) {
      return &e;
    }
  }
  return nullptr;
}

}  // namespace

std::string menuLabel(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
    // Drops a single '&' and keeps the letter after it: "&Copy\tCtrl+C" gives "Copy", and "A && B"
    // gives "A & B".
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&') continue;
    if (text[i] == '&') ++i;  // "&&" shows one '&'
    out += text[i];
  }
  return out;
}

const MenuEntry* findMenuCommand(const std::vector<MenuEntry>& menu, int id) {
  return findIn(menu, [id](const MenuEntry& e) { return e.id == id; });
}

const MenuEntry* findMenuCommand(const std::vector<MenuEntry>& menu, const std::string& text) {
  // The wanted text is reduced like the entries, so "copy" and "&Copy" find the same command.
  const std::string want = foldedLabel(menuLabel(text));
  return findIn(menu, [&](const MenuEntry& e) { return foldedLabel(menuLabel(e.text)) == want; });
}

}  // namespace host::ui
