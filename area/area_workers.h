// The measuring workers the list window queues: pointing a room and drawing the area table.
#pragma once

namespace qv::area {

void RunPointingArea();
void RunAreaTable();

}  // namespace qv::area
