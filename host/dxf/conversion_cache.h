// Strings a thread converted lately between UTF-8 and a file's code page, so that a name met on
// every record (a Korean layer name) goes through iconv once.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace host::dxf {

class ConversionCache {
 public:
  struct Entry {
    int kind = -1;  // the caller's: direction and encoding
    bool clean = true;
    std::string from;
    std::string to;
  };

  // Strings longer than this are converted each time: they seldom come again.
  static constexpr std::size_t kLongest = 48;

  // The conversion of `from` kept under kind, or null.
  const Entry* find(int kind, std::string_view from) const {
    const Entry& e = slots_[slotOf(kind, from)];
    return e.kind == kind && e.from == from ? &e : nullptr;
  }
  // Keeps a conversion, in place of the one that shared its slot.
  void put(int kind, std::string_view from, std::string_view to, bool clean) {
    if (from.size() > kLongest) return;
    Entry& e = slots_[slotOf(kind, from)];
    e.kind = kind;
    e.clean = clean;
    e.from.assign(from);
    e.to.assign(to);
  }

 private:
  static constexpr std::size_t kSlots = 512;
  static std::size_t slotOf(int kind, std::string_view text) {
    std::size_t h = 14695981039346656037ull ^ std::size_t(kind);
    for (char c : text)
      h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return (h ^ (h >> 29)) % kSlots;
  }
  std::array<Entry, kSlots> slots_;
};

}  // namespace host::dxf
