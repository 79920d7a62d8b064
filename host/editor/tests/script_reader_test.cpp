/*
 * Tests how script text becomes answers to prompts. Tables of short scripts go through
 * parseScript, whose answers are compared as text and starting line together with its warnings.
 * The same rules are then checked on ScriptInput, which hands answers out one at a time: next()
 * takes one answer, nextText() takes what is left of the line, and where() tells the place of the
 * answer last given, so it is read after the call. Tests that need a file write it to the
 * temporary directory, open it through ScriptInput::open and remove it again.
 */
#include "host/editor/script_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace host::editor {
namespace {

using ScriptAnswers = std::vector<std::pair<std::string, int>>;  // text, line

// Reduces each answer to its text and line, so that one EXPECT_EQ can compare a whole script with
// a braced list, order and count included.
ScriptAnswers scriptAnswersOf(const ScriptText& s) {
  ScriptAnswers out;
  for (const ScriptAnswer& a : s.answers)
    out.emplace_back(a.text, a.line);
  return out;
}

TEST(ParseScript, SplitsAnswersAsTheHostReadsScripts) {
  struct Case {
    const char* name;
    const char* text;
    ScriptAnswers answers;
  } cases[] = {
      {"blanks and line end", "line 0,0 10,0 \n", {{"line", 1}, {"0,0", 1}, {"10,0", 1}, {"", 1}}},
      {"one per line", "line\n0,0\n10,0\n\n", {{"line", 1}, {"0,0", 2}, {"10,0", 3}, {"", 4}}},
      {"blank lines are Enter", "a\n\n\nb\n", {{"a", 1}, {"", 2}, {"", 3}, {"b", 4}}},
      {"two blanks", "a  b\n", {{"a", 1}, {"", 1}, {"b", 1}}},
      {"no last line end", "a\nb", {{"a", 1}, {"b", 2}}},
      {"blank as last character", "a ", {{"a", 1}}},
      {"empty script", "", {}},
      {"crlf", "line\r\n0,0\r\n\r\n", {{"line", 1}, {"0,0", 2}, {"", 3}}},
      {"byte order mark", "\xEF\xBB\xBFline\n", {{"line", 1}}},
      {"comments", "; set up\nline\n;; more\n0,0\n", {{"line", 2}, {"0,0", 4}}},
      {"semicolon inside an answer", "a;b\n", {{"a;b", 1}}},
      {"lisp on its line", "(setq a 1)\nline\n", {{"(setq a 1)", 1}, {"line", 2}}},
      {"lisp keeps its blanks",
       "(setq a (list 1 2))  x\n",
       {{"(setq a (list 1 2))", 1}, {"", 1}, {"x", 1}}},
      {"lisp after answers",
       "-layer (getvar \"clayer\") \n",
       {{"-layer", 1}, {"(getvar \"clayer\")", 1}, {"", 1}}},
      {"lisp over lines",
       "(defun c:x ()\n  (princ)\n)\nx\n",
       {{"(defun c:x ()\n  (princ)\n)", 1}, {"x", 4}}},
      {"parentheses in strings",
       "(princ \"a) (b\")\nnext\n",
       {{"(princ \"a) (b\")", 1}, {"next", 2}}},
      {"escaped quote", "(princ \"a\\\")\")\nnext\n", {{"(princ \"a\\\")\")", 1}, {"next", 2}}},
      {"lisp comment",
       "(list 1 ; not ) here\n 2)\nn\n",
       {{"(list 1 ; not ) here\n 2)", 1}, {"n", 3}}},
      {"lisp block comment", "(list ;| ) \n |; 2)\nn\n", {{"(list ;| ) \n |; 2)", 1}, {"n", 3}}},
      {"text right after lisp", "(f)x\n", {{"(f)", 1}, {"x", 1}}},
      {"paren inside an answer", "a(b\n", {{"a(b", 1}}},
      {"comment after lisp line", "(f)\n;c\nx\n", {{"(f)", 1}, {"x", 3}}},
  };
  for (const Case& c : cases) {
    ScriptText s = parseScript(c.text, "t.scr");
    EXPECT_EQ(scriptAnswersOf(s), c.answers) << c.name;
    // The streamed part is evaluated only when the expectation fails, that is when there is a
    // warning, so front() is not called on an empty list.
    EXPECT_TRUE(s.warnings.empty()) << c.name << ": " << s.warnings.front();
  }
}

// A file name in double quotes was split at its blanks: OPEN took the part before the first
// blank, and a word after it ("erase") ran as a command. A quoted answer is now whole.
TEST(ParseScript, ADoubleQuotedAnswerIsWholeBlanksAndAll) {
  struct Case {
    const char* name;
    const char* text;
    ScriptAnswers answers;
  } cases[] = {
      {"a name with a leading blank on its line",
       "open\n\"/dw/ lead space.dxf\"\nplot\n",
       {{"open", 1}, {"\"/dw/ lead space.dxf\"", 2}, {"plot", 3}}},
      {"command words in the name",
       "open \"/dw/plan erase all .dxf\" plot\n",
       {{"open", 1}, {"\"/dw/plan erase all .dxf\"", 1}, {"plot", 1}}},
      {"backslashes", "open\n\"C:\\dw\\a b.dwg\"\n", {{"open", 1}, {"\"C:\\dw\\a b.dwg\"", 2}}},
      {"text right after the closing quote", "\"a b\"c d\n", {{"\"a b\"c", 1}, {"d", 1}}},
      {"empty quotes", "\"\" x\n", {{"\"\"", 1}, {"x", 1}}},
      {"a quote inside a word is no quote", "a\"b c\"\n", {{"a\"b", 1}, {"c\"", 1}}},
      {"a quote not closed on its line",
       "\"/dw/a b\nc\"\n",
       {{"\"/dw/a", 1}, {"b", 1}, {"c\"", 2}}},
  };
  for (const Case& c : cases) {
    ScriptText s = parseScript(c.text, "t.scr");
    EXPECT_EQ(scriptAnswersOf(s), c.answers) << c.name;
    EXPECT_TRUE(s.warnings.empty()) << c.name;
  }
  // A prompt that takes blanks still reads the rest of the line, quotes and all.
  ScriptInput in("open \"a b.dxf\"\ntext \"x y\" z\nline\n", "t.scr");
  std::vector<std::string> got;
  // A marker that isn't empty selects nextText(). That read gives "x y" z with its quotes and uses
  // up the line end as well, so the following next() returns line and not an Enter.
  for (const char* how : {"", "", "", "T:", ""}) {
    std::optional<InputToken> t = *how ? in.nextText("p") : in.next("p");
    got.push_back(t ? t->text : "<end>");
  }
  EXPECT_EQ(got, (std::vector<std::string>{"open", "\"a b.dxf\"", "text", "\"x y\" z", "line"}));
}

TEST(ParseScript, SkipsDirectivesAndUnclosedLispWithWarnings) {
  ScriptText s =
      parseScript("line\n#dialog QvWallDlg ok\n#Dialog\n#other\n0,0\n(princ \"x\n", "walls.scr");
  EXPECT_EQ(scriptAnswersOf(s), (ScriptAnswers{{"line", 1}, {"0,0", 5}, {"(princ \"x\n", 6}}));
  // Stops the test on a wrong count, since the lines below index the list. The warnings come in
  // script order, and #Dialog gets the same one as #dialog, so case doesn't matter there.
  ASSERT_EQ(s.warnings.size(), 4u);
  EXPECT_EQ(s.warnings[0], "walls.scr:2: dialog directives are not supported yet; line skipped");
  EXPECT_EQ(s.warnings[1], "walls.scr:3: dialog directives are not supported yet; line skipped");
  EXPECT_EQ(s.warnings[2], "walls.scr:4: unknown directive; line skipped: #other");
  EXPECT_EQ(s.warnings[3], "walls.scr:6: LISP expression not closed at the end of the script");
}

TEST(ScriptInput, GivesAnswersInOrderAndSaysWhereTheyCameFrom) {
  ScriptInput in("line 0,0\n\n(f\n)\nx", "plan.scr");
  // Before the first read the line is 0, which no answer can have.
  EXPECT_EQ(in.where(), "plan.scr:0");
  struct Step {
    const char* text;
    const char* where;
  } steps[] = {{"line", "plan.scr:1"},
               {"0,0", "plan.scr:1"},
               {"", "plan.scr:2"},
               {"(f\n)", "plan.scr:3"},
               {"x", "plan.scr:5"}};
  for (const Step& step : steps) {
    std::optional<InputToken> t = in.next("\nCommand: ");
    ASSERT_TRUE(t) << step.text;
    EXPECT_EQ(t->kind, InputToken::Kind::kText);
    EXPECT_EQ(t->text, step.text);
    EXPECT_EQ(in.where(), step.where);
  }
  EXPECT_TRUE(in.atEnd());
  // Past the last answer next() gives an empty optional, which differs from the empty text that
  // stands for Enter.
  EXPECT_FALSE(in.next("\nCommand: "));
  EXPECT_FALSE(in.interactive());
}

TEST(ScriptInput, OpensAFileUnderItsFileName) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / "qv_script_reader_open.scr";
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // open() reads it.
  std::ofstream(file) << "line\n1,1\n";
  std::unique_ptr<ScriptInput> in;
  std::string error;
  ASSERT_EQ(ScriptInput::open(file, in, &error), ErrorStatus::eOk) << error;
  EXPECT_EQ(in->next("")->text, "line");
  // Places are given with the file name alone, without its directory.
  EXPECT_EQ(in->where(), "qv_script_reader_open.scr:1");
  std::filesystem::remove(file);
  EXPECT_EQ(ScriptInput::open(file, in, &error), ErrorStatus::eFileNotFound);
  EXPECT_NE(error.find("qv_script_reader_open.scr"), std::string::npos);
}

// A script saved in code page 949 (as the product's own programs write them) was read as
// UTF-8: its Korean came out as U+FFFD and its file names named no file.
TEST(ScriptInput, AFileIsReadAsUtf8OrElseCodePage949) {
  const std::string hangul = "\xED\x95\x9C\xEA\xB8\x80";  // "한글" in UTF-8
  const std::string cp949 = "\xC7\xD1\xB1\xDB";           // the same in code page 949
  const std::string bom = "\xEF\xBB\xBF";
  // The encoding follows from the bytes and not from the mark: the last case has a UTF-8 byte
  // order mark before code page 949 text and must still give the same Hangul.
  const struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"UTF-8", "text 0,0 10 0 " + hangul + "\r\n"},
      {"UTF-8 with a byte order mark", bom + "text 0,0 10 0 " + hangul + "\n"},
      {"code page 949", "text 0,0 10 0 " + cp949 + "\r\n"},
      {"code page 949 after a byte order mark", bom + "text 0,0 10 0 " + cp949 + "\n"},
  };
  // The process id keeps test processes running at the same time from writing to each other's
  // file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("qv_script_coding_" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Binary mode keeps the \r\n as written. Opening the stream also empties the file, so nothing
    // of the previous case remains.
    std::ofstream(file, std::ios::binary) << c.bytes;
    std::unique_ptr<ScriptInput> in;
    ASSERT_EQ(ScriptInput::open(file, in), ErrorStatus::eOk);
    EXPECT_EQ(in->next("")->text, "text");
    EXPECT_EQ(in->next("")->text, "0,0");
    // All four cases expect the same UTF-8 text, with neither the mark nor the \r left in it.
    EXPECT_EQ(in->nextText("")->text, "10 0 " + hangul);
  }
  std::filesystem::remove(file);
}

// One stray byte made a UTF-8 script read as code page 949 whole: every TEXT it wrote came out
// as mojibake ("二쇰갑" for 주방), and nothing said so. The other lines keep their text and the
// script names the line.
TEST(ScriptInput, AStrayByteSpoilsItsOwnLineOnly) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("qv_script_stray_" + std::to_string(::getpid()));
  // The byte FF never occurs in UTF-8, so the second line can't be decoded whole while the lines
  // around it can.
  std::ofstream(file, std::ios::binary) << "text 0,0 10 0 주방\r\n"
                                           "text 0,20 10 0 거실\xFF\r\n"
                                           "text 0,40 10 0 침실\r\n";
  std::unique_ptr<ScriptInput> in;
  ASSERT_EQ(ScriptInput::open(file, in), ErrorStatus::eOk);
  // The reader is open by now, and removing the file here leaves nothing behind if a later check
  // ends the test.
  std::filesystem::remove(file);
  for (const char* text : {"주방", "거실\uFFFD", "침실"}) {
    EXPECT_EQ(in->next("")->text, "text");
    // Passes over the point, such as 0,20, so that nextText() starts at the height.
    in->next("");
    EXPECT_EQ(in->nextText("")->text, std::string("10 0 ") + text);
  }
  ASSERT_EQ(in->warnings().size(), 1u);
  EXPECT_TRUE(in->warnings()[0].starts_with(file.filename().string() + ":2: "))
      << in->warnings()[0];
}

}  // namespace
}  // namespace host::editor

namespace host::editor {
namespace {

TEST(ScriptInput, APromptThatTakesBlanksReadsTheRestOfTheLine) {
  // Each answer is read by next(), or by nextText() where it is marked "T:".
  struct Case {
    const char* name;
    const char* script;
    // Runs in step with answers: entry n says how the nth read is made, and answers holds what it
    // must return. For "text with blanks", four next() calls take text, 0,0, 250 and 0, and
    // nextText() then gets "침실 1" whole.
    std::vector<std::string> reads;  // "T:" marks a text prompt
    std::vector<std::string> answers;
  } cases[] = {
      {"text with blanks, then a command",
       "text 0,0 250 0 침실 1\nline\n",
       {"", "", "", "", "T:", ""},
       {"text", "0,0", "250", "0", "침실 1", "line"}},
      {"text on a line of its own",
       "text\n0,0\n\n\n거실  2 \nx\n",
       {"", "", "", "", "T:", ""},
       {"text", "0,0", "", "", "거실  2 ", "x"}},
      {"an empty line is Enter", "a\n\nb\n", {"", "T:", ""}, {"a", "", "b"}},
      {"LISP filling the line stays LISP",
       "t (strcat \"a\"\n \"b\")\nn\n",
       {"", "T:", ""},
       {"t", "(strcat \"a\"\n \"b\")", "n"}},
      {"an open parenthesis in the text",
       "t (1층 거실\nnext 1\n",
       {"", "T:", "", ""},
       {"t", "(1층 거실", "next", "1"}},
      {"parentheses closed in the text",
       "t (주)한국 1\nn\n",
       {"", "T:", ""},
       {"t", "(주)한국 1", "n"}},
  };
  // The parenthesis cases show when nextText() returns LISP: the expression must close and fill
  // the line. "(1층 거실" never closes and "(주)한국 1" has text after the closing parenthesis, so both
  // come back as plain text to the line end.
  for (const Case& c : cases) {
    ScriptInput in(c.script, "t.scr");
    std::vector<std::string> got;
    for (const std::string& how : c.reads) {
      std::optional<InputToken> t = how == "T:" ? in.nextText("p") : in.next("p");
      // Running out of answers is recorded as "<end>", so it shows up as a mismatch in the
      // comparison instead of an access to an empty optional.
      got.push_back(t ? t->text : "<end>");
    }
    EXPECT_EQ(got, c.answers) << c.name;
  }
}

}  // namespace
}  // namespace host::editor
