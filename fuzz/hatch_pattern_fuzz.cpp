// Fuzz entry: the hatch pattern file reader over any bytes. Every pattern it gives has a name
// without edge blanks, and every family a spacing and only finite numbers, within the bounds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/dxf/hatch_pattern_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::size_t families = 0;
  for (const auto& pattern : host::dxf::parsePatternFile(bytes)) {
    if (pattern.name.empty()) std::abort();
    for (char edge : {pattern.name.front(), pattern.name.back()})
      if (edge == ' ' || edge == '\t' || edge == '\r' || edge == '\n') std::abort();
    for (const auto& f : pattern.families) {
      ++families;
      if (f.spacing == 0 || f.dashes.size() > 64) std::abort();
      for (double v : {f.angle, f.x, f.y, f.shift, f.spacing})
        if (!std::isfinite(v)) std::abort();
      for (double dash : f.dashes)
        if (!std::isfinite(dash)) std::abort();
    }
  }
  if (families > 256) std::abort();
  return 0;
}
