// The opening kit: the box test, angles brought into one turn, layer look-ups by prefix, the
// wall-line set's sort and uniqueness, and the moves between sets.
#include "openings/opening_helpers.h"

#include <cmath>
#include <numbers>

#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/symbol_table.h"
#include "openings/tests/opening_fixture.h"
#include "openings/wall_line_id_list.h"
#include "rxSymbolTables.h"

namespace openingtest {

using namespace qv::openings;
namespace {

using host::db::ObjectId;
using host::geom::Point3d;
constexpr double kPi = std::numbers::pi;

TEST(OpeningHelpers, PointWithinSegmentBoxTakesTheBorderAndCornersInAnyOrder) {
  struct Case {
    Point3d p, a, b;
    bool inside;
  } cases[] = {
      {{5, 5}, {0, 0}, {10, 10}, true},          {{0, 10}, {0, 0}, {10, 10}, true},
      {{5, 5}, {10, 10}, {0, 0}, true},          {{5, 5}, {10, 0}, {0, 10}, true},
      {{10.000001, 5}, {0, 0}, {10, 10}, false}, {{5, 0}, {0, 0}, {10, 0}, true},
      {{5, 1e-9}, {0, 0}, {10, 0}, false},       {{5, 5, 99}, {0, 0, 0}, {10, 10, 0}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PointWithinSegmentBox(c.p, c.a, c.b), c.inside) << c.p.x << "," << c.p.y;
}

TEST(OpeningHelpers, NormalizeAngleBringsAnglesIntoOneTurn) {
  struct Case {
    double in, out;
  } cases[] = {
      {2 * kPi, 0},
      {6.2831852, 0},
      {6.283186, 6.283186 - 2 * kPi},
      {6.283184, 0},
      {6.2831, 6.2831},
      {4 * kPi, 0},
      {-2 * kPi, 0},
      {-kPi / 2, 3 * kPi / 2},
      {7 * kPi, kPi},
      {1.0, 1.0},
      {0.0, 0.0},
      {-1e-7, 0},
  };
  for (const Case& c : cases) {
    double a = c.in;
    NormalizeAngle(a);
    EXPECT_NEAR(a, c.out, 1e-9) << c.in;
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 2 * kPi);
  }
  EXPECT_NEAR(angleBetweenDirections(0.05, 2 * kPi - 0.05), 0.1, 1e-12);
  EXPECT_NEAR(angleBetweenDirections(0, kPi), kPi, 1e-12);
}

TEST(OpeningHelpers, PerpendicularFootLiesOnTheInfiniteLine) {
  Point3d q{5, 7};
  EXPECT_EQ(PerpendicularFoot({0, 0}, {1, 1}, q), host::RTNORM);
  EXPECT_NEAR(q.x, 6, 1e-12);
  EXPECT_NEAR(q.y, 6, 1e-12);
  Point3d r{3, 3};
  EXPECT_NE(PerpendicularFoot({1, 1}, {1, 1}, r), host::RTNORM);
  EXPECT_EQ(r.x, 3);
}

class OpeningLayers : public OpeningTest {};

TEST_F(OpeningLayers, FindLayerIdByPrefixTakesTheExactNameThenTheFirstInTableOrder) {
  for (const char* name : {"widow", "WIDTH-2", "WID-3"})
    rxMakeLayer(name, 1, "CONTINUOUS");
  ObjectId id;
  ASSERT_EQ(FindLayerIdByPrefix("WID", id), host::ErrorStatus::eOk);
  EXPECT_EQ(host.db().recordName(id), "widow");
  rxMakeLayer("WID", 1, "CONTINUOUS");
  ASSERT_EQ(FindLayerIdByPrefix("wid", id), host::ErrorStatus::eOk);
  EXPECT_EQ(host.db().recordName(id), "WID");
  EXPECT_EQ(FindLayerIdByPrefix("NONE", id), host::ErrorStatus::eKeyNotFound);
  EXPECT_EQ(static_cast<int>(host::ErrorStatus::eKeyNotFound), 22);
  ObjectId layer;
  EXPECT_EQ(GetLayerId("0", layer), host::ErrorStatus::eOk);
  ObjectId line = wall("WAL", 0, 0, 10, 0);
  EXPECT_EQ(host.db().recordName(GetEntityLayerId(line)), "WAL");
  EXPECT_TRUE(GetEntityLayerId(ObjectId()).isNull());
}

TEST_F(OpeningLayers, WallLineSetSortsByDistanceKeepingTiesAndDropsDuplicates) {
  ObjectId far = wall("WAL", 0, 300, 10, 300);
  ObjectId tieA = wall("WAL", 0, 100, 10, 100);
  ObjectId tieB = wall("WAL", 0, -100, 10, -100);
  ObjectId near = wall("FIN", 0, 20, 10, 20);
  WallLineIdList set;
  for (ObjectId id : {far, tieA, tieB, near, far})
    set.AddByName(id);
  ASSERT_EQ(set.Count(), 4u);
  set.SortByDistanceFrom({5, 0});
  EXPECT_EQ(set.Ids(), (std::vector<ObjectId>{near, tieA, tieB, far}));
  set.AddHead(far);
  EXPECT_EQ(set.Count(), 5u);
  set.RemoveAt(0);

  WallLineIdList finish;
  set.FilterByLayer(finish, "fin");
  EXPECT_EQ(finish.Ids(), (std::vector<ObjectId>{near}));
  EXPECT_EQ(set.Ids(), (std::vector<ObjectId>{tieA, tieB, far}));

  // A member that is not a line leaves the set as it was.
  ObjectId circle;
  auto c = std::make_unique<host::db::Circle>(Point3d(0, 0), 5.0);
  ASSERT_EQ(host.db().appendEntity(std::move(c), circle), host::ErrorStatus::eOk);
  set.AddUnique(circle);
  set.SortByDistanceFrom({5, 1000});
  EXPECT_EQ(set.Ids(), (std::vector<ObjectId>{tieA, tieB, far, circle}));
  EXPECT_LT(DistanceToWallLine({0, 0}, circle), 0);
}

TEST_F(OpeningLayers, LinesCrossedAtAPointMoveToTheTarget) {
  ObjectId ending = wall("WAL", -100, 0, 0, 0);
  ObjectId crossing = wall("WAL", -100, 200, 100, 200);
  WallLineIdList source, target;
  source.AddUnique(ending);
  source.AddUnique(crossing);
  MoveLinesCrossedAtPoint(source, target, {0, -50});
  EXPECT_EQ(source.Ids(), (std::vector<ObjectId>{ending}));
  EXPECT_EQ(target.Ids(), (std::vector<ObjectId>{crossing}));
}

}  // namespace
}  // namespace openingtest
