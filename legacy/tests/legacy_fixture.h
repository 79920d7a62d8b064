// A headless host with the single module QUARVENT loaded from the module folder's legacy/, in a
// throw-away install.
#pragma once

#include <gtest/gtest.h>

#include "testing/drawing_test.h"

namespace legacytest {

inline constexpr const char* kModule = "legacy/QUARVENT";

class LegacyTest : public qvtest::DrawingTest {
 protected:
  void SetUp() override { ASSERT_EQ(host.load(kModule), ""); }
};

}  // namespace legacytest
