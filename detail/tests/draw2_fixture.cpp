/*
 * Loads the module before each test, and can unload and load it again within one.
 */
#include "detail/tests/draw2_fixture.h"

#include "host/editor/modules.h"

namespace draw2test {

void Draw2Test::SetUp() {
  ASSERT_EQ(host.load("Qv90Draw2"), "");
}

void Draw2Test::reloadModule() {
  ASSERT_EQ(host.modules().unload("Qv90Draw2"), host::ErrorStatus::eOk);
  ASSERT_EQ(host.load("Qv90Draw2"), "");
}

}  // namespace draw2test
