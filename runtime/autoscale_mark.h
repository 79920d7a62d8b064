// The auto-scale mark: extended data of one application ("ASC_FINISH", "ASC_HATCH",
// "ASC_NSLIP") holding "AUTOSCALE", which the product's scale changes look for.
#pragma once

#include <string>

#include "host/db/object_id.h"

namespace host::db {
class Database;
}

namespace qv {

// Registers the extended data application `app` in the drawing when it lacks it; false when it
// cannot be added.
bool registerApplication(host::db::Database& db, const std::string& app);

// Registers the application when the drawing lacks it and puts the mark on the entity; false
// when the entity cannot be read or changed.
bool addAutoScaleMark(host::db::ObjectId entity, const std::string& app);

}  // namespace qv
