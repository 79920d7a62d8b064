#include "apps/qvhost/piped_output_notice.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace qvhost {
namespace {

// A word as the shell reads it back: as it is when it holds nothing the shell would take
// apart, else in double quotes.
std::string shellWord(const std::string& word) {
  bool plain = !word.empty();
  for (char c : word)
    plain = plain && (std::isalnum(static_cast<unsigned char>(c)) ||
                      std::string_view("@%+=:,./_-").find(c) != std::string_view::npos ||
                      static_cast<unsigned char>(c) >= 0x80);
  if (plain) return word;
  std::string quoted = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\' || c == '$' || c == '`') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// The command line in single quotes, as script's -c takes it.
std::string singleQuoted(const std::string& line) {
  std::string quoted = "'";
  for (char c : line)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::string pipedOutputNotice(const std::string& program,
                              const std::vector<std::string>& arguments) {
  // The session keeps its settings where these name: the line run under script(1) from the
  // person's own shell names them too.
  std::string line;
  for (const char* name : {"QV_REGISTRY", "QV_WINDOWS_DIR"})
    if (const char* value = std::getenv(name); value && *value)
      line += std::string(name) + "=" + shellWord(value) + " ";
  line += shellWord(program);
  for (const std::string& a : arguments)
    line += " " + shellWord(a);
  return "qvhost: the output is not a terminal, so the line editor is off: a line is read as "
         "typed, Space is a blank and Enter ends it. To keep a log of the session, run it under "
         "script(1): script -c " +
         singleQuoted(line) + " session.log\n";
}

}  // namespace qvhost
