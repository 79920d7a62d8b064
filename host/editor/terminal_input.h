// Answers typed by a person at a terminal.
#pragma once

#include <csignal>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/editor/input_source.h"

namespace host::editor {

class LineEditor;
class Transcript;

// One line is one answer, blanks included (a text prompt needs them); a line starting a LISP
// expression that does not close reads on until it does. End of input ends the answers; "^C"
// typed, or Ctrl-C on a terminal, answers cancel. On a terminal the line is edited (history,
// completion of command names with Tab) and Escape cancels too.
class TerminalInput : public InputSource {
 public:
  // Reads the file descriptor `fd`; shows prompts on `out` unless it is null.
  explicit TerminalInput(int fd = 0, std::FILE* out = stdout);
  ~TerminalInput() override;
  TerminalInput(const TerminalInput&) = delete;
  TerminalInput& operator=(const TerminalInput&) = delete;

  // Shows what is printed on the command line too, without repeating a prompt the transcript
  // has just shown or the answer the person has just typed. The transcript must outlive this.
  void showTranscript(Transcript& transcript);
  // What is served while the person has not answered a prompt (another program's messages):
  // an answer the watch gives is taken in place of the line being typed.
  void setIdleWatch(IdleWatch watch) { watch_ = std::move(watch); }
  // The names Tab completes the first word of a line from (a terminal only).
  void setCompletions(std::function<std::vector<std::string>()> names);

  // On a terminal a blank typed ends the answer as Enter does, except in a LISP expression and
  // at prompts that take blanks (nextText).
  std::optional<InputToken> next(const std::string& prompt) override;
  std::optional<InputToken> nextText(const std::string& prompt) override;
  // A line for a dialog or message box shown at the terminal, read from the same input as the
  // command line (so neither reader takes lines meant for the other). False at the end of the
  // input or on Ctrl-C.
  bool readDialogLine(std::string& line);
  // A line read for a dialog that was typed ahead for the command line: the next prompt of the
  // command line gets it before anything newly typed.
  void deferLine(std::string line) { deferred_.push_back(std::move(line)); }
  // Ends the line shown last, held back for the line editor or not, before another writer
  // (a dialog listed at the terminal) writes on the same output.
  void endShownLine();
  // "terminal:LINE" of the last line read.
  std::string where() const override;
  // The input ended because the terminal went away (its window closed, hung up), not because
  // the person ended it (Ctrl-D on an empty line of a terminal reading lines as typed).
  bool terminalGone() const { return gone_; }
  bool interactive() const override { return true; }
  // The input is a terminal a person types at, not a file or a pipe.
  bool isTerminal() const { return terminal_; }

 private:
  enum class Read { kLine, kEnd, kInterrupted, kIdle };
  Read readLine(std::string& line, bool spaceEnds = false, bool idle = false);
  // Waits until the terminal has bytes, serving the idle watch meanwhile; kIdle when it gave
  // an answer.
  Read waitIdle();
  std::optional<InputToken> nextAnswer(const std::string& prompt, bool blanks);
  Read readRawLine(std::string& line, bool idle = false);
  void show(std::string_view text);
  void showHeldLine();

  int fd_;
  std::FILE* out_;
  bool terminal_;  // a terminal shows what is typed, and the Enter that ends it
  std::string buffer_;
  bool ended_ = false;
  bool gone_ = false;
  int line_ = 0;
  Transcript* transcript_ = nullptr;
  std::string lastShown_;               // the last text shown, to skip a prompt shown already
  std::string typed_;                   // the last answer typed, not to be shown again
  bool atLineStart_ = true;             // the output's cursor is at the start of a line
  std::unique_ptr<LineEditor> editor_;  // on a terminal
  std::string held_;  // the unfinished last line of what was shown: the line editor's prompt
  std::deque<std::string> deferred_;  // lines typed ahead while a dialog read
  IdleWatch watch_;
  std::optional<InputToken> idleAnswer_;
  bool handlerInstalled_ = false;
  struct sigaction previous_ {};
};

}  // namespace host::editor
