/*
 * Runs scripts through the host and turns their outcome into gtest expectations, which record a
 * failure but let the test go on.
 */
#include "library/tests/script_fixture.h"

namespace libtest {

std::string ScriptTest::runs(const std::string& script) {
  // Counted first, so errors left by earlier scripts do not fail this one.
  const std::size_t failures = host.presenter().errors().size();
  std::string error;
  EXPECT_TRUE(host.runScript(script, &error)) << error << host.takeOutput();
  EXPECT_EQ(host.presenter().errors().size(), failures)
      << ::testing::PrintToString(host.presenter().errors());
  return host.takeOutput();
}

std::string ScriptTest::failure(const std::string& script) {
  std::string error;
  EXPECT_FALSE(host.runScript(script, &error)) << host.takeOutput();
  host.takeOutput();
  return error;
}

}  // namespace libtest
