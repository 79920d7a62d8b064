// Entity data lists by DXF group codes, as the LISP and ADS interface gives them: get, make,
// modify, delete and walk entities (ObjectIds stand for entity names).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/base/status.h"
#include "host/db/typed_value.h"

namespace host::db {

class Database;

// The first group with that code, or null.
const TypedValue* findGroup(const TypedValues& list, int code);

// True when `name` matches one of the comma-separated patterns ("*" any run, "?" any
// character, "#" a digit, "@" a letter, "." neither, "[...]" a class, "`" escapes, "~" at the
// front negates), without regard to ASCII case.
bool matchesAppPattern(std::string_view name, std::string_view patterns);

// (-1 . id) (0 . kind) (330 . owner) (5 . handle), the reactor and extension dictionary
// groups when present, then the object's own groups. With `apps`, a (-3) marker (no value)
// follows with the 1001 groups of the applications whose names match any of the patterns.
ErrorStatus entget(ObjectId id, TypedValues& out, const std::vector<std::string>& apps = {});

// Makes an object from a list with (0 . kind) and appends it to model space (to
// paper space with (67 . 1)). The layer is group 8, else the current layer; a missing layer is
// created. Unknown kinds, missing required groups, bad names and extended data of
// unregistered applications give eInvalidInput and nothing is made. The name, handle and owner
// groups of a list from entget are not taken: the copy is a new object.
//
// Block definitions: (0 . "BLOCK") (2 . name) (10 . base) (70 . flags) starts a pending block
// for the database; the entities made until (0 . "ENDBLK") go into it (`id` stays null for
// them), and ENDBLK adds the block record: `blockName` receives its name ("*U" gets its number).
// A named block that exists is redefined. Old-style polylines work the same way from
// (0 . "POLYLINE") through VERTEX lists to (0 . "SEQEND"), which gives the polyline's id; so do
// an INSERT with (66 . 1) and its ATTRIB lists. The pending state is kept per database.
// Symbol table records (LAYER, LTYPE, STYLE, APPID, ...) are added to their table.
ErrorStatus entmake(Database& db, const TypedValues& list, ObjectId& id,
                    std::string* blockName = nullptr);
// True while a block or polyline started by entmake waits for its end.
bool entmakePending(const Database& db);
// Drops the pending block or polyline of a database (a drawing that closes calls it).
void entmakeAbandon(const Database& db);

// Changes the object named by (-1): only the groups given change, (8 . "NEW") creates the
// layer, each application's extended data in (-3 ...) replaces its old data. The kind (0)
// cannot change (eInvalidInput); open refusals pass through (eEntityInLockedLayer).
ErrorStatus entmod(const TypedValues& list);

// Erases a live entity or unerases an erased one. Entities inside a polyline or insert cannot
// be deleted alone (eInvalidInput).
ErrorStatus entdel(ObjectId id);

// The entity after `id` in database order (model and paper space); the first one for the null
// id. Walks into the vertices of a polyline and the attributes of an insert, ending with their
// SEQEND. Null at the end.
ObjectId entnext(Database& db, ObjectId id = ObjectId());
// The last main entity of model or paper space.
ObjectId entlast(Database& db);

}  // namespace host::db
