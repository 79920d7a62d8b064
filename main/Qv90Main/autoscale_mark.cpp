// The auto-scale mark: extended data (application, "AUTOSCALE") that the product's scale
// changes look for, put on the last entity and erased by application.
#include "runtime/autoscale_mark.h"
#include "host/db/entity_data.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "main/Qv90Main/main_module.h"
#include "runtime/host_calls.h"

namespace qv::main {

namespace {

using host::db::TypedValue;
using host::db::TypedValues;
using host::editor::InputToken;

TypedValue xdataMarker() {
  TypedValue marker;
  marker.code = -3;
  return marker;
}

}  // namespace

int autoscale_xdata(const std::string& app) {
  if (!host::editor::Session::current().workingDatabase()) return 0;
  std::string set;
  if (host::editor::ssGet("L", nullptr, nullptr, nullptr, set) != host::RTNORM) return 0;
  host::db::ObjectId last;
  host::editor::ssName(set, 0, last);
  bool ok = addAutoScaleMark(last, app);
  host::editor::ssFree(set);
  return ok ? 1 : 0;
}

int autoscale_erase(const std::string& app) {
  TypedValues filter = {xdataMarker(), TypedValue(1001, app)};
  std::string set;
  if (host::editor::ssGet("X", nullptr, nullptr, &filter, set) != host::RTNORM) return 0;
  command({InputToken::typed("erase"), InputToken::selection(set), InputToken::enter()});
  host::editor::ssFree(set);
  return 1;
}

}  // namespace qv::main
