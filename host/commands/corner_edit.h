// What FILLET and CHAMFER share: the picked segment of a line, arc or polyline, and the
// writing of a corner into the drawing (cut or extended sources, the joint, a polyline joined
// with what it meets).
#pragma once

#include <functional>
#include <optional>

#include "host/commands/curve_entity.h"
#include "host/commands/object_pick.h"
#include "host/geom/corner.h"

namespace host::db {
class Database;
}

namespace host::commands {

// A picked line, arc or polyline segment.
struct CornerObject {
  CurveEntity curve;
  std::size_t seg = 0;
  geom::CornerPick pick;
};
std::optional<CornerObject> cornerObject(const db::Database& db, const PickedObject& picked);

// Computes the corner of two picked segments (a fillet or a chamfer) and writes it: each source
// cut or extended (when `trim`), the joint added, two segments of one polyline joined in it, a
// polyline and another object joined into the polyline. The message when it cannot be done.
using CornerMaker = std::function<std::optional<geom::CornerResult>(
    const geom::CornerPick&, const geom::CornerPick&, geom::CornerFailure&,
    const geom::Tolerance&)>;
const char* makeCorner(db::Database& db, const CornerObject& a, const CornerObject& b, bool trim,
                       const CornerMaker& maker, const char* (*failure)(geom::CornerFailure));

// Asks for the second object with `prompt` until one serves, showing `refusal` for one that does
// not: RTNORM with `second` set, RTNONE for Enter, RTCAN or RTERROR (also when no retry follows
// a refusal).
int pickSecondCorner(const db::Database& db, std::string_view prompt, std::string_view refusal,
                     std::optional<CornerObject>& second);

// "Enter Trim mode option [Trim/No trim] <Trim>: " (TRIMMODE); RTNORM, RTCAN or RTERROR.
int askTrimMode();

}  // namespace host::commands
