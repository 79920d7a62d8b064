// Writing a kind's field table with a run of repeated groups in place of one field.
#pragma once

#include <functional>

#include "host/db/field_table.h"

namespace host::db {

// Writes the table as writeFields does, but calls `emit` where the field with code `at`
// stands (whatever that field's default state) instead of writing the field.
void writeFieldsSplicing(const FieldTable& table, const DbObject& object, DxfFiler& filer, int at,
                         const std::function<void()>& emit);

}  // namespace host::db
