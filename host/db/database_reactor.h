// Observers of one drawing database: told after an object was added, changed or erased (at the
// close that ends its write open, or when undo puts it back) and after a header variable changed.
#pragma once

#include <string>

namespace host::db {

class Database;
class DbObject;

class DatabaseReactor {
 public:
  virtual ~DatabaseReactor() = default;
  // The object is closed when these are called: a reactor may open it.
  virtual void objectAppended(const Database&, const DbObject&) {}
  virtual void objectModified(const Database&, const DbObject&) {}
  // `erased` false: the object was brought back.
  virtual void objectErased(const Database&, const DbObject&, bool /*erased*/) {}
  // The name as the header files it, without "$" ("CLAYER").
  virtual void headerSysVarChanged(const Database&, const std::string& /*name*/) {}
};

}  // namespace host::db
