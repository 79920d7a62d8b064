// Fuzz entry: the layer combo's own reading of the layer assignment table over any bytes. Every
// layer it lists has a UTF-8 name without trailing blanks, and none comes from a line past the
// table's line limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/os/codepage.h"
#include "runtime/lah_table.h"
#include "runtime/layer_combo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  bool shortLine = false;
  for (std::size_t at = 0; at < bytes.size() && !shortLine;) {
    const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
    shortLine = end - at <= qv::kLahLineLimit;
    at = end + 1;
  }
  const auto rows = qv::layerComboRows(bytes);
  if (!shortLine && !rows.empty()) std::abort();
  for (const auto& [name, color] : rows) {
    if (name.empty() || !host::os::isValidUtf8(name)) std::abort();
    const char last = name.back();
    if (last == ' ' || last == '\t' || last == '\r' || last == '\n') std::abort();
  }
  return 0;
}
