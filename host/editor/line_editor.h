// Line editing for a person at a terminal (libedit): Up and Down recall earlier lines, Tab
// completes the first word from a list of names, Escape and Ctrl-C cancel the line, Ctrl-D
// on an empty line ends the input.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace host::editor {

// Waits until the terminal `fd` has bytes, handing each readiness of the idle descriptors to
// `serve` meanwhile: kKey (also with no idle descriptors, or when polling fails), kServed once
// `serve` answers true, kInterrupted on a signal of the interrupt handlers.
enum class IdleWait { kKey, kServed, kInterrupted };
IdleWait waitForKey(int fd, const std::function<std::vector<int>()>& descriptors,
                    const std::function<bool()>& serve);

class LineEditor {
 public:
  // kIdle: the idle work handed over an answer while the line was being typed (it is dropped).
  enum class Read { kLine, kEnd, kCancel, kIdle };

  // Edits lines read from the terminal `fd`, shown on `out`.
  LineEditor(int fd, std::FILE* out);
  ~LineEditor();
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  // Reads one line (without its line end) after `prompt`, which the editor redraws with it;
  // the line goes into the history unless empty. With `spaceEnds` a blank ends the line as
  // Enter does, unless the line is a LISP expression.
  Read readLine(const std::string& prompt, std::string& line, bool spaceEnds = false);
  // The names Tab completes the first word of a line from.
  void setCompletions(std::function<std::vector<std::string>()> names) {
    names_ = std::move(names);
  }

  // While a key is awaited, waits on `descriptors` too; when one is ready `serve` runs, and
  // the read ends (kIdle) once it answers true. Empty functions stop the watch.
  void setIdle(std::function<std::vector<int>()> descriptors, std::function<bool()> serve) {
    idleDescriptors_ = std::move(descriptors);
    idleServe_ = std::move(serve);
  }

  // The terminal gave end of input (it was closed), not Ctrl-D on an empty line.
  bool closed() const { return closed_; }

  // For libedit's callbacks.
  int readCharacter(wchar_t* out);
  unsigned char complete();

 private:
  struct State;
  State* state_;
  int fd_;
  std::string prompt_;
  bool cancelled_ = false;
  bool spaceEnds_ = false;
  bool closed_ = false;
  bool idled_ = false;
  std::function<std::vector<std::string>()> names_;
  std::function<std::vector<int>()> idleDescriptors_;
  std::function<bool()> idleServe_;
};

}  // namespace host::editor
