// Fuzz entry: the linetype file reader over any bytes. Every definition it gives has a name
// without edge blanks and only finite dash lengths.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/dxf/linetype_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const auto& def : host::dxf::parseLinetypeFile(bytes)) {
    if (def.name.empty()) std::abort();
    for (char edge : {def.name.front(), def.name.back()})
      if (edge == ' ' || edge == '\t' || edge == '\r' || edge == '\n') std::abort();
    for (double dash : def.dashes)
      if (!std::isfinite(dash)) std::abort();
  }
  return 0;
}
