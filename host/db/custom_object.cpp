#include "host/db/custom_object.h"

namespace host::db {

TypedValues CustomObject::readGroupsAfter(DxfFiler& filer, std::string_view marker) {
  TypedValues before, after;
  bool seen = false;
  TypedValue v;
  while (filer.next(v)) {
    if (!seen && v.code == 100 && v.str() == marker) {
      seen = true;
      continue;
    }
    (seen ? after : before).push_back(std::move(v));
  }
  if (!seen) return before;
  return after;
}

}  // namespace host::db
