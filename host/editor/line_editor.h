// Line editing for a person at a terminal (libedit): Up and Down recall earlier lines, Tab
// completes the first word from a list of names, Escape and Ctrl-C cancel the line, Ctrl-D
// on an empty line ends the input.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace host::editor {

class LineEditor {
 public:
  enum class Read { kLine, kEnd, kCancel };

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
  std::function<std::vector<std::string>()> names_;
};

}  // namespace host::editor
