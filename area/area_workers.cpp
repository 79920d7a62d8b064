#include "area/area_workers.h"

namespace qv::area {

// Pointing a room and the area table come with the measuring tools; until then the commands
// only keep the current layer around these.
void RunPointingArea() {}
void RunAreaTable() {}

}  // namespace qv::area
