// What the last DXF write left out of its file (a preview over its budget, a header value that
// is not finite), as os::lastWriteFailure() tells why a write failed.
#pragma once

#include <string>
#include <vector>

namespace host::dxf {

// The warnings of this thread's last writeDxf or writeDxfFile, in order; each write empties them.
const std::vector<std::string>& lastWriteWarnings();

}  // namespace host::dxf
