#include "modify/tests/modify_fixture.h"

namespace modifytest {

void WallModifyTest::SetUp() {
  ASSERT_EQ(host.load("Qv90WallDraw"), "");
  ASSERT_EQ(host.load("Qv90Wall"), "");
}

std::string WallModifyTest::box(double x1, double y1, double x2, double y2) const {
  return at(x1, y1) + "\n" + at(x2, y2) + "\n";
}

std::string WallModifyTest::ModifyDialog(const std::string& directives) {
  return "#dialog 136\n" + directives + "#close 1\n";
}

}  // namespace modifytest
