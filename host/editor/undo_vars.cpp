#include "host/editor/undo_vars.h"

#include <string_view>

#include "host/db/undo_journal.h"
#include "host/editor/document.h"

namespace host::editor {

bool undoneWithDrawing(const SysVarDef& def) {
  if (def.scope != SysVarScope::kDocument) return false;
  // The view: U takes back a ZOOM or PAN, and a command's changes with the view it left.
  if (std::string_view(def.name) == "VIEWCTR" || std::string_view(def.name) == "VIEWSIZE")
    return true;
  if (def.readOnly) return false;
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
