// Fuzz entry: the DXF tag decoder over any bytes; every value it gives must write and read back
// equal, and a fault must name a line of the input.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/dxf/tag_decoder.h"
#include "host/dxf/tag_writer.h"

namespace {

using host::db::TypedValue;

bool sameDouble(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || (std::signbit(a) == std::signbit(b) && a == b);
}

bool sameValue(const TypedValue& a, const TypedValue& b) {
  if (a.code != b.code) return false;
  if (a.isDouble() && b.isDouble()) return sameDouble(a.real(), b.real());
  if (a.isPoint() && b.isPoint()) {
    auto p = a.point(), q = b.point();
    return sameDouble(p.x, q.x) && sameDouble(p.y, q.y) && sameDouble(p.z, q.z);
  }
  // Code 5 holds a handle or, in R12 dimension styles, a name; a name whose escapes spell a
  // hex number reads back as a handle.
  if (a.code == 5 && a.isString() && b.isHandle()) return true;
  return a == b;
}

void check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace host::dxf;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto encoding = static_cast<Encoding>(size % 3);

  TagDecoder decoder(input, encoding);
  TagWriter writer(4096);
  writer.setEncoding(encoding);
  std::vector<TypedValue> values;
  TypedValue value;
  while (decoder.next(value)) {
    check(writer.write(value));
    // The writer splits long binary values into chunks of the same code.
    if (auto* bytes = std::get_if<host::db::Binary>(&value.value)) {
      std::size_t at = 0;
      do {
        std::size_t count = std::min(TagWriter::kBinaryBytesPerTag, bytes->size() - at);
        values.emplace_back(value.code,
                            host::db::Binary(bytes->begin() + std::ptrdiff_t(at),
                                             bytes->begin() + std::ptrdiff_t(at + count)));
        at += count;
      } while (at < bytes->size());
    } else {
      values.push_back(value);
    }
  }
  if (const auto& error = decoder.error()) {
    std::size_t lines = std::size_t(std::count(input.begin(), input.end(), '\n')) + 1;
    check(error->line >= 1 && error->line <= lines);
    check(!error->text().empty());
  }
  if (values.empty()) return 0;

  TagDecoder again(writer.buffer(), encoding);
  std::size_t index = 0;
  while (again.next(value)) {
    check(index < values.size() && sameValue(values[index], value));
    ++index;
  }
  check(!again.error() && index == values.size());
  return 0;
}
