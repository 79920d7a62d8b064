// Whether an object's numbers are all finite: no infinite or NaN coordinate, length, angle or
// factor, which other readers refuse and which would spoil every picture of the drawing.
#pragma once

#include "host/db/object.h"

namespace host::db {

bool hasOnlyFiniteValues(const DbObject& object);

}  // namespace host::db
