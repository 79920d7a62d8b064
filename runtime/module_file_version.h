// A module's file version, exported by name so that the version command can tell which build
// of a module is loaded: QV_MODULE_FILE_VERSION("9.0.0.15") once in a module's sources.
#pragma once

namespace qv {

inline constexpr const char* kModuleFileVersionExport = "QvModuleFileVersion";
using ModuleFileVersionExport = const char*();

}  // namespace qv

#define QV_MODULE_FILE_VERSION(text)                                                    \
  extern "C" __attribute__((visibility("default"))) const char* QvModuleFileVersion() { \
    return text;                                                                        \
  }
