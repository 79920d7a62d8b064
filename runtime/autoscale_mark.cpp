// The auto-scale mark on one entity.
#include "runtime/autoscale_mark.h"

#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/editor/session.h"

namespace qv {

using host::db::TypedValue;

bool registerApplication(host::db::Database& db, const std::string& app) {
  if (!db.findRecord(host::db::Database::kRegAppTable, app).isNull()) return true;
  host::db::ObjectId id;
  return host::db::entmake(db, {TypedValue(0, "APPID"), TypedValue(2, app), TypedValue(70, 0)},
                           id) == host::ErrorStatus::eOk;
}

bool addAutoScaleMark(host::db::ObjectId entity, const std::string& app) {
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  if (!db || entity.isNull()) return false;
  host::db::TypedValues data;
  if (host::db::entget(entity, data) != host::ErrorStatus::eOk || !registerApplication(*db, app))
    return false;
  TypedValue marker;
  marker.code = -3;
  data.push_back(marker);
  data.emplace_back(1001, app);
  data.emplace_back(1000, "AUTOSCALE");
  return host::db::entmod(data) == host::ErrorStatus::eOk;
}

}  // namespace qv
