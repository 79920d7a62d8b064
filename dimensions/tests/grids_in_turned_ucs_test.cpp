// The grid and bubble commands in a turned UCS far from the origin: the base point, the angle
// and the window are the UCS's, and the drawing is the one the world run leaves, turned.
#include <string>
#include <vector>

#include "dimensions/tests/dimension_fixture.h"
#include "runtime/host_calls.h"
#include "testing/turned_ucs.h"

namespace dimtest {
namespace {

class GridsInTurnedUcs : public DimensionTest {};

TEST_F(GridsInTurnedUcs, TheGridAndItsBubblesDrawAsInTheWorld) {
  auto fresh = [this] {
    writeSettings("");
    qv::setSysReal("DIMSCALE", 100);
  };
  auto centreLines = [this, fresh] {
    fresh();
    for (double x : {0.0, 300.0, 2300.0})
      fixtureLine("CEN", x, 0, x, 5000);
  };
  qvtest::expectSameInTurnedUcs(
      host, {{"grid", fresh,
              "#dialog 153\n#set 1088 300*2,2400\n#set 1086 4000\n#set 1085 3000\n"
              "#set 1087 2000,2000\n#click 1\nQvDrawCenterLine\n0,0\n30\n1000,500\n"},
             {"housing grid", fresh,
              "#dialog 153\n#click 1075\n#click 1\nQvDrawCenterLine\n100,100\n\n\n"},
             {"bubbles", centreLines,
              "#dialog 172\n#click 1\nQvBubbleDraw\n\n-200,4000\n2500,4800\n0,5200\nX1\n\n"}});
}

}  // namespace
}  // namespace dimtest
