// QVVER: the product's name, version and patch level from the install record.
#include <cstdio>

#include "core/product_version.h"
#include "core/version_module.h"
#include "host/editor/session.h"

extern "C" void QVVER() {
  auto& session = host::editor::Session::current();
  session.print("\nQUARVENT Version Information..");
  QVReg record(qv::core::moduleProductVersion());
  if (!record.IsFound()) {
    session.print("\nVersion 정보를 가져오는 데 실패하였습니다.");
    return;
  }
  const char* product = record.type == 1 ? "QUARVENT" : record.type == 2 ? "QUARVENT LT" : "";
  session.print("\n>> " + std::string(product) + " Version : " + record.GetVersion());
  session.print("\n>> Patch Version : " + record.GetPatch());
}
