// The exports every module asks for the install folder of a role and the product's identity.
#include "core/product_version.h"
#include "host/editor/resource_store.h"
#include "runtime/install_roles.h"
#include "runtime/module_frame.h"

namespace qv::core {
namespace {

// Each export answers in a buffer of its own per thread.
template <int Export>
const char* keep(std::string text) {
  static thread_local std::string buffer;
  buffer = std::move(text);
  return buffer.c_str();
}

}  // namespace
}  // namespace qv::core

extern "C" const char* GetQuarventLocation(int role) {
  host::editor::ResourceModuleScope scope(qv::moduleName());
  return qv::core::keep<0>(qv::locateRole(qv::core::moduleProductVersion(), role, [](int id) {
    return host::editor::resources().string(id);
  }));
}

extern "C" const char* GetQuarventName() {
  QVReg record(qv::core::moduleProductVersion());
  return qv::core::keep<1>(record.IsFound() ? record.GetProductName() : std::string());
}

extern "C" int GetQuarventType() {
  QVReg record(qv::core::moduleProductVersion());
  return record.IsFound() ? record.type : -1;
}

extern "C" const char* GetQuarventVersion() {
  QVReg record(qv::core::moduleProductVersion());
  return qv::core::keep<2>(record.IsFound() ? record.GetVersion() : std::string());
}
