#include "host/editor/undo_vars.h"

#include <string_view>

#include "host/db/undo_journal.h"
#include "host/editor/document.h"

namespace host::editor {

bool undoneWithDrawing(const SysVarDef& def) {
  if (def.scope != SysVarScope::kDocument || def.readOnly) return false;
  for (std::string_view dialogue : {"ERRNO", "LASTPOINT", "CMDECHO"})
    if (def.name == dialogue) return false;
  return true;
}

void keepVarsWithUndo(Document& doc) {
  auto read = [&doc] {
    db::UndoJournal::SideValues values;
    for (const SysVarDef& def : SysVars::specs()) {
      if (!undoneWithDrawing(def)) continue;
      auto it = doc.vars().find(def.name);
      values.emplace(def.name, it == doc.vars().end() ? def.defaultValue : it->second);
    }
    return values;
  };
  auto write = [&doc](const db::UndoJournal::SideValues& values) {
    for (const auto& [name, value] : values)
      doc.vars()[name] = value;
  };
  doc.database().undo().keepSideValues(read, write);
}

}  // namespace host::editor
