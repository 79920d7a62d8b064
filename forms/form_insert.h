// A form drawing as a block of the current drawing, named after its file title, and its
// references at the drawing scale.
#pragma once

#include <string>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace qv::forms {

// Whether the block of the path's (or title's) file title has a reference in the drawing.
bool IsFormBlockOnDrawing(const std::string& formPathOrTitle);
// Defines the block from the form's model space when missing and adds a reference at `point`
// with the uniform `scale` on `layer`; false (with an alert for a form that cannot be used)
// when nothing was added, silently when a reference at this scale exists.
bool InsertFormBlock(const std::string& formPath, const std::string& layer,
                     const host::geom::Point3d& point, double scale);
// Whether a reference of the block has exactly this X scale.
bool FindFormReference(const std::string& blockName, double scale);
// Appends a reference of the block to model space; false when the layer is missing, with a
// message box when the drawing refuses it.
bool AddFormReference(host::db::ObjectId block, const std::string& layer,
                      const host::geom::Point3d& point, double scale);

}  // namespace qv::forms
