// Fuzz entry: the help text topic reader over any bytes; the first line names the topic, the
// rest is the help file. A topic's lines are UTF-8 without line ends, never a header, and never
// longer than one read of the line buffer can give.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "host/os/codepage.h"
#include "runtime/dcl_help.h"

namespace {

void check(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (!host::os::isValidUtf8(line)) std::abort();
    if (line.find('\n') != std::string::npos) std::abort();
    if (!line.empty() && (line.front() == '\\' || line.back() == '\r')) std::abort();
    if (line.size() > 99 * 3) std::abort();  // each cp949 byte at most one 3-byte character
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::size_t nl = bytes.find('\n');
  std::string topic(bytes.substr(0, nl));
  std::string file(nl == std::string_view::npos ? std::string_view() : bytes.substr(nl + 1));
  check(qv::helpTopicLines(file, topic));
  check(qv::helpTopicLines(file, ""));
  check(qv::helpTopicLines(std::string(bytes), "WRUN"));
  return 0;
}
