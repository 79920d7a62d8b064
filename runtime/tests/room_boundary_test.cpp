// A room's boundary by an inside point for its area: a door's swing or a window's sill must not
// cut the floor, and the openings must not let the boundary leak out of the room.
#include <gtest/gtest.h>

#include <cmath>

#include "host/db/arc.h"
#include "host/db/database.h"
#include "host/db/lwpolyline.h"
#include "host/editor/command_stack.h"
#include "host/editor/session.h"
#include "host/os/text_columns.h"
#include "runtime/room_boundary.h"
#include "rxEntityMakers.h"
#include "rxSymbolTables.h"
#include "testing/headless_host.h"
#include "testing/temp_install.h"

namespace {

using host::geom::Point3d;

std::string row(const char* code, const char* layer, int color) {
  return host::os::padField(code, 3) + host::os::padField("", 33) + host::os::padField(layer, 15) +
         host::os::padField(std::to_string(color), 12) + host::os::padField("CONTINUOUS", 10) +
         "\r\n";
}

// A room of 3825 x 4800 inside walls 200 thick; a door of 900 in the lower wall swinging into
// the room, a window of 1200 in the right wall with its sills and frame, as the opening modules
// draw them.
class RoomBoundary : public ::testing::Test {
 protected:
  void SetUp() override {
    install_.writeFile("Info/Default.lah", row("C02", "WAL", 2) + row("C04", "WAL", 2) +
                                               row("C05", "WALL-SPACE", 4) + row("C07", "DOOR", 5) +
                                               row("C08", "FRAME", 6) + row("C12", "FINISH", 8));
    host_.session().commands().addCommand("QV_TEST", "ROOMAREA", "ROOMAREA",
                                          host::editor::kCmdModal,
                                          [] { qv::roomBoundaryCommand(Point3d(1900, 2400, 0)); });
  }

  void line(const char* layer, double x1, double y1, double x2, double y2) {
    ASSERT_EQ(rxMakeLine(Point3d(x1, y1, 0), Point3d(x2, y2, 0), layer, 256),
              host::ErrorStatus::eOk);
  }
  // A face along X at height y, opened between a and b when a < b.
  void faceX(double y, double x0, double x1, double a = 0, double b = 0) {
    if (a < b) {
      line("WAL", x0, y, a, y);
      line("WAL", b, y, x1, y);
    } else {
      line("WAL", x0, y, x1, y);
    }
  }
  void faceY(double x, double y0, double y1, double a = 0, double b = 0) {
    if (a < b) {
      line("WAL", x, y0, x, a);
      line("WAL", x, b, x, y1);
    } else {
      line("WAL", x, y0, x, y1);
    }
  }
  void room(bool door, bool window) {
    faceX(0, 0, 3825, door ? 1000 : 0, door ? 1900 : 0);
    faceX(-200, -200, 4025, door ? 1000 : 0, door ? 1900 : 0);
    faceX(4800, 0, 3825);
    faceX(5000, -200, 4025);
    faceY(0, 0, 4800);
    faceY(-200, -200, 5000);
    faceY(3825, 0, 4800, window ? 2000 : 0, window ? 3200 : 0);
    faceY(4025, -200, 5000, window ? 2000 : 0, window ? 3200 : 0);
    if (door) {
      line("WAL", 1000, -200, 1000, 0);  // jambs
      line("WAL", 1900, -200, 1900, 0);
      line("DOOR", 1000, 0, 1000, 900);  // the leaf, open into the room, and its swing
      ASSERT_EQ(rxMakeArc(Point3d(1000, 0, 0), 900, 0, M_PI / 2, "DOOR", 256),
                host::ErrorStatus::eOk);
      line("FRAME", 1000, -200, 1000, 0);
    }
    if (window) {
      line("WAL", 3825, 2000, 4025, 2000);
      line("WAL", 3825, 3200, 4025, 3200);
      for (double x : {3825.0, 3925.0, 4025.0})
        line("DOOR", x, 2000, x, 3200);
      line("FRAME", 3875, 2000, 3875, 3200);
    }
  }

  qvtest::TempInstall install_;
  qvtest::HeadlessHost host_;
};

TEST_F(RoomBoundary, TheFloorRunsToTheWallFacesAcrossEveryOpening) {
  const struct {
    const char* name;
    bool door, window;
  } cases[] = {{"plain room", false, false},
               {"door swinging in", true, false},
               {"window", false, true},
               {"door and window", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host_.session().newDocument();
    for (const char* layer : {"WAL", "DOOR", "FRAME"})
      rxMakeLayer(layer, 2, "CONTINUOUS");
    room(c.door, c.window);
    host::db::Database& db = host_.db();
    const std::size_t before = db.modelSpaceEntities().size();
    ASSERT_TRUE(host_.runScript("ROOMAREA\n"));
    const auto* made = dynamic_cast<const host::db::LwPolyline*>(db.peek(db.lastEntity()));
    ASSERT_NE(made, nullptr) << host_.takeOutput();
    EXPECT_TRUE(made->isClosed());
    EXPECT_NEAR(made->area(), 3825.0 * 4800.0, 1e-3);
    // The closing lines are gone again: the boundary is all that was added.
    std::size_t live = 0;
    for (host::db::ObjectId id : db.modelSpaceEntities())
      live += !id.isErased();
    EXPECT_EQ(live, before + 1);
  }
}

// A gap between two walls with no door or window in it is no opening: the room still leaks
// through it and no boundary is made.
TEST_F(RoomBoundary, AGapWithoutAnOpeningIsNotClosed) {
  rxMakeLayer("WAL", 2, "CONTINUOUS");
  faceX(0, 0, 3825, 1000, 1900);
  faceX(-200, -200, 4025, 1000, 1900);
  faceX(4800, 0, 3825);
  faceX(5000, -200, 4025);
  faceY(0, 0, 4800);
  faceY(-200, -200, 5000);
  faceY(3825, 0, 4800);
  faceY(4025, -200, 5000);
  host::db::Database& db = host_.db();
  const host::db::ObjectId last = db.lastEntity();
  ASSERT_TRUE(host_.runScript("ROOMAREA\n"));
  EXPECT_EQ(db.lastEntity(), last);
  EXPECT_NE(host_.takeOutput().find("Valid hatch boundary not found."), std::string::npos);
}

}  // namespace
