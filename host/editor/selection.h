// Selection sets as the host keeps them: named sets of entities per document, the set
// operations, and ssGet with its selection methods, filters and the "Select objects:" prompt.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/status.h"
#include "host/db/object_id.h"
#include "host/db/typed_value.h"
#include "host/geom/point.h"

namespace host::editor {

class Document;

// The host keeps at most this many sets open per document; making one more fails.
inline constexpr int kMaxOpenSelectionSets = 128;

// How a member was selected (the first item of the host's selection information).
enum SelectionMethod : int {
  kNotSpecific = 0,  // by name, last, previous, all, implied
  kPicked = 1,       // a pick; the pick point is kept
  kWindowed = 2,     // window or window polygon
  kCrossed = 3,      // crossing or crossing polygon
  kFenced = 4,
};

struct SelectionInfo {
  db::ObjectId entity;
  int method = kNotSpecific;
  geom::Point3d pickPoint;             // kPicked
  std::vector<geom::Point3d> outline;  // the window's corners, the polygon or the fence

  static SelectionInfo of(db::ObjectId id, int method = kNotSpecific,
                          const geom::Point3d& pick = {}, std::vector<geom::Point3d> outline = {}) {
    return {id, method, pick, std::move(outline)};
  }
};

// The set operations. A set is named "<Selection set: N>" (N counts up in hexadecimal and is
// never reused); an unknown name gives RTERROR.
//
// ssAdd: with no set, makes a new one (empty when the entity is null too) and names it in
// `result`; with a set, adds the entity (no duplicates; members keep the order they came in).
// RTERROR for an entity that is not a live entity, or when 128 sets are open.
int ssAdd(db::ObjectId entity, std::string_view set, std::string& result);
int ssDel(db::ObjectId entity, std::string_view set);  // RTERROR when not a member
int ssLength(std::string_view set, std::int64_t& length);
int ssMember(db::ObjectId entity, std::string_view set);  // RTNORM member, RTERROR not
int ssName(std::string_view set, std::int64_t index, db::ObjectId& entity);
int ssFree(std::string_view set);
// How each member was selected; index -1 gives every member.
int ssNameX(std::string_view set, std::int64_t index, std::vector<SelectionInfo>& out);
// The members in order (empty for an unknown set), for the host's commands.
std::vector<db::ObjectId> selectionMembers(std::string_view set);
// Sets open in the document.
int openSelectionSets(const Document& doc);

// Selects into a new set, named in `set`. Modes ("_" prefix optional, any case):
//   "" interactive ("\nSelect objects: ", see below); "" with one point picks there;
//   "W" window and "C" crossing (two points; a crossing of zero size at a point counts),
//   "WP" and "CP" polygons (3 points or more), "F" fence (2 or more), "L" last, "P" previous,
//   "I" implied (the pick-first set), "X" the whole drawing (both spaces, every layer),
//   "A"/"ALL" all of the current space; ":S" one interactive selection, ":E" every entity in
//   the pick box.
// Points are world coordinates. Entities on layers that are off or frozen are not taken
// (except by "X"); locked layers are. RTERROR when nothing is selected, for a bad mode or
// filter, or when 128 sets are open; RTCAN when the prompt is cancelled. Each selection
// that succeeds becomes the document's previous selection.
//
// The prompt takes entities, picked points (an empty pick starts a window to the right, a
// crossing to the left: "\nSpecify opposite corner: "), selection sets, and the keywords
// Window, Crossing, WPolygon, CPolygon, Fence, Last, Previous, ALL, Remove, Add, Undo; Enter
// ends; its points are given in the UCS. The points of a mode are world coordinates.
int ssGet(std::string_view mode, const std::vector<geom::Point3d>& points,
          const db::TypedValues* filter, std::string& set);
int ssGet(std::string_view mode, const geom::Point3d* pt1, const geom::Point3d* pt2,
          const db::TypedValues* filter, std::string& set);

// The "Select objects:" prompt for the host's commands, without making a named set. RTNORM
// with the selection, RTERROR for an empty one, RTCAN when cancelled.
int selectObjects(const db::TypedValues* filter, std::vector<db::ObjectId>& out);
// The same with how each member was selected (pick points, windows, fences), for commands
// that work at the picks (TRIM, STRETCH); `single` ends after the first answer that selects
// something (EXPLODE called from a module).
int selectObjectsWithInfo(const db::TypedValues* filter, std::vector<SelectionInfo>& out,
                          bool single = false);

// The pick-first set of a document, which commands and the session set.
const std::vector<db::ObjectId>& impliedSelection(Document& doc);
void setImpliedSelection(Document& doc, std::vector<db::ObjectId> ids);
// The document's previous selection.
const std::vector<db::ObjectId>& previousSelection(Document& doc);
void setPreviousSelection(Document& doc, std::vector<db::ObjectId> ids);

}  // namespace host::editor
