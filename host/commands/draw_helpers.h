// What the drawing commands share: adding an entity to the current space with the current
// layer, colour and linetype.
#pragma once

#include <memory>

#include "host/db/entity.h"

namespace host::commands {

// Appends to the active document's model space with the database defaults; null id when no
// drawing is open or the append is refused.
db::ObjectId addToCurrentSpace(std::unique_ptr<db::Entity> entity);
// Erases an entity the command made itself (its undo option).
void eraseMade(db::ObjectId id);

}  // namespace host::commands
