// What the library area's fixtures share: scripts that must run through, or must stop on a
// failed dialog step.
#pragma once

#include <string>

#include "testing/drawing_test.h"

namespace libtest {

class ScriptTest : public qvtest::DrawingTest {
 protected:
  // Runs a script that must run through; its transcript.
  std::string runs(const std::string& script);
  // Runs a script expected to stop on a failed dialog step; the reason.
  std::string failure(const std::string& script);
};

}  // namespace libtest
