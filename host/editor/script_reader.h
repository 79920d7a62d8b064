// Answers read from a script file (".scr").
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/status.h"
#include "host/editor/input_source.h"

namespace host::editor {

// A directive line and where it stands ("name.scr:LINE").
struct DirectiveLine {
  std::string text;
  std::string where;
};

// One answer of a script and the line it starts on (1-based).
struct ScriptAnswer {
  std::string text;
  int line = 0;
  std::size_t begin = 0;  // where it starts in the script's text (line ends made "\n")
  bool escape = false;    // a "#break" line: Escape pressed
  // A "#window" block: its lines, "#window NAME" first, without "#end"; no answer but acted
  // on when the script reaches it.
  std::vector<DirectiveLine> block;
  bool blockClosed = true;  // false: the script ended the block without "#end"
};

struct ScriptText {
  std::vector<ScriptAnswer> answers;
  std::vector<std::string> warnings;  // "name.scr:LINE: ..."
  int serial = 0;                     // names this reading of the script to the directives
};

// Splits a script into answers, as the host reads scripts:
// - each blank and each line end is one Enter: it ends the answer typed so far, an empty one
//   when nothing was typed. So a blank line is Enter and "line 0,0 10,0 " is "line", "0,0",
//   "10,0", "" (Enter). Text after the last line end is one more answer. An answer that starts
//   with a double quote closed on its line runs to that quote, blanks and all, so that a file
//   name with blanks ("/dw/plan 1.dxf") is one answer, quotes kept. The reader cannot
//   know that a prompt would take blanks in its text: ScriptInput::nextText gives such a prompt
//   the rest of the line instead.
// - "(" at the start of an answer starts a LISP expression that runs to its balancing ")",
//   over several lines if need be ('(' and ')' inside strings and comments do not count); the
//   blank or line end right after it only ends it.
// - a line starting with ";" is a comment; a line starting with "#" is a directive that goes
//   to the directive handler (see setDirectiveHandler); without one it is skipped with a
//   warning. "#break" alone is no directive but an answer of its own: Escape pressed there,
//   which a prompt takes as cancel and a command's break test (userBreak) as a break.
//   "#window NAME" opens a block of directive lines that runs at its place in the script,
//   between two answers, up to "#end" (or the script's end, with a warning).
// - "\r\n" line ends and a leading UTF-8 byte order mark are accepted.
ScriptText parseScript(std::string_view text, std::string_view name = "script.scr");

// The answers of one line typed at a terminal, split as a script's line is (no comments or
// directives); an empty line is one Enter.
std::vector<ScriptAnswer> splitTypedLine(std::string_view line);

// What a script's "#" lines drive (the dialogs' scripted presenter installs one).
class DirectiveHandler {
 public:
  virtual ~DirectiveHandler() = default;
  // A directive line (whole, without the line end) of script `serial` as the script is read;
  // false with `error` adds the warning "name.scr:LINE: error".
  virtual bool read(const DirectiveLine& line, int serial, std::string& error) = 0;
  // A "#window" block, when the script reaches it (`closed`: by "#end").
  virtual void runBlock(const std::vector<DirectiveLine>& block, bool closed, int serial) = 0;
  // Script `serial` ended (a script of directive lines alone never ends: its steps are for
  // what runs next).
  virtual void scriptEnded(int serial) = 0;
  // What makes a scripted run stop, with the script line: false when nothing failed since
  // the last one was taken. Taking it clears it, so that it stops one run only.
  virtual bool takeFailure(std::string& where, std::string& message) = 0;
};
// Takes the directive lines of the scripts parsed from now on (null: back to skipping them
// with a warning).
void setDirectiveHandler(DirectiveHandler* handler);
DirectiveHandler* directiveHandler();

// The answers of a script, one per request.
class ScriptInput : public InputSource {
 public:
  explicit ScriptInput(std::string_view text, std::string name = "script.scr");
  // Reads a script file, UTF-8 or else code page 949 (a byte order mark dropped);
  // eFileNotFound or eFileAccessErr with `error` saying why.
  static ErrorStatus open(const std::filesystem::path& file, std::unique_ptr<ScriptInput>& out,
                          std::string* error = nullptr);

  std::optional<InputToken> next(const std::string& prompt) override;
  // The rest of the line of the next answer, blanks included (a LISP expression that fills
  // the rest of its line stays one answer).
  std::optional<InputToken> nextText(const std::string& prompt) override;
  // Runs the "#window" block that comes next, if one does and the script goes on after it.
  bool runNextBlock() override;
  // Takes a "#break" waiting as the next answer; false, nothing taken, for anything else.
  bool takeBreak();
  // "name.scr:LINE" of the last answer given ("name.scr:0" before the first).
  std::string where() const override;

  const std::string& name() const { return name_; }
  const std::vector<std::string>& warnings() const { return script_.warnings; }
  bool atEnd() const { return next_ >= script_.answers.size(); }

 private:
  // Runs the "#window" blocks the script has reached; tells the directives when it ends.
  void reachNext();
  bool endTold_ = false;
  std::string name_;
  std::string text_;  // as parsed: line ends made "\n", without a byte order mark
  ScriptText script_;
  std::size_t next_ = 0;
  int line_ = 0;
};

// True when `text` starts with "(" and its parentheses do not balance yet (strings and
// comments skipped): the expression goes on on the next line.
bool lispExpressionOpen(std::string_view text);

}  // namespace host::editor
