// The C form of the version module's exports, as other modules and the runtime find them by
// name. Texts are returned in a buffer of the calling thread, valid until its next call of the
// same export.
#pragma once

namespace qv {

inline constexpr const char* kVersionModule = "QvVersion";

using GetQuarventLocationExport = const char*(int role);
using GetQuarventNameExport = const char*();
using GetQuarventTypeExport = int();
using GetQuarventVersionExport = const char*();

}  // namespace qv
