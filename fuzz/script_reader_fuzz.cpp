// Fuzz entry: the script reader over any bytes; every answer must lie on a line of the script,
// a LISP answer must start with "(", and the input must hand out exactly the answers parsed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/editor/script_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  host::editor::ScriptText script = host::editor::parseScript(text, "fuzz.scr");
  int lines = 1;
  for (char c : text)
    lines += c == '\n';
  std::size_t bytes = 0;
  for (const host::editor::ScriptAnswer& a : script.answers) {
    if (a.line < 1 || a.line > lines) std::abort();
    if (a.text.find('\n') != std::string::npos && a.text.front() != '(') std::abort();
    bytes += a.text.size();
  }
  if (bytes > text.size()) std::abort();

  host::editor::ScriptInput input(text, "fuzz.scr");
  std::size_t given = 0;
  while (std::optional<host::editor::InputToken> t = input.next("")) {
    if (given >= script.answers.size() || t->text != script.answers[given].text) std::abort();
    if (input.where() != "fuzz.scr:" + std::to_string(script.answers[given].line)) std::abort();
    ++given;
  }
  if (given != script.answers.size()) std::abort();
  host::editor::lispExpressionOpen(text);
  return 0;
}
