// The layer names the older layer list dialog asks "C:QUAR_LYLIST" for.
#include <string>

#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/symbol_table.h"
#include "host/editor/document.h"
#include "host/editor/session.h"
#include "host/lisp/functions.h"
#include "legacy/layertools/layer_switch_tools.h"

namespace qv::legacy {

// Answers a LISP call with the names of the current drawing's layers that pass a filter. The
// optional argument is checked first, so a malformed call ends in RTERROR before the drawing is
// looked at, while a missing document or layer table gives nil. The table's record ids are then
// walked once, and the accepted names go back as one list.
int answerLayerList() {
  namespace lisp = host::lisp;
  const lisp::ResBufList args = lisp::arguments();
  if (args.size() > 1) return host::RTERROR;
  std::string code;
  // A nil argument counts as none, so the filter then falls through to its final true.
  if (!args.empty() && args[0].type != host::editor::RTNIL) {
    if (args[0].type != host::editor::RTSTR) return host::RTERROR;
    code = args[0].text();
  }
  auto offered = [&code](const host::db::LayerTableRecord& layer) {
    if (host::sameIgnoringAsciiCase(code, "LOF")) return !layer.isOff();
    if (host::sameIgnoringAsciiCase(code, "LON")) return layer.isOff();
    if (host::sameIgnoringAsciiCase(code, "LT")) return layer.isFrozen();
    if (host::sameIgnoringAsciiCase(code, "LF")) return !layer.isFrozen();
    return true;
  };
  host::editor::Document* doc = host::editor::Session::current().currentDocument();
  if (!doc) return lisp::retNil();
  host::db::Database& db = doc->database();
  const auto* table = host::db::objectCast<host::db::SymbolTable>(db.peek(db.layerTableId()));
  if (!table) return lisp::retNil();
  lisp::ResBufList names;
  for (host::db::ObjectId id : table->records()) {
    const auto* layer = dynamic_cast<const host::db::LayerTableRecord*>(db.peek(id));
    // The null test has to come first, since the cast gives null for anything but a layer record.
    if (!layer || layer->isErased() || !offered(*layer)) continue;
    names.push_back(lisp::ResBuf::str(db.recordName(id)));
  }
  return lisp::retList(names);
}

}  // namespace qv::legacy
