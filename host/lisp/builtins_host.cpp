// Functions the host provides to the modules by name: acad_colordlg and C:bpoly.
#include "host/db/database.h"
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
    {"C:BPOLY", boundaryPolyline},
};

}  // namespace

std::span<const Builtin> hostBuiltins() {
  return kHostBuiltins;
}

}  // namespace host::lisp
