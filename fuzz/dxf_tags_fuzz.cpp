// Fuzz entry: the DXF tag decoder over any bytes, ASCII or binary; every value it gives (an
// MTEXT's text, given as the file holds it, once decoded) must write and read back equal, and a
// fault must name a line of the input. The tag reader streamed
// through a small buffer in pieces of any size gives the same tags and fault as in memory.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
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

// The most lines an error may name: an ASCII file's last line, or in a binary file (two lines a
// tag, each tag at least two bytes) one line a byte.
std::size_t lineBound(std::string_view input) {
  if (input.starts_with(std::string_view("AutoCAD Binary DXF\r\n\x1A\0", 22)))
    return input.size() + 2;
  return std::size_t(std::count(input.begin(), input.end(), '\n')) + 1;
}

void checkStreamedEqualsWhole(std::string_view input, std::size_t step) {
  using namespace host::dxf;
  auto at = std::make_shared<std::size_t>(0);
  TagReader whole(input);
  TagReader streamed(
      [input, step, at](char* out, std::size_t capacity) {
        std::size_t n = std::min({step, capacity, input.size() - *at});
        input.copy(out, n, *at);
        *at += n;
        return n;
      },
      64);
  RawTag a, b;
  while (true) {
    bool more = whole.next(a);
    check(streamed.next(b) == more);
    if (!more) break;
    check(a.code == b.code && a.value == b.value && a.line == b.line);
  }
  check(whole.error().has_value() == streamed.error().has_value());
  if (whole.error()) {
    check(whole.error()->line == streamed.error()->line);
    check(whole.error()->message == streamed.error()->message);
  }
  check(whole.nextLine() == streamed.nextLine());
}

// The value as the document reader takes it: an MTEXT's text decoded.
void decodeKept(host::dxf::TagDecoder& decoder, bool& keeping, TypedValue& value) {
  if (value.code == 0 && value.isString()) keeping = host::dxf::keepsTextRaw(value.str());
  if (!keeping || (value.code != 1 && value.code != 3) || !value.isString()) return;
  std::string text;
  decoder.decodeKeptText(value.str(), {}, text);
  value = TypedValue(value.code, std::move(text));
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
  bool keeping = false;
  while (decoder.next(value)) {
    decodeKept(decoder, keeping, value);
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
    check(error->line >= 1 && error->line <= lineBound(input));
    check(!error->text().empty());
  }
  checkStreamedEqualsWhole(input, size == 0 ? 1 : 1 + data[size - 1] % 97);
  if (values.empty()) return 0;

  TagDecoder again(writer.buffer(), encoding);
  std::size_t index = 0;
  keeping = false;
  while (again.next(value)) {
    decodeKept(again, keeping, value);
    check(index < values.size() && sameValue(values[index], value));
    ++index;
  }
  check(!again.error() && index == values.size());
  return 0;
}
