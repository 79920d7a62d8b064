// The product version the version module carries (its version resource on the original
// platform): 9.6, type 1 in the shipped build.
#pragma once

#include "runtime/install_record.h"

namespace qv::core {

ProductVersion moduleProductVersion();

}  // namespace qv::core

// Lets a test load the module as another product version; major 0 puts the shipped one back.
extern "C" void qvVersionSetProductVersion(int major, int minor, int type);
