// Extended data: groups 1000-1071 kept per registered application, in order.
#pragma once

#include <string>
#include <vector>

#include "host/db/typed_value.h"

namespace host::db {

class XData {
 public:
  struct App {
    std::string name;    // registered application (group 1001)
    TypedValues values;  // its groups 1000-1071, without the 1001
    bool operator==(const App&) const = default;
  };

  bool empty() const { return apps_.empty(); }
  const std::vector<App>& apps() const { return apps_; }
  // The data of one application (case-insensitive), or null.
  const TypedValues* find(std::string_view app) const;
  // Replaces the data of `app`; empty values remove the application's data.
  void set(std::string_view app, TypedValues values);
  void remove(std::string_view app);
  void clear() { apps_.clear(); }
  // As a list with 1001 groups: the form entity data lists and files use.
  TypedValues toList() const;
  // Sets from a list with 1001 groups; each named application replaces its old data.
  void mergeList(const TypedValues& list);
  bool operator==(const XData&) const = default;

 private:
  std::vector<App> apps_;
};

}  // namespace host::db
