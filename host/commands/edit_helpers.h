// What the editing commands share: the objects a command may change, moving them by a
// transform, copying them, and the point an object is placed by.
#pragma once

#include <cstdint>
#include <vector>

#include "host/db/object_id.h"
#include "host/editor/selection.h"
#include "host/geom/matrix.h"

namespace host::commands {

// "Select objects:" for an editing command: those on locked layers are dropped with the host's
// count ("1 was on a locked layer."). False when the command must end: cancelled, refused or
// nothing left.
bool selectEditable(std::vector<db::ObjectId>& ids);
bool selectEditable(std::vector<editor::SelectionInfo>& picked, bool single = false);

// Moves each entity (with its vertices and attributes) by `inUcs`, a rigid or uniformly scaling
// transform, which every kind takes, given in the numbers of the current UCS as the drafter's
// base points and angles are.
void transformEntities(const std::vector<db::ObjectId>& ids, const geom::Matrix3d& inUcs);

// Copies of the entities in the space of each, in the order given, with what they own; null
// ids for entities that could not be copied.
std::vector<db::ObjectId> copyEntities(const std::vector<db::ObjectId>& ids);

// Erases the entities (a command's own pieces taken back, or the sources it replaces).
void eraseEntities(const std::vector<db::ObjectId>& ids);

// Copies past which a command asks first: a count typed by mistake (32767 x 32767) would run
// until memory runs out.
inline constexpr std::int64_t kCopiesAskedAbout = 100000;
// True when `copies` is within kCopiesAskedAbout or the answer to "Make N copies? [Yes/No]
// <No>:" is Yes (a script's next line answers).
bool confirmCopies(std::int64_t copies);

// True once a stop was requested (Ctrl-C, SIGTERM): a loop making entities ends there, and the
// session takes the command back.
bool stopRequested();

// The point an object is placed by: a line's start, a circle's or arc's centre, an insert's
// or text's insertion point, a polyline's first vertex; the middle of its box otherwise.
geom::Point3d referencePoint(db::ObjectId id);

}  // namespace host::commands
