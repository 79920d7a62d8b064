// Characters a window posts to the command line must act as typed keys: a backspace takes back
// the character before it, Escape cancels, and every post and focus request stays on record.
#include <gtest/gtest.h>

#include "host/editor/answer_channel.h"
#include "host/editor/session.h"

namespace host::editor {
namespace {

TEST(PostedCharacters, BackspaceTakesBackTheCharacterBeforeIt) {
  Session session;
  session.newDocument();
  session.postCommand("^\b");
  session.postCommand("QvPointingArea ");
  session.postCommand("ab\b\bcd ");
  session.postCommand("\x1b");
  InputToken first = session.outerAnswers().read("");
  EXPECT_EQ(first.kind, InputToken::Kind::kText);
  EXPECT_EQ(first.text, "QvPointingArea");
  InputToken second = session.outerAnswers().read("");
  EXPECT_EQ(second.text, "cd");
  EXPECT_EQ(session.outerAnswers().read("").kind, InputToken::Kind::kCancel);
  EXPECT_EQ(session.postedTexts(),
            (std::vector<std::string>{"^\b", "QvPointingArea ", "ab\b\bcd ", "\x1b"}));
}

// A posted LISP expression reaches the command line whole, its blanks kept.
TEST(PostedCharacters, ALispExpressionKeepsItsBlanks) {
  Session session;
  session.newDocument();
  session.postCommand("(command \"new\" \"y\"\"\") ");
  session.postCommand("(princ \"a (b\") zoom ");
  EXPECT_EQ(session.outerAnswers().read("").text, "(command \"new\" \"y\"\"\")");
  EXPECT_EQ(session.outerAnswers().read("").text, "(princ \"a (b\")");
  EXPECT_EQ(session.outerAnswers().read("").text, "zoom");
}

TEST(PostedCharacters, FocusRequestsOfTheCommandLineAreCounted) {
  Session session;
  EXPECT_EQ(session.commandLineFocusCount(), 0);
  session.focusCommandLine();
  session.focusCommandLine();
  EXPECT_EQ(session.commandLineFocusCount(), 2);
}

}  // namespace
}  // namespace host::editor
