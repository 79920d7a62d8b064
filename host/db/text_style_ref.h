// A text style held by id, or by name while the drawing's style table lacks it (the name is
// then written back unchanged).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/db/object_id.h"

namespace host::db {

class Database;

class TextStyleRef {
 public:
  ObjectId id() const { return id_; }
  void setId(ObjectId id) {
    id_ = id;
    name_.clear();
  }
  // The style's name: the record's name, else the kept name, else "STANDARD". The database
  // is the filer's; without one the id's own database answers.
  std::string name(const Database* db = nullptr) const;
  // Resolves the name in the database's text style table; an unknown name is kept as text.
  void assign(std::string_view name, const Database* db);
  void remap(const std::function<ObjectId(ObjectId)>& map) {
    if (!id_.isNull()) id_ = map(id_);
  }

 private:
  ObjectId id_;
  std::string name_;
};

}  // namespace host::db
