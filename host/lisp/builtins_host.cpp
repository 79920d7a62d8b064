// Functions the host provides to the modules by name: acad_colordlg, C:QUAR_LYLIST and C:bpoly.
#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/symbol_table.h"
#include "host/editor/document.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/lisp/builtins.h"
#include "host/ui/host_dialogs.h"

namespace host::lisp {

namespace {

using Args = std::vector<Value>;

// (acad_colordlg colour [allowByLayer]): the colour chosen in the host's colour dialog (shown
// by the session's presenter), nil when cancelled. BYLAYER and BYBLOCK are offered unless the
// second argument is nil.
Value colorDialog(Evaluator&, Args& a) {
  needArgs(a, 1, 2);
  int initial = intArg(a[0]);
  bool byLayerByBlock = a.size() < 2 || !a[1].isNil();
  int colour = 0;
  if (!ui::colorDialog(initial, byLayerByBlock, colour)) return Value();
  return Value::integer(colour);
}

// (C:QUAR_LYLIST [code]): the names of the drawing's layers, in the layer table's order, without
// the erased ones; the modules call it to fill their layer lists. The older layer list passes a
// code: "LOF" the layers that are on (to be turned off), "LON" those that are off, "LT" the
// frozen ones, "LF" those not frozen; another code, or none, gives every layer.
Value layerList(Evaluator& ev, Args& a) {
  needArgs(a, 0, 1);
  if (!ev.document()) return Value();
  const std::string code = a.empty() || a[0].isNil() ? std::string() : stringArg(a[0]);
  auto offered = [&code](const db::LayerTableRecord& layer) {
    if (sameIgnoringAsciiCase(code, "LOF")) return !layer.isOff();
    if (sameIgnoringAsciiCase(code, "LON")) return layer.isOff();
    if (sameIgnoringAsciiCase(code, "LT")) return layer.isFrozen();
    if (sameIgnoringAsciiCase(code, "LF")) return !layer.isFrozen();
    return true;
  };
  db::Database& db = ev.document()->database();
  const auto* table = db::objectCast<db::SymbolTable>(db.peek(db.layerTableId()));
  if (!table) return Value();
  std::vector<Value> names;
  for (db::ObjectId id : table->records()) {
    const auto* layer = dynamic_cast<const db::LayerTableRecord*>(db.peek(id));
    if (!layer || layer->isErased() || !offered(*layer)) continue;
    names.push_back(Value::string(db.recordName(id)));
  }
  return Value::list(std::move(names));
}

// (C:bpoly point): the closed boundary polyline around the point, made by -BOUNDARY; it is the
// new last entity. Fails when no boundary holds the point, so that a caller never goes on with
// a stale last entity.
Value boundaryPolyline(Evaluator&, Args& a) {
  needArgs(a, 1, 1);
  const ListItems xy = listArg(a[0]);
  if (xy.size() < 2 || xy.size() > 3) badArgument("pointp", a[0]);
  geom::Point3d p(numberArg(xy[0]), numberArg(xy[1]), xy.size() == 3 ? numberArg(xy[2]) : 0);
  editor::Session& session = editor::Session::current();
  db::Database* db = session.workingDatabase();
  if (!db) throw LispError{"BPOLY: no boundary found"};
  const db::ObjectId before = db->lastEntity();
  int rc = session.command({editor::InputToken::typed("_.-BOUNDARY"), editor::InputToken::of(p),
                            editor::InputToken::enter()});
  // -BOUNDARY ends normally when no boundary holds the point: nothing new is made then.
  if (rc != RTNORM || db->lastEntity() == before) throw LispError{"BPOLY: no boundary found"};
  return Value::entity(db->lastEntity());
}

const Builtin kHostBuiltins[] = {
    {"ACAD_COLORDLG", colorDialog},
    {"C:QUAR_LYLIST", layerList},
    {"C:BPOLY", boundaryPolyline},
};

}  // namespace

std::span<const Builtin> hostBuiltins() {
  return kHostBuiltins;
}

}  // namespace host::lisp
