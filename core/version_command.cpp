// QVVER: the product's name, version and patch level from the install record.
#include <cstdio>

#include "core/product_version.h"
#include "core/version_module.h"
#include "host/editor/session.h"
#include "runtime/command_frame.h"

namespace qv::core {

namespace {

void printProductVersion() {
  auto& session = host::editor::Session::current();
  session.print("\nQUARVENT Version Information..");
  QVReg record(moduleProductVersion());
  if (!record.IsFound()) {
    session.print("\nVersion 정보를 가져오는 데 실패하였습니다.");
    return;
  }
  const char* product = record.type == 1 ? "QUARVENT" : record.type == 2 ? "QUARVENT LT" : "";
  session.print("\n>> " + std::string(product) + " Version : " + record.GetVersion());
  session.print("\n>> Patch Version : " + record.GetPatch());
}

}  // namespace

}  // namespace qv::core

extern "C" void QVVER() {
  qv::runCommand({.guard = false, .keepVars = false}, qv::core::printProductVersion);
}
