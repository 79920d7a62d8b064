#include "host/ui/control_words.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace host::ui {

namespace {

// A value of several lines, each on its own line under the control: "(2 lines)" and the lines;
// empty for a value of one line.
std::string linesWords(const std::string& value) {
  if (value.find_first_of("\r\n") == std::string::npos) return {};
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\r' || value[i] == '\n') {
      if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += value[i];
    }
  }
  std::string words = "(" + std::to_string(lines.size()) + " lines)";
  for (const std::string& line : lines)
    words += "\n      | " + line;
  return words;
}

bool isListKind(const std::string& kind) {
  return kind == "list" || kind == "combo" || kind == "report" || kind == "tree" || kind == "tab";
}

// Report cells are shown apart by " | ".
std::string rowText(std::string row) {
  for (std::size_t at = row.find('\t'); at != std::string::npos; at = row.find('\t', at + 3))
    row.replace(at, 1, " | ");
  // A tree row's indent and mark say nothing once the row is named alone, nor do the empty
  // cells a report row starts with (a hidden first column).
  std::size_t text = row.find_first_not_of(" ");
  while (text != std::string::npos && row.compare(text, 2, "| ") == 0)
    text = row.find_first_not_of(" ", text + 2);
  if (text != std::string::npos && text + 1 < row.size() &&
      (row.compare(text, 2, "+ ") == 0 || row.compare(text, 2, "- ") == 0))
    text += 2;
  return text == std::string::npos ? row : row.substr(text);
}

// A picture known only by the slide or bitmap it shows, not by a tooltip.
bool namesResource(const ControlView& c) {
  if (c.kind == "image" || c.kind == "image_button") return true;
  return c.picture.size() > 7 && c.picture.compare(0, 7, "bitmap ") == 0 &&
         c.picture.find_first_not_of("0123456789", 7) == std::string::npos;
}

// A tree row's place and label without its mark ("  + FORM" gives "  FORM"), and its mark:
// '+' closed, '-' open, ' ' a leaf.
std::pair<std::string, char> treeRow(const std::string& row) {
  const std::size_t text = row.find_first_not_of(' ');
  if (text == std::string::npos || text + 1 >= row.size() || row[text + 1] != ' ' ||
      (row[text] != '+' && row[text] != '-'))
    return {row, ' '};
  return {row.substr(0, text) + row.substr(text + 2), row[text]};
}

// The tree rows opened or closed from `before` to `after`: "opened LABEL", "closed LABEL".
std::vector<std::string> foldedRows(const std::vector<std::string>& before,
                                    const std::vector<std::string>& after) {
  std::multimap<std::string, char> was;
  for (const std::string& row : before)
    was.insert(treeRow(row));
  std::vector<std::string> out;
  for (const std::string& row : after) {
    const auto [place, mark] = treeRow(row);
    if (mark == ' ') continue;
    const char other = mark == '-' ? '+' : '-';
    auto [first, last] = was.equal_range(place);
    for (auto it = first; it != last; ++it)
      if (it->second == other) {
        out.push_back((mark == '-' ? "opened " : "closed ") + rowText(row));
        was.erase(it);
        break;
      }
  }
  return out;
}

// The rows checked and unchecked from `before` to `after`, rows of the same texts:
// "checked A, B", "unchecked C"; "checked all N rows" when every row is now checked by it.
std::vector<std::string> checkChanges(const ControlView& before, const ControlView& after) {
  std::vector<std::string> out;
  if (before.items != after.items || before.checks == after.checks) return out;
  const std::size_t rows = after.items.size();
  std::string words[2];
  std::size_t counts[2] = {0, 0}, now[2] = {0, 0};
  for (std::size_t i = 0; i < rows; ++i) {
    const int was = i < before.checks.size() ? before.checks[i] : -1;
    const int is = i < after.checks.size() ? after.checks[i] : -1;
    if (is >= 0) ++now[is];
    if (is < 0 || was == is) continue;
    words[is] += (counts[is]++ ? ", " : "") + rowText(after.items[i]);
  }
  for (int is : {1, 0}) {
    if (!counts[is]) continue;
    const char* verb = is ? "checked " : "unchecked ";
    out.push_back(verb + (counts[is] > 1 && now[is] == rows
                              ? "all " + std::to_string(rows) + " rows"
                              : words[is]));
  }
  return out;
}

// The count told beside rows that changed: how many rows the list now holds when it grew or
// shrank, how many of its rows read otherwise when it kept its length (a font chosen for two
// rows of five changes two).
std::string rowCount(const std::vector<std::string>& before,
                     const std::vector<std::string>& after) {
  if (before.size() != after.size()) return " (" + std::to_string(after.size()) + " rows)";
  std::size_t changed = 0;
  for (std::size_t i = 0; i < after.size(); ++i)
    changed += before[i] != after[i];
  return " (" + std::to_string(changed) + (changed == 1 ? " row" : " rows") + " changed)";
}

// The one row of a list that reads otherwise after, where the list kept its length and the rest
// of its rows; -1 when none or several changed.
int onlyChangedRow(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  if (before.size() != after.size()) return -1;
  int changed = -1;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (before[i] == after[i]) continue;
    if (changed >= 0) return -1;
    changed = static_cast<int>(i);
  }
  return changed;
}

// A group that holds no value of its own: its label heads the controls under it.
bool isHeading(const ControlView& c) {
  return (c.kind == "group" || c.kind == "radio_group") && c.key.empty();
}

}  // namespace

std::string colorWords(int color) {
  static const char* const kNames[] = {"red",  "yellow",  "green", "cyan",
                                       "blue", "magenta", "white"};
  if (color == 256) return "ByLayer";
  if (color == 0) return "ByBlock";
  std::string words = std::to_string(color);
  if (color >= 1 && color <= 7) words += std::string(" (") + kNames[color - 1] + ")";
  return words;
}

std::string controlName(const ControlView& c) {
  if (!c.caption.empty()) return c.caption;
  if (!c.label.empty() && (c.picture.empty() || namesResource(c))) return c.label;
  return c.picture.empty() ? c.key : c.picture;
}

std::string controlLine(const ControlView& c) {
  if (isHeading(c)) return "  -- " + c.label + " --" + (c.enabled ? "" : " (disabled)");
  std::string s = "  [" + c.key + "] " + c.kind;
  // A colour button whose text names its colour says it once ("ByLayer").
  if (!c.label.empty() && c.kind != "combo" && c.label != c.range &&
      !(c.color >= 0 && c.label == colorWords(c.color)))
    s += " \"" + c.label + "\"";
  if (!c.caption.empty()) s += " \"" + c.caption + "\"";
  // A label says more than the resource a picture shows: "bitmap 208" names nothing.
  if (!c.picture.empty() && (c.label.empty() || !namesResource(c)))
    s += " showing \"" + c.picture + "\"";
  if (c.color >= 0) {
    s += ": " + colorWords(c.color);
  } else if (c.kind == "check" || c.kind == "radio") {
    s += c.value == "1" ? (c.kind == "check" ? " [x]" : " (o)")
                        : (c.kind == "check" ? " [ ]" : " ( )");
  } else if (c.kind == "combo") {
    s += ": \"" + c.label + "\" (" + c.value + ")";
  } else if (!c.items.empty() || isListKind(c.kind)) {
    s += ": selected " + c.value;
  } else if (c.kind != "button" && c.kind != "defbutton" && c.kind != "static" &&
             c.kind != "image_button" && c.kind != "image" &&
             !(c.kind == "picture" && c.value.empty())) {
    const std::string lines = linesWords(c.value);
    s += ": " + (lines.empty() ? c.value : lines);
  }
  if (!c.range.empty()) s += " (" + c.range + ")";
  if (!c.enabled) s += " (disabled)";
  if (c.highlighted) s += " (highlighted)";
  if (c.kind == "defbutton") s += " (Enter)";
  if (!c.tip.empty()) s += " tip \"" + c.tip + "\"";
  if (!c.editing.empty()) s += " editing " + c.editing;
  for (std::size_t i = 0; i < c.items.size(); ++i) {
    const int check = i < c.checks.size() ? c.checks[i] : -1;
    s += "\n      " + std::to_string(i) + ": " +
         (check < 0 ? ""
          : check   ? "[x] "
                    : "[ ] ") +
         c.items[i];
  }
  return s;
}

std::string valueWords(const ControlView& c) {
  if (c.color >= 0) return colorWords(c.color);
  if (c.kind == "check" || c.kind == "radio") return c.value == "1" ? "on" : "off";
  if (c.kind == "combo" && !c.label.empty()) return c.label;
  if (!c.items.empty() || isListKind(c.kind)) {
    std::istringstream in(c.value);
    std::string words, index;
    while (in >> index) {
      char* end = nullptr;
      long i = std::strtol(index.c_str(), &end, 10);
      if (*end || i < 0 || i >= static_cast<long>(c.items.size())) continue;
      words += (words.empty() ? "" : ", ") + rowText(c.items[static_cast<std::size_t>(i)]);
    }
    return words.empty() ? "(none)" : words;
  }
  if (c.kind == "static") return "\"" + c.label + "\"";
  const std::string lines = linesWords(c.value);
  return lines.empty() ? c.value : lines;
}

std::vector<std::string> changedControls(const std::vector<ControlView>& before,
                                         const std::vector<ControlView>& after) {
  // Controls are paired by place while the dialog keeps its controls (texts share the key -1),
  // else by a key only one control has, of the same kind: another page of a sheet may use the
  // key for a control of its own, which is no change of the one before.
  bool samePlaces = before.size() == after.size();
  for (std::size_t i = 0; samePlaces && i < before.size(); ++i)
    samePlaces = before[i].key == after[i].key && before[i].kind == after[i].kind;
  std::map<std::string, int> keys;
  for (const ControlView& c : before)
    ++keys[c.key];
  std::map<std::string, const ControlView*> was;
  for (const ControlView& c : before)
    if (keys[c.key] == 1) was.emplace(c.key, &c);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < after.size(); ++i) {
    const ControlView& c = after[i];
    auto it = was.find(c.key);
    if (c.key.empty() || (!samePlaces && (it == was.end() || it->second->kind != c.kind))) continue;
    const ControlView& b = samePlaces ? before[i] : *it->second;
    const std::string rows = rowCount(b.items, c.items);
    // A tree row opened or closed is told by its label, the selection only when it moved.
    const std::vector<std::string> folded = c.kind == "tree" && b.items != c.items
                                                ? foldedRows(b.items, c.items)
                                                : std::vector<std::string>{};
    for (const std::string& fold : folded)
      lines.push_back(c.key + " " + fold + rows);
    // One row edited away from the selection is told by its own place and text.
    const int edited = c.kind == "tree" ? -1 : onlyChangedRow(b.items, c.items);
    const bool apart =
        edited >= 0 &&
        (" " + c.value + " ").find(" " + std::to_string(edited) + " ") == std::string::npos;
    if (apart)
      lines.push_back(c.key + " row " + std::to_string(edited) + " = " +
                      rowText(c.items[std::size_t(edited)]));
    if (valueWords(b) != valueWords(c) || (b.items != c.items && folded.empty() && !apart))
      lines.push_back(c.key + " = " + valueWords(c) +
                      (b.items != c.items && folded.empty() ? rows : ""));
    for (const std::string& check : checkChanges(b, c))
      lines.push_back(c.key + " " + check);
    if (b.picture != c.picture && !c.picture.empty())
      lines.push_back(c.key + " showing \"" + c.picture + "\"");
    if (b.enabled != c.enabled) lines.push_back(c.key + (c.enabled ? " enabled" : " disabled"));
    if (b.visible != c.visible) lines.push_back(c.key + (c.visible ? " shown" : " hidden"));
    if (b.highlighted != c.highlighted)
      lines.push_back(c.key + (c.highlighted ? " highlighted" : " not highlighted"));
    if (b.tip != c.tip)
      lines.push_back(c.key + (c.tip.empty() ? " tip hidden" : " tip \"" + c.tip + "\""));
    if (b.editing != c.editing)
      lines.push_back(c.key + (c.editing.empty() ? " editor closed" : " editing " + c.editing));
  }
  return lines;
}

std::string rowRange(const ControlView& c) {
  if (c.items.empty()) return {};
  return "0.." + std::to_string(c.items.size() - 1);
}

}  // namespace host::ui
