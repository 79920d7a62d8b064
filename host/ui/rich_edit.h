// A rich edit holding plain text: lines, the caret's line, and Enter that breaks the line where
// the control wants it. Positions count characters, as the window does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/ui/control.h"

namespace host::ui {

class RichEdit : public Edit {
 public:
  explicit RichEdit(int id, std::string label = {});

  // The whole text ("\r\n" and "\r" become "\n"); the caret goes to the start, nothing selected.
  void setText(const std::string& text) override;

  // Lines as the window counts them: an empty text has one, a final "\n" starts an empty one.
  int lineCount() const;
  std::string line(int index) const;  // empty past the last line
  std::vector<std::string> lines() const;
  // The line holding a character position; -1 gives the caret's line.
  int lineFromChar(int position = -1) const;
  // The position of a line's first character; -1 past the last line.
  int lineIndex(int line) const;

  // As the edit's, with "\r\n" and "\r" made "\n".
  void replaceSel(const std::string& text, bool byUser = false) override;

  // Enter breaks the line (a multi-line edit that accepts Enter); else the dialog takes it.
  void setWantReturn(bool on) { wantReturn_ = on; }
  bool wantReturn() const { return wantReturn_; }

  // Typing replaces the whole text, the caret at its end.
  bool userSet(const std::string& value) override;
  // As the edit's keys, and: Enter breaks the line; Up and Down move the caret a line; Home
  // and End go to the caret's line's start and end (with Ctrl: the whole text's). Tab is
  // left to the dialog.
  bool userKey(const KeyEvent& key) override;

 protected:
  // Its limit counts characters, as the window's rich edit counts them, not code page bytes.
  std::size_t limitLength(std::string_view text) const override;
  std::string limitHead(std::string_view text, std::size_t room) const override;

 private:
  int lineStartOf(int position) const;
  int lineEndOf(int position) const;

  bool wantReturn_ = true;
};

// Text with "\r\n" and lone "\r" made "\n".
std::string plainLineBreaks(const std::string& text);

}  // namespace host::ui
