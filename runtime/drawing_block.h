// A drawing file as a block of the working drawing: the block named after the file's title,
// defined from the file when the drawing has none of that name.
#pragma once

#include <string>

#include "host/db/object_id.h"

namespace qv {

// The block of `path` (a ".dwg" reads the ".dxf" beside it; names found without regard to case):
// a block of the file's title already in the working drawing is used as it stands and the file
// is not read; otherwise the file is read whole into a temporary database (others may go on
// reading it) and inserted as a block of that name. Null, with nothing printed, when there is no
// working drawing, the file cannot be read, or it would insert a block of its own name.
host::db::ObjectId blockFromDrawingFile(const std::string& path);

}  // namespace qv
