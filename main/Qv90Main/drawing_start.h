// The drawing start command's helpers: menu check, product linetypes and form drawings.
#pragma once

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace qv::main {

// True unless the product menu file is missing; offers to load it when another menu is loaded.
bool CheckProductMenu(const std::string& menuFile);
// Reads the names of the install folder's ACAD.LIN once: 1, or 0 when it cannot be opened.
int ReadProductLinetypeNames();
// Defines the drawing at `path` as a block (unless defined) and adds a reference of it.
bool InsertDrawingAsBlock(const std::string& path, const std::string& layer,
                          const host::geom::Point3d& point, double scale);
bool AppendBlockReference(host::db::ObjectId block, const std::string& layer,
                          const host::geom::Point3d& point, double scale);
// True when a reference of `blockName` with X scale `scale` exists; `point` gets the position
// of the last reference looked at.
bool FindBlockInsertByScale(const std::string& blockName, host::geom::Point3d& point, double scale);

// The product linetype names read by ReadProductLinetypeNames.
const std::vector<std::string>& productLinetypeNames();
// Limits of a paper kind (0 A0 .. 4 A4) in drawing units before scaling; 0 x 0 for others.
void paperSize(int kind, int& width, int& height);

}  // namespace qv::main
