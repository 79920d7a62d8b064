/*
 * Answers queries about the installed product by calling the version module's exports, looked up
 * afresh on each call. Only when an export cannot be had does a query fall back to a lookup for
 * kShippedProductVersion; an empty answer from an export is final.
 */
#include "runtime/quarvent_location.h"

#include "host/editor/modules.h"
#include "host/editor/session.h"
#include "runtime/install_roles.h"
#include "runtime/version_exports.h"

namespace qv {

namespace {

// The version module's export `name`, loading the module when it is not loaded yet; null when
// the session has no module manager or the module cannot be had.
template <class Function>
Function* versionExport(const char* name) {
  if (!host::editor::Session::exists()) return nullptr;
  auto* modules = host::editor::ModuleManager::of(host::editor::Session::current());
  if (!modules) return nullptr;
  if (!modules->isLoaded(kVersionModule) && modules->load(kVersionModule) != host::ErrorStatus::eOk)
    return nullptr;
  // The cast is unchecked, so `Function` must match the export's real signature; a name not found
  // must stay null for the callers' fallback.
  return reinterpret_cast<Function*>(modules->findExport(kVersionModule, name));
}

// A null from an export becomes "", since building a std::string from null is undefined.
std::string text(const char* s) {
  return s ? std::string(s) : std::string();
}

}  // namespace

std::string GetQuarventLocation(int role) {
  if (auto* f = versionExport<GetQuarventLocationExport>("GetQuarventLocation"))
    return text(f(role));
  return locateRole(kShippedProductVersion, role, builtinRoleString);
}

std::string GetQuarventName() {
  if (auto* f = versionExport<GetQuarventNameExport>("GetQuarventName")) return text(f());
  QVReg record(kShippedProductVersion);
  return record.IsFound() ? record.GetProductName() : std::string();
}

int GetQuarventType() {
  if (auto* f = versionExport<GetQuarventTypeExport>("GetQuarventType")) return f();
  QVReg record(kShippedProductVersion);
  // -1 means no record was found, where the string queries give "".
  return record.IsFound() ? record.type : -1;
}

std::string GetQuarventVersion() {
  if (auto* f = versionExport<GetQuarventVersionExport>("GetQuarventVersion")) return text(f());
  QVReg record(kShippedProductVersion);
  return record.IsFound() ? record.GetVersion() : std::string();
}

}  // namespace qv
