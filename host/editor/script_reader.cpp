// Splitting scripts into answers.
#include "host/editor/script_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "host/os/atomic_file.h"
#include "host/os/codepage.h"

namespace host::editor {
namespace {

bool isSeparator(char c) {
  return c == ' ' || c == '\n';
}

// The end of the LISP expression starting at text[pos] == '(' (one past its ')'), or npos
// when it does not close. Counts the line ends passed in `lines`.
std::size_t lispEnd(std::string_view text, std::size_t pos, int& lines) {
  int depth = 0;
  for (std::size_t i = pos; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\n') {
      ++lines;
    } else if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        if (text[i] == '\n') ++lines;
      }
      if (i >= text.size()) return std::string_view::npos;
    } else if (c == ';') {
      if (i + 1 < text.size() && text[i + 1] == '|') {  // ;| block comment |;
        std::size_t close = text.find("|;", i + 2);
        std::size_t stop = close == std::string_view::npos ? text.size() : close + 2;
        for (std::size_t k = i; k < stop; ++k)
          lines += text[k] == '\n';
        if (close == std::string_view::npos) return std::string_view::npos;
        i = stop - 1;
      } else {
        std::size_t eol = text.find('\n', i);
        if (eol == std::string_view::npos) return std::string_view::npos;
        i = eol - 1;  // the line end is counted on the next turn
      }
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth == 0) return i + 1;
    }
  }
  return std::string_view::npos;
}

std::string normalizeLineEnds(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

bool startsWithWord(std::string_view line, std::string_view word) {
  if (line.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != word[i]) return false;
  return line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == '\t';
}

// Where an answer starting at text[pos] may end first: past the closing quote of a
// double-quoted answer closed on its line (a file name with blanks), else at pos.
std::size_t quotedEnd(std::string_view text, std::size_t pos) {
  if (text[pos] != '"') return pos;
  const std::size_t close = text.find_first_of("\"\n", pos + 1);
  return close != std::string_view::npos && text[close] == '"' ? close + 1 : pos;
}

// "#break", any case, blanks after it allowed.
bool isBreakLine(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
    line.remove_suffix(1);
  return startsWithWord(line, "#break") && line.size() == 6;
}

DirectiveHandler*& handlerSlot() {
  static DirectiveHandler* handler = nullptr;
  return handler;
}

int nextSerial() {
  static int serial = 0;
  return ++serial;
}

}  // namespace

void setDirectiveHandler(DirectiveHandler* handler) {
  handlerSlot() = handler;
}

DirectiveHandler* directiveHandler() {
  return handlerSlot();
}

bool lispExpressionOpen(std::string_view text) {
  int lines = 0;
  return !text.empty() && text.front() == '(' && lispEnd(text, 0, lines) == std::string_view::npos;
}

namespace {

// The answers of `text` (line ends made "\n") from `pos` on, which starts line `line`;
// directives go to the handler when `directives` is set.
ScriptText parseFrom(const std::string& text, std::size_t pos, int line, std::string_view name,
                     bool directives, bool comments = true, int serial = 0) {
  ScriptText out;
  out.serial = serial ? serial : nextSerial();
  auto where = [&](int line) { return std::string(name) + ":" + std::to_string(line); };
  auto warn = [&](int line, const std::string& message) {
    out.warnings.push_back(where(line) + ": " + message);
  };
  std::size_t open = SIZE_MAX;  // the "#window" block being read
  auto unclosed = [&] {
    warn(out.answers[open].line, "#window without #end");
    out.answers[open].blockClosed = false;
    open = SIZE_MAX;
  };
  bool lineStart = true;
  while (pos < text.size()) {
    if (comments && lineStart && (text[pos] == ';' || text[pos] == '#')) {
      std::size_t eol = text.find('\n', pos);
      std::string_view whole = std::string_view(text).substr(pos, eol - pos);
      if (whole.front() == '#' && startsWithWord(whole, "#window")) {
        if (open != SIZE_MAX) unclosed();
        ScriptAnswer opened;
        opened.line = line;
        opened.begin = pos;
        opened.block.push_back({std::string(whole), where(line)});
        open = out.answers.size();
        out.answers.push_back(std::move(opened));
      } else if (open != SIZE_MAX && whole.front() == '#') {
        std::string_view trimmed = whole.substr(0, whole.find_last_not_of(" \t\r") + 1);
        if (startsWithWord(trimmed, "#end") && trimmed.size() == 4)
          open = SIZE_MAX;
        else
          out.answers[open].block.push_back({std::string(whole), where(line)});
      } else if (isBreakLine(whole)) {
        ScriptAnswer escape;
        escape.line = line;
        escape.begin = pos;
        escape.escape = true;
        out.answers.push_back(std::move(escape));
      } else if (whole.front() != '#' || !directives) {
        // a comment, or a directive handled when the script was first read
      } else if (DirectiveHandler* handler = directiveHandler()) {
        std::string error;
        if (!handler->read({std::string(whole), where(line)}, out.serial, error)) warn(line, error);
      } else {
        warn(line, startsWithWord(whole, "#dialog")
                       ? "dialog directives are not supported yet; line skipped"
                       : "unknown directive; line skipped: " + std::string(whole.substr(0, 40)));
      }
      if (eol == std::string::npos) break;
      pos = eol + 1;
      ++line;
      continue;
    }
    if (open != SIZE_MAX) unclosed();  // commands go on after "#end"
    lineStart = false;
    ScriptAnswer answer;
    answer.line = line;
    answer.begin = pos;
    if (text[pos] == '(') {
      int lines = 0;
      std::size_t end = lispEnd(text, pos, lines);
      if (end == std::string::npos) {
        warn(line, "LISP expression not closed at the end of the script");
        end = text.size();
      }
      answer.text = text.substr(pos, end - pos);
      line += lines;
      pos = end;
      out.answers.push_back(std::move(answer));
      // A blank or line end right after the expression only ends it.
      if (pos < text.size() && isSeparator(text[pos])) {
        if (text[pos] == '\n') {
          ++line;
          lineStart = true;
        }
        ++pos;
      }
      continue;
    }
    std::size_t end = quotedEnd(text, pos);
    while (end < text.size() && !isSeparator(text[end]))
      ++end;
    answer.text = text.substr(pos, end - pos);
    out.answers.push_back(std::move(answer));
    if (end < text.size() && text[end] == '\n') {
      ++line;
      lineStart = true;
    }
    pos = end + 1;
  }
  if (open != SIZE_MAX) unclosed();
  return out;
}

}  // namespace

std::vector<ScriptAnswer> splitTypedLine(std::string_view line) {
  std::vector<ScriptAnswer> answers =
      parseFrom(std::string(line) + "\n", 0, 1, "terminal", false, false).answers;
  if (answers.empty()) answers.push_back({});
  return answers;
}

ScriptText parseScript(std::string_view raw, std::string_view name) {
  return parseFrom(normalizeLineEnds(raw), 0, 1, name, true);
}

ScriptInput::ScriptInput(std::string_view text, std::string name)
    : name_(std::move(name)),
      text_(normalizeLineEnds(text)),
      script_(parseFrom(text_, 0, 1, name_, true)) {}

ErrorStatus ScriptInput::open(const std::filesystem::path& file, std::unique_ptr<ScriptInput>& out,
                              std::string* error) {
  std::string bytes;
  ErrorStatus es = os::readWholeFile(file, bytes);
  if (es != ErrorStatus::eOk) {
    if (error)
      *error = file.string() +
               (es == ErrorStatus::eFileNotFound ? ": no such script" : ": cannot be read");
    return es;
  }
  // Scripts are written by hand and by programs in code page 949 as well as in UTF-8; a line
  // with a byte of neither is read as well as it can be and named first among the warnings.
  std::string text;
  std::vector<os::BadLine> bad;
  const os::TextFileCoding coding = os::utf8OrCp949ToUtf8(bytes, text, &bad);
  out = std::make_unique<ScriptInput>(text, file.filename().string());
  std::vector<std::string>& warnings = out->script_.warnings;
  for (std::size_t i = 0; i < bad.size(); ++i)
    warnings.insert(warnings.begin() + std::ptrdiff_t(i),
                    os::badLineMessage(out->name_, coding, bad[i]));
  return ErrorStatus::eOk;
}

void ScriptInput::reachNext() {
  DirectiveHandler* handler = directiveHandler();
  while (!atEnd() && !script_.answers[next_].block.empty()) {
    const ScriptAnswer& a = script_.answers[next_++];
    line_ = a.line;
    if (handler) handler->runBlock(a.block, a.blockClosed, script_.serial);
  }
  // A script of directive lines alone queues its steps for what runs next.
  if (atEnd() && !endTold_) {
    endTold_ = true;
    if (handler && !script_.answers.empty()) handler->scriptEnded(script_.serial);
  }
}

bool ScriptInput::runNextBlock() {
  if (atEnd() || script_.answers[next_].block.empty()) return false;
  // A block that ends the script runs where the script reaches it: what it posts waits for
  // the input that follows the script, as a person's window does.
  if (next_ + 1 >= script_.answers.size()) return false;
  const ScriptAnswer& a = script_.answers[next_++];
  line_ = a.line;
  if (DirectiveHandler* handler = directiveHandler())
    handler->runBlock(a.block, a.blockClosed, script_.serial);
  return true;
}

std::optional<InputToken> ScriptInput::next(const std::string&) {
  reachNext();
  if (atEnd()) return std::nullopt;
  const ScriptAnswer& a = script_.answers[next_++];
  line_ = a.line;
  return a.escape ? InputToken::cancel() : InputToken::typed(a.text);
}

bool ScriptInput::takeBreak() {
  reachNext();
  if (atEnd() || !script_.answers[next_].escape) return false;
  line_ = script_.answers[next_++].line;
  return true;
}

std::optional<InputToken> ScriptInput::nextText(const std::string& prompt) {
  reachNext();
  if (atEnd()) return std::nullopt;
  std::vector<ScriptAnswer>& answers = script_.answers;
  const ScriptAnswer& first = answers[next_];
  if (first.escape) return next(prompt);
  std::size_t eol = std::min(text_.find('\n', first.begin), text_.size());
  std::size_t firstEnd = first.begin + first.text.size();
  // An expression that fills the rest of its line (or runs on to its close) is LISP, not text.
  if (!first.text.empty() && first.text.front() == '(' && !lispExpressionOpen(first.text) &&
      (firstEnd > eol || text_.find_first_not_of(' ', firstEnd) >= eol))
    return next(prompt);
  std::string rest = text_.substr(first.begin, eol - first.begin);
  int line = first.line;
  std::size_t after = next_;
  while (after < answers.size() && answers[after].begin <= eol)
    ++after;
  line_ = line;
  const ScriptAnswer& last = answers[after - 1];
  if (last.begin + last.text.size() > eol && eol < text_.size()) {
    // The text held an open parenthesis, read as LISP running on: the script goes on from
    // the next line.
    ScriptText again = parseFrom(text_, eol + 1, line + 1, name_, false, true, script_.serial);
    answers.erase(answers.begin() + std::ptrdiff_t(next_), answers.end());
    answers.insert(answers.end(), again.answers.begin(), again.answers.end());
  } else {
    next_ = after;
  }
  return InputToken::typed(rest);
}

std::string ScriptInput::where() const {
  return name_ + ":" + std::to_string(line_);
}

}  // namespace host::editor
