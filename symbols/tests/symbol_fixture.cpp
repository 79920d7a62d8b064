/*
 * Loads the symbol module before each test; a failed load skips the test body.
 */
#include "symbols/tests/symbol_fixture.h"

namespace symtest {

void SymbolTest::SetUp() {
  ASSERT_EQ(host.load("Qv90SymDraw2"), "");
}

}  // namespace symtest
