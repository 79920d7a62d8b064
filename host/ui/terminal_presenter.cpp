// Showing dialogs and boxes as text and reading a person's answers.
#include "host/ui/terminal_presenter.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>

#include "host/base/blanks.h"
#include "host/base/interrupt.h"
#include "host/editor/session.h"
#include "host/ui/control.h"
#include "host/ui/control_words.h"
#include "host/ui/dcl_dialog.h"
#include "host/ui/dialog.h"
#include "host/ui/dialog_picture.h"
#include "host/ui/host_dialogs.h"

namespace host::ui {
namespace {

std::string lowerLabel(std::string s) {
  std::string out;
  for (char c : s)
    if (c != '&') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string nextWord(std::string& rest) {
  rest = trimmedLine(rest);
  std::size_t end = rest.find_first_of(" \t");
  std::string w = rest.substr(0, end);
  rest = end == std::string::npos ? "" : trimmedLine(rest.substr(end + 1));
  return w;
}

const char* kHelp =
    "KEY = TEXT, click KEY, select KEY N|PATH, dbl KEY N|ROW,COL, cell KEY ROW,COL [right|alt],\n"
    "point KEY X Y [right|double|move|alt|drag X2 Y2], edit KEY N[,C] TEXT, column KEY C,\n"
    "expand KEY N, "
    "collapse KEY N, focus KEY, key NAME, wait KEY TEXT [SECONDS], window [NAME], end, ok, cancel, "
    "list,\n"
    "picture [FILE.png], help; N alone picks row N of the dialog's one list, an empty line is\n"
    "the Enter key\n"
    "(KEY: a control's id, its label, or the label of the text before it)\n";

// A label as typed: no '&', any case, without the colon that ends a field's label.
std::string labelKey(const std::string& s) {
  std::string l = lowerLabel(trimmedLine(s));
  while (!l.empty() && (l.back() == ':' || l.back() == ' '))
    l.pop_back();
  return l;
}

// "DIALOG.png" in the working folder, of characters a file name takes anywhere.
std::string defaultPictureName(const std::string& dialog) {
  std::string name;
  for (char c : dialog)
    name += std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ? c : '_';
  return (name.empty() ? "dialog" : name) + ".png";
}

}  // namespace

bool TerminalPresenter::readOwnLine(std::string& line) {
  for (;;) {
    if (std::size_t end = pending_.find('\n'); end != std::string::npos) {
      line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return true;
    }
    pollfd ready{fd_, POLLIN, 0};
    const int polled = ::poll(&ready, 1, waiting_ ? 100 : -1);
    if (polled < 0 && errno != EINTR) return false;
    if (pendingInterrupt() == SIGINT) return false;
    if (polled <= 0) {
      if (waiting_) idle(*waiting_);
      if (waiting_ && waiting_->isEnded()) return false;
      continue;
    }
    char buffer[4096];
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (pending_.empty()) return false;
      line.swap(pending_);
      pending_.clear();
      return true;
    }
    pending_.append(buffer, std::size_t(n));
  }
}

void TerminalPresenter::idle(DialogView& d) {
  const std::string title = d.title();
  std::vector<ControlView> before = d.controls();
  if (d.pumpPosted(0) == 0 || d.isEnded()) return;
  std::vector<std::string> changes = changedControls(before, d.controls());
  if (d.title() != title) changes.insert(changes.begin(), "title: " + d.title());
  // A tick that changed nothing shown prints nothing, and the prompt is not asked again: the
  // next one comes after the person's line.
  if (changes.empty()) return;
  endPromptLine();
  for (const std::string& change : changes)
    out_ << "  " << change << "\n";
  out_ << std::flush;
}

bool TerminalPresenter::readLine(std::string& line) {
  out_.flush();
  // Whatever ends the wait, the prompt's line is the person's from here on.
  struct Answered {
    bool& open;
    ~Answered() { open = false; }
  } answered{promptOpen_};
  if (fd_ >= 0) {
    if (!readOwnLine(line)) return false;
  } else if (lines_) {
    if (!lines_->readDialogLine(line)) return false;
  } else if (!std::getline(*in_, line)) {
    // Ctrl-C cancels this dialog only: the next one reads again.
    if (pendingInterrupt() == SIGINT) in_->clear();
    return false;
  }
  typedLine_ = line;
  while (!typedLine_.empty() && (typedLine_.back() == '\r' || typedLine_.back() == '\n'))
    typedLine_.pop_back();
  line = trimmedLine(line);
  return true;
}

void TerminalPresenter::endCommandLine() {
  endPromptLine();
  if (lines_) lines_->endShownLine();
}

void TerminalPresenter::endPromptLine() {
  if (promptOpen_) out_ << "\n";
  promptOpen_ = false;
}

void TerminalPresenter::list(const DialogView& d) {
  endCommandLine();
  out_ << "== " << d.name() << (d.title().empty() ? "" : ": " + d.title()) << " ==\n";
  for (const ControlView& c : d.controls())
    if (c.visible) out_ << controlLine(c) << "\n";
}

// The key of the control named by id or label; a static text's label names the control after
// it (the field it labels); a picture's name names it.
static std::string resolve(const DialogView& d, const std::string& name) {
  std::vector<ControlView> all = d.controls();
  for (const ControlView& c : all)
    if (c.key == name) return c.key;
  const std::string wanted = labelKey(name);
  if (wanted.empty()) return name;
  for (std::size_t i = 0; i < all.size(); ++i) {
    // A group's label heads its controls; it names none of them.
    const bool heading = all[i].key.empty() && all[i].kind != "static";
    const std::string& named = all[i].caption.empty() ? all[i].label : all[i].caption;
    if (heading || named.empty() || labelKey(named) != wanted) continue;
    if (all[i].kind != "static") return all[i].key;
    for (std::size_t j = i + 1; j < all.size(); ++j)
      if (all[j].kind != "static" && !all[j].key.empty()) return all[j].key;
  }
  // A picture is named by its words, or by its tip where the words go on after it ("TIP: ...").
  for (const ControlView& c : all)
    if (!c.picture.empty() &&
        (labelKey(c.picture) == wanted || lowerLabel(c.picture).rfind(wanted + ": ", 0) == 0))
      return c.key;
  return name;
}

// "\n" as a line break and "\\" as a backslash; any other backslash stands as typed.
static std::string lineBreaksOf(const std::string& typed) {
  std::string out;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (typed[i] == '\\' && i + 1 < typed.size() && (typed[i + 1] == 'n' || typed[i + 1] == '\\')) {
      out += typed[++i] == 'n' ? '\n' : '\\';
      continue;
    }
    out += typed[i];
  }
  return out;
}

// The key of the dialog's one visible list (list box, report or tree) as a number alone picks
// its row; a drop-down list counts only where the dialog has no other list. Empty when it has
// none or several.
static std::string onlyList(const DialogView& d) {
  std::string list, combo;
  int lists = 0, combos = 0;
  for (const ControlView& c : d.controls()) {
    if (!c.visible || c.items.empty()) continue;
    if (c.kind == "combo")
      ++combos, combo = c.key;
    else
      ++lists, list = c.key;
  }
  if (lists == 1) return list;
  return lists == 0 && combos == 1 ? combo : std::string();
}

// The cells of a report row, or its column titles, as the view joins them with tabs.
static std::vector<std::string> cellsOf(const std::string& row) {
  std::vector<std::string> cells(1);
  for (char c : row)
    if (c == '\t')
      cells.emplace_back();
    else
      cells.back() += c;
  return cells;
}

// Why a report took no text at the cell "ROW,COLUMN" of `at`: a column it has not, one hidden
// (no title and no text in any row, so that its rows are listed without it), or a cell that
// takes no typing; each time with the columns a person can see. Empty when `at` names no
// column or the control has a single one.
static std::string cellRefusal(const ControlView& c, const std::string& at) {
  const std::size_t comma = at.find(',');
  int row = 0, column = 0;
  if (c.label.find('\t') == std::string::npos || comma == std::string::npos ||
      !parseInt(at.substr(0, comma), row) || !parseInt(at.substr(comma + 1), column))
    return {};
  const std::vector<std::string> titles = cellsOf(c.label);
  auto hidden = [&](std::size_t i) {
    if (!titles[i].empty()) return false;
    for (const std::string& r : c.items)
      if (std::vector<std::string> cells = cellsOf(r); i < cells.size() && !cells[i].empty())
        return false;
    return true;
  };
  std::string shown;
  for (std::size_t i = 0; i < titles.size(); ++i)
    if (!hidden(i))
      shown += (shown.empty() ? "" : ", ") + std::to_string(i) +
               (titles[i].empty() ? "" : " " + titles[i]);
  const std::string columns = c.key + "'s columns are " + shown;
  const std::string named = "column " + std::to_string(column) + " of " + c.key;
  if (column < 0 || column >= static_cast<int>(titles.size()))
    return std::to_string(column) + " is not a column of " + c.key + ": " + columns;
  if (hidden(std::size_t(column))) return named + " is hidden: " + columns;
  const std::string& title = titles[std::size_t(column)];
  return "row " + std::to_string(row) + ", column " + std::to_string(column) +
         (title.empty() ? "" : " (" + title + ")") + " of " + c.key +
         " takes no typing: " + columns;
}

// Why an action was refused, when the control says it: unknown, disabled, a row it has not, a
// value outside its range. Empty when it does not tell.
static std::string whyRefused(const DialogView& d, const std::string& line) {
  if (int n = 0; parseInt(line, n)) {
    const std::string list = onlyList(d);
    if (list.empty()) return "a number alone picks a row only where the dialog has one list";
    for (const ControlView& c : d.controls())
      if (c.key == list)
        return c.enabled ? std::to_string(n) + " is not a row of " + list + ": " + rowRange(c)
                         : list + " is disabled";
  }
  std::string rest = line;
  std::string verb = lowerLabel(nextWord(rest));
  std::string key, value;
  std::size_t eq = line.find('=');
  bool assign = verb != "select" && verb != "dbl" && verb != "edit" && verb != "expand" &&
                verb != "collapse" && verb != "click" && verb != "column" &&
                eq != std::string::npos;
  if (assign) {
    key = resolve(d, trimmedLine(line.substr(0, eq)));
    value = trimmedLine(line.substr(eq + 1));
  } else if (verb == "click") {
    key = resolve(d, rest);
  } else {
    key = resolve(d, nextWord(rest));
    value = verb == "edit" ? nextWord(rest) : rest;
  }
  for (const ControlView& c : d.controls()) {
    if (c.key != key) continue;
    if (!c.enabled) return key + " is disabled";
    if (!c.visible) return key + " is hidden";
    if (const std::string why = assign ? d.refusal(key, value) : ""; !why.empty())
      return key + " = " + value + ": " + why;
    if (assign && !c.range.empty()) return key + " takes " + c.range;
    if (assign && !c.items.empty())
      return key + " takes one of its rows as it is written, or select " + key + " " + rowRange(c);
    if (assign || verb == "click" || verb == "column") return {};
    int n = 0;
    if (!parseInt(value.substr(0, value.find(',')), n)) return {};
    if (c.kind == "radio_group") return {};
    if (c.items.empty()) return key + " has no rows";
    if (n < 0 || n >= static_cast<int>(c.items.size()))
      return std::to_string(n) + " is not a row of " + key + ": " + rowRange(c);
    return verb == "edit" ? cellRefusal(c, value) : std::string();
  }
  if (key.empty() || (!assign && verb != "click" && verb != "select" && verb != "dbl" &&
                      verb != "edit" && verb != "expand" && verb != "collapse" && verb != "column"))
    return {};
  return "no control \"" + key + "\"";
}

// Why `edit KEY ROW,COLUMN TEXT` changed nothing in a report list: its cell kept its text. Empty
// when the line is no such edit, or the cell took the text or already held it.
static std::string editRefusal(const DialogView& d, const std::vector<ControlView>& before,
                               const std::string& line) {
  std::string rest = line;
  if (lowerLabel(nextWord(rest)) != "edit") return {};
  const std::string key = resolve(d, nextWord(rest));
  const std::string at = nextWord(rest);
  const std::size_t comma = at.find(',');
  int row = 0, column = 0;
  if (!parseInt(at.substr(0, comma), row) ||
      (comma != std::string::npos && !parseInt(at.substr(comma + 1), column)))
    return {};
  const std::vector<ControlView> after = d.controls();
  for (const ControlView& b : before) {
    if (b.key != key || b.kind != "report" || row < 0 || row >= static_cast<int>(b.items.size()))
      continue;
    for (const ControlView& a : after) {
      if (a.key != key || a.items != b.items) continue;
      const std::vector<std::string> cells = cellsOf(b.items[std::size_t(row)]);
      const std::vector<std::string> titles = cellsOf(b.label);
      const std::string kept = column >= 0 && std::size_t(column) < cells.size()
                                   ? cells[std::size_t(column)]
                                   : std::string();
      if (kept == rest) return {};
      const std::string title = column >= 0 && std::size_t(column) < titles.size()
                                    ? titles[std::size_t(column)]
                                    : std::string();
      return key + " refused \"" + rest + "\" at row " + std::to_string(row) + ", column " +
             std::to_string(column) + (title.empty() ? "" : " (" + title + ")") +
             ": the cell keeps \"" + kept + "\"";
    }
  }
  return {};
}

// The typed forms of the script's pointer, key, tree-path and wait actions; a refusal the
// action can explain is said in `why`.
static bool typedAction(DialogView& d, const std::string& verb, std::string rest,
                        std::string& why) {
  if (verb == "key") {
    KeyEvent k;
    if (!parseKeyName(rest, k)) {
      why = "\"" + rest + "\" is not a key: Enter, Escape, Tab, Space, Left, Up, F2, Ctrl+C ...";
      return false;
    }
    if (d.pressKey(k)) return true;
    if (const std::string refused = d.keyRefusal(k); !refused.empty()) {
      why = "key " + rest + ": " + refused;
      return false;
    }
    why = keyName(k) +
          " does nothing here: the control with the focus does not take it now (focus KEY "
          "moves the focus)";
    return false;
  }
  std::string key = resolve(d, nextWord(rest));
  if (verb == "focus") return rest.empty() && d.focus(key);
  if (verb == "wait") {
    std::string shown;
    return waitForText(d, key, rest, 10, shown);
  }
  if (verb == "select") {
    if (d.selectPath(key, rest, why)) return true;
    why = "select " + key + " " + rest + ": " + why;
    return false;
  }
  PointerEvent click;
  std::string at = nextWord(rest);
  std::string how = lowerLabel(rest);
  if (verb == "point") {
    std::string y = nextWord(how);
    if (!parseInt(at, click.x) || !parseInt(y, click.y)) return false;
  }
  if (how == "right" && verb != "dbl") {
    click.right = true;
  } else if (how == "alt" && verb != "dbl") {
    click.alt = true;
  } else if (how == "double" && verb == "point") {
    click.doubleClick = true;
  } else if (how == "move" && verb == "point") {
    click.move = true;
  } else if (how.rfind("drag ", 0) == 0 && verb == "point") {
    std::string toY = how.substr(5);
    const std::string toX = nextWord(toY);
    if (!parseInt(toX, click.toX) || !parseInt(toY, click.toY)) return false;
    click.drag = true;
  } else if (!how.empty()) {
    return false;
  }
  if (verb == "point") return d.point(key, click);
  std::size_t comma = at.find(',');
  int row = 0, column = 0;
  if (comma == std::string::npos || !parseInt(at.substr(0, comma), row) ||
      !parseInt(at.substr(comma + 1), column))
    return false;
  click.doubleClick = verb == "dbl";
  return d.clickCell(key, row, column, click);
}

// The key of the control with the focus, for the dialogs that keep one; empty otherwise.
static std::string focusedKey(const DialogView& d) {
  if (const auto* dialog = dynamic_cast<const Dialog*>(&d))
    return dialog->focusId() ? std::to_string(dialog->focusId()) : std::string();
  if (const auto* dcl = dynamic_cast<const DclDialog*>(&d)) return dcl->focusKey();
  return {};
}

bool TerminalPresenter::command(DialogView& d, const std::string& line, std::string& why) {
  std::string rest = line;
  std::string verb = lowerLabel(nextWord(rest));
  static const char* verbs[] = {"ok",    "cancel", "click",  "select", "dbl",
                                "edit",  "column", "expand", "point",  "cell",
                                "focus", "key",    "wait",   "window", "collapse"};
  bool known = false;
  for (const char* v : verbs)
    known = known || verb == v;
  std::size_t eq = line.find('=');
  if (!known && eq != std::string::npos) {  // KEY = TEXT
    std::string key = resolve(d, trimmedLine(line.substr(0, eq)));
    // The text as typed, blanks at its end included; one blank after "=" only separates.
    const bool asTyped = trimmedLine(typedLine_) == line;
    std::string value = asTyped ? typedLine_.substr(typedLine_.find('=') + 1) : line.substr(eq + 1);
    if (!value.empty() && value[0] == ' ') value.erase(0, 1);
    // In a field of several lines "\n" is a line break, as a script's #set writes it.
    for (const ControlView& c : d.controls())
      if (c.key == key && c.multiline) value = lineBreaksOf(value);
    if (!d.setValue(key, value)) return false;
    // A field typed into is left, as Tab leaves it, so that what the dialog does when a field
    // is left shows with this line.
    KeyEvent tab;
    tab.key = VK_TAB;
    for (const ControlView& c : d.controls())
      if (c.key == key && c.kind == "edit") d.pressKey(tab);
    return true;
  }
  if (verb == "ok" || verb == "cancel") {
    press(d, verb == "ok" ? IDOK : IDCANCEL);
    return true;
  }
  if (verb == "click") return d.click(resolve(d, rest));
  if (verb == "window" && rest.empty()) return chooseWindow(), true;
  if (verb == "window") return actOnWindow(rest);
  int n = 0, column = 0;
  if (parseInt(line, n)) {
    const std::string list = onlyList(d);
    return !list.empty() && d.select(list, n);
  }
  {
    std::string probe = rest;
    nextWord(probe);
    bool number = parseInt(probe, n);
    if (verb == "point" || verb == "cell" || verb == "focus" || verb == "key" || verb == "wait" ||
        (verb == "select" && !number) || (verb == "dbl" && probe.find(',') != std::string::npos))
      return typedAction(d, verb, rest, why);
  }
  std::string key = resolve(d, nextWord(rest));
  if (verb == "column") return parseInt(rest, n) && d.clickColumn(key, n);
  if (verb == "edit") {
    std::string at = nextWord(rest);
    std::size_t comma = at.find(',');
    if (!parseInt(at.substr(0, comma), n)) return false;
    if (comma != std::string::npos && !parseInt(at.substr(comma + 1), column)) return false;
    return d.editLabel(key, n, column, rest);
  }
  if (!parseInt(rest, n)) return false;
  if (verb == "select") return d.select(key, n);
  if (verb == "dbl") return d.doubleClick(key, n);
  if (verb == "expand") return d.expand(key, n);
  if (verb == "collapse") return d.collapse(key, n);
  return false;
}

int TerminalPresenter::runModal(DialogView& d) {
  log_.push_back("dialog " + d.name() + " shown");
  list(d);
  std::string line;
  struct Waiting {
    DialogView*& slot;
    DialogView* outer;
    ~Waiting() { slot = outer; }
  } waiting{waiting_, waiting_};
  waiting_ = &d;
  while (!d.isEnded()) {
    out_ << "> " << std::flush;
    promptOpen_ = true;
    if (!readLine(line)) {
      if (d.isEnded()) break;  // ended by its own work while a line was awaited
      log_.push_back("end of input: cancel");
      d.close(IDCANCEL);
      if (!d.isEnded()) return IDCANCEL;
      break;
    }
    // Enter answers as the key does in the window: the default button, else OK.
    if (line.empty()) line = "key Enter";
    log_.push_back("  " + line);
    act(d, line);
  }
  log_.push_back("dialog " + d.name() + " ended " + std::to_string(d.endCode()));
  return d.endCode();
}

void TerminalPresenter::act(DialogView& d, const std::string& line) {
  std::string l = lowerLabel(line);
  if (l == "list") {
    list(d);
  } else if (l == "help") {
    out_ << kHelp;
  } else if (l == "picture" || l.rfind("picture ", 0) == 0) {
    picture(d, trimmedLine(line.substr(7)));
  } else {
    // Each action says what it changed, or why it was refused.
    std::vector<ControlView> before = d.controls();
    const std::string focusBefore = focusedKey(d);
    std::string why;
    if (!command(d, line, why)) {
      if (why.empty()) why = whyRefused(d, line);
      out_ << "? " << (why.empty() ? line : why) << "\n";
      if (why.empty()) out_ << kHelp;
    } else if (const std::string refused = d.isEnded() ? "" : editRefusal(d, before, line);
               !refused.empty()) {
      // A message box the dialog showed has said why.
      out_ << "? " << refused << "\n";
      log_.push_back("  refused: " + refused);
    } else if (!d.isEnded()) {
      const std::vector<ControlView> after = d.controls();
      for (const std::string& change : changedControls(before, after)) {
        out_ << "  " << change << "\n";
        log_.push_back("  changed " + change);
      }
      // A key that moved the focus (Enter passing it on, Tab) says where it went.
      const std::string focused = focusedKey(d);
      if (l.rfind("key ", 0) == 0 && !focused.empty() && focused != focusBefore) {
        std::string words = "focus " + focused;
        for (const ControlView& c : after)
          if (c.key == focused) words += " (" + c.kind + " \"" + controlName(c) + "\")";
        out_ << "  " << words << "\n";
        log_.push_back("  " + words);
      }
    }
  }
}

void TerminalPresenter::press(DialogView& d, int code) {
  const int boxes = boxesShown_;
  auto isWindow = [&] { return std::find(windows_.begin(), windows_.end(), &d) != windows_.end(); };
  const bool window = isWindow();
  // A dialog whose OK button is hidden takes Enter for it: `ok` does what Enter does there.
  bool hiddenOk = false;
  for (const ControlView& c : d.controls())
    hiddenOk = hiddenOk || (code == IDOK && c.key == std::to_string(IDOK) && !c.visible);
  if (hiddenOk) {
    KeyEvent enter;
    enter.key = VK_RETURN;
    d.pressKey(enter);
    if (d.isEnded() || boxes != boxesShown_ || (window && !isWindow())) return;
    std::string buttons;
    for (const ControlView& c : d.controls())
      if (c.visible && c.enabled && (c.kind == "button" || c.kind == "defbutton"))
        buttons += (buttons.empty() ? "" : ", ") + std::string("[") + c.key + "] \"" +
                   controlName(c) + "\"";
    out_ << "? Enter (ok) does not close this dialog" +
                (buttons.empty() ? std::string() : "; its buttons: " + buttons)
         << "\n";
    return;
  }
  d.focus(std::to_string(code));
  d.close(code);
  // A handler that refused with a message box has said why; a window may hide instead.
  if (!d.isEnded() && boxes == boxesShown_ && (!window || isWindow()))
    out_ << "? " << (code == IDOK ? "OK" : "Cancel") << " did not close the dialog\n";
}

void TerminalPresenter::picture(const DialogView& d, const std::string& file) {
  std::filesystem::path path = file.empty() ? defaultPictureName(d.name()) : file;
  std::error_code ec;
  std::filesystem::path shown = std::filesystem::absolute(path, ec);
  if (ec) shown = path;
  if (writeDialogPicture(d, path) != ErrorStatus::eOk) {
    out_ << "? Unable to write the picture of the dialog to " << shown.string() << "\n";
    return;
  }
  log_.push_back("  picture " + shown.string());
  out_ << "Picture of the dialog: " << shown.string() << "\n";
}

void TerminalPresenter::modelessShown(DialogView& d) {
  log_.push_back("modeless dialog " + d.name() + " shown");
  if (std::find(windows_.begin(), windows_.end(), &d) == windows_.end()) windows_.push_back(&d);
  list(d);
}

void TerminalPresenter::modelessClosed(DialogView& d) {
  log_.push_back("modeless dialog " + d.name() + " closed");
  windows_.erase(std::remove(windows_.begin(), windows_.end(), &d), windows_.end());
}

void TerminalPresenter::modelessHidden(DialogView& d) {
  log_.push_back("modeless dialog " + d.name() + " hidden");
  windows_.erase(std::remove(windows_.begin(), windows_.end(), &d), windows_.end());
}

bool TerminalPresenter::actOnWindow(const std::string& typed) {
  auto find = [&](const std::string& name) -> DialogView* {
    DialogView* found = nullptr;
    for (DialogView* open : windows_)
      if (lowerLabel(open->name()) == lowerLabel(name) ||
          lowerLabel(open->title()) == lowerLabel(name))
        found = open;
    return found;
  };
  std::string name = trimmedLine(typed);
  DialogView* w = find(name);
  // Asked for a window's name, a person may type the whole command again ("window 101").
  if (std::string rest = name; !w && lowerLabel(nextWord(rest)) == "window" && !rest.empty()) {
    w = find(rest);
    if (w) name = rest;
  }
  if (!w) return false;
  log_.push_back("window " + name);
  w->pumpPosted(0);
  list(*w);
  auto isOpen = [&] { return std::find(windows_.begin(), windows_.end(), w) != windows_.end(); };
  std::string line;
  while (isOpen()) {
    out_ << name << "> " << std::flush;
    if (!readLine(line) || lowerLabel(line) == "end") break;
    if (line.empty()) continue;
    log_.push_back("  " + line);
    w->pumpPosted(0);
    const std::size_t posted = postedCount();
    const int focused = commandLineFocusCount();
    act(*w, line);
    // A button that runs a command for the person moves the focus to the command line: the
    // window is left there, so that the command runs now, one at a time, and never takes the
    // window's next lines as its answers. A command posted without it (a regeneration) runs
    // when the window is left.
    if (const std::string command = postedCommandSince(posted);
        !command.empty() && commandLineFocusCount() != focused) {
      // Worked from inside a dialog, the command waits for the dialog to end.
      if (waiting_)
        out_ << "Window " << name << " left; its command " << command
             << " runs when this dialog ends.\n";
      else
        // Shown as if typed at Command:, Enter included: the command's first prompt or
        // message starts a line of its own.
        out_ << "Window " << name << " left to run its command; WINDOW " << name
             << " works it again.\nCommand: " << command << "\n"
             << std::flush;
      log_.push_back("  runs " + command);
      break;
    }
  }
  log_.push_back("window " + name + " left");
  ++windowsLeft_;
  return true;
}

int TerminalPresenter::commandLineFocusCount() {
  return editor::Session::exists() ? editor::Session::current().commandLineFocusCount() : 0;
}

std::size_t TerminalPresenter::postedCount() {
  return editor::Session::exists() ? editor::Session::current().postedTexts().size() : 0;
}

std::string TerminalPresenter::postedCommandSince(std::size_t count) {
  std::string shown;
  const std::size_t now = postedCount();
  for (std::size_t i = count; i < now; ++i)
    for (char c : editor::Session::current().postedTexts()[i])
      shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
  return trimmedLine(shown);
}

void TerminalPresenter::listWindows() {
  endCommandLine();
  if (windows_.empty()) {
    out_ << "No window is open.\n";
    return;
  }
  out_ << "Open windows:\n";
  for (const DialogView* w : windows_)
    out_ << "  " << w->name() << (w->title().empty() ? "" : "  " + w->title()) << "\n";
}

void TerminalPresenter::chooseWindow() {
  listWindows();
  if (windows_.empty()) return;
  out_ << "Window to work (id or title) <none>: " << std::flush;
  std::string name;
  if (!readLine(name) || name.empty()) return;
  if (!actOnWindow(name)) out_ << "No window " << name << " is open.\n";
}

int TerminalPresenter::popupMenu(const std::vector<MenuEntry>& menu) {
  log_.push_back("menu");
  std::function<void(const std::vector<MenuEntry>&, int)> show = [&](const auto& items, int depth) {
    for (const MenuEntry& e : items) {
      out_ << std::string(static_cast<std::size_t>(depth) * 2 + 2, ' ');
      if (e.separator()) {
        out_ << "-\n";
        continue;
      }
      if (!e.submenu.empty()) {
        out_ << menuLabel(e.text) << " >\n";
        show(e.submenu, depth + 1);
        continue;
      }
      out_ << "[" << e.id << "] " << menuLabel(e.text) << (e.checked ? " (checked)" : "")
           << (e.enabled ? "" : " (disabled)") << "\n";
    }
  };
  show(menu, 0);
  std::string line;
  for (;;) {
    out_ << "Menu command (empty dismisses): " << std::flush;
    if (!readLine(line) || line.empty()) return 0;
    int id = 0;
    const MenuEntry* e =
        parseInt(line, id) ? findMenuCommand(menu, id) : findMenuCommand(menu, line);
    if (e) {
      log_.push_back("  " + std::to_string(e->id));
      return e->id;
    }
  }
}

int TerminalPresenter::messageBox(const std::string& text, const std::string& caption, int flags) {
  log_.push_back("message box \"" + text + "\"");
  ++boxesShown_;
  struct Choice {
    const char* word;
    int code;
  };
  std::vector<Choice> choices;
  switch (flags & 0xF) {
    case MB_OKCANCEL:
      choices = {{"ok", IDOK}, {"cancel", IDCANCEL}};
      break;
    case MB_YESNO:
      choices = {{"yes", IDYES}, {"no", IDNO}};
      break;
    case MB_YESNOCANCEL:
      choices = {{"yes", IDYES}, {"no", IDNO}, {"cancel", IDCANCEL}};
      break;
    default:
      choices = {{"ok", IDOK}};
  }
  endCommandLine();
  if (!caption.empty()) out_ << "-- " << caption << " --\n";
  out_ << text << "\n";
  std::string line;
  for (;;) {
    out_ << "[";
    for (std::size_t i = 0; i < choices.size(); ++i)
      out_ << (i ? "/" : "") << choices[i].word;
    out_ << "] " << std::flush;
    promptOpen_ = true;
    if (!readLine(line)) return defaultAnswer(flags);
    std::string l = lowerLabel(line);
    // Enter takes the default button (the first unless the flags name another).
    if (l.empty()) {
      std::size_t index = std::size_t((flags >> 8) & 0xF);
      const Choice& c = choices[index < choices.size() ? index : 0];
      log_.push_back("  answer " + std::to_string(c.code));
      return c.code;
    }
    for (const Choice& c : choices)
      if (std::string(c.word).compare(0, l.size(), l) == 0) {
        log_.push_back("  answer " + std::to_string(c.code));
        return c.code;
      }
    // A person at a terminal sees the box and answers it: a line that is none of its answers
    // is a slip, asked again, never run later as a command. Lines piped in were written before
    // the box came up: what follows the box in them is for the command line.
    if (lines_ && !lines_->isTerminal()) {
      lines_->deferLine(line);
      log_.push_back("  typed ahead: " + line);
    } else {
      log_.push_back("  refused: " + line);
      if (lines_)
        out_ << "\"" << line << "\" is not an answer of this box (nothing is kept for the "
             << "command line). ";
    }
    out_ << "Press Enter or type ";
    for (std::size_t i = 0; i < choices.size(); ++i)
      out_ << (i ? (i + 1 == choices.size() ? " or " : ", ") : "") << choices[i].word;
    out_ << ".\n";
  }
}

bool TerminalPresenter::fileDialog(const FileDialogRequest& r, std::string& path) {
  log_.push_back(std::string(r.folder ? "folder"
                             : r.save ? "save file"
                                      : "open file") +
                 " dialog \"" + r.title + "\"");
  endCommandLine();
  // Enter takes the name shown; with none shown, or with Ctrl-C, the dialog is cancelled.
  out_ << r.title << (r.filter.empty() ? "" : " (" + r.filter + ")") << "\n"
       << (r.folder ? "Folder" : "File")
       << (r.initialPath.empty() ? " (empty cancels)" : " <" + r.initialPath + ">") << ": "
       << std::flush;
  std::string line;
  if (!readLine(line)) return false;
  if (line.empty()) line = r.initialPath;
  if (line.empty()) return false;
  path = line;
  log_.push_back("  " + line);
  return true;
}

bool TerminalPresenter::colorDialog(int initial, bool allow, int& color) {
  log_.push_back("colour dialog (" + std::to_string(initial) + ")");
  endCommandLine();
  std::string line;
  for (;;) {
    out_ << "Colour 1..255" << (allow ? ", bylayer, byblock" : "") << " or cancel <" << initial
         << ">: " << std::flush;
    if (!readLine(line)) return false;
    std::string l = lowerLabel(line);
    int c = initial;
    if (l == "cancel") return false;
    if (l == "bylayer") c = 256;
    if (l == "byblock") c = 0;
    if (!l.empty() && l != "bylayer" && l != "byblock" && !parseInt(l, c)) continue;
    if (!validColorAnswer(c, allow)) continue;
    color = c;
    log_.push_back("  " + std::to_string(c));
    return true;
  }
}

}  // namespace host::ui
