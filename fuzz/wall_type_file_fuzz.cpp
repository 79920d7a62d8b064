// Fuzz entry: the old wall tool's two wall files over any bytes, line by line. A wall type line
// reads into a record whose line has exactly 31 fields and reads back into itself; a definition
// line gives offsets that are absent (-1) or the integer of three characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "legacy/walltool/wall_definition_lines.h"
#include "legacy/walltool/wall_tool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string line(bytes.substr(start, end - start));
    start = end + 1;
    const std::string formatted =
        qv::legacy::FormatWallTypeLine(qv::legacy::parseWallTypeLine(line));
    std::size_t commas = 0;
    for (char c : formatted)
      commas += c == ',';
    if (commas != 31 || formatted.back() != '\n') std::abort();
    const std::string body = formatted.substr(0, formatted.size() - 1);
    if (qv::legacy::FormatWallTypeLine(qv::legacy::parseWallTypeLine(body)) != formatted)
      std::abort();
    for (int offset : qv::legacy::dfsLineOffsets(line))
      if (offset < -99 || offset > 999) std::abort();
  }
  return 0;
}
