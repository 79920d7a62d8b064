// Drawing header variables ($LTSCALE, $CLAYER, $DIMSCALE, ...): typed, with the host's
// defaults, filed in the HEADER section in a stable order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/status.h"
#include "host/db/typed_value.h"

namespace host::db {

struct HeaderVarDef {
  const char* name;  // without the "$"
  int code;          // group code of its value
  TypedValue value;  // default (code equal to `code`)
};

class HeaderVars {
 public:
  HeaderVars();  // every known variable at its default

  // Names are given without "$" and without regard to case.
  const TypedValue* find(std::string_view name) const;
  double real(std::string_view name, double fallback = 0) const;
  std::int64_t integer(std::string_view name, std::int64_t fallback = 0) const;
  std::string string(std::string_view name, std::string fallback = {}) const;
  geom::Point3d point(std::string_view name, geom::Point3d fallback = {}) const;

  // Sets a variable. A known variable takes its own group code and refuses a value of another
  // kind (eInvalidInput); an unknown one (read from a file) is kept as given.
  ErrorStatus set(std::string_view name, const TypedValue& value);
  // Several groups for one variable (unknown ones in files).
  void setRaw(std::string_view name, TypedValues values);

  struct Entry {
    std::string name;
    TypedValues values;
  };
  const std::vector<Entry>& entries() const { return entries_; }

  static const std::vector<HeaderVarDef>& known();
  // Counts the sets that changed a value, so that the drawing knows it was changed.
  std::uint64_t changeCount() const { return changes_; }

 private:
  Entry* lookup(std::string_view name);
  const Entry* lookup(std::string_view name) const;
  std::vector<Entry> entries_;
  std::uint64_t changes_ = 0;
};

}  // namespace host::db
