// What the host shows besides the drawing: temporary vectors, highlighting, redraw and regen,
// and dragging a selection. There is no screen here; the state is recorded per document, so
// that tests (and a picture) can see it.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/matrix.h"

namespace host::editor {

class Document;

// Draws a temporary vector in the active document (colour -1: the complement of the
// background, as the host's XOR ink).
void grDraw(const geom::Point3d& from, const geom::Point3d& to, int color, bool highlight = false);
// Wipes the temporary vectors (and, for one entity, redraws it: nothing to do here).
void redraw();
// Rebuilds the display from the drawing: wipes the temporary vectors too.
void regen();

// Highlighting of entities in the active document.
void highlight(db::ObjectId entity, bool on);
bool isHighlighted(db::ObjectId entity);

// The entities highlighted in a document, and the menu calls it took.
struct DisplayState {
  std::set<db::ObjectId> highlighted;
  std::vector<std::string> menuCalls;
};

// Drags `entities`: asks `prompt` for a point, whose answer stands for the cursor; `transform`
// gives the matrix that takes the entities where the cursor puts them (returning false keeps
// them where they are). The entities themselves do not change: the caller moves them to the
// point it gets. Result codes as getPoint (RTNORM with the point, RTNONE, RTCAN, RTKWORD).
using DragTransform = std::function<bool(const geom::Point3d& cursor, geom::Matrix3d& out)>;
int dragEntities(const std::vector<db::ObjectId>& entities, std::string_view prompt,
                 const DragTransform& transform, geom::Point3d& out);

// A menu call. There are no screen menus here: a screen-menu switch ("S=name", "s=g", any
// case) changes nothing, is noted in the active document's menu calls and gives RTNORM; any
// other section gives RTERROR.
int menuCmd(std::string_view text);
// The menu calls of the active document, in order (empty without one).
std::vector<std::string> menuCalls();

}  // namespace host::editor
