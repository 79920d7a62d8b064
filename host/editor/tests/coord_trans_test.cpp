#include "host/editor/coord_trans.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/db/database.h"
#include "host/editor/session.h"

namespace host::editor {
namespace {

using geom::Point3d;
using geom::Vector3d;

bool near(const Point3d& a, const Point3d& b) {
  return a.distanceTo(b) < 1e-9;
}

class CoordTransTest : public ::testing::Test {
 protected:
  void SetUp() override { db = &session.newDocument().database(); }
  // A UCS at (10, 5, 0) turned 90 degrees about Z.
  void rotateUcs() {
    db->header().set("UCSORG", db::TypedValue(10, Point3d(10, 5, 0)));
    db->header().set("UCSXDIR", db::TypedValue(10, Point3d(0, 1, 0)));
    db->header().set("UCSYDIR", db::TypedValue(10, Point3d(-1, 0, 0)));
  }
  Point3d convert(const Point3d& p, CoordRef from, CoordRef to, bool disp = false) {
    Point3d out;
    EXPECT_EQ(trans(p, from, to, disp, out), RTNORM);
    return out;
  }

  Session session;
  db::Database* db = nullptr;
};

TEST_F(CoordTransTest, RotatedUcsPointsAndDisplacements) {
  rotateUcs();
  struct Case {
    Point3d in;
    CoordRef from, to;
    bool disp;
    Point3d want;
  } cases[] = {
      {{1, 0, 0}, CoordRef::ucs(), CoordRef::world(), false, {10, 6, 0}},
      {{1, 0, 0}, CoordRef::ucs(), CoordRef::world(), true, {0, 1, 0}},
      {{10, 6, 3}, CoordRef::world(), CoordRef::ucs(), false, {1, 0, 3}},
      {{0, 2, 0}, CoordRef::world(), CoordRef::ucs(), true, {2, 0, 0}},
      {{7, 8, 9}, CoordRef::world(), CoordRef::display(), false, {7, 8, 9}},
      {{0, 0, 0}, CoordRef::ucs(), CoordRef::display(), false, {10, 5, 0}},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(near(convert(c.in, c.from, c.to, c.disp), c.want));
}

TEST_F(CoordTransTest, EntitySystemFollowsTheArbitraryAxisRule) {
  // Extrusion -Z: the entity X axis is world -X, Y stays world Y.
  EXPECT_TRUE(
      near(convert({1, 2, 3}, CoordRef::entity({0, 0, -1}), CoordRef::world()), {-1, 2, -3}));
  EXPECT_TRUE(
      near(convert({-1, 2, -3}, CoordRef::world(), CoordRef::entity({0, 0, -1})), {1, 2, 3}));
  // Entity to UCS goes through the world.
  rotateUcs();
  EXPECT_TRUE(near(convert({1, 0, 0}, CoordRef::entity({0, 0, 1}), CoordRef::ucs()), {-5, 9, 0}));
}

TEST_F(CoordTransTest, RefusesUnknownSystems) {
  Point3d out{4, 4, 4};
  EXPECT_EQ(trans({1, 1, 1}, CoordRef{7}, CoordRef::world(), false, out), RTERROR);
  EXPECT_EQ(trans({1, 1, 1}, CoordRef::entity({0, 0, 0}), CoordRef::world(), false, out), RTERROR);
  EXPECT_EQ(out, Point3d(4, 4, 4));
}

TEST_F(CoordTransTest, PaperSpaceUsesThePaperUcs) {
  rotateUcs();
  db->header().set("PUCSORG", db::TypedValue(10, Point3d(100, 0, 0)));
  session.sysvars().set(session.currentDocument(), "TILEMODE", db::TypedValue(RTSHORT, 0));
  session.sysvars().set(session.currentDocument(), "CVPORT", db::TypedValue(RTSHORT, 1), true);
  EXPECT_TRUE(near(convert({1, 2, 0}, CoordRef::ucs(), CoordRef::world()), {101, 2, 0}));
  EXPECT_TRUE(near(databaseUcs(db).origin, {10, 5, 0}));
}

}  // namespace
}  // namespace host::editor
