/*
 * Loads the plan module, then looks up the hatch layer for each column test.
 */
#include "plan/tests/column_fixture.h"

#include "runtime/layer_variants.h"

namespace plantest {

void ColumnTest::SetUp() {
  ASSERT_EQ(host.load("Qv90Draw1"), "");
  hatch = LookupLahLayer("C13");
}

}  // namespace plantest
