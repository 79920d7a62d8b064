// C:bpoly, the LISP command the hatch and tag tools invoke with an internal point: the boundary
// polyline becomes the last entity, and a point no boundary holds fails the call.
#include <gtest/gtest.h>

#include "host/commands/host_commands.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/lisp/functions.h"
#include "host/lisp/resbuf.h"
#include "lisp_fixture.h"

namespace host::lisp {
namespace {

using geom::Point3d;

class BpolyTest : public ::testing::Test, public LispFixture {
 protected:
  BpolyTest() {
    commands::registerHostCommands(session);
    db::Database& db = doc->database();
    const Point3d c[] = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    for (int i = 0; i < 4; ++i) {
      auto line = std::make_unique<db::Line>(c[i], c[(i + 1) % 4]);
      line->setDatabaseDefaults(db);
      db::ObjectId id;
      db.appendEntity(std::move(line), id);
    }
  }
};

TEST_F(BpolyTest, InvokedWithAPointLeavesTheBoundaryLast) {
  db::Database& db = doc->database();
  ResBufList result;
  ASSERT_EQ(invoke("C:bpoly", {ResBuf::point({1000, 1000})}, result), RTNORM);
  auto* pl = dynamic_cast<const db::LwPolyline*>(db.peek(db.lastEntity()));
  ASSERT_NE(pl, nullptr);
  EXPECT_TRUE(pl->isClosed());
  EXPECT_EQ(pl->vertices().size(), 4u);
  EXPECT_NEAR(pl->area(), 3000.0 * 2000.0, 1e-6);
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result[0].type, RTENAME);

  db::ObjectId before = db.lastEntity();
  EXPECT_EQ(invoke("c:bpoly", {ResBuf::point({9000, 9000})}, result), RTERROR);
  EXPECT_EQ(db.lastEntity(), before);
  EXPECT_EQ(eval("(c:bpoly '(1000 1000))").substr(0, 10), "<Entity na");
}

}  // namespace
}  // namespace host::lisp
