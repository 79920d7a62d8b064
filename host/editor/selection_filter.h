// Selection filters: lists of group codes and values that entities must match, with
// wildcards, relational operators, -4 logic groups and extended-data tests.
#pragma once

#include <memory>

#include "host/base/status.h"
#include "host/db/typed_value.h"

namespace host::db {
class Entity;
}

namespace host::editor {

class SelectionFilter {
 public:
  // An empty filter: every entity passes.
  SelectionFilter();
  ~SelectionFilter();
  SelectionFilter(const SelectionFilter&);
  SelectionFilter& operator=(const SelectionFilter&);

  // Compiles a filter list. eInvalidInput for a malformed list: unbalanced or mismatched -4
  // groups, a wrong number of operands (XOR takes two, NOT one), an unknown operator, a
  // relational operator with no group after it, -3 without applications.
  static ErrorStatus compile(const db::TypedValues& list, SelectionFilter& out);

  bool empty() const { return root_ == nullptr; }
  // Kind and layer tests remember their answers for the filter's life: compile a filter for
  // each selection, since layers may be renamed between selections.
  bool matches(const db::Entity& entity) const;
  // True when no entity on that layer can pass (a layer test of the list's own level fails),
  // so that a selection can skip such candidates without opening them.
  bool rejectsLayer(const db::Database& db, std::uint32_t layerSlot) const;

  struct Node;

 private:
  std::shared_ptr<const Node> root_;
};

}  // namespace host::editor
