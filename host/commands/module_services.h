// What the host's commands offer modules besides the commands themselves: the services the
// commands share that belong to no lower layer. A module includes this header, never the
// commands' own headers.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/db/object_id.h"
#include "host/db/typed_value.h"
#include "host/geom/path2d.h"

namespace host::db {
class Database;
class Dimension;
}  // namespace host::db

namespace host::editor {
class Document;
}

namespace host::commands {

// Gives an existing dimension the current style and DIM variables (DIMSTYLE Apply).
void applyCurrentStyle(db::Dimension& dimension);

// The area a curve or a region encloses, as the host's area query gives it to programs:
// circles; ellipses and arcs, a partial one closed by its chord; lightweight and 2-D
// polylines closed by a straight segment from the last vertex to the first, bulges included;
// regions whose body the host reads (their faces less the holes). Nothing for other kinds,
// erased entities, 3-D polylines and meshes.
std::optional<double> enclosedArea(const db::Database& db, db::ObjectId id);

// The entity as paths in the world XY plane, as BOUNDARY follows it: lines, arcs, circles,
// 2-D polylines, and ellipses as chords. Nothing for other kinds and for curves in tilted
// planes.
std::vector<geom::Path2d> boundaryPaths(const db::Database& db, db::ObjectId id);

// How saveDrawingOver went.
struct DrawingReplaced {
  bool saved = false;
  std::filesystem::path written;  // the file written (a ".dwg" name's ".dxf")
  bool replaced = false;          // a file was there before
  std::filesystem::path backup;   // where it is kept; empty when it could not be
  std::string failure;            // why nothing was saved, or why the file replaced is not kept
};

// Saves the drawing to `path` and makes it the drawing's file, as SAVEAS does, without its
// questions or messages. A file already there is kept as "plan.replaced.dxf" beside "plan.dxf"
// ("plan.replaced-2.dxf" and on when that name is taken), not as the ".bak" that the next SAVE
// of the new drawing would write over: no save writes that name, so what it holds stays until
// the person opens it.
DrawingReplaced saveDrawingOver(editor::Document& doc, const std::filesystem::path& path);

namespace settings {

// Sets a system variable as the settings commands do; false (after the host's message) when
// the value is refused.
bool setVar(std::string_view name, const db::TypedValue& value, bool byHost = false);

}  // namespace settings

}  // namespace host::commands
