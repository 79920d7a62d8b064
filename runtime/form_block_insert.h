// A drawing file placed as a block of the working drawing (a drawing form): the block named
// after the file's title, defined from the file's model space when missing, and a reference of
// it in model space.
#pragma once

#include <string>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace qv {

// How the caller shows the two failures it words itself: no drawing to insert into, and a
// reference the drawing refused. The file's own failures are shown as the host's alerts.
using BlockInsertNotice = void (*)(const std::string& text);

// Adds a reference of the block of `path`'s file title at `point` with the uniform `scale` on
// `layer`, defining the block from the file's model space (base point the origin, the entities'
// extension dictionaries holding their entries) when the drawing has none of that name. False,
// with a message, when nothing was added: no drawing, a file that cannot be read, has no entity
// or would insert a block of its own name; silently when `layer` is missing.
bool insertDrawingAsBlock(const std::string& path, const std::string& layer,
                          const host::geom::Point3d& point, double scale, BlockInsertNotice notice);

// Appends a reference of `block` to model space at `point`, rotation 0, scale (s, s, s), on
// `layer`; false when there is no drawing or no such layer, or, with `notice`, when the drawing
// refuses it.
bool appendBlockReference(host::db::ObjectId block, const std::string& layer,
                          const host::geom::Point3d& point, double scale, BlockInsertNotice notice);

}  // namespace qv
