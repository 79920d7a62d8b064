// A rich edit must count lines and find the caret's line as the window does, put text where the
// caret is within its limit, break lines on Enter only when it accepts Enter, and leave Tab and
// Enter to an owner that takes them; file dialogs must add their default extension.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ui/dialog.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/rich_edit.h"
#include "host/ui/script_directives.h"
#include "host/ui/scripted_presenter.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace {

// A helper that returns a value cannot use ASSERT, so a bad name is reported and an empty event
// goes on.
KeyEvent key(const std::string& name) {
  KeyEvent k;
  EXPECT_TRUE(parseKeyName(name, k)) << name;
  return k;
}

TEST(RichEdit, CountsLinesAndFindsTheCaretLineAsTheWindowDoes) {
  // Text has one line more than it has breaks, so empty text has one line and a trailing break
  // opens an empty last one. A carriage return with its line feed is a single break.
  struct Case {
    std::string text;
    int lines;
    std::vector<std::string> all;
  } cases[] = {
      {"", 1, {""}},
      {"one", 1, {"one"}},
      {"a\r\nb\rc", 3, {"a", "b", "c"}},
      {"가나\n", 2, {"가나", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RichEdit e(123);
    e.setText(c.text);
    EXPECT_EQ(e.lineCount(), c.lines);
    EXPECT_EQ(e.lines(), c.all);
    EXPECT_EQ(e.lineFromChar(), 0);  // setText puts the caret at the start
  }
  RichEdit e(123);
  // Positions count characters, not bytes, and each break is one: the lines start at 0, 4, 7 and
  // 8, and the length is 3+1+2+1+1+3 = 11.
  e.setText("가나다\nab\n\nxyz");
  EXPECT_EQ(e.textLength(), 11);
  EXPECT_EQ(e.lineIndex(1), 4);
  EXPECT_EQ(e.lineIndex(3), 8);
  EXPECT_EQ(e.lineIndex(4), -1);
  EXPECT_EQ(e.lineFromChar(5), 1);
  EXPECT_EQ(e.line(0), "가나다");
  // Position 9 is column 1 of the last line. The first Up lands on the empty line at 7, the second
  // on the start of "ab" at 4.
  e.setSel(9, 9);
  EXPECT_EQ(e.lineFromChar(), 3);
  EXPECT_TRUE(e.userKey(key("Up")));
  EXPECT_EQ(e.lineFromChar(), 2);
  EXPECT_TRUE(e.userKey(key("Up")));
  EXPECT_EQ(e.selEnd(), 4);  // the empty line took the column to 0
  EXPECT_TRUE(e.userKey(key("Ctrl+Home")));
  EXPECT_EQ(e.selEnd(), 0);
  EXPECT_TRUE(e.userKey(key("End")));
  EXPECT_EQ(e.selEnd(), 3);
}

TEST(RichEdit, TypingReplacesTheSelectionWithinTheLimit) {
  RichEdit e(123);
  // The limit covers the whole text, not one insertion.
  e.setLimit(8);
  e.setText("ab\ncd");
  e.setSel(1, 4);  // "b\nc"
  EXPECT_EQ(e.selectedText(), "b\nc");
  EXPECT_TRUE(e.userKey(key("x")));
  EXPECT_EQ(e.text(), "axd");
  EXPECT_TRUE(e.modified());
  // "axd" leaves room for 8 - 3 = 5 characters. The break counts as one, so the last character of
  // the insertion is dropped while the "d" after the caret is kept; the caret moves from 2 to 7.
  e.replaceSel("한글\r\n텍스트");  // 6 characters, room for 5
  EXPECT_EQ(e.text(), "ax한글\n텍스d");
  EXPECT_EQ(e.selEnd(), 7);
  EXPECT_TRUE(e.userKey(key("Backspace")));
  EXPECT_EQ(e.text(), "ax한글\n텍d");
  e.setSel(0, 0);
  EXPECT_TRUE(e.userKey(key("Delete")));
  EXPECT_EQ(e.text(), "x한글\n텍d");
  e.selectAll();
  e.replaceSel("");
  EXPECT_EQ(e.text(), "");
  EXPECT_EQ(e.lineCount(), 1);
  // Text entered as a user is cut to the limit too, and leaves the caret at its end, where setText
  // leaves it at the start.
  EXPECT_TRUE(e.userSet("0123456789"));
  EXPECT_EQ(e.text(), "01234567");
  EXPECT_EQ(e.selEnd(), 8);
}

TEST(RichEdit, EnterBreaksTheLineOnlyWhenTheControlAcceptsIt) {
  Dialog d(108, "편집기");
  RichEdit& e = d.addRichEdit(123);
  d.addButton(IDOK, "OK", ButtonStyle::Default);
  d.addButton(IDCANCEL, "Cancel");
  d.setFocus(123);
  EXPECT_TRUE(d.pressKey(key("a")));
  // The focused control sees Enter before the dialog's default button does, so the dialog stays
  // open.
  EXPECT_TRUE(d.pressKey(key("Enter")));
  EXPECT_TRUE(d.pressKey(key("b")));
  EXPECT_EQ(e.text(), "a\nb");
  EXPECT_FALSE(d.isEnded());
  // Now the edit passes Enter on, and the default button ends the dialog.
  e.setWantReturn(false);
  EXPECT_TRUE(d.pressKey(key("Enter")));
  EXPECT_TRUE(d.isEnded());
  EXPECT_EQ(d.endCode(), IDOK);
}

TEST(RichEdit, TheOwnerTakesTabAsACharacterAndSwallowsEnter) {
  Dialog d(108);
  RichEdit& e = d.addRichEdit(123);
  d.addEdit(124);
  int lineStatus = 0;
  d.on(123, Notify::SelChanged, [&] { lineStatus = e.lineFromChar() + 1; });
  // The owner's handler runs before the focused control: true swallows the key, false lets it go
  // on.
  d.onKey([&](int focus, const KeyEvent& k) {
    if (focus != 123) return false;
    if (k.key == VK_TAB && !k.ctrl) {
      e.replaceSel("\t", true);
      return true;
    }
    return k.key == VK_RETURN && e.lineCount() >= 2;  // swallowed at two lines
  });
  d.setFocus(123);
  // The first Enter finds one line and is let through, the second finds two and is swallowed, so
  // "d" follows "c" directly. Tab becomes a character and the focus does not move.
  for (const char* name : {"a", "Tab", "b", "Enter", "c", "Enter", "d"})
    d.pressKey(key(name));
  EXPECT_EQ(e.text(), "a\tb\ncd");
  EXPECT_EQ(d.focusId(), 123);
  EXPECT_EQ(lineStatus, 2);
}

TEST(FileDialogs, AChosenNameWithoutExtensionTakesTheDefaultOne) {
  // The default is added only to a file name that has no extension of its own; ".md" stays
  // although the filter asks for text files.
  struct Case {
    std::string answer, expected;
  } cases[] = {
      {"/tmp/notes", "/tmp/notes.txt"},
      {"/tmp/notes.md", "/tmp/notes.md"},
      {"/tmp/메모", "/tmp/메모.txt"},
      {"/tmp/", "/tmp/"},  // no file name: the caller refuses it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ScriptedPresenter p;
    PresenterGuard guard(p);
    p.answerFile(c.answer);
    FileDialogRequest r;
    r.save = true;
    r.title = "저장";
    r.filter = "텍스트 문서 (*.TXT)|*.txt|모든 화일 (*.*)|*.*||";
    r.defaultExtension = "txt";
    std::string path;
    ASSERT_TRUE(fileDialog(r, path));
    EXPECT_EQ(path, c.expected);
  }
  ScriptedPresenter p;
  PresenterGuard guard(p);
  // Cancelling returns false and leaves the caller's path untouched.
  p.cancelFile();
  std::string path = "kept";
  EXPECT_FALSE(fileDialog(FileDialogRequest{}, path));
  EXPECT_EQ(path, "kept");
}

}  // namespace
}  // namespace host::ui
