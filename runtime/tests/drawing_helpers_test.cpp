// The older commands' drawing helpers: number and text tests, name copies, distances with
// commas, line intersections, polyline vertices, the windowed erase of three layers and the
// selection drag.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/db/line.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "runtime/drawing_helpers.h"
#include "runtime/selection_drag.h"
#include "testing/headless_host.h"

namespace {

using host::db::TypedValue;
using host::db::TypedValues;
using host::editor::InputToken;
using host::geom::Point3d;

TEST(DrawingHelpers, NumbersAndTexts) {
  EXPECT_EQ(RoundHalfUp(2.5), 2);
  EXPECT_EQ(RoundHalfUp(2.51), 3);
  EXPECT_EQ(RoundHalfUp(7.0), 7);

  const std::pair<const char*, int> decimals[] = {
      {"1.2.3", 0}, {".5", 1}, {"12", 1}, {"1a", 0}, {"", 1}};
  for (const auto& [text, expected] : decimals)
    EXPECT_EQ(IsDecimalNumber(text), expected) << text;
  const std::pair<const char*, int> digits[] = {{"", 1}, {"0123", 1}, {"1.0", 0}, {"-1", 0}};
  for (const auto& [text, expected] : digits)
    EXPECT_EQ(IsAllDigits(text), expected) << text;

  const std::pair<double, const char*> distances[] = {
      {1234567.4, "1,234,567"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"}, {0.4, "0"}};
  for (const auto& [d, expected] : distances)
    EXPECT_EQ(FormatDistanceWithCommas({0, 0, 0}, {d, 0, 0}), expected) << d;

  EXPECT_EQ(PointsEqualTruncated({1.9, 2.2, 0}, {1.1, 2.9, 0.5}), 1);
  EXPECT_EQ(PointsEqualTruncated({1.9, 2.2, 0}, {2.0, 2.9, 0}), 0);
  EXPECT_DOUBLE_EQ(DegToRad(180), M_PI);
}

TEST(DrawingHelpers, CopyName14StopsAtTheSourceEnd) {
  // A short name in a buffer of its own size: nothing past it may be read.
  auto shortName = std::make_unique<char[]>(3);
  std::memcpy(shortName.get(), "AB", 3);
  char out[15];
  std::memset(out, 'x', sizeof out);
  CopyName14(out, shortName.get());
  EXPECT_STREQ(out, "AB");
  CopyName14(out, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_STREQ(out, "ABCDEFGHIJKLMN");
}

TEST(DrawingHelpers, LastNodeOfAChain) {
  NameNode c{"c"}, b{"b", &c}, a{"a", &b};
  EXPECT_EQ(LastListNode(&a), &c);
  EXPECT_EQ(LastListNode(nullptr), nullptr);
}

class DrawingHelpersHostTest : public ::testing::Test {
 protected:
  host::db::ObjectId line(double x1, double y1, double x2, double y2, const char* layer) {
    host::db::ObjectId id;
    TypedValues list = {TypedValue(0, "LINE"), TypedValue(8, layer),
                        TypedValue(10, host::geom::Point3d(x1, y1, 0)),
                        TypedValue(11, host::geom::Point3d(x2, y2, 0))};
    EXPECT_EQ(host::db::entmake(host_.db(), list, id), host::ErrorStatus::eOk);
    return id;
  }
  std::size_t liveOn(const std::string& layer) {
    std::size_t n = 0;
    for (host::db::ObjectId id : host_.db().modelSpaceEntities()) {
      TypedValues data;
      host::db::entget(id, data);
      if (host::db::findGroup(data, 8)->str() == layer) ++n;
    }
    return n;
  }
  qvtest::HeadlessHost host_;
};

TEST_F(DrawingHelpersHostTest, IntersectionsOfSegmentsAndLengthenedLines) {
  Point3d p(-1, -1, 0);
  // Parallel lines never meet.
  EXPECT_EQ(IntersectLinesExtended({0, 0, 0}, {10, 0, 0}, {0, 5, 0}, {10, 5, 0}, 0, p), -5001);
  EXPECT_EQ(p.x, -1);
  // Segments that stop short meet only when lengthened.
  EXPECT_EQ(IntersectLinesExtended({0, 0, 0}, {10, 0, 0}, {20, 5, 0}, {20, 1, 0}, 1, p), -5001);
  EXPECT_EQ(IntersectLinesExtended({0, 0, 0}, {10, 0, 0}, {20, 5, 0}, {20, 1, 0}, 0, p), 5100);
  EXPECT_NEAR(p.x, 20, 1e-9);
  EXPECT_NEAR(p.y, 0, 1e-9);

  Point3d foot(3, 7, 0);
  EXPECT_EQ(FootOfPerpendicular({0, 0, 0}, {10, 10, 0}, foot), 5100);
  EXPECT_NEAR(foot.x, 5, 1e-9);
  EXPECT_NEAR(foot.y, 5, 1e-9);
}

TEST_F(DrawingHelpersHostTest, WindowEraseKeepsToTheThreeLayers) {
  if (!host_.session().commands().lookup("ERASE")) GTEST_SKIP() << "the host has no ERASE yet";
  for (int i = 0; i < 590; ++i)
    line(i % 50, i / 50, i % 50 + 0.5, i / 50, "OTHER");
  for (int i = 0; i < 10; ++i)
    line(i, 20, i + 0.5, 20, i % 3 == 0 ? "wall" : i % 3 == 1 ? "FINISH" : "SPACE");
  line(500, 500, 501, 500, "WALL");  // outside the window
  EXPECT_EQ(EraseLayersInWindow({-1, -1, 0}, {100, 100, 0}, "WALL", "FINISH", "SPACE"), 5100);
  EXPECT_EQ(liveOn("OTHER"), 590u);
  EXPECT_EQ(liveOn("WALL") + liveOn("wall") + liveOn("FINISH") + liveOn("SPACE"), 1u);
}

TEST_F(DrawingHelpersHostTest, WindowEraseOverTheLimitErasesNothing) {
  for (int i = 0; i < 501; ++i)
    line(i % 50, i / 50, i % 50 + 0.5, i / 50, "WALL");
  host_.takeOutput();
  EXPECT_EQ(EraseLayersInWindow({-1, -1, 0}, {100, 100, 0}, "WALL", "A", "B"), -5001);
  EXPECT_NE(host_.takeOutput().find("499개 이상의 엔티티를 처리할 수 없습니다."),
            std::string::npos);
  EXPECT_EQ(liveOn("WALL"), 501u);
}

TEST_F(DrawingHelpersHostTest, PolylineVerticesAndOtherEntities) {
  host::db::ObjectId id;
  TypedValues lw = {TypedValue(0, "LWPOLYLINE"),
                    TypedValue(90, 3),
                    TypedValue(70, 1),
                    TypedValue(10, host::geom::Point3d(0, 0, 0)),
                    TypedValue(10, host::geom::Point3d(10, 0, 0)),
                    TypedValue(10, host::geom::Point3d(10, 5, 0))};
  ASSERT_EQ(host::db::entmake(host_.db(), lw, id), host::ErrorStatus::eOk);
  EXPECT_EQ(GetPolylineVertexList(id), 1);
  ASSERT_EQ(qv::polylineVertexList().size(), 3u);
  EXPECT_EQ(qv::polylineVertexList()[2].pointValue().y, 5);
  EXPECT_EQ(GetPolylineVertexList(line(0, 0, 1, 1, "0")), -1);
  EXPECT_EQ(qv::polylineVertexList().size(), 3u);  // left as it was
}

TEST_F(DrawingHelpersHostTest, DragMovesTheSetAndItsBasePoint) {
  host::db::ObjectId id = line(0, 0, 10, 0, "0");
  std::string set;
  ASSERT_EQ(host::editor::ssAdd(id, "", set), 5100);
  qv::dragBasePoint() = {1, 1, 0};
  host::editor::QueueInput input{InputToken::of(Point3d(6, 4, 0))};
  host_.session().pushInput(input);
  EXPECT_EQ(DragSelectionSet(set, 0, 1), 5100);
  host_.session().popInput();
  EXPECT_EQ(input.prompts().front(), "\n위치: ");

  TypedValues data;
  host::db::entget(id, data);
  EXPECT_EQ(host::db::findGroup(data, 10)->point().x, 5);
  EXPECT_EQ(host::db::findGroup(data, 11)->point().y, 3);
  EXPECT_EQ(qv::dragBasePoint().x, 6);

  // A module's own prompt, and Enter leaves the set where it is.
  host::editor::QueueInput enter{InputToken::enter()};
  host_.session().pushInput(enter);
  EXPECT_NE(DragSelectionSet(set, 0, 1, "\n>> 위치 : "), 5100);
  host_.session().popInput();
  EXPECT_EQ(enter.prompts().front(), "\n>> 위치 : ");
  TypedValues after;
  host::db::entget(id, after);
  EXPECT_EQ(host::db::findGroup(after, 10)->point().x, 5);

  host::geom::Matrix3d scale;
  ASSERT_TRUE(qv::dragStepMatrix(2, {0, 0, 0}, {0, 0, 0}, scale));  // never below 0.0001
  EXPECT_NEAR(scale.apply({1, 0, 0}).x, 0.0001, 1e-12);

  std::string empty;
  host::editor::ssAdd(host::db::ObjectId(), "", empty);
  host_.takeOutput();
  EXPECT_EQ(DragSelectionSet(empty, 0, 1), 0);
  EXPECT_NE(host_.takeOutput().find("\n ssname empty"), std::string::npos);
}

// The point answered is the UCS's: in a UCS turned a quarter about a far origin the set moves
// by the world's vector from the base point to it.
TEST_F(DrawingHelpersHostTest, DragInATurnedUcsMovesByTheWorldsVector) {
  ASSERT_TRUE(host_.runScript("ucs\no\n1000000,0\nucs\nn\nz\n90\n"));
  host::db::ObjectId id = line(1000000, 0, 1000010, 0, "0");
  std::string set;
  ASSERT_EQ(host::editor::ssAdd(id, "", set), 5100);
  qv::dragBasePoint() = {1000000, 0, 0};  // the UCS's origin
  host::editor::QueueInput input{InputToken::of(Point3d(10, 0, 0))};
  host_.session().pushInput(input);
  EXPECT_EQ(DragSelectionSet(set, 0, 1), 5100);
  host_.session().popInput();
  TypedValues data;
  host::db::entget(id, data);
  EXPECT_NEAR(host::db::findGroup(data, 10)->point().x, 1000000, 1e-6);
  EXPECT_NEAR(host::db::findGroup(data, 10)->point().y, 10, 1e-6);
}

}  // namespace
