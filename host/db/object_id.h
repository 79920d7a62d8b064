// Object ids (a database and a slot that stay valid for the database's life) and hex handles.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace host::db {

class Database;

// A persistent object handle, written in files as upper-case hexadecimal.
struct Handle {
  std::uint64_t value = 0;
  constexpr Handle() = default;
  constexpr explicit Handle(std::uint64_t v) : value(v) {}
  bool isNull() const { return value == 0; }
  std::string toHex() const;
  static std::optional<Handle> fromHex(std::string_view text);  // nullopt when not hex
  auto operator<=>(const Handle&) const = default;
};

namespace detail {
// The value of each byte as a hex digit, 16 for any other: a look-up where tests of ranges
// would guess wrong at every mix of digits and letters.
inline constexpr std::array<std::uint8_t, 256> kHexDigitValues = [] {
  std::array<std::uint8_t, 256> values{};
  for (int c = 0; c < 256; ++c)
    values[std::size_t(c)] = c >= '0' && c <= '9'   ? std::uint8_t(c - '0')
                             : c >= 'a' && c <= 'f' ? std::uint8_t(c - 'a' + 10)
                             : c >= 'A' && c <= 'F' ? std::uint8_t(c - 'A' + 10)
                                                    : std::uint8_t(16);
  return values;
}();
}  // namespace detail

// The value of a hex digit of either case, or -1.
inline int hexDigitValue(char c) {
  const int d = detail::kHexDigitValues[static_cast<unsigned char>(c)];
  return d > 15 ? -1 : d;
}

// Inline: files hold two handles for every object.
inline std::optional<Handle> Handle::fromHex(std::string_view text) {
  if (text.empty() || text.size() > 16) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : text) {
    const int d = hexDigitValue(c);
    if (d < 0) return std::nullopt;
    v = v * 16 + std::uint64_t(d);
  }
  return Handle(v);
}

namespace detail {
// Databases by registration number (0 = none); ids carry the number to stay small.
Database* databaseAt(std::uint32_t index);
}  // namespace detail

class ObjectId {
 public:
  constexpr ObjectId() = default;
  ObjectId(Database* db, std::uint32_t slot);
  static constexpr ObjectId null() { return {}; }
  bool isNull() const { return db_ == 0; }
  explicit operator bool() const { return !isNull(); }
  Database* database() const { return db_ ? detail::databaseAt(db_) : nullptr; }
  std::uint32_t databaseIndex() const { return db_; }
  std::uint32_t slot() const { return slot_; }
  Handle handle() const;  // null handle for the null id
  bool isErased() const;  // false for the null id
  bool isValid() const;   // refers to an object that exists (erased or not)
  auto operator<=>(const ObjectId&) const = default;

 private:
  std::uint32_t db_ = 0;
  std::uint32_t slot_ = 0;
};

}  // namespace host::db

template <>
struct std::hash<host::db::ObjectId> {
  std::size_t operator()(const host::db::ObjectId& id) const noexcept {
    return (std::size_t(id.databaseIndex()) << 32 | id.slot()) * 0x9E3779B97F4A7C15ull;
  }
};
