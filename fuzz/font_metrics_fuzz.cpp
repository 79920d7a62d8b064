// Fuzz entry: the font metrics table reader over any bytes. Every width it keeps is a finite
// positive number, or 0 for a character the table leaves out.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/db/font_metrics.h"

namespace {

bool goodWidth(double w) {
  return std::isfinite(w) && w > 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const host::db::FontMetrics m = host::db::parseFontMetrics(bytes);
  if (!goodWidth(m.fallback) || !goodWidth(m.wide)) std::abort();
  for (double w : m.ascii)
    if (w != 0 && !goodWidth(w)) std::abort();
  for (std::uint32_t cp : {0u, 65u, 127u, 128u, 0xAC00u, 0x10FFFFu})
    if (!goodWidth(m.advance(cp))) std::abort();
  return 0;
}
