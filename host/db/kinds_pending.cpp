// Temporary: registration hooks for kinds still being written.
#include "host/db/object_factory.h"

namespace host::db {
void registerSimpleEntities(ObjectFactory&) {}
void registerComplexEntities(ObjectFactory&) {}
void registerNonGraphicalKinds(ObjectFactory&) {}
}  // namespace host::db
