// Fuzz entry: the LISP reader over any text; what it reads must print and read back the same,
// and pass through result buffers and back without change after the first pass.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/lisp/conversions.h"
#include "host/lisp/printer.h"
#include "host/lisp/reader.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace host::lisp;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<Value> values;
  std::string error;
  if (!readAll(input, values, &error)) {
    check(!error.empty());
    return 0;
  }
  for (const Value& v : values) {
    std::string printed = toLispText(v);
    std::vector<Value> again;
    check(readAll(printed, again));
    check(again.size() == 1);
    check(toLispText(again[0]) == printed);

    // Lists of numbers become points of reals on the way, so compare from the second pass.
    try {
      ResBufList once = toResBufs({v});
      ResBufList twice = toResBufs(fromResBufs(once));
      check(toResBufs(fromResBufs(twice)) == twice);
    } catch (const LispError&) {
      check(false);
    }
  }
  return 0;
}
