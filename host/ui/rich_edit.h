// A rich edit holding plain text: lines, a caret with a selection, a text limit, and Enter that
// breaks the line where the control wants it. Positions count characters, as the window does.
#pragma once

#include <string>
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
  int textLength() const;  // in characters

  // The selection [start, end) with the caret at its end; end -1 (or past the text) runs to
  // the end, so setSel(0, -1) selects all. start -1 takes the selection away.
  void setSel(int start, int end);
  int selStart() const { return selStart_; }
  int selEnd() const { return selEnd_; }
  void selectAll() { setSel(0, -1); }
  // Puts text in place of the selection (cut so that the whole stays within the limit); the
  // caret follows it. `byUser` sets the modified flag. Fires Changed and SelChanged.
  void replaceSel(const std::string& text, bool byUser = false);
  // The selection's text as plain text.
  std::string selectedText() const;

  // Enter breaks the line (a multi-line edit that accepts Enter); else the dialog takes it.
  void setWantReturn(bool on) { wantReturn_ = on; }
  bool wantReturn() const { return wantReturn_; }

  // Typing replaces the whole text, the caret at its end.
  bool userSet(const std::string& value) override;
  // A typed character or Enter replaces the selection; Backspace and Delete remove it or the
  // character before or after the caret; Left, Right, Up, Down, Home and End (with Ctrl: the
  // whole text) move the caret. Tab is left to the dialog.
  bool userKey(const KeyEvent& key) override;

 private:
  std::size_t byteAt(int position) const;
  void moveCaret(int position);
  int lineStartOf(int position) const;
  int lineEndOf(int position) const;

  int selStart_ = 0, selEnd_ = 0;
  bool wantReturn_ = true;
};

// Text with "\r\n" and lone "\r" made "\n".
std::string plainLineBreaks(const std::string& text);

}  // namespace host::ui
