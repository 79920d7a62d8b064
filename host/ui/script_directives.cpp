// Reading directive lines into scripted presenter steps.
#include "host/ui/script_directives.h"

#include <cctype>
#include <deque>
#include <memory>
#include <sstream>

#include "host/base/blanks.h"
#include "host/editor/script_reader.h"
#include "host/ui/control.h"

namespace host::ui {
namespace {

// Turns one text line beginning with "#" into a ScriptStep and passes such steps to a
// ScriptedPresenter. readDirective does the parsing: it cuts off the directive's name, fills the
// step according to it and refuses leftover words, touching no presenter. PresenterDirectives
// stands between the editor's script reader and the presenter, and stamps the steps it reads with
// their place and script serial, so that a failure can be tied to a line. A block is parsed whole
// before its window is acted on. One handler is installed at a time, owned here, and it must go
// before its presenter does.
std::string lowerText(std::string s) {
  // The cast to unsigned char comes first because std::tolower is undefined for a negative char,
  // which a byte above 127 can be.
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Splits off the first word of `rest`.
std::string firstWord(std::string& rest) {
  rest = trimmedLine(rest);
  std::size_t end = rest.find_first_of(" \t");
  std::string w = rest.substr(0, end);
  // Just one blank goes with the word, so the text after it keeps any further leading blanks: "12
  // ab" gives "12" and leaves " ab". Without a blank the rest becomes empty, which callers read as
  // a missing argument.
  rest = end == std::string::npos ? "" : rest.substr(end + 1);
  return w;
}

// The text after one separating blank, kept as written.
std::string restText(const std::string& rest) {
  std::string r = rest;
  // Line ends alone are dropped; trailing spaces and tabs belong to the text.
  while (!r.empty() && (r.back() == '\r' || r.back() == '\n'))
    r.pop_back();
  return r;
}

// "\n" is a line break and "\\" a backslash; any other backslash stands as written.
std::string unescaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A pair is consumed together, so an escaped backslash cannot start a second escape: a
    // backslash, a backslash and "n" give a backslash and "n", not a line break. A backslash in
    // last place has no partner and is copied.
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
      out += text[i + 1] == 'n' ? '\n' : '\\';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// "ROW,COL".
bool rowColumn(const std::string& w, int& row, int& column) {
  // Without a comma neither number is written, which lets the caller try the same word as a plain
  // item number. Both parts must be zero or more.
  std::size_t comma = w.find(',');
  return comma != std::string::npos && parseInt(w.substr(0, comma), row) &&
         parseInt(w.substr(comma + 1), column) && row >= 0 && column >= 0;
}

// "TEXT [SECONDS]" of #wait: TEXT may stand in double quotes; unquoted, a last word that is a
// number is the time-out when words come before it.
bool waitText(std::string rest, std::string& text, double& seconds) {
  rest = trimmedLine(rest);
  std::string after;
  // In quotes the text ends at the next quote, and what follows can only be a time-out. Unquoted,
  // "Ready 3" waits 3 seconds for "Ready", while a lone "3" has no blank before it and is the text
  // itself.
  if (!rest.empty() && rest[0] == '"') {
    std::size_t close = rest.find('"', 1);
    if (close == std::string::npos) return false;
    text = rest.substr(1, close - 1);
    after = trimmedLine(rest.substr(close + 1));
  } else {
    std::size_t last = rest.find_last_of(" \t");
    double v = 0;
    if (last != std::string::npos && parseDouble(rest.substr(last + 1), v)) {
      text = trimmedLine(rest.substr(0, last));
      after = rest.substr(last + 1);
    } else {
      text = rest;
    }
  }
  // An empty text counts only when written as two quotes, so a forgotten text is refused. Without
  // a time-out `seconds` keeps the value the caller gave it.
  if (after.empty()) return !text.empty() || rest.rfind("\"\"", 0) == 0;
  return parseDouble(after, seconds) && seconds > 0 && seconds <= 3600;
}

// Reads an end code or a box's answer by name, ignoring case, or else as a number: "Cancel" gives
// IDCANCEL, and so does "2". `code` is written directly when a name matches.
bool endCode(const std::string& w, int& code) {
  static const std::pair<const char*, int> names[] = {
      {"ok", IDOK},         {"cancel", IDCANCEL}, {"abort", IDABORT}, {"retry", IDRETRY},
      {"ignore", IDIGNORE}, {"yes", IDYES},       {"no", IDNO}};
  for (auto& [name, value] : names)
    if (lowerText(w) == name) return code = value, true;
  return parseInt(w, code);
}

}  // namespace

// Parses in two stages: the branch for the name takes its words off `rest`, then the check at the
// end refuses whatever is left there. A branch that has used the whole line must therefore clear
// `rest` itself. On failure `s` may be partly filled and must not be queued.
bool readDirective(const std::string& line, ScriptStep& s, std::string& error) {
  std::string rest = trimmedLine(line);
  if (rest.empty() || rest[0] != '#') return error = "not a directive", false;
  rest.erase(0, 1);
  const std::string name = lowerText(firstWord(rest));
  auto bad = [&](const std::string& why) {
    error = "#" + name + ": " + why;
    return false;
  };
  // Starting from a fresh step keeps values of an earlier line out when the caller reuses its
  // object, and puts the defaults, such as the time-out of a wait, in place.
  s = ScriptStep{};
  auto needKey = [&] {
    s.key = firstWord(rest);
    return !s.key.empty();
  };
  auto needInt = [&](int& v) { return parseInt(firstWord(rest), v); };
  // An optional time-out of a wait, the rest of the line.
  auto seconds = [&](std::string& r) {
    // With nothing after the condition the step's default time-out stands. `r` is cleared either
    // way so that the leftover check does not see the number again.
    const std::string after = trimmedLine(r);
    r.clear();
    return after.empty() || (parseDouble(after, s.seconds) && s.seconds > 0 && s.seconds <= 3600);
  };

  if (name == "dialog") {
    s.kind = ScriptStep::Dialog;
    s.text = trimmedLine(rest);
    if (s.text.empty()) return bad("needs a dialog id, name or title");
  } else if (name == "set") {
    s.kind = ScriptStep::Set;
    // The text keeps its trailing blanks: the untrimmed line past the directive's name.
    rest = restText(line.substr(line.find_first_not_of(" \t") + 1 + name.size()));
    std::size_t b = rest.find_first_not_of(" \t");
    rest = b == std::string::npos ? "" : rest.substr(b);
    std::size_t end = rest.find_first_of(" \t");
    s.key = rest.substr(0, end);
    s.text = end == std::string::npos ? "" : unescaped(rest.substr(end + 1));
    if (s.key.empty()) return bad("needs a control");
  } else if (name == "click") {
    s.kind = ScriptStep::Click;
    if (!needKey()) return bad("needs a control");
  } else if (name == "select") {
    if (!needKey()) return bad("needs a control and an item number or path");
    std::string at = trimmedLine(rest);
    // A whole number is always an item index, so "#select 7 3" picks item 3 and "#select 7
    // Parts/Bolts" goes by path. The rest is cleared below because a path may contain blanks.
    s.kind = parseInt(at, s.index) ? ScriptStep::Select : ScriptStep::SelectPath;
    if (s.kind == ScriptStep::SelectPath) s.text = at;
    rest.clear();
    if (at.empty()) return bad("needs a control and an item number or path");
  } else if (name == "dblclick" || name == "cell") {
    if (!needKey()) return bad("needs a control and an item number or ROW,COL");
    std::string at = firstWord(rest);
    // The pair is tried first: "#dblclick 7 2,1" becomes a Cell step with doubleClick set, and
    // "#dblclick 7 2" falls through to a list item. For "cell" a lone number is an error.
    if (rowColumn(at, s.index, s.column)) {
      s.kind = ScriptStep::Cell;
      s.click.doubleClick = name == "dblclick";
      const std::string how = lowerText(trimmedLine(rest));
      if (name == "cell" && (how == "right" || how == "alt")) {
        (how == "right" ? s.click.right : s.click.alt) = true;
        rest.clear();
      }
    } else if (name == "dblclick" && parseInt(at, s.index)) {
      s.kind = ScriptStep::DoubleClick;
    } else {
      return bad(name == "cell" ? "needs a control and ROW,COL"
                                : "needs a control and an item number or ROW,COL");
    }
  } else if (name == "expand" || name == "collapse") {
    s.kind = name == "expand" ? ScriptStep::Expand : ScriptStep::Collapse;
    if (!needKey() || !needInt(s.index)) return bad("needs a control and an item number");
  } else if (name == "point") {
    s.kind = ScriptStep::Point;
    if (!needKey() || !needInt(s.click.x) || !needInt(s.click.y))
      return bad("needs a control and X Y");
    std::string how = lowerText(trimmedLine(rest));
    // Exactly two whole numbers must follow "drag"; reading a third word makes the line fail. A
    // word that is none of the known ones stays in `rest` and is refused by the check at the end.
    if (how.rfind("drag ", 0) == 0) {
      std::istringstream to(how.substr(5));
      std::string x, y, extra;
      if (!(to >> x >> y) || (to >> extra) || !parseInt(x, s.click.toX) ||
          !parseInt(y, s.click.toY))
        return bad("drag needs the X Y the pointer is let go at");
      s.click.drag = true;
      rest.clear();
    } else if (how == "right" || how == "double" || how == "move" || how == "alt") {
      (how == "right"    ? s.click.right
       : how == "double" ? s.click.doubleClick
       : how == "move"   ? s.click.move
                         : s.click.alt) = true;
      rest.clear();
    }
  } else if (name == "focus") {
    s.kind = ScriptStep::Focus;
    if (!needKey()) return bad("needs a control");
  } else if (name == "key") {
    s.kind = ScriptStep::Key;
    s.text = firstWord(rest);
    KeyEvent k;
    // The parsed key is dropped; this only finds a bad name while the line is being read. The step
    // carries the name and it is parsed again when played.
    if (!parseKeyName(s.text, k)) return bad("needs a key: Enter, Escape, Tab, Space, a character");
  } else if (name == "wait") {
    // Besides a control's text: "#wait @title TEXT [S]" the dialog's title, "#wait @end [S]"
    // the dialog's end, "#wait KEY @shown [S]" or "@hidden" a control's visibility.
    s.kind = ScriptStep::Wait;
    if (!needKey()) return bad("needs a control, a text and at most 3600 seconds");
    // The second word is peeked at on a copy, since for an ordinary wait it belongs to the text.
    // For "@shown" and "@hidden" the copy replaces `rest`, leaving just the time-out; for "@end"
    // the time-out follows the key directly.
    std::string after = rest;
    const std::string what = lowerText(firstWord(after));
    if (s.key == "@end" || what == "@shown" || what == "@hidden") {
      if (s.key != "@end") s.text = what, rest = after;
      if (!seconds(rest)) return bad("takes at most 3600 seconds");
    } else if (!waitText(rest, s.text, s.seconds)) {
      return bad("needs a control, a text and at most 3600 seconds");
    }
    rest.clear();
  } else if (name == "menu") {
    s.kind = ScriptStep::Menu;
    std::string what = trimmedLine(rest);
    rest.clear();
    if (what.empty()) return bad("needs a command id or label");
    // A number is a command id, with 0 marking the menu as dismissed; anything else is a label. So
    // an item whose label is a plain number has to be chosen by its id.
    if (parseInt(what, s.code))
      s.cancel = s.code == 0;
    else
      s.text = what;
  } else if (name == "end" || name == "window") {
    // Window blocks are handled by runBlock, so either word arriving here is out of place: an
    // "end" with no block open, or a "window" inside another block.
    return bad(name == "end" ? "without #window" : "inside a #window block");
  } else if (name == "column") {
    s.kind = ScriptStep::ColumnClick;
    if (!needKey() || !needInt(s.column)) return bad("needs a control and a column number");
  } else if (name == "edit") {
    s.kind = ScriptStep::EditLabel;
    if (!needKey()) return bad("needs a control, an item and a text");
    std::string at = firstWord(rest);
    std::size_t comma = at.find(',');
    // "4,2" sets index 4 and column 2; a lone "4" leaves the column at its default, because substr
    // up to npos takes the whole word.
    if (!parseInt(at.substr(0, comma), s.index) ||
        (comma != std::string::npos && !parseInt(at.substr(comma + 1), s.column)))
      return bad("needs an item number N or N,C");
    s.text = restText(rest);
  } else if (name == "size") {
    s.kind = ScriptStep::Size;
    const std::string first = lowerText(firstWord(rest));
    // A Size step carries either a word in `text` or the width in `index` and the height in
    // `column`. The presenter tells them apart by whether `text` is empty.
    if (first == "min" || first == "restore")
      s.text = first;
    else if (!parseInt(first, s.index) || !needInt(s.column) || s.index <= 0 || s.column <= 0)
      return bad("needs a width and a height, \"min\" or \"restore\"");
  } else if (name == "close") {
    s.kind = ScriptStep::Close;
    if (!endCode(firstWord(rest), s.code)) return bad("needs an end code");
  } else if (name == "msgbox") {
    s.kind = ScriptStep::MessageBox;
    if (!endCode(firstWord(rest), s.code)) return bad("needs an answer");
    s.text = trimmedLine(rest);
  } else if (name == "file") {
    s.kind = ScriptStep::File;
    s.text = trimmedLine(rest);
    s.cancel = s.text.empty();
  } else if (name == "color" || name == "colour") {
    s.kind = ScriptStep::Color;
    std::string v = lowerText(firstWord(rest));
    if (v == "cancel") {
      s.cancel = true;
    } else if (v == "bylayer") {
      // BYLAYER and BYBLOCK travel as the colour numbers 256 and 0, so those numbers are accepted
      // too. Whether the dialog offers them is checked when the step is played.
      s.code = 256;
    } else if (v == "byblock") {
      s.code = 0;
    } else if (!parseInt(v, s.code) || s.code < 0 || s.code > 256) {
      return bad("needs 1..255, bylayer, byblock or cancel");
    }
  } else {
    error = "unknown directive; line skipped: " + trimmedLine(line).substr(0, 40);
    return false;
  }
  // The kinds listed here take the rest of the line as text without clearing it. For the others a
  // leftover word means the line was misread or mistyped, and it is refused rather than ignored.
  if (s.kind != ScriptStep::Set && s.kind != ScriptStep::EditLabel &&
      s.kind != ScriptStep::Dialog && s.kind != ScriptStep::MessageBox &&
      s.kind != ScriptStep::File && !trimmedLine(rest).empty())
    return bad("unexpected \"" + trimmedLine(rest) + "\"");
  return true;
}

// Nothing is queued when the line cannot be read. The step carries no place or script serial,
// unlike those that come through PresenterDirectives.
bool applyDirective(ScriptedPresenter& p, const std::string& line, std::string& error) {
  ScriptStep s;
  if (!readDirective(line, s, error)) return false;
  p.add(std::move(s));
  return true;
}

namespace {

// The presenter's side of a script's directives.
class PresenterDirectives : public editor::DirectiveHandler {
 public:
  explicit PresenterDirectives(ScriptedPresenter& p) : p_(p) {}

  bool read(const editor::DirectiveLine& line, int serial, std::string& error) override {
    ScriptStep s;
    if (!readDirective(line.text, s, error)) {
      // A line the script cannot mean as written makes the run fail.
      ScriptStep failed;
      failed.where = line.where;
      p_.failStep(failed, error);
      return false;
    }
    // The place goes into error messages. The serial lets scriptEnded find the steps this script
    // left unused and lets a failure drop the queued script steps.
    s.where = line.where;
    s.script = serial;
    p_.add(std::move(s));
    return true;
  }

  // Needs at least the "#window" line in `block`. That line gives the name, and the lines after it
  // are read into steps that the window is then given in one go.
  void runBlock(const std::vector<editor::DirectiveLine>& block, bool closed, int serial) override {
    std::string name = trimmedLine(block.front().text);
    // Everything after the first blank is the name, so it may hold blanks itself: "#window My
    // Palette" gives "My Palette". With no blank the cut is at the end and the name is empty.
    name = trimmedLine(name.substr(
        name.find_first_of(" \t") == std::string::npos ? name.size() : name.find_first_of(" \t")));
    ScriptStep at;
    at.where = block.front().where;
    if (name.empty()) return p_.failStep(at, "#window: needs a window id, name or title");
    if (!closed) return p_.failStep(at, "#window " + name + " without #end");
    // All lines are read before any step runs, so an unreadable line late in the block leaves the
    // window untouched.
    std::deque<ScriptStep> steps;
    for (std::size_t i = 1; i < block.size(); ++i) {
      ScriptStep s;
      std::string error;
      at.where = block[i].where;
      if (!readDirective(block[i].text, s, error)) return p_.failStep(at, error);
      s.where = block[i].where;
      s.script = serial;
      steps.push_back(std::move(s));
    }
    p_.actOnWindow(name, std::move(steps), block.front().where);
  }

  void scriptEnded(int serial) override { p_.scriptEnded(serial); }

  // What a step or a line made fail, and a dialog or box that came without its step while a
  // script ran, stop the run; one that came outside a script is reported when the run ends.
  bool takeFailure(std::string& where, std::string& message) override {
    return p_.takeScriptFailure(where, message);
  }

  const ScriptedPresenter& presenter() const { return p_; }

 private:
  // Held by reference: the presenter has to outlive this handler, which its destructor ensures by
  // uninstalling it.
  ScriptedPresenter& p_;
};

// Owns the handler the editor points at; null while directives are skipped.
std::unique_ptr<PresenterDirectives>& installed() {
  static std::unique_ptr<PresenterDirectives> handler;
  return handler;
}

}  // namespace

void installScriptDirectives(ScriptedPresenter* presenter) {
  // The editor lets go of the old handler before it is destroyed, so it never holds a pointer to a
  // dead one. The new one is likewise created before it is registered.
  editor::setDirectiveHandler(nullptr);
  installed().reset();
  if (!presenter) return;
  installed() = std::make_unique<PresenterDirectives>(*presenter);
  editor::setDirectiveHandler(installed().get());
}

void uninstallScriptDirectivesOf(const ScriptedPresenter& presenter) {
  // Compared by address, so a presenter going away does not remove the handler of another one
  // installed since.
  if (installed() && &installed()->presenter() == &presenter) installScriptDirectives(nullptr);
}

}  // namespace host::ui
