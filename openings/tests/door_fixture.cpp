/*
 * Loads the door module and builds the dialog directives as text; simpleNow follows the style
 * toggle as texts are built, so run each text once, in order.
 */
#include "openings/tests/door_fixture.h"

namespace openingtest {

void DoorTest::SetUp() {
  ASSERT_EQ(host.load("QvDoor"), "");
}

void DoorTest::plainWall() {
  wall("WAL", -2000, 0, 4000, 0);
  wall("WAL", -2000, 200, 4000, 200);
}

std::string DoorTest::DoorDialog(int method, bool simple, const std::string& extra) {
  const bool toggle = simple != simpleNow;
  simpleNow = simple;
  return "#dialog 164\n" + std::string(toggle ? "#click 1076\n" : "") + "#select 1081 " +
         std::to_string(method) + "\n" + extra + "#close 1\n";
}

}  // namespace openingtest
