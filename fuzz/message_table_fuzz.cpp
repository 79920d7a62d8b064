// Fuzz entry: the message table reader over any bytes. A message never holds a quote or a zero
// byte nor runs past one read of the line buffer, and a number past the table's end gives its
// last line.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/os/codepage.h"
#include "main/Qv90Main/main_module.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!qv::main::messageTableEntry(bytes, -1).empty()) std::abort();
  for (int n : {0, 1, 2, 7, 100, INT_MAX}) {
    const std::string message = qv::main::messageTableEntry(bytes, n);
    if (message.size() > 99) std::abort();
    if (message.find('"') != std::string::npos || message.find('\0') != std::string::npos)
      std::abort();
    std::string text;
    host::os::cp949ToUtf8(message, text);
    if (!host::os::isValidUtf8(text)) std::abort();
  }
  // Every line is at least one byte, so the line numbered by the size is past the end.
  const int past = size < INT_MAX ? int(size) : INT_MAX;
  if (qv::main::messageTableEntry(bytes, past) != qv::main::messageTableEntry(bytes, INT_MAX))
    std::abort();
  return 0;
}
