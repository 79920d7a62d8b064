// The command-alias editor loaded as the start program leaves it: the install's R14 folder on
// the support path and the host's aliases read again.
#pragma once

#include "host/editor/session.h"
#include "testing/drawing_test.h"

namespace libtest {

class OneKeyTest : public qvtest::DrawingTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(host.load("QvOneKey"), "");
    host.session().sysvars().set(
        nullptr, "ACADPREFIX",
        host::db::TypedValue(host::editor::RTSTR, (install.root() / "R14").string()), true);
    run("reinit\n");
  }
};

}  // namespace libtest
