// Key names as scripts and the terminal write them.
#include "host/ui/key_event.h"

#include <cctype>
#include <utility>

namespace host::ui {
namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char may hold for bytes above 127.
std::string lowerKeyName(std::string s) {
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// parseKeyName lowers its input before searching here, so an entry with a capital letter would
// never match.
const std::pair<const char*, int> kNamed[] = {
    {"enter", VK_RETURN}, {"return", VK_RETURN}, {"escape", VK_ESCAPE},  {"esc", VK_ESCAPE},
    {"tab", VK_TAB},      {"space", VK_SPACE},   {"backspace", VK_BACK}, {"delete", VK_DELETE},
    {"up", VK_UP},        {"down", VK_DOWN},     {"left", VK_LEFT},      {"right", VK_RIGHT},
    {"home", VK_HOME},    {"end", VK_END},       {"pageup", VK_PRIOR},   {"pagedown", VK_NEXT},
};

}  // namespace

// Strips modifiers from the front in whatever order they come, then tries named keys, function
// keys and single characters in turn. `key` is written only on success.
bool parseKeyName(const std::string& name, KeyEvent& key) {
  KeyEvent k;
  std::string rest = name;
  for (;;) {
    std::size_t plus = rest.find('+');
    // A plus at the very end is the key itself, not a separator: "Shift++" sets shift and leaves
    // "+".
    if (plus == std::string::npos || plus + 1 == rest.size()) break;
    std::string mod = lowerKeyName(rest.substr(0, plus));
    if (mod == "shift") {
      k.shift = true;
    } else if (mod == "ctrl" || mod == "control") {
      k.ctrl = true;
    } else {
      return false;
    }
    rest.erase(0, plus + 1);
  }
  if (rest.empty()) return false;
  const std::string l = lowerKeyName(rest);
  for (auto& [word, code] : kNamed)
    if (l == word) {
      k.key = code;
      if (code == VK_SPACE) k.character = " ";
      key = k;
      return true;
    }
  // The length test lets a lone "f" fall through to the letters. "f12" gives n = 12 and so VK_F1 +
  // 11, while "f13" is refused.
  if (l.size() >= 2 && l.size() <= 3 && l[0] == 'f' &&
      std::isdigit(static_cast<unsigned char>(l[1]))) {
    int n = std::stoi(l.substr(1));
    if (n < 1 || n > 12) return false;
    k.key = VK_F1 + n - 1;
    key = k;
    return true;
  }
  if (rest.size() != 1 || !std::isprint(static_cast<unsigned char>(rest[0]))) return false;
  unsigned char c = static_cast<unsigned char>(rest[0]);
  if (std::isalpha(c)) {
    // Letter key codes are the capitals, so "a" and "A" both give 'A' and only the shift flag
    // tells them apart.
    k.key = std::toupper(c);
    // "A" is Shift+a.
    if (std::isupper(c)) k.shift = true;
    k.character = std::string(1, static_cast<char>(k.shift ? std::toupper(c) : std::tolower(c)));
  } else if (std::isdigit(c)) {
    // What Shift makes of a digit on the usual layout.
    static const char kShifted[] = ")!@#$%^&*(";
    k.key = c;
    // The digit indexes the table: "Shift+4" takes entry 4, "$", while the key code stays '4'.
    k.character = std::string(1, k.shift ? kShifted[c - '0'] : static_cast<char>(c));
  } else {
    k.key = 0;  // a sign: what it types is all it is
    k.character = rest;
  }
  // With Ctrl held a letter, digit or sign is a command, not text to type.
  if (k.ctrl) k.character.clear();
  key = k;
  return true;
}

std::string keyName(const KeyEvent& k) {
  std::string mods = std::string(k.ctrl ? "Ctrl+" : "") + (k.shift ? "Shift+" : "");
  // This table and kCodes are paired by position, so an entry added to one needs its partner at
  // the same place in the other.
  static const char* const kShown[] = {"Enter",  "Escape", "Tab",    "Space",   "Backspace",
                                       "Delete", "Up",     "Down",   "Left",    "Right",
                                       "Home",   "End",    "PageUp", "PageDown"};
  static const int kCodes[] = {VK_RETURN, VK_ESCAPE, VK_TAB,   VK_SPACE, VK_BACK,
                               VK_DELETE, VK_UP,     VK_DOWN,  VK_LEFT,  VK_RIGHT,
                               VK_HOME,   VK_END,    VK_PRIOR, VK_NEXT};
  for (std::size_t i = 0; i < std::size(kCodes); ++i)
    if (k.key == kCodes[i]) return mods + kShown[i];
  if (k.key >= VK_F1 && k.key < VK_F1 + 12) return mods + "F" + std::to_string(k.key - VK_F1 + 1);
  // A letter with Shift is its capital, as it was given ("D", "Ctrl+D").
  if (k.key >= 'A' && k.key <= 'Z')
    return std::string(k.ctrl ? "Ctrl+" : "") +
           static_cast<char>(k.shift ? k.key : std::tolower(k.key));
  // Digits are named from the key code, not the typed character, so Shift with 1 reads "Shift+1"
  // and not "Shift+!".
  if (k.key >= '0' && k.key <= '9') return mods + static_cast<char>(k.key);
  // A sign has key code 0, so its character serves as its name.
  return mods + k.character;
}

}  // namespace host::ui
